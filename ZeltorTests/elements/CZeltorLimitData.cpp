/*
 * Keeps the host's standards in step with the owner test element's parameters: each standard holds
 * one limit per selected, non-waveform parameter, named by its key and bound to its display unit
 * and converter. SetOwner must come first, since the owner's configuration supplies the parameters
 * for CreateStandard, SyncStandards, LimitChanged, the limit page and the report. CreateDialog
 * opens the host's limit page and subscribes to it through weak references; a unit edited there
 * reaches LimitChanged, which changes the parameter's display unit and brings every standard back
 * in line. Load and Save persist the standards, and FindFailedStandards checks a measurement's
 * current value against them.
 */
#include "elements/CZeltorLimitData.h"

#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "elements/DialogWrapper.h"
#include "IZeltorConfiguration.h"
#include "data/ParameterTable.h"
#include "elements/TestErrors.h"

#include "ErrorPassing.h"
#include "HostViews.h"
#include "HostServices.h"
#include "Product.h"
#include "RecordNames.h"
#include "RecordReading.h"
#include "Report.h"
#include "RunContext.h"
#include "Standards.h"
#include "Xml.h"

#include "com/ClassRegistry.h"
#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorTests {

namespace {

const QString kSource = QStringLiteral("CZeltorLimitData");
constexpr QLatin1String kElementName = Zeltor::RecordNames::kExpectedResult;

// The kind passed to Initialize for every standard that CreateStandard makes.
constexpr int32_t kStandardKind = 1;
// The status from Check that counts as a failed standard; other statuses are not collected.
constexpr int32_t kCheckFailed = 2;
// A limit as a refusal names it.
const QString kLimitName = QStringLiteral("Name of \"Limit\"");

template <typename Interface>
std::shared_ptr<Interface> createHostObject(const char* progId)
{
    return com::ClassRegistry::instance().createAs<Interface>(QString::fromLatin1(progId));
}

// No standards stay none; otherwise the copy comes from the standards' own Clone.
std::shared_ptr<Nelvar::IStandards> copyOf(const std::shared_ptr<Nelvar::IStandards>& standards)
{
    return standards ? standards->Clone() : nullptr;
}

// The one rule for which parameters get a limit: a selected waveform channel never gets one.
// ParseLimitsToDialog uses the same rule, so every page row has a limit.
bool needsLimit(const CParameterDef& definition)
{
    return definition.Selected() && definition.Kind() != epkWaveform;
}

// The 1-based position of the first limit of exactly that name; 0 when there is none.
int32_t positionOf(const Nelvar::ILimits& limits, const QString& name)
{
    // Scans positions 1 to Count; for limits named A, B, A, the name A gives 1 and C gives 0. A
    // null item raises through com::required.
    for (int32_t position = 1; position <= limits.Count(); ++position)
        if (com::required(limits.Item(position)).Name() == name)
            return position;
    return 0;
}

// The limit reads in the parameter's display unit and, when the parameter has a converter,
// converts with that very object, so that its values follow every later change of the unit. A
// limit that cannot convert raises type mismatch (13) for such a parameter.
void bindLimit(Nelvar::ILimit& limit, const CParameterDef& definition)
{
    // The unit is set before the converter check, so a parameter without a converter still gets
    // its display unit text.
    limit.setUnit(definition.DisplayUnitText());
    if (!definition.Converter())
        return;
    auto* const numeric = dynamic_cast<Nelvar::INumericLimit*>(&limit);
    if (!numeric)
        throw com::Error::typeMismatch();
    numeric->SetConversion(definition.Converter(), definition.BaseUnitText());
}

// A fresh limit named by the parameter key, with empty value strings.
void addLimit(Nelvar::IStandard& standard, const CParameterDef& definition)
{
    const auto limit = createHostObject<Nelvar::ILimit>(Nelvar::kLimitProgId);
    limit->Initialize(definition.Key(), definition.DisplayUnitText(), QString(), QString());
    bindLimit(*limit, definition);
    standard.Add(limit);
}

void bringInLine(Nelvar::IStandard& standard, const CParameterList& parameters)
{
    for (const auto& definition : parameters) {
        // The position is looked up again for each parameter because a Remove in an earlier pass
        // shifts later positions.
        const auto limits = standard.Limits();
        const int32_t position = positionOf(com::required(limits), definition->Key());
        if (position == 0) {
            if (needsLimit(*definition))
                addLimit(standard, *definition);
        } else if (!definition->Selected()) {
            // Only the first limit with that key is removed.
            limits->Remove(position);
        }
    }
    // Every limit of a parameter, a second one of the same key too, reads in the parameter's unit.
    for (const auto& limit : com::required(standard.Limits())) {
        // A limit whose key is not a parameter keeps its unit and conversion.
        const QString key = com::required(limit).Name();
        if (parameters.Contains(key))
            bindLimit(*limit, com::required(parameters.Item(key)));
    }
}

} // namespace

// Failures while clearing are swallowed so that the destructor does not throw.
CZeltorLimitData::~CZeltorLimitData()
{
    if (m_standards)
        com::ignoreFailure([&] { m_standards->Clear(); });
}

const IZeltorConfiguration& CZeltorLimitData::ownerConfiguration() const
{
    // An owner that is gone raises just as a missing configuration does.
    const auto configuration = com::required(m_owner.lock()).Configuration();
    com::required(configuration);
    const auto* zeltorConfiguration = dynamic_cast<const IZeltorConfiguration*>(configuration.get());
    if (!zeltorConfiguration)
        throw com::Error::typeMismatch();
    return *zeltorConfiguration;
}

std::shared_ptr<CParameterList> CZeltorLimitData::ownerParameters() const
{
    auto parameters = ownerConfiguration().Parameters();
    com::required(parameters);
    return parameters;
}

// Uses the given configuration rather than the owner's, and neither adds nor removes limits;
// limits that are not numeric are left untouched.
void CZeltorLimitData::ApplyConversions(const std::shared_ptr<IZeltorConfiguration>& configuration)
{
    if (!m_standards)
        return;
    const auto parameters = com::required(configuration).Parameters();
    const CParameterList& definitions = com::required(parameters);
    for (const auto& standard : *m_standards) {
        // A limit of no parameter of the test is refused naming its standard too.
        Zeltor::records::readingRecord(QStringLiteral("Standard \"%1\"").arg(com::required(standard).Name()), [&] {
            for (const auto& limit : com::required(standard->Limits())) {
                if (const auto numeric = std::dynamic_pointer_cast<Nelvar::INumericLimit>(limit)) {
                    const QString key = limit->Name();
                    if (!definitions.Contains(key))
                        Zeltor::records::refuse(com::errSubscript, kLimitName, key,
                                                QStringLiteral("not a parameter of the test"));
                    const CParameterDef& definition = com::required(definitions.Item(key));
                    // Unlike bindLimit, this sets the conversion even when the parameter has no
                    // converter.
                    limit->setUnit(definition.DisplayUnitText());
                    numeric->SetConversion(definition.Converter(), definition.BaseUnitText());
                }
            }
        });
    }
}

void CZeltorLimitData::SyncStandards()
{
    if (m_standards) {
        const auto parameters = ownerParameters();
        for (const auto& standard : *m_standards)
            bringInLine(com::required(standard), *parameters);
    }
    // Runs even without standards, so an open page is filled again in either case.
    refreshDialog();
}

std::shared_ptr<Nelvar::IDialog> CZeltorLimitData::CreateDialog()
{
    // The page is created inside the form. Without a page, the form is unloaded and nothing is
    // stored or subscribed.
    const auto form = com::ClassRegistry::instance().createAs<IDialogWrapper>(kDialogWrapperProgId);
    const auto page = std::dynamic_pointer_cast<Nelvar::XLimitView>(
        form->CreateSetupCtrl(QString::fromLatin1(Nelvar::kLimitViewProgId)));
    if (!page) {
        form->Unload();
        return nullptr;
    }
    // Held weakly: the host owns the form, and the unload subscription below clears this
    // reference.
    m_dialog = form;
    // The callbacks capture a weak reference, so the form does not keep this object alive, and an
    // event that arrives after destruction does nothing.
    const std::weak_ptr<CZeltorLimitData> self = weak_from_this();
    m_dialogUnload = form->onUnload([self] {
        if (const auto data = self.lock()) {
            data->m_dialog.reset();
            data->m_dialogEvents.reset();
        }
    });
    m_dialogEvents = form->onControlEvent([self](const QString& eventName, const std::vector<com::Value>& args) {
        if (const auto data = self.lock())
            data->pageEvent(eventName, args);
    });
    // Failures while filling the rows are ignored, so the page still opens.
    com::ignoreFailure([&] { ParseLimitsToDialog(*page, ownerConfiguration()); });
    form->InitializeQuietly(com::Value(shared_from_this()));
    return form;
}

void CZeltorLimitData::ParseLimitsToDialog(Nelvar::XLimitView& page, const IZeltorConfiguration& configuration)
{
    for (const auto& definition : com::required(configuration.Parameters()))
        if (needsLimit(*definition))
            page.AddRow(definition->Key(), definition->Caption(true), definition->UnitList(), QString());
}

// Without an open form nothing happens. A form without a limit page is still initialized again
// with this object.
void CZeltorLimitData::refreshDialog()
{
    const auto form = m_dialog.lock();
    if (!form)
        return;
    const auto page = std::dynamic_pointer_cast<Nelvar::XLimitView>(form->SetupControl());
    if (page)
        com::ignoreFailure([&] { ParseLimitsToDialog(*page, ownerConfiguration()); });
    form->InitializeQuietly(com::Value(shared_from_this()));
}

// Only "Change" events with at least one argument count. The first argument must be a limit, and
// failures of LimitChanged are swallowed.
void CZeltorLimitData::pageEvent(const QString& eventName, const std::vector<com::Value>& args)
{
    if (eventName != QLatin1String("Change") || args.empty())
        return;
    const auto limit = args.front().objectAs<Nelvar::ILimit>();
    if (limit)
        com::ignoreFailure([&] { LimitChanged(limit); });
}

void CZeltorLimitData::CopyStandardsFrom(const std::shared_ptr<Nelvar::ILimitData>& other)
{
    if (other)
        m_standards = copyOf(other->Standards());
}

void CZeltorLimitData::LimitChanged(const std::shared_ptr<Nelvar::ILimit>& limit)
{
    Nelvar::ILimit& edited = com::required(limit);
    const QString name = edited.Name();
    const QString unit = edited.Unit();
    const auto parameters = ownerParameters();
    // A limit named by no parameter raises here.
    CParameterDef& definition = com::required(parameters->Item(name));
    if (unit == definition.DisplayUnitText())
        return;
    // Exact match against the ';'-separated unit list. With list "L/min;mL/s" and display unit
    // "L/min", "mL/s" is taken, while "bar" resets the limit to "L/min".
    if (!definition.UnitList().split(QLatin1Char(';')).contains(unit)) {
        edited.setUnit(definition.DisplayUnitText());
        return;
    }
    definition.setDisplayUnitText(unit);
    // Bringing the standards in line gives every limit of the parameter the new unit.
    if (m_standards)
        SyncStandards();
}

// The copy has neither an owner nor an open page.
std::shared_ptr<Nelvar::ILimitData> CZeltorLimitData::Clone() const
{
    auto copy = std::make_shared<CZeltorLimitData>();
    copy->m_standards = copyOf(m_standards);
    return copy;
}

std::shared_ptr<Nelvar::IStandard> CZeltorLimitData::CreateStandard(const QString& name, const QString& key2)
{
    // The standard is added only after all its limits exist, so a failure while limits are added
    // leaves the standards unchanged.
    const auto standard = createHostObject<Nelvar::IStandard>(Nelvar::kStandardProgId);
    standard->Initialize(name, key2, kStandardKind);
    for (const auto& definition : *ownerParameters())
        if (needsLimit(*definition))
            addLimit(*standard, *definition);
    if (!m_standards)
        m_standards = createHostObject<Nelvar::IStandards>(Nelvar::kStandardsProgId);
    m_standards->Add(standard);
    return standard;
}

void CZeltorLimitData::Load(const std::shared_ptr<Nelvar::IXmlElement>& element,
                            const std::shared_ptr<com::Object>& owner)
{
    Zeltor::passOwnOrWrap(kSource, [&] {
        // The tag is checked before any new standards are made.
        if (com::required(element).TagName() != kElementName)
            Nelvar::errorService().RaiseError(QString(), eeLimitDataWrongElement, kSource, 1);
        m_standards = createHostObject<Nelvar::IStandards>(Nelvar::kStandardsProgId);
        m_standards->Load(element, owner);
        // An element without standards leaves none, so Save then returns none.
        if (m_standards->Count() == 0)
            m_standards.reset();
    });
}

std::shared_ptr<Nelvar::IXmlElement> CZeltorLimitData::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document)
{
    if (!m_standards)
        return nullptr;
    const auto element = m_standards->Save(document);
    // The tag is renamed after saving; a null element passes through as it is.
    if (element)
        element->setTagName(kElementName);
    return element;
}

std::shared_ptr<Nelvar::IStandards> CZeltorLimitData::FindFailedStandards(
    const std::shared_ptr<Nelvar::IMeasurement>& measurement, const std::shared_ptr<Nelvar::IStandards>& context)
{
    std::shared_ptr<Nelvar::IStandards> failures;
    // Every failure ends the search quietly; a failure before any standard is added returns none.
    com::untilFirstFailure([&] {
        if (!m_standards || !measurement || m_standards->Count() == 0 || !context)
            return;
        const QString key = measurement->Key();
        // Only a CMeasurement supplies a current value; any other measurement gives none.
        const auto measured = std::dynamic_pointer_cast<CMeasurement>(measurement);
        if (!measured)
            return;
        const float value = measured->CurrentValue();
        const auto failed = createHostObject<Nelvar::IStandards>(Nelvar::kStandardsProgId);
        for (const auto& contextStandard : *context) {
            // A standard that cannot be looked up or checked is passed over.
            com::untilFirstFailure([&] {
                const Nelvar::IStandard& named = com::required(contextStandard);
                // The own standard is found by the context standard's name and second key; a
                // context standard with no counterpart here is skipped.
                const auto own = m_standards->Item(0, named.Name(), named.Key2());
                if (!own)
                    return;
                int32_t status = 0;
                own->Check(key, value, com::Value::null(), status);
                if (status == kCheckFailed)
                    failed->Add(own);
            });
        }
        // An empty collection is never returned: no failure gives none.
        if (failed->Count() > 0)
            failures = failed;
    });
    return failures;
}


void CZeltorLimitData::PrintReport(const std::shared_ptr<Nelvar::IReport>& report,
                                   const std::shared_ptr<Nelvar::ITestSequence>& sequence)
{
    if (!m_standards || m_standards->Count() == 0)
        return;
    const CParameterList& parameters = com::required(ownerParameters());
    // One row for every parameter, not only those with limits; for example, four parameters give a
    // 4×3 table of key, translated caption and value format.
    com::Value table = com::Value::make2D(parameters.Count(), 3);
    int32_t row = 0;
    for (const auto& definition : parameters) {
        table.at2D(row, 0) = definition->Key();
        table.at2D(row, 1) = com::required(report).GetText(Zeltor::kProduct, definition->Caption(false));
        table.at2D(row, 2) = definition->ValueFormat();
        ++row;
    }
    // Without a sequence, the standards print with no limit context.
    m_standards->PrintReport(report, sequence ? sequence->LimitContext() : nullptr, table);
}

} // namespace ZeltorTests
