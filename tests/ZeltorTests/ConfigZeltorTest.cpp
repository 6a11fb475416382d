/*
 * Checks the Zeltor configuration element: its defaults for each test kind, the duration and noise
 * level it takes from the settings, how it saves and reloads its XML record, how it refuses
 * records of other elements, how it passes on a failing child with its own source, and how it
 * clones into independent copies. Most tests build the configuration through the fixture's helper,
 * which sets the kind before loading defaults. Saved records are compared as compacted text.
 */
#include "elements/CConfigZeltor.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "elements/TestErrors.h"

#include "CaughtError.h"
#include "CompactXml.h"
#include "DocumentWithoutElements.h"
#include "HostFixture.h"
#include "XmlRecords.h"

#include "testmodel/TestGuideConfig.h"

#include "RunContext.h"

using namespace ZeltorTests;

class ConfigZeltorTest : public HostFixture {
protected:
    // Sets the kind before LoadDefaultSettings, because the defaults depend on the kind: kind 300
    // gets ACFL, while a configuration left at kind 0 gets no readings.
    static std::shared_ptr<CConfigZeltor> defaultConfiguration(int32_t testKind)
    {
        auto configuration = std::make_shared<CConfigZeltor>();
        configuration->setTestKind(testKind);
        configuration->LoadDefaultSettings();
        return configuration;
    }

    // Appends "(off)" to each unselected key, so one comparison checks both the keys and their
    // selection; ACPR selected and LERA not would give {"ACPR", "LERA(off)"}.
    static QStringList keysOf(const CParameterList& parameters)
    {
        QStringList keys;
        for (const auto& definition : parameters)
            keys << definition->Key() + (definition->Selected() ? QString() : QStringLiteral("(off)"));
        return keys;
    }
};

// Each kind reports its own readings, all selected; a configuration never initialised (kind 0)
// reports none.
TEST_F(ConfigZeltorTest, DefaultsGiveTheReadingsOfTheTestKind)
{
    // Kind 100 also yields no readings, like kind 0, while a duration of 60 and a noise level of
    // 500 are expected for every kind.
    const struct {
        int32_t kind;
        QStringList keys;
    } cases[] = {
        {200, {"ACPR", "LERA"}}, {300, {"ACFL"}}, {400, {"ACPR"}}, {500, {"HIPR"}}, {0, {}}, {100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto configuration = defaultConfiguration(c.kind);
        ASSERT_NE(configuration->Parameters(), nullptr);
        EXPECT_EQ(keysOf(*configuration->Parameters()), c.keys);
        EXPECT_EQ(configuration->Duration(), 60);
        EXPECT_EQ(configuration->NoiseLevel(), 500);
        EXPECT_NE(configuration->TestGuideConfig(), nullptr);
        EXPECT_TRUE(configuration->HasDialog());
    }
}

TEST_F(ConfigZeltorTest, TheTestKindIsSetOnce)
{
    CConfigZeltor configuration;
    EXPECT_EQ(configuration.TestKind(), 0);
    configuration.setTestKind(200);
    // The second call is ignored, so the kind stays 200.
    configuration.setTestKind(300);
    EXPECT_EQ(configuration.TestKind(), 200);
    EXPECT_EQ(configuration.Parameters(), nullptr); // no constructor logic
    EXPECT_EQ(configuration.TestGuideConfig(), nullptr);
}

// Registry values count only when the settings key holds any value; each missing or
// unconvertible one keeps its default.
TEST_F(ConfigZeltorTest, DefaultsTakeTheDurationAndNoiseLevelFromTheRegistry)
{
    // A key unrelated to either value leaves both defaults in place.
    setSetting(QStringLiteral("FlowUnit"), 101);
    EXPECT_EQ(defaultConfiguration(300)->Duration(), 60);
    EXPECT_EQ(defaultConfiguration(300)->NoiseLevel(), 500);

    setSetting(QStringLiteral("Duration"), QStringLiteral("30"));
    EXPECT_EQ(defaultConfiguration(300)->Duration(), 30);
    EXPECT_EQ(defaultConfiguration(300)->NoiseLevel(), 500);

    // A fractional string is converted and rounded: "12.5" gives 12, the same half-to-even
    // rounding that Load uses below.
    setSetting(QStringLiteral("Duration"), QStringLiteral("12.5"));
    setSetting(QStringLiteral("NoiseLevel"), 250);
    EXPECT_EQ(defaultConfiguration(300)->Duration(), 12);
    EXPECT_EQ(defaultConfiguration(300)->NoiseLevel(), 250);

    // An unconvertible duration falls back to 60, while the noise level stored earlier still
    // applies.
    setSetting(QStringLiteral("Duration"), QStringLiteral("a while"));
    EXPECT_EQ(defaultConfiguration(300)->Duration(), 60);
    EXPECT_EQ(defaultConfiguration(300)->NoiseLevel(), 250);
}

// Only the flow test keeps its noise level in its record.
TEST_F(ConfigZeltorTest, SaveWritesTheNoiseLevelForTheFlowTestOnly)
{
    const auto flow = defaultConfiguration(300);
    flow->setDuration(15);
    flow->setNoiseLevel(300);
    // The flow record places NoiseLevel between ParameterList and TestGuideSettings; the leakage
    // record below leaves it out, even though its noise level was set to 300.
    EXPECT_EQ(compactXml(savedXml(*flow)),
              QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>15</Duration>"
                             "<ParameterList><Parameter Key=\"ACFL\" /></ParameterList>"
                             "<NoiseLevel>300</NoiseLevel><TestGuideSettings Flags=\"0\" />"
                             "</PlugInData>"));
    const auto leakage = defaultConfiguration(200);
    leakage->setNoiseLevel(300);
    EXPECT_EQ(compactXml(savedXml(*leakage)),
              QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>60</Duration>"
                             "<ParameterList><Parameter Key=\"ACPR\" /><Parameter Key=\"LERA\" />"
                             "</ParameterList><TestGuideSettings Flags=\"0\" /></PlugInData>"));
}

TEST_F(ConfigZeltorTest, SavedConfigurationLoadsBackAndSavesTheSameBytes)
{
    const auto configuration = defaultConfiguration(300);
    configuration->setDuration(2880);
    configuration->setNoiseLevel(750);
    // The cast reaches the concrete guide configuration so its flags can be set, which makes the
    // round trip cover the TestGuideSettings attribute too.
    std::dynamic_pointer_cast<host::TestGuideConfig>(configuration->TestGuideConfig())->setFlags(3);
    const QString first = compactXml(savedXml(*configuration));

    const auto reloaded = defaultConfiguration(300);
    reloaded->Load(parsed(first), nullptr);
    EXPECT_EQ(reloaded->Duration(), 2880);
    EXPECT_EQ(reloaded->NoiseLevel(), 750);
    EXPECT_EQ(reloaded->TestGuideConfig()->Flags(), 3);
    // Saving the reloaded configuration must reproduce the first record exactly, so a load-save
    // round trip loses or reorders nothing.
    EXPECT_EQ(compactXml(savedXml(*reloaded)), first);

    // Children are found by name; absent ones leave their members as they are.
    reloaded->Load(parsed(QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><NoiseLevel>10</NoiseLevel></PlugInData>")),
                   nullptr);
    EXPECT_EQ(reloaded->Duration(), 2880);
    EXPECT_EQ(reloaded->NoiseLevel(), 10);
}

TEST_F(ConfigZeltorTest, NumbersLoadRoundedHalvesToEven)
{
    const struct {
        const char* text;
        int32_t duration;
    } cases[] = {{"12.5", 12}, {"13.5", 14}, {" 7 ", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pressure = defaultConfiguration(400);
        pressure->Load(parsed(QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>%1</Duration>"
                                             "<NoiseLevel>%1</NoiseLevel></PlugInData>")
                                  .arg(QString::fromLatin1(c.text))),
                       nullptr);
        EXPECT_EQ(pressure->Duration(), c.duration);
        EXPECT_EQ(pressure->NoiseLevel(), c.duration); // read whatever the kind
    }
}

TEST_F(ConfigZeltorTest, LoadRefusesRecordsOfOtherElementsOrPlugInsBeforeAnythingChanges)
{
    // Each record is refused for one reason: a different plug-in name, no PlugIn attribute, or a
    // root element other than PlugInData.
    const char* records[] = {
        "<PlugInData PlugIn=\"Other\"><Duration>5</Duration></PlugInData>",
        "<PlugInData><Duration>5</Duration></PlugInData>",
        "<Settings PlugIn=\"Zeltor\"><Duration>5</Duration></Settings>",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        const auto configuration = defaultConfiguration(300);
        const com::Error error = caughtError([&] { configuration->Load(parsed(QString::fromLatin1(record)), nullptr); });
        EXPECT_EQ(error.number(), eeConfigWrongElement);
        EXPECT_EQ(error.source(), QStringLiteral("ZeltorTests.CConfigZeltor"));
        // A duration still at 60 shows the check runs before any child is read.
        EXPECT_EQ(configuration->Duration(), 60);
    }
}

// A failure of a part that is not one of the system's own errors reaches the caller with this
// class's source; what was read before stays.
TEST_F(ConfigZeltorTest, AFailingChildIsPassedOnWithTheSource)
{
    const auto configuration = defaultConfiguration(200);
    const com::Error error = caughtError([&] {
        configuration->Load(parsed(QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>9</Duration>"
                                                  "<TestGuideSettings Flags=\"many\"/></PlugInData>")),
                            nullptr);
    });
    // The unreadable Flags text surfaces as a type mismatch, yet the Duration of 9 read before it
    // is kept.
    EXPECT_EQ(error.number(), com::errTypeMismatch);
    EXPECT_EQ(error.source(), QStringLiteral("ZeltorTests.CConfigZeltor"));
    EXPECT_EQ(configuration->Duration(), 9);

    // Without defaults there is no parameter list to load into, so a ParameterList child fails
    // with errObjectNotSet.
    CConfigZeltor unfilled;
    EXPECT_EQ(caughtError([&] {
                  unfilled.Load(parsed(QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><ParameterList/></PlugInData>")),
                                nullptr);
              }).number(),
              com::errObjectNotSet);
}

TEST_F(ConfigZeltorTest, ClonesAreIndependentCopies)
{
    const auto source = defaultConfiguration(300);
    source->setDuration(5);
    source->setNoiseLevel(120);
    const auto clone = std::dynamic_pointer_cast<CConfigZeltor>(source->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->TestKind(), 300);
    EXPECT_EQ(clone->Duration(), 5);
    EXPECT_EQ(clone->NoiseLevel(), 120);
    EXPECT_EQ(compactXml(savedXml(*clone)), compactXml(savedXml(*source)));
    // Distinct pointers for the parameter list and the guide configuration show they were copied,
    // not shared; clearing ACFL in the clone below leaves it selected in the source.
    EXPECT_NE(clone->Parameters(), source->Parameters());
    EXPECT_NE(clone->TestGuideConfig(), source->TestGuideConfig());
    clone->Parameters()->Item(QStringLiteral("ACFL"))->setSelected(false);
    EXPECT_TRUE(source->Parameters()->Item(QStringLiteral("ACFL"))->Selected());

    // Cloning a configuration that never loaded defaults keeps its null members instead of
    // creating them.
    const auto empty = std::dynamic_pointer_cast<CConfigZeltor>(CConfigZeltor().Clone());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Parameters(), nullptr);
    EXPECT_EQ(empty->TestGuideConfig(), nullptr);
}

// A failed save is passed on, never taken for an empty record.
TEST_F(ConfigZeltorTest, SaveFailsWhenTheDocumentMakesNoElement)
{
    const auto failingDocument = std::make_shared<DocumentWithoutElements>();
    // The document here makes no element, so Save must raise errObjectNotSet rather than return an
    // empty record.
    EXPECT_EQ(caughtError([&] { defaultConfiguration(300)->Save(failingDocument); }).number(), com::errObjectNotSet);
}
