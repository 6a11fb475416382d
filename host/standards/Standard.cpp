/*
 * Keeps a standard's identity and its host limits in a shared Limits list. It judges a value
 * against the first limit of a key, copies itself with copies of its limits, and writes or reads
 * its "Standard" element. Add and Load both fill the list through Append, and Check, Clone and
 * Save read it, so every limit held is a host Limit.
 */
#include "Standard.h"

#include "HostErrors.h"
#include "xml/RecordFields.h"

#include "RecordReading.h"
#include "Xml.h"

#include "com/Error.h"
#include "com/Required.h"

namespace host {

namespace {

const QString kSource = QStringLiteral("Nelvar.Standard");
const QString kKindAttribute = QStringLiteral("Kind");

} // namespace


void Standard::Initialize(const QString& name, const QString& key2, int32_t kind)
{
    m_name = name;
    m_key2 = key2;
    m_kind = kind;
}

void Standard::Add(const std::shared_ptr<Nelvar::ILimit>& limit)
{
    com::required(limit);
    // Check, Clone and Save call Limit's own Fails, copy and Save, so an ILimit of any other type
    // is refused here rather than later.
    auto hostLimit = std::dynamic_pointer_cast<Limit>(limit);
    if (!hostLimit)
        errors::raise(com::errTypeMismatch, kSource, QStringLiteral("the limit is not a host limit"));
    m_limits->Append(std::move(hostLimit));
}

void Standard::Check(const QString& key, float value, const com::Value&, int32_t& status) const
{
    const auto limit = m_limits->Find(key);
    // With an enabled upper bound of 40, a value of 45 fails and gives 2, while 30 passes and
    // gives 1.
    status = !limit ? 0 : limit->Fails(value) ? 2 : 1;
}

std::shared_ptr<Standard> Standard::Clone() const
{
    auto copy = std::make_shared<Standard>();
    copy->Initialize(m_name, m_key2, m_kind);
    for (const auto& limit : m_limits->All())
        copy->m_limits->Append(std::make_shared<Limit>(*limit));
    return copy;
}

std::shared_ptr<Nelvar::IXmlElement> Standard::Save(Nelvar::IXmlDocument& document) const
{
    const auto element = records::createElement(document, kElementName, kSource);
    element->SetAttribute(kNameAttribute, m_name);
    element->SetAttribute(kKey2Attribute, m_key2);
    element->SetAttribute(kKindAttribute, m_kind);
    for (const auto& limit : m_limits->All())
        element->AppendChild(limit->Save(document));
    return element;
}

std::shared_ptr<Standard> Standard::Load(const Nelvar::IXmlElement& element)
{
    auto standard = std::make_shared<Standard>();
    // The name is read before the reading context opens, so even a refused kind attribute or limit
    // carries it in its message.
    const QString name = element.GetAttribute(kNameAttribute);
    // What the standard refuses, its own fields or one of its limits, names it.
    Zeltor::records::readingRecord(QStringLiteral("Standard \"%1\"").arg(name), [&] {
        standard->Initialize(name, element.GetAttribute(kKey2Attribute),
                             records::readWholeNumber(element, kKindAttribute, kSource));
        // The plug-in and the check take the first limit of a name: a second one would go unseen.
        records::requireSingleFields(element, {{Limit::kElementName, {Limit::kNameAttribute}}}, QString(), kSource);
        const auto children = element.ElementsNamed(Limit::kElementName);
        for (int32_t i = 0; i < children->Count(); ++i)
            standard->m_limits->Append(Limit::Load(*children->Item(i)));
    });
    // Reached only when nothing in the reading context raised, so a caller never gets a half-read
    // standard.
    return standard;
}

} // namespace host
