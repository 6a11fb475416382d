/*
 * Keeps the test's parameter definitions in a keyed collection and decides which of them are
 * selected. Selection comes from a predefined view, from a list of keys, or from a loaded
 * "ParameterList" element. On load, the other definitions are first deselected and then each child
 * reselects its own. Save writes only the selected definitions, and Clone builds a deep copy,
 * definition by definition.
 */
#include "data/CParameterList.h"

#include "data/CParameterDef.h"
#include "data/DataErrors.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "RecordReading.h"
#include "Xml.h"

#include "com/Required.h"

#include <array>

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("CParameterList");
const QString kElementName = QStringLiteral("ParameterList");
const QString kKeyAttribute = QStringLiteral("Key");
const QString kParameterKeyName = QStringLiteral("Key of \"Parameter\"");

// The breath parameters of each predefined view from epvRate on; the waveform channels stay
// selected in every view.
const std::array<QStringList, 8>& viewKeys()
{
    // There are eight entries, indexed by view - 1 in SetPredefinedView. The last entry mixes
    // parameters from the other views.
    static const std::array<QStringList, 8> keys{{
        {QStringLiteral("BRRA"), QStringLiteral("IERA")},
        {QStringLiteral("INPE"), QStringLiteral("EXPE"), QStringLiteral("IERA")},
        {QStringLiteral("TIVO"), QStringLiteral("MIVO")},
        {QStringLiteral("INPF"), QStringLiteral("EXPF")},
        {QStringLiteral("PEPR"), QStringLiteral("INPP")},
        {QStringLiteral("MEEP"), QStringLiteral("MEIP")},
        {QStringLiteral("OXLE"), QStringLiteral("TEMP"), QStringLiteral("ATPR")},
        {QStringLiteral("BRRA"), QStringLiteral("TIVO"), QStringLiteral("INPF"), QStringLiteral("INPP"),
         QStringLiteral("OXLE"), QStringLiteral("MIVO"), QStringLiteral("INHO"), QStringLiteral("IERA"),
         QStringLiteral("PEPR")},
    }};
    return keys;
}

} // namespace

int32_t CParameterList::Count(bool selectedOnly) const
{
    // Without the flag, every definition counts, selected or not.
    if (!selectedOnly)
        return m_definitions.Count();
    int32_t selected = 0;
    for (const auto& definition : m_definitions)
        selected += definition->Selected() ? 1 : 0;
    return selected;
}

void CParameterList::Add(const QString& key)
{
    auto definition = std::make_shared<CParameterDef>();
    definition->setKey(key);
    // The parameter key doubles as the collection key, which Contains and Item look up in Load.
    m_definitions.Add(std::move(definition), key);
}

void CParameterList::SetPredefinedView(int32_t view)
{
    if (view == epvAll)
        SelectKeys();
    else if (view > epvAll && view <= epvTemplate)
        SelectKeys(viewKeys()[static_cast<size_t>(view - 1)]);
}

void CParameterList::SelectKeys(const QStringList& keys)
{
    const QString joined = keys.join(QLatin1Char(' '));
    const QString channels = QStringLiteral("FLOW PRES VOLU ");
    for (const auto& definition : m_definitions)
        definition->setSelected(keys.isEmpty() || joined.contains(definition->Key())
                                || channels.contains(definition->Key()));
}

std::shared_ptr<CParameterList> CParameterList::Clone() const
{
    auto copy = std::make_shared<CParameterList>();
    copy->CopyFrom(*this);
    return copy;
}

void CParameterList::CopyFrom(const CParameterList& source)
{
    Definitions copies;
    // Positions are 1-based. The copies go into a fresh collection that replaces the old one only
    // after every clone has succeeded.
    for (int32_t position = 1; position <= source.m_definitions.Count(); ++position)
        copies.Add(source.m_definitions.Item(position)->Clone(), source.m_definitions.KeyAt(position));
    m_definitions = std::move(copies);
}

void CParameterList::Load(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    com::passFailureOn(
        [&] {
            const Nelvar::IXmlElement& record = com::required(element);
            if (record.TagName() != kElementName)
                Zeltor::raiseOwnError(eeParameterDefWrongElement, kSource, 4);
            // A list holding one empty key is not empty, so this deselects every definition except
            // the waveform channels before the children reselect theirs.
            SelectKeys({QString()});
            const auto children = record.ChildElements();
            for (int32_t i = 0; i < children->Count(); ++i) {
                const auto child = children->Item(i);
                const QString key = child->GetAttribute(kKeyAttribute);
                // A key the test does not have is refused as a subscript error. Definitions loaded
                // before it stay selected.
                if (!Contains(key))
                    Zeltor::records::refuse(com::errSubscript, kParameterKeyName, key,
                                            QStringLiteral("not a parameter of the test"));
                Item(key)->Load(child);
            }
        },
        [] {
            // A definition's wrong-element error is raised again as the list's own.
            if (com::currentError().number() == eeParameterDefWrongElement)
                Zeltor::raiseOwnError(eeParameterDefWrongElement, kSource, 4);
            // Every other failure is passed on as the list's own or wrapped.
            Zeltor::raiseOwnOrWrapped(kSource);
        });
}

std::shared_ptr<Nelvar::IXmlElement> CParameterList::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    return Zeltor::passOwnOrWrap(kSource, [&] {
        const auto element = com::required(document).CreateElement(kElementName);
        if (!element)
            Zeltor::raiseOwnError(eeParameterDefCannotCreateElement, kSource, 4);
        for (const auto& definition : m_definitions)
            if (const auto child = definition->Save(document))
                element->AppendChild(child);
        return element;
    });
}

} // namespace ZeltorTests
