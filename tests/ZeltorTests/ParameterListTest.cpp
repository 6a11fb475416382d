/*
 * Checks CParameterList through its public calls. Add builds one definition per key, and Item
 * finds a definition by its 1-based position or by its key. SetPredefinedView and SelectKeys
 * change which definitions are selected, Save and Load carry the selection and display units
 * through XML, and Clone copies the definitions. Each test builds its list with listOf on a
 * HostFixture, whose PressureUnit setting shows in the unit a new definition starts with.
 */
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/DataErrors.h"

#include "CaughtError.h"
#include "CompactXml.h"
#include "HostFixture.h"
#include "VentilatorKeys.h"
#include "XmlRecords.h"

#include "EUnit.h"
#include "HostServices.h"
#include "Xml.h"

using namespace ZeltorTests;

class ParameterListTest : public HostFixture {
protected:
    // Adds the keys in the order given, which is the order that Item positions and selectedKeys
    // follow; a key given twice makes Add raise errDuplicateKey.
    static CParameterList listOf(const QStringList& keys)
    {
        CParameterList list;
        for (const QString& key : keys)
            list.Add(key);
        return list;
    }
};

TEST_F(ParameterListTest, AddedKeysAreSelectedAndFoundByPositionOrKey)
{
    const CParameterList list = listOf({"FLOW", "PRES", "VOLU", "BRRA", "TIVO", "IERA"});
    // Count(true) counts only the selected definitions, so six of six shows that Add selects each
    // new definition.
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Count(true), 6);
    // Positions start at 1, so the fourth key is BRRA; 7 is past the six entries and raises
    // errSubscript, just as the absent key OXLE does.
    EXPECT_EQ(list.Item(4)->Key(), QStringLiteral("BRRA"));
    EXPECT_EQ(list.Item(QStringLiteral("TIVO"))->ValueFormat(), QStringLiteral("0.000"));
    EXPECT_EQ(caughtError([&] { list.Item(QStringLiteral("OXLE")); }).number(), com::errSubscript);
    EXPECT_EQ(caughtError([&] { list.Item(7); }).number(), com::errSubscript);
    CParameterList twice = listOf({"BRRA"});
    EXPECT_EQ(caughtError([&] { twice.Add(QStringLiteral("BRRA")); }).number(), com::errDuplicateKey);
}

TEST_F(ParameterListTest, PredefinedViewsKeepTheChannelsAndSelectTheirParameters)
{
    // The nineteen ventilator keys plus ACPR and HIPR make the 21 definitions counted at the end;
    // every view keeps FLOW, PRES and VOLU selected beside its own keys.
    CParameterList list = listOf(kVentilatorKeys + QStringList{"ACPR", "HIPR"});
    const struct {
        int32_t view;
        QStringList selected;
    } cases[] = {
        {epvRate, {"FLOW", "PRES", "VOLU", "BRRA", "IERA"}},
        {epvTime, {"FLOW", "PRES", "VOLU", "IERA", "INPE", "EXPE"}},
        {epvVolume, {"FLOW", "PRES", "VOLU", "TIVO", "MIVO"}},
        {epvFlow, {"FLOW", "PRES", "VOLU", "INPF", "EXPF"}},
        {epvPressure, {"FLOW", "PRES", "VOLU", "INPP", "PEPR"}},
        {epvCPAPMeasurements, {"FLOW", "PRES", "VOLU", "MEIP", "MEEP"}},
        {epvEnvironment, {"FLOW", "PRES", "VOLU", "TEMP", "OXLE", "ATPR"}},
        {epvTemplate, {"FLOW", "PRES", "VOLU", "BRRA", "TIVO", "INPF", "INPP", "PEPR", "MIVO", "IERA", "INHO", "OXLE"}},
        {epvAll, kVentilatorKeys + QStringList{"ACPR", "HIPR"}},
    };
    // The views run one after another on the same list, so each view must replace the selection
    // the one before left rather than add to it.
    for (const auto& c : cases) {
        list.SetPredefinedView(c.view);
        EXPECT_EQ(selectedKeys(list), c.selected) << "view " << c.view;
    }
    // The out-of-range view numbers 9 and -1 leave the Rate selection as it was, with five of 21
    // selected.
    list.SetPredefinedView(epvRate);
    list.SetPredefinedView(9);
    list.SetPredefinedView(-1);
    EXPECT_EQ(list.Count(true), 5);
    EXPECT_EQ(list.Count(false), 21);
}

TEST_F(ParameterListTest, SelectKeysIsASubstringTest)
{
    CParameterList list = listOf({"FLOW", "BRRA", "TIVO", "IERA"});
    // A key is selected when it occurs inside one of the strings given, so "BRRA TIVO" selects
    // both; IERA is not in it and is deselected, while FLOW stays selected.
    list.SelectKeys({"BRRA TIVO"});
    EXPECT_EQ(selectedKeys(list), (QStringList{"FLOW", "BRRA", "TIVO"}));
    // The match goes one way: "IERATIVO" holds IERA and TIVO, but "RA" holds no whole key, so BRRA
    // is deselected.
    list.SelectKeys({"IERATIVO", "RA"});
    EXPECT_EQ(selectedKeys(list), (QStringList{"FLOW", "TIVO", "IERA"}));
    // With no argument, every definition is selected again.
    list.SelectKeys();
    EXPECT_EQ(list.Count(true), 4);
}

TEST_F(ParameterListTest, SaveWritesOneParameterPerSelectedDefinition)
{
    CParameterList list = listOf(kVentilatorKeys);
    list.SetPredefinedView(epvRate);
    // A single empty string holds no key, so only the three channels stay selected and only they
    // are saved.
    list.SelectKeys({QString()});
    list.Item(QStringLiteral("FLOW"))->setDisplayUnit(ZeltorConverter::eunFlow_LpMin);
    // Only FLOW, whose unit was set, carries a DisplayUnit attribute; PRES and VOLU are written
    // with the key alone.
    EXPECT_EQ(compactXml(savedXml(list)),
              QStringLiteral("<ParameterList><Parameter Key=\"FLOW\" DisplayUnit=\"102\" /><Parameter Key=\"PRES\" />"
                             "<Parameter Key=\"VOLU\" /></ParameterList>"));
}

TEST_F(ParameterListTest, LoadSelectsTheStoredParametersWithTheirUnits)
{
    // The PressureUnit setting reaches MEIP, which the file does not name; INPP, named without a
    // DisplayUnit, gets CmH20 instead, and PEPR takes its stored unit.
    setSetting(QStringLiteral("PressureUnit"), ZeltorConverter::eunPressure_kPa);
    CParameterList list = listOf(kVentilatorKeys);
    list.Load(parsed(QStringLiteral("<ParameterList><Parameter Key=\"BRRA\"/>"
                                    "<Parameter Key=\"PEPR\" DisplayUnit=\"2\"/>"
                                    "<Parameter Key=\"INPP\"/></ParameterList>")));
    // Load selects the channels and the stored keys, and they are reported in list order: INPP
    // comes before PEPR although the file names PEPR first.
    EXPECT_EQ(selectedKeys(list), (QStringList{"FLOW", "PRES", "VOLU", "BRRA", "INPP", "PEPR"}));
    EXPECT_EQ(list.Item(QStringLiteral("PEPR"))->DisplayUnit(), ZeltorConverter::eunPressure_mmHg);
    EXPECT_EQ(list.Item(QStringLiteral("INPP"))->DisplayUnit(), ZeltorConverter::eunPressure_CmH20);
    EXPECT_EQ(list.Item(QStringLiteral("MEIP"))->DisplayUnit(), ZeltorConverter::eunPressure_kPa);

    // Saved and loaded into a fresh list, the same bytes come out.
    const QString first = savedXml(list);
    CParameterList reloaded = listOf(kVentilatorKeys);
    reloaded.Load(parsed(first));
    EXPECT_EQ(savedXml(reloaded), first);
}

TEST_F(ParameterListTest, LoadFailuresCarryTheListsSource)
{
    CParameterList list = listOf({"FLOW", "BRRA", "TIVO"});
    list.SetPredefinedView(epvAll);

    // Each failure below is reported with CParameterList as its source, whichever check raised it.
    const com::Error wrongTag = caughtError([&] { list.Load(parsed(QStringLiteral("<Parameters/>"))); });
    EXPECT_EQ(wrongTag.number(), eeParameterDefWrongElement);
    EXPECT_EQ(wrongTag.source(), QStringLiteral("CParameterList"));
    EXPECT_EQ(list.Count(true), 3); // nothing deselected

    const com::Error wrongChild = caughtError([&] {
        // Past the root check, Load deselects and then reads the children in order: BRRA, read
        // before the misnamed Param element, ends selected, while TIVO, selected before the call,
        // does not.
        list.Load(
            parsed(QStringLiteral("<ParameterList><Parameter Key=\"BRRA\"/><Param Key=\"TIVO\"/></ParameterList>")));
    });
    EXPECT_EQ(wrongChild.number(), eeParameterDefWrongElement);
    EXPECT_EQ(wrongChild.source(), QStringLiteral("CParameterList"));
    EXPECT_EQ(selectedKeys(list), (QStringList{"FLOW", "BRRA"})); // loaded before the failure

    // A key that the list lacks raises the lookup's errSubscript, still with CParameterList as its
    // source.
    const com::Error unknownKey = caughtError(
        [&] { list.Load(parsed(QStringLiteral("<ParameterList><Parameter Key=\"OXLE\"/></ParameterList>"))); });
    EXPECT_EQ(unknownKey.number(), com::errSubscript);
    EXPECT_EQ(unknownKey.source(), QStringLiteral("CParameterList"));
}

TEST_F(ParameterListTest, ClonesAreIndependent)
{
    // The FlowUnit setting differs from the unit set on FLOW below, so a clone showing LpMin shows
    // the unit is copied, not taken afresh from the setting.
    setSetting(QStringLiteral("FlowUnit"), ZeltorConverter::eunFlow_LpSec);
    CParameterList source = listOf({"FLOW", "BRRA", "TIVO"});
    source.Item(QStringLiteral("FLOW"))->setDisplayUnit(ZeltorConverter::eunFlow_LpMin);
    const auto clone = source.Clone();
    ASSERT_EQ(clone->Count(), 3);
    EXPECT_EQ(clone->Item(2)->Key(), QStringLiteral("BRRA"));
    EXPECT_EQ(clone->Item(QStringLiteral("FLOW"))->DisplayUnit(), ZeltorConverter::eunFlow_LpMin);
    // Deselecting in the clone leaves the source selected, and the two hold different definition
    // objects at the same position.
    clone->Item(QStringLiteral("TIVO"))->setSelected(false);
    EXPECT_TRUE(source.Item(QStringLiteral("TIVO"))->Selected());
    EXPECT_NE(clone->Item(1), source.Item(1));
}
