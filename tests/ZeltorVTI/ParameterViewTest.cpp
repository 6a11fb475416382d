/*
 * Tests CParameterView, a set of on/off parameter selections, each reachable through its own
 * property and through a four-letter key. The view also holds a slot number and a description.
 * BuildUploadParameters lists the slot, then the description, then the selected keys in a fixed
 * order. Predefined views replace the whole selection while keeping the slot and description. Save
 * and Load write and read one child element per selected parameter, under names matched exactly.
 * The fixture gives each test a fresh XML document from the host's XML service, created after the
 * base fixture's own set-up.
 */
#include "HostFixture.h"

#include "CParameterView.h"

#include "HostServices.h"
#include "Xml.h"
#include "com/ClassRegistry.h"
#include "Registration.h"

using namespace ZeltorVTI;

class ParameterViewTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        document = Nelvar::xmlService().CreateDocument();
    }

    std::shared_ptr<Nelvar::IXmlDocument> document;
};

TEST_F(ParameterViewTest, NewViewIsEmpty)
{
    const CParameterView view;
    EXPECT_EQ(view.SelectedCount(), 0);
    EXPECT_EQ(view.SlotNumber(), 0);
    EXPECT_EQ(view.Description(), QString());
    // Even an empty view uploads two leading entries: slot "0" and an empty description.
    EXPECT_EQ(view.BuildUploadParameters(), (QStringList{QStringLiteral("0"), QString()}));
}

TEST_F(ParameterViewTest, PredefinedViewsSelectExactlyTheirParameters)
{
    CParameterView view;
    view.setInspiratoryHold(true);
    // Predefined values 0 and 8 leave the existing selection as it was, so the hold set above is
    // still the only one selected.
    view.SetPredefinedViewRate(0);
    view.SetPredefinedViewRate(8);
    EXPECT_EQ(view.SelectedCount(), 1);

    const std::pair<EPredefinedView, QStringList> cases[] = {
        {epvRate, {"BRRA", "IERA"}},
        {epvTime, {"EXPE", "IERA", "INPE"}},
        {epvVolume, {"MIVO", "TIVO"}},
        {epvFlow, {"EXPF", "INPF"}},
        {epvPressure, {"INPP", "PEPR"}},
        {epvCPAPMeasurements, {"MEEP", "MEIP"}},
        {epvEnvironment, {"OXLE", "TEMP"}},
    };
    // The slot and description set once must survive every predefined view below, so each expected
    // list is these two followed by exactly the view's keys.
    view.setSlotNumber(-4);
    view.setDescription(QStringLiteral("kept"));
    for (const auto& [predefined, keys] : cases) {
        view.SetPredefinedViewRate(predefined);
        EXPECT_EQ(view.BuildUploadParameters(), QStringList({QStringLiteral("-4"), QStringLiteral("kept")}) + keys)
            << predefined;
        EXPECT_EQ(view.SelectedCount(), keys.size());
    }
}

TEST_F(ParameterViewTest, FullViewUploadsSeventeenParametersInTheInstrumentsOrder)
{
    CParameterView view;
    view.setSlotNumber(9);
    view.SetAllValues(true);
    // Fifteen parameters plus the slot and the description make the seventeen upload entries. The
    // key order is the one listed here, with INHO between INPE and INPF.
    EXPECT_EQ(view.SelectedCount(), 15);
    EXPECT_EQ(view.BuildUploadParameters(),
              (QStringList{"9", "", "BRRA", "EXPE", "EXPF", "IERA", "INPE", "INHO", "INPF", "INPP", "MEEP", "MEIP",
                           "MIVO", "OXLE", "PEPR", "TEMP", "TIVO"}));
    const auto copy = view.Clone();
    EXPECT_EQ(copy->BuildUploadParameters(), view.BuildUploadParameters());
    // Clearing the original after cloning shows that the copy keeps its own selections.
    view.SetAllValues(false);
    EXPECT_EQ(copy->SelectedCount(), 15);
}

// A selection made by its parameter's key is that parameter's own: its property reads True and the
// upload carries exactly that key. A key that is no view parameter selects nothing.
TEST_F(ParameterViewTest, EachKeySelectsItsOwnParameter)
{
    // Pairs each key with the getter of the parameter it must set, called through a member
    // pointer.
    const std::pair<const char*, bool (CParameterView::*)() const> cases[] = {
        {"BRRA", &CParameterView::BreathRate},
        {"TIVO", &CParameterView::TidalVolume},
        {"INPF", &CParameterView::InspiratoryPeakFlow},
        {"INPP", &CParameterView::InspiratoryPeakPressure},
        {"PEPR", &CParameterView::PeepPressure},
        {"MEIP", &CParameterView::MeanInspiratoryPressure},
        {"MIVO", &CParameterView::MinuteVolume},
        {"IERA", &CParameterView::IERatio},
        {"INHO", &CParameterView::InspiratoryHold},
        {"INPE", &CParameterView::InspirationPeriod},
        {"EXPE", &CParameterView::ExpirationPeriod},
        {"EXPF", &CParameterView::ExpiratoryPeakflow},
        {"TEMP", &CParameterView::Temperature},
        {"OXLE", &CParameterView::OxygenLevel},
        {"MEEP", &CParameterView::MeanExpiratoryPressure},
    };
    for (const auto& [key, selected] : cases) {
        SCOPED_TRACE(key);
        CParameterView view;
        view.setSelected(QString::fromLatin1(key), true);
        EXPECT_TRUE((view.*selected)());
        EXPECT_EQ(view.SelectedCount(), 1);
        EXPECT_EQ(view.BuildUploadParameters(), (QStringList{"0", "", QString::fromLatin1(key)}));
        view.setSelected(QString::fromLatin1(key), false);
        EXPECT_EQ(view.SelectedCount(), 0);
    }
    CParameterView view;
    // Keys match case-sensitively, so "brra" selects nothing, and neither do unknown or empty
    // keys.
    for (const char* key : {"ATPR", "FLOW", "brra", ""})
        view.setSelected(QString::fromLatin1(key), true);
    EXPECT_EQ(view.SelectedCount(), 0);
}

TEST_F(ParameterViewTest, SavesAndLoadsTheSelections)
{
    CParameterView view;
    view.setExpiratoryPeakflow(true);
    view.setBreathRate(true);
    view.setOxygenLevel(true);
    const auto saved = view.Save(document);
    // Only selected parameters become children, so three selections give exactly three child
    // elements, named after the properties.
    ASSERT_EQ(saved->TagName(), QStringLiteral("ParameterView"));
    const auto children = saved->ChildElements();
    QStringList names;
    for (int32_t i = 0; i < children->Count(); ++i)
        names << children->Item(i)->TagName();
    EXPECT_EQ(names, (QStringList{"BreathRate", "ExpiratoryPeakFlow", "OxygenLevel"}));

    CParameterView loaded;
    loaded.setSlotNumber(5);
    loaded.setDescription(QStringLiteral("mine"));
    loaded.setTidalVolume(true);
    // Load replaces the selections, dropping TidalVolume, but keeps the slot number and
    // description already set.
    loaded.Load(saved);
    EXPECT_EQ(loaded.BuildUploadParameters(), (QStringList{"5", "mine", "BRRA", "EXPF", "OXLE"}));
}

TEST_F(ParameterViewTest, LoadingMatchesNamesExactly)
{
    const auto element = document->CreateElement(QStringLiteral("Anything"));
    // The root's tag is not checked, but child names must match exactly: "ExpiratoryPeakflow" and
    // "breathrate" are ignored, and only InspiratoryHold is loaded.
    element->AddChildElement(QStringLiteral("ExpiratoryPeakflow"));
    element->AddChildElement(QStringLiteral("breathrate"));
    element->AddChildElement(QStringLiteral("InspiratoryHold"));
    CParameterView view;
    view.SetAllValues(true);
    view.Load(element);
    EXPECT_EQ(view.SelectedCount(), 1);
    EXPECT_TRUE(view.InspiratoryHold());

    // A loaded element with no children clears every selection.
    view.Load(document->CreateElement(QStringLiteral("ParameterView")));
    EXPECT_EQ(view.SelectedCount(), 0);
}

TEST_F(ParameterViewTest, LoadAndSaveWithoutAnObjectRaiseWithTheirSource)
{
    CParameterView view;
    // Both calls must throw com::Error with errObjectNotSet and the class's own source name.
    // Reaching the line after a call counts as a failure.
    for (const auto& call : std::vector<std::function<void()>>{[&] { view.Load(nullptr); },
                                                              [&] { view.Save(nullptr); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const com::Error& error) {
            EXPECT_EQ(error.number(), com::errObjectNotSet);
            EXPECT_EQ(error.source(), QStringLiteral("ZeltorVTI.CParameterView"));
        }
    }
}

TEST_F(ParameterViewTest, IsCreatableByItsProgIdAndClassId)
{
    com::ClassRegistry registry;
    registerClasses(registry);
    // The lookup by prog ID succeeds with an all-lowercase name, and the lookup by class ID takes
    // the braced GUID form.
    EXPECT_TRUE(registry.createAs<CParameterView>(QStringLiteral("zeltorvti.cparameterview")));
    EXPECT_TRUE(registry.createAs<CParameterView>(QStringLiteral("{08CF2A43-715D-11D6-9B30-0050DA3393D8}")));
}
