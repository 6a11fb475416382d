#include "RecordFields.h"

#include "HostErrors.h"
#include "XmlElement.h"

#include "com/Error.h"
#include "com/Failure.h"

#include <optional>

namespace host::records {

namespace {

const QString kTrue = QStringLiteral("True");

// The attribute as a refusal names it: "TestID of \"TestElement\"".
QString fieldName(const Nelvar::IXmlElement& element, const QString& attribute)
{
    return QStringLiteral("%1 of \"%2\"").arg(attribute, element.TagName());
}

// The attribute's text; none when the element does not carry it. An element of no host document
// is told by its text alone.
std::optional<QString> givenAttribute(const Nelvar::IXmlElement& element, const QString& attribute)
{
    const QString text = element.GetAttribute(attribute);
    if (text.isEmpty()) {
        const auto* hostElement = dynamic_cast<const XmlElement*>(&element);
        if (!hostElement || !hostElement->HasAttribute(attribute))
            return std::nullopt;
    }
    return text;
}

// Refuses a field from `source`. The refusal says all there is to say of the field, as the
// plug-in's records say it ("Upper of \"Limit\" is \"NaN\", not a number"), so that the names of
// the elements that hold the field and of the file read right before it.
[[noreturn]] void refuseField(int32_t number, const QString& source, const QString& refusal)
{
    throw com::Error(number, source, refusal);
}

// Runs `read`; the field it refuses is refused from `source`.
template <typename Read>
auto refusedFrom(const QString& source, Read read)
{
    return com::passFailureOn(read, [&source] {
        const com::Error refusal = com::currentError();
        refuseField(refusal.number(), source, refusal.description());
    });
}

} // namespace

std::shared_ptr<Nelvar::IXmlElement> createElement(Nelvar::IXmlDocument& document, const QString& name,
                                                   const QString& source)
{
    auto element = document.CreateElement(name);
    if (!element)
        errors::raise(com::errObjectNotSet, source, QStringLiteral("the document made no element \"%1\"").arg(name));
    return element;
}

void requireName(const Nelvar::IXmlElement& element, const QString& name, const QString& source)
{
    if (element.TagName() != name)
        errors::raise(com::errInvalidCall, source,
                      QStringLiteral("the element \"%1\" is not a \"%2\" record").arg(element.TagName(), name));
}

int32_t readWholeNumber(const Nelvar::IXmlElement& element, const QString& attribute, const QString& source)
{
    const std::optional<QString> text = givenAttribute(element, attribute);
    if (!text)
        return 0;
    return refusedFrom(source, [&] { return Zeltor::records::wholeNumber(fieldName(element, attribute), *text); });
}

float readNumber(const Nelvar::IXmlElement& element, const QString& attribute, const QString& source)
{
    const std::optional<QString> text = givenAttribute(element, attribute);
    if (!text)
        return 0.0f;
    return refusedFrom(source, [&] { return Zeltor::records::singleNumber(fieldName(element, attribute), *text); });
}

float readGivenNumber(const Nelvar::IXmlElement& element, const QString& attribute, const QString& why,
                      const QString& source)
{
    if (!givenAttribute(element, attribute))
        refuseField(com::errTypeMismatch, source,
                    QStringLiteral("%1 is not given, and %2").arg(fieldName(element, attribute), why));
    return readNumber(element, attribute, source);
}

bool readFlag(const Nelvar::IXmlElement& element, const QString& attribute, const QString& source)
{
    const QString text = element.GetAttribute(attribute);
    return refusedFrom(source, [&] { return Zeltor::records::flag(fieldName(element, attribute), text); });
}

void writeFlag(Nelvar::IXmlElement& element, const QString& attribute, bool value)
{
    if (value)
        element.SetAttribute(attribute, kTrue);
}

void requireSingleFields(const Nelvar::IXmlElement& element,
                         std::initializer_list<Zeltor::records::SingleField> fields, const QString& record,
                         const QString& source)
{
    refusedFrom(source, [&] { Zeltor::records::requireSingleFields(element, fields, record); });
}

} // namespace host::records
