/*
 * Turns the texts of record fields into numbers and flags, raising com::Error with a description
 * that names the field, its text and a reason. A number passes format::strictNumber first and then
 * either a Single range check or rounding to 32 bits. Repeated fields and keys raise duplicate
 * key. raiseWithin raises the handled error again with the record's name in front, so nested
 * readers build a path to the damage.
 */
#include "RecordReading.h"

#include "HostServices.h"
#include "Xml.h"

#include "com/Error.h"
#include "format/Format.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zeltor::records {

namespace {

// A field's text as a refusal shows it: a long one is cut short.
QString shownText(QStringView text)
{
    constexpr qsizetype kLongest = 40;
    // A text of 41 characters or more shows its first 40 followed by "..."; a shorter one shows
    // whole.
    return text.size() <= kLongest ? text.toString() : text.left(kLongest).toString() + QStringLiteral("...");
}

// The number of a strictly numeric text; raises 13 otherwise.
double numberOf(const FieldName& field, QStringView text)
{
    if (const std::optional<double> number = format::strictNumber(text))
        return *number;
    refuse(com::errTypeMismatch, field, text, QStringLiteral("not a number"));
}

[[noreturn]] void refuseOutOfRange(const FieldName& field, QStringView text)
{
    refuse(com::errOverflow, field, text, QStringLiteral("out of range"));
}

// The value as a Single; raises 6 when a Single cannot hold it.
float single(double value, const FieldName& field, QStringView text)
{
    // Infinity and NaN are refused along with finite values beyond the float maximum; a tiny value
    // becomes zero without refusal.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        refuseOutOfRange(field, text);
    return static_cast<float>(value);
}

// The value rounded halves to even; raises 6 beyond 32 bits.
int32_t whole(double value, const FieldName& field, QStringView text)
{
    // Whatever toInt32 raises is replaced by an overflow refusal naming the field and its text.
    return com::passFailureOn([value] { return format::toInt32(value); },
                              [&] { refuseOutOfRange(field, text); });
}

} // namespace

void refuse(int32_t number, const FieldName& field, QStringView text, const QString& reason)
{
    throw com::Error(number, {}, QStringLiteral("%1 is \"%2\", %3").arg(field.text(), shownText(text), reason));
}

float singleNumber(const FieldName& field, QStringView text)
{
    return single(numberOf(field, text), field, text);
}

float hundredths(const FieldName& field, QStringView text, double storedPerBaseUnit)
{
    // The range check applies to the quotient: "1234" with storedPerBaseUnit 10 gives 1234 / 1000
    // = 1.234.
    return single(numberOf(field, text) / (100.0 * storedPerBaseUnit), field, text);
}

int32_t wholeNumber(const FieldName& field, QStringView text)
{
    return whole(numberOf(field, text), field, text);
}

bool isTrue(QStringView text)
{
    return text == QLatin1String("True");
}

bool hasChild(const Nelvar::IXmlElement& element, const QString& name)
{
    return element.FindChildElement(name) != nullptr;
}

bool flag(const FieldName& field, QStringView text)
{
    if (isTrue(text))
        return true;
    if (text.isEmpty() || text == QLatin1String("False"))
        return false;
    refuse(com::errTypeMismatch, field, text, QStringLiteral("not True or False"));
}

void requireSingleFields(const Nelvar::IXmlElement& element, std::span<const SingleField> fields,
                         const QString& record)
{
    // A field given is told by its name and its key texts, each text whole, whatever it holds.
    QSet<QStringList> given;
    const auto children = element.ChildElements();
    for (int32_t i = 0; i < children->Count(); ++i) {
        const auto child = children->Item(i);
        // The tag name comes first, so two lists are equal only when the names and every key text
        // match; a field without keys compares by its name alone.
        QStringList texts{child->TagName()};
        const auto field = std::ranges::find(fields, texts.front(), &SingleField::name);
        if (field == fields.end())
            continue;
        // A null key slot adds nothing, but an absent attribute still adds its empty text, so two
        // children that both lack the key count as given twice.
        for (const QLatin1String key : field->keys)
            if (!key.isNull())
                texts << child->GetAttribute(key);
        if (Q_UNLIKELY(given.contains(texts))) {
            const QString refusal = QStringLiteral("\"%1\" is given twice").arg(texts.join(QStringLiteral("\" \"")));
            throw com::Error(com::errDuplicateKey, {}, record.isEmpty() ? refusal : record + QStringLiteral(": ") + refusal);
        }
        given.insert(std::move(texts));
    }
}

void requireWithin(const FieldName& field, QStringView text, int32_t value, int32_t lowest, int32_t highest)
{
    if (value >= lowest && value <= highest)
        return;
    // When highest is the 32-bit maximum only the lower bound can fail, so -1 with lowest 0 gives
    // "below 0".
    const QString reason = highest == std::numeric_limits<int32_t>::max()
        ? QStringLiteral("below %1").arg(lowest)
        : QStringLiteral("outside %1 to %2").arg(lowest).arg(highest);
    refuse(com::errOverflow, field, text, reason);
}

Status status(const std::shared_ptr<Nelvar::IXmlElement>& element, int32_t lowest, int32_t highest)
{
    Status read;
    Nelvar::xmlService().LoadStatus(element, read.value, read.text);
    // The service has read the element, so it is one.
    requireWithin(QStringLiteral("Value of \"Status\""), element->GetAttribute(QStringLiteral("Value")), read.value,
                  lowest, highest);
    return read;
}

int32_t runSeconds(const FieldName& field, QStringView text)
{
    const int32_t seconds = wholeNumber(field, text);
    requireWithin(field, text, seconds, 0, std::numeric_limits<int32_t>::max());
    return seconds;
}

void refuseDuplicateKey(const QString& source, const QString& record, const QString& things, const QString& key)
{
    const QString refusal = QStringLiteral("two %1 have the key \"%2\"").arg(things, key);
    throw com::Error(com::errDuplicateKey, source, record.isEmpty() ? refusal : record + QStringLiteral(": ") + refusal);
}

void raiseWithin(const QString& record)
{
    const com::Error error = com::currentError();
    // An error without a description takes the standard text for its number, so the record prefix
    // is never followed by nothing.
    const QString description
        = error.description().isEmpty() ? com::errorNumberText(error.number()) : error.description();
    // Number, source and flags stay as they were; each enclosing readingRecord puts its own prefix
    // in front, giving "Outer: Inner: Duration is ...".
    throw com::Error(error.number(), error.source(), record + QStringLiteral(": ") + description, error.flags());
}

} // namespace Zeltor::records
