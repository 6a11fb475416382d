/*
 * Holds one parameter view: a slot number, a description and one flag per breath parameter,
 * indexed by Selection. Three tables tie the selections to outside forms. kSelections gives each
 * selection's child element name in a saved view and, by its row, its key in
 * Zeltor::kViewParameters. kUploadOrder gives the order of keys in an upload, and predefinedViews
 * gives the flag sets of the predefined views. Load and Save carry only the flags through XML,
 * inside Zeltor::passOwnOrWrap under kSourceParameterView; BuildUploadParameters adds the slot and
 * description for the "#PPD" command.
 */
#include "CParameterView.h"

#include "VtiTypes.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "Product.h"
#include "ViewParameters.h"
#include "Xml.h"

#include <algorithm>
#include <vector>

namespace ZeltorVTI {

namespace {

using Sel = CParameterView::Selection;

// Error number given to the error service when the owner document returns no "ParameterView"
// element.
constexpr int32_t kErrCannotCreateElement = static_cast<int32_t>(0x8004A3C3);

struct SelectionName {
    Sel selection;
    const char* xmlName;
};

// Each view parameter's selection and the name of its child element in a saved view, row by row as
// in Zeltor::kViewParameters, which is the order a saved view writes them.
constexpr std::array<SelectionName, CParameterView::SelectionCount> kSelections{{
    {CParameterView::BreathRateSel, "BreathRate"},
    {CParameterView::TidalVolumeSel, "TidalVolume"},
    {CParameterView::InspiratoryPeakFlowSel, "InspiratoryPeakFlow"},
    {CParameterView::InspiratoryPeakPressureSel, "InspiratoryPeakPressure"},
    {CParameterView::PeepPressureSel, "PeepPressure"},
    {CParameterView::MeanInspiratoryPressureSel, "MeanInspiratoryPressure"},
    {CParameterView::MinuteVolumeSel, "MinuteVolume"},
    {CParameterView::IERatioSel, "IERatio"},
    {CParameterView::InspiratoryHoldSel, "InspiratoryHold"},
    {CParameterView::InspirationPeriodSel, "InspirationPeriod"},
    {CParameterView::ExpirationPeriodSel, "ExpirationPeriod"},
    {CParameterView::ExpiratoryPeakflowSel, "ExpiratoryPeakFlow"},
    {CParameterView::TemperatureSel, "Temperature"},
    {CParameterView::OxygenLevelSel, "OxygenLevel"},
    {CParameterView::MeanExpiratoryPressureSel, "MeanExpiratoryPressure"},
}};
// Equal sizes keep every row index of kSelections valid in kViewParameters, which keyOf and
// setSelected rely on.
static_assert(kSelections.size() == Zeltor::kViewParameters.size());

// The selections in the order the instrument expects their keys in an upload.
constexpr std::array<Sel, CParameterView::SelectionCount> kUploadOrder{{
    CParameterView::BreathRateSel,
    CParameterView::ExpirationPeriodSel,
    CParameterView::ExpiratoryPeakflowSel,
    CParameterView::IERatioSel,
    CParameterView::InspirationPeriodSel,
    CParameterView::InspiratoryHoldSel,
    CParameterView::InspiratoryPeakFlowSel,
    CParameterView::InspiratoryPeakPressureSel,
    CParameterView::MeanExpiratoryPressureSel,
    CParameterView::MeanInspiratoryPressureSel,
    CParameterView::MinuteVolumeSel,
    CParameterView::OxygenLevelSel,
    CParameterView::PeepPressureSel,
    CParameterView::TemperatureSel,
    CParameterView::TidalVolumeSel,
}};

QString keyOf(Sel selection)
{
    // Each of the fifteen selections appears once in kSelections, so find always hits a row, and
    // the same row of kViewParameters holds its key; for example TidalVolumeSel is row 1, so its
    // key is kViewParameters[1].key.
    const auto row = std::ranges::find(kSelections, selection, &SelectionName::selection);
    return QString::fromLatin1(Zeltor::kViewParameters[static_cast<size_t>(row - kSelections.begin())].key);
}

struct PredefinedView {
    int32_t view;
    std::vector<Sel> selections;
};

const std::vector<PredefinedView>& predefinedViews()
{
    // Built once, on the first call, and shared by every view afterwards.
    static const std::vector<PredefinedView> views{
        {epvRate, {CParameterView::BreathRateSel, CParameterView::IERatioSel}},
        {epvTime, {CParameterView::InspirationPeriodSel, CParameterView::ExpirationPeriodSel, CParameterView::IERatioSel}},
        {epvVolume, {CParameterView::MinuteVolumeSel, CParameterView::TidalVolumeSel}},
        {epvFlow, {CParameterView::InspiratoryPeakFlowSel, CParameterView::ExpiratoryPeakflowSel}},
        {epvPressure, {CParameterView::PeepPressureSel, CParameterView::InspiratoryPeakPressureSel}},
        {epvCPAPMeasurements, {CParameterView::MeanExpiratoryPressureSel, CParameterView::MeanInspiratoryPressureSel}},
        {epvEnvironment, {CParameterView::OxygenLevelSel, CParameterView::TemperatureSel}},
    };
    return views;
}

} // namespace

int32_t CParameterView::SelectedCount() const
{
    // Counts the set flags, so the result runs from 0 to SelectionCount.
    return static_cast<int32_t>(std::count(m_selected.begin(), m_selected.end(), true));
}

std::shared_ptr<CParameterView> CParameterView::Clone() const
{
    return std::make_shared<CParameterView>(*this);
}

void CParameterView::setSelected(const QString& key, bool value)
{
    // A position in kViewParameters is also the row of kSelections, since both tables share their
    // row order.
    if (const auto position = Zeltor::viewParameterPosition(key))
        m_selected[kSelections[*position].selection] = value;
}

void CParameterView::SetAllValues(bool value)
{
    m_selected.fill(value);
}

void CParameterView::SetPredefinedViewRate(int32_t view)
{
    const auto& views = predefinedViews();
    const auto it = std::find_if(views.begin(), views.end(), [&](const PredefinedView& p) { return p.view == view; });
    if (it == views.end())
        return;
    // Clearing first leaves exactly the view's parameters; epvRate, for example, ends with
    // BreathRate and IERatio set and SelectedCount 2.
    m_selected.fill(false);
    for (const Sel selection : it->selections)
        m_selected[selection] = true;
}

void CParameterView::Load(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    Zeltor::passOwnOrWrap(kSourceParameterView, [&] {
        // Flags are cleared before the null check, so a null element also leaves nothing selected.
        m_selected.fill(false);
        if (!element)
            throw com::Error::objectNotSet();
        const auto children = element->ChildElements();
        for (int32_t i = 0; i < children->Count(); ++i) {
            const QString tag = children->Item(i)->TagName();
            // Tags that name no selection are skipped, and a repeated tag only sets the same flag
            // again.
            for (const auto& [selection, xmlName] : kSelections)
                if (tag == QLatin1String(xmlName))
                    m_selected[selection] = true;
        }
    });
}

std::shared_ptr<Nelvar::IXmlElement> CParameterView::Save(const std::shared_ptr<Nelvar::IXmlDocument>& owner) const
{
    return Zeltor::passOwnOrWrap(kSourceParameterView, [&] {
        if (!owner)
            throw com::Error::objectNotSet();
        auto view = owner->CreateElement(QStringLiteral("ParameterView"));
        // Without an element there is nothing to append the children to.
        if (!view)
            Nelvar::errorService().RaiseError(Zeltor::kProduct, kErrCannotCreateElement, kSourceParameterView, 3);
        // Children follow kSelections' row order; Load matches them by tag name, so the order does
        // not affect reading them back.
        for (const auto& [selection, xmlName] : kSelections)
            if (m_selected[selection])
                view->AppendChild(owner->CreateElement(QString::fromLatin1(xmlName)));
        return view;
    });
}

QStringList CParameterView::BuildUploadParameters() const
{
    // A view with nothing selected uploads only these two entries; slot 3 described "Rate" with
    // BreathRate and IERatio gives "3", "Rate" and then their two keys, BreathRate's first, as
    // kUploadOrder lists it.
    QStringList parameters{QString::number(m_slotNumber), m_description};
    for (const Sel selection : kUploadOrder)
        if (m_selected[selection])
            parameters.append(keyOf(selection));
    return parameters;
}

} // namespace ZeltorVTI
