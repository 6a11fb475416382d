#pragma once

#include "com/Failure.h"

#include <QString>
#include <QStringView>

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

namespace Nelvar {
class IXmlElement;
}

// Reading records (results, configurations, the test template and the host's own): a field that
// is present but cannot be read raises, naming the field and its text, and every record the error
// passes on its way out puts its own name before the description, so that a damaged file is
// reported with the place of the damage instead of losing what follows it.
namespace Zeltor::records {

// The name of a field as a refusal shows it ("Duration", "ID of \"TestElement\""): a text, or a
// function that makes the text, called only when a refusal is raised, so that a reader of many
// fields builds no names on its way. It refers to the text or the function it is given, so it is
// made only as the argument of a call.
class FieldName {
public:
    FieldName(const QString& name) : m_name(&name) {}
    template <std::invocable Make>
    FieldName(const Make& make)
        : m_context(&make),
          m_make([](const void* context) -> QString { return (*static_cast<const Make*>(context))(); })
    {
    }

    QString text() const { return m_name ? *m_name : m_make(m_context); }

private:
    const QString* m_name = nullptr;
    const void* m_context = nullptr;
    QString (*m_make)(const void*) = nullptr;
};

// Raises `number` with the description: the field, " is \"", its text (cut short when long),
// "\", " and `reason` ("Duration is \"1e12\", out of range").
[[noreturn]] void refuse(int32_t number, const FieldName& field, QStringView text, const QString& reason);

// The number of a text with "." as decimal point, as a Single: the whole text is one number in the
// forms the records are written with ("15", ".5", "-.25", "1.5E-05"; blanks around it allowed), so
// the empty text, "NaN", "Inf" and "0x10" are no numbers. A text that is not a number raises type
// mismatch (13), one beyond the Single range overflow (6), both naming `field` and the text.
float singleNumber(const FieldName& field, QStringView text);
// The number of a text rounded to a whole number, halves to even: 13 for a text that is not a
// number, 6 for one beyond 32 bits, both naming `field` and the text.
int32_t wholeNumber(const FieldName& field, QStringView text);

// A number written in hundredths of the base unit ("1234" for 12.34), as a Single: 13 for a text
// that is not a number, 6 for one whose value is beyond the Single range. A record that holds a
// smaller unit, `storedPerBaseUnit` of which make the base unit, is read into the base unit.
float hundredths(const FieldName& field, QStringView text, double storedPerBaseUnit = 1.0);

// The flags of the plug-in's records ("PrintOnReport", the graph settings' flags): set only by the
// text "True" exactly; any other text ("False", "true", "1", the empty text) is not set, and none
// is refused.
bool isTrue(QStringView text);

// A flag set by its child being there, whatever the child's text ("Active", "CalculateMassFlow").
bool hasChild(const Nelvar::IXmlElement& element, const QString& name);

// A flag of a record no reading of the plug-in's own lays down (a result's "Aborted" mark, the
// host's records): "True" is set, "False" is not, nor the empty text, as an attribute that is
// absent reads as the empty text. Any other text ("true", "1") raises type mismatch (13), "not
// True or False", naming `field` and the text.
bool flag(const FieldName& field, QStringView text);

// Refuses `value`, read from the text `text` of `field`, unless it lies from `lowest` to `highest`
// (a time on the run's clock, a duration): raises overflow (6) naming the field and the text as
// the record holds it ("3.5", which reads as 4), "outside 0 to 3", or "below 0" when `highest` is
// the largest 32-bit number.
void requireWithin(const FieldName& field, QStringView text, int32_t value, int32_t lowest, int32_t highest);

// A "Status" element of a result or a measurement, as the host's XML service reads it.
struct Status {
    int32_t value = 0;
    QString text;
};
// Reads `element` through the host's XML service, which raises for a value that is not a whole
// number, and refuses a value outside `lowest` to `highest` as requireWithin does, naming
// "Value of \"Status\"" and the element's own text.
Status status(const std::shared_ptr<Nelvar::IXmlElement>& element, int32_t lowest, int32_t highest);

// Whole seconds on the run's clock, which starts at 0: a whole number as wholeNumber reads it,
// refused "below 0" as requireWithin refuses it.
int32_t runSeconds(const FieldName& field, QStringView text);

// Refuses the second of two `things` ("trends") under one key, which would overwrite or hide the
// first: raises duplicate key (457) from `source`, the description put after `record` and ": "
// unless `record` is empty.
[[noreturn]] void refuseDuplicateKey(const QString& source, const QString& record, const QString& things,
                                     const QString& key);

// A field of a record that holds one value: a child element found by its name alone, or one of
// like children told apart by the attributes `keys` ("Limit" by its "Name").
struct SingleField {
    QLatin1String name;
    std::array<QLatin1String, 2> keys{};
};
// Refuses a record that gives one of its single fields twice, which its reader would take as the
// first or the last of them: raises duplicate key (457) with "\"Aborted\" is given twice" (a keyed
// field "\"Limit\" \"BRRA\""), put after `record` and ": " unless `record` is empty. Children that
// are not among `fields` may repeat. Only records whose reading no one else lays down are checked
// so: where the plug-in's reading says which of two children it takes, it takes that one.
void requireSingleFields(const Nelvar::IXmlElement& element, std::span<const SingleField> fields,
                         const QString& record = {});
inline void requireSingleFields(const Nelvar::IXmlElement& element, std::initializer_list<SingleField> fields,
                                const QString& record = {})
{
    requireSingleFields(element, std::span(fields.begin(), fields.size()), record);
}

// For a pass-on handler (com::passFailureOn): raises the error being handled on, number, source
// and flags unchanged, with `record` and ": " put before its description.
[[noreturn]] void raiseWithin(const QString& record);

// Runs `read`; whatever it raises goes on through raiseWithin(record).
template <typename Read>
void readingRecord(const QString& record, Read&& read)
{
    com::passFailureOn(std::forward<Read>(read), [&record] { raiseWithin(record); });
}

} // namespace Zeltor::records
