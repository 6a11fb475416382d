#pragma once

#include "RecordReading.h"
#include "Xml.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>

// Reading and writing the host's own records (standards, test elements, service records,
// test-guide settings). A field that is absent reads as its default; one that is present but
// cannot be read (an empty number included) raises, naming the element, the attribute and the
// text, so a damaged file is reported instead of being taken for something else. A field given
// twice is refused likewise: no reader takes one of two for the other.
namespace host::records {

// A new element of the document; raises 91 when the document makes none.
std::shared_ptr<Nelvar::IXmlElement> createElement(Nelvar::IXmlDocument& document, const QString& name,
                                                   const QString& source);

// Raises invalid call (5) unless the element is named `name`.
void requireName(const Nelvar::IXmlElement& element, const QString& name, const QString& source);

// A whole number; absent gives 0, a text that is not a number (the empty one included) raises
// type mismatch (13), one beyond 32 bits overflow (6).
int32_t readWholeNumber(const Nelvar::IXmlElement& element, const QString& attribute, const QString& source);
// A number with "." as decimal point; absent gives 0, a text that is not a number (the empty one
// included) raises 13, one beyond the range of a float raises 6.
float readNumber(const Nelvar::IXmlElement& element, const QString& attribute, const QString& source);
// A number that must be given, as a limit's bound that is enabled: read as readNumber reads it,
// and an absent one raises type mismatch (13), naming the attribute and `why` ("Upper of \"Limit\"
// is not given, and UpperEnabled is \"True\"").
float readGivenNumber(const Nelvar::IXmlElement& element, const QString& attribute, const QString& why,
                      const QString& source);
// A flag as Zeltor::records::flag reads one: "True" is set, "False", the empty text and an absent
// attribute are not, any other text raises 13.
bool readFlag(const Nelvar::IXmlElement& element, const QString& attribute, const QString& source);
// Writes "True" when set and nothing otherwise.
void writeFlag(Nelvar::IXmlElement& element, const QString& attribute, bool value);

// Raises duplicate key (457) from `source` when the element gives one of `fields` twice, as
// Zeltor::records::requireSingleFields describes ("ExpectedResult: \"Standard\" \"ISO\" \"\" is
// given twice").
void requireSingleFields(const Nelvar::IXmlElement& element,
                         std::initializer_list<Zeltor::records::SingleField> fields, const QString& record,
                         const QString& source);

} // namespace host::records
