/*
 * Tests CConfigVentilator, a configuration that holds a duration, a parameter list, measurement
 * settings, trend settings and a test guide configuration, and saves them as one PlugInData
 * element. Each test starts from a fresh document made by the host's XML service, into which
 * configurations save and from which records are parsed. The tests show how defaults are taken,
 * partly from registry settings, how a save and a reload reproduce the same bytes, which records a
 * load refuses, how far a failing load gets, and that clones are deep and carry no owner. The last
 * test shows the owner is held without keeping it alive.
 */
#include "elements/CConfigVentilator.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "elements/CPreDefinedTrendSettings.h"
#include "elements/CSettings.h"
#include "data/DataErrors.h"
#include "elements/TestErrors.h"

#include "CaughtError.h"
#include "CompactXml.h"
#include "InertTestElement.h"
#include "VentilatorKeys.h"
#include "DocumentWithoutElements.h"
#include "HostFixture.h"
#include "XmlRecords.h"

#include "EUnit.h"
#include "HostServices.h"
#include "RunContext.h"
#include "Xml.h"

using namespace ZeltorTests;

class ConfigVentilatorTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        document = Nelvar::xmlService().CreateDocument();
    }

    static std::shared_ptr<CConfigVentilator> defaultConfiguration()
    {
        // Because LoadDefaultSettings reads the registry settings, any setSetting made before this
        // call affects the result.
        auto configuration = std::make_shared<CConfigVentilator>();
        configuration->LoadDefaultSettings();
        return configuration;
    }

    // Returns keys in list order, taking either every definition or only the selected ones.
    static QStringList keysOf(const CParameterList& parameters, bool selectedOnly)
    {
        QStringList keys;
        for (const auto& definition : parameters)
            if (!selectedOnly || definition->Selected())
                keys << definition->Key();
        return keys;
    }

    std::shared_ptr<Nelvar::IXmlDocument> document;
};

TEST_F(ConfigVentilatorTest, DefaultsWithoutRegistryValues)
{
    const auto configuration = defaultConfiguration();
    ASSERT_NE(configuration->Parameters(), nullptr);
    EXPECT_EQ(keysOf(*configuration->Parameters(), false), kVentilatorKeys);
    // The defaults select 12 of the keys: the three curves plus nine breath parameters.
    EXPECT_EQ(keysOf(*configuration->Parameters(), true),
              (QStringList{"FLOW", "PRES", "VOLU", "BRRA", "TIVO", "INPF", "INPP", "PEPR", "MIVO", "IERA", "INHO",
                           "OXLE"}));
    EXPECT_EQ(configuration->Duration(), 60);
    ASSERT_NE(configuration->Settings(), nullptr);
    EXPECT_EQ(configuration->Settings()->DetectLevel(), 9000);
    EXPECT_TRUE(configuration->Settings()->CalculateMassFlow());
    ASSERT_NE(configuration->TrendSettings(), nullptr);
    EXPECT_FALSE(configuration->TrendSettings()->Active());
    EXPECT_EQ(configuration->TrendSettings()->Interval(), 15);
    EXPECT_NE(configuration->TestGuideConfig(), nullptr);
    EXPECT_TRUE(configuration->HasDialog());

    // Loading the defaults again puts new objects in place of the edited ones.
    const auto editedSettings = configuration->Settings();
    editedSettings->setDetectLevel(1);
    configuration->setDuration(5);
    configuration->Parameters()->SetPredefinedView(epvRate);
    configuration->LoadDefaultSettings();
    // The settings object is replaced rather than reset, so a caller that still holds the old
    // pointer keeps the edited detect level 1.
    EXPECT_NE(configuration->Settings(), editedSettings);
    EXPECT_EQ(configuration->Settings()->DetectLevel(), 9000);
    EXPECT_EQ(configuration->Duration(), 60);
    // The epvRate view is undone, with the default 12 selected keys restored.
    EXPECT_EQ(configuration->Parameters()->Count(true), 12);
}

TEST_F(ConfigVentilatorTest, DefaultsTakeTheDurationAndTheMeasurementSettingsFromTheRegistry)
{
    setSetting(QStringLiteral("Duration"), 90);
    setSetting(QStringLiteral("ReferenceUnit"), 2);
    // The mass flow flag is read from the text False, and the reference unit 2 maps to eruSTPD.
    setSetting(QStringLiteral("CalculateMassFlow"), QStringLiteral("False"));
    setSetting(QStringLiteral("DetectLevel"), 500);
    setSetting(QStringLiteral("BreathsPerCalculation"), 16);
    setSetting(QStringLiteral("SuppressPressurePeakPeriod"), 10);
    const auto configuration = defaultConfiguration();
    EXPECT_EQ(configuration->Duration(), 90);
    const CSettings& settings = *configuration->Settings();
    EXPECT_EQ(settings.ReferenceUnit(), CSettings::eruSTPD);
    EXPECT_FALSE(settings.CalculateMassFlow());
    EXPECT_EQ(settings.DetectLevel(), 500);
    EXPECT_EQ(settings.BreathsPerCalculation(), 16);
    EXPECT_EQ(settings.SuppressPressurePeakPeriod(), 10);

    // A Duration value that is not a number falls back to the 60-minute default.
    setSetting(QStringLiteral("Duration"), QStringLiteral("an hour"));
    EXPECT_EQ(defaultConfiguration()->Duration(), 60);
}

TEST_F(ConfigVentilatorTest, SaveWritesTheDurationFirstThenTheParts)
{
    const auto configuration = defaultConfiguration();
    const auto element = configuration->Save(document);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->TagName(), QStringLiteral("PlugInData"));
    EXPECT_EQ(element->GetAttribute(QStringLiteral("PlugIn")), QStringLiteral("Zeltor"));
    QStringList names;
    const auto children = element->ChildElements();
    for (int32_t i = 0; i < children->Count(); ++i)
        names << children->Item(i)->TagName();
    // Save writes Duration first and the four parts after it, in this fixed order, under a root
    // that carries PlugIn="Zeltor".
    EXPECT_EQ(names, (QStringList{"Duration", "ParameterList", "TestGuideSettings", "TrendSettings", "Settings"}));
    EXPECT_EQ(children->Item(0)->Text(), QStringLiteral("60"));
}

TEST_F(ConfigVentilatorTest, SavedConfigurationLoadsBackAndSavesTheSameBytes)
{
    const auto configuration = defaultConfiguration();
    configuration->setDuration(45);
    // The epvPressure view selects FLOW, PRES, VOLU, INPP and PEPR, which the reload must
    // reproduce.
    configuration->Parameters()->SetPredefinedView(epvPressure);
    configuration->Parameters()->Item(QStringLiteral("INPP"))->setDisplayUnit(ZeltorConverter::eunPressure_mBar);
    configuration->TrendSettings()->setActive(true);
    configuration->TrendSettings()->setInterval(30);
    configuration->Settings()->setDetectLevel(700);
    configuration->Settings()->setCalculateMassFlow(false);
    const QString first = compactXml(savedXml(document, *configuration));

    const auto reloaded = defaultConfiguration();
    // Loading into fresh defaults, then saving again, must give the same compact XML, so nothing
    // is lost or reordered in the round trip.
    reloaded->Load(parsed(document, first), nullptr);
    EXPECT_EQ(reloaded->Duration(), 45);
    EXPECT_EQ(keysOf(*reloaded->Parameters(), true), (QStringList{"FLOW", "PRES", "VOLU", "INPP", "PEPR"}));
    EXPECT_EQ(reloaded->Parameters()->Item(QStringLiteral("INPP"))->DisplayUnit(), ZeltorConverter::eunPressure_mBar);
    EXPECT_TRUE(reloaded->TrendSettings()->Active());
    EXPECT_EQ(reloaded->Settings()->DetectLevel(), 700);
    EXPECT_FALSE(reloaded->Settings()->CalculateMassFlow());
    EXPECT_EQ(compactXml(savedXml(document, *reloaded)), first);

    // A record without children changes nothing.
    reloaded->Load(parsed(document, QStringLiteral("<PlugInData PlugIn=\"Zeltor\"/>")), nullptr);
    EXPECT_EQ(compactXml(savedXml(document, *reloaded)), first);
}

TEST_F(ConfigVentilatorTest, LoadRefusesRecordsOfOtherElementsOrPlugIns)
{
    // The load refuses a wrong PlugIn, a missing PlugIn and a wrong tag alike. Each raises
    // eeConfigWrongElement from CConfigVentilator and leaves the duration at 60.
    const char* records[] = {
        "<PlugInData PlugIn=\"Other\"><Duration>5</Duration></PlugInData>",
        "<PlugInData><Duration>5</Duration></PlugInData>",
        "<ParameterList PlugIn=\"Zeltor\"><Duration>5</Duration></ParameterList>",
    };
    for (const char* record : records) {
        const auto configuration = defaultConfiguration();
        const com::Error error
            = caughtError([&] { configuration->Load(parsed(document, QString::fromLatin1(record)), nullptr); });
        EXPECT_EQ(error.number(), eeConfigWrongElement) << record;
        EXPECT_EQ(error.source(), QStringLiteral("CConfigVentilator")) << record;
        EXPECT_EQ(configuration->Duration(), 60) << record;
    }
}

TEST_F(ConfigVentilatorTest, AFailingChildEndsTheLoadWithItsOwnErrorAndKeepsWhatWasRead)
{
    const auto configuration = defaultConfiguration();
    // Settings fail with the overflow from DetectLevel 1E10, passed through as it is. The duration
    // 5 and the active trend read before that failure stay applied.
    const com::Error settingsError = caughtError([&] {
        configuration->Load(parsed(document,
                                   QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>5</Duration>"
                                                  "<TrendSettings><Active>True</Active></TrendSettings>"
                                                  "<Settings><DetectLevel>1E10</DetectLevel></Settings></PlugInData>")),
                            nullptr);
    });
    EXPECT_EQ(settingsError.number(), com::errOverflow);
    EXPECT_EQ(configuration->Duration(), 5);
    EXPECT_TRUE(configuration->TrendSettings()->Active());

    // In this record the duration comes before the list, yet it stays 5, so the load does not
    // follow the record's order of children.
    const com::Error listError = caughtError([&] {
        configuration->Load(parsed(document,
                                   QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>7</Duration>"
                                                  "<ParameterList><Param Key=\"BRRA\"/></ParameterList></PlugInData>")),
                            nullptr);
    });
    EXPECT_EQ(listError.number(), eeParameterDefWrongElement);
    EXPECT_EQ(listError.source(), QStringLiteral("CParameterList"));
    EXPECT_EQ(configuration->Duration(), 5); // read after the parameter list
}

TEST_F(ConfigVentilatorTest, ClonesAreIndependentAndHaveNoOwner)
{
    const auto source = defaultConfiguration();
    source->setDuration(20);
    source->Settings()->setDetectLevel(300);
    source->TrendSettings()->setInterval(10);
    // The owner is created around the source, and the clone is then checked to come back with no
    // owner.
    const auto owner = std::make_shared<InertTestElement>(source);
    source->setOwnerTest(owner);

    const auto clone = std::dynamic_pointer_cast<CConfigVentilator>(source->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->OwnerTest(), nullptr);
    EXPECT_EQ(clone->Duration(), 20);
    EXPECT_EQ(clone->Settings()->DetectLevel(), 300);
    EXPECT_EQ(clone->TrendSettings()->Interval(), 10);
    EXPECT_EQ(keysOf(*clone->Parameters(), true), keysOf(*source->Parameters(), true));
    ASSERT_NE(clone->TestGuideConfig(), nullptr);
    // The clone gets its own test guide configuration, not a shared pointer to the source's.
    EXPECT_NE(clone->TestGuideConfig(), source->TestGuideConfig());

    // Edits to the clone's settings, trend and parameter selection leave the source untouched,
    // which proves each part was copied.
    clone->Settings()->setDetectLevel(1);
    clone->TrendSettings()->setActive(true);
    clone->Parameters()->Item(QStringLiteral("BRRA"))->setSelected(false);
    EXPECT_EQ(source->Settings()->DetectLevel(), 300);
    EXPECT_FALSE(source->TrendSettings()->Active());
    EXPECT_TRUE(source->Parameters()->Item(QStringLiteral("BRRA"))->Selected());
}

TEST_F(ConfigVentilatorTest, AnUnfilledConfigurationHoldsNothingButItsDuration)
{
    // A default-constructed configuration has no parts, and its clone copies that state: null
    // parts and a duration of 0.
    CConfigVentilator unfilled;
    const auto clone = std::dynamic_pointer_cast<CConfigVentilator>(unfilled.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parameters(), nullptr);
    EXPECT_EQ(clone->Settings(), nullptr);
    EXPECT_EQ(clone->TrendSettings(), nullptr);
    EXPECT_EQ(clone->TestGuideConfig(), nullptr);
    EXPECT_EQ(clone->Duration(), 0);

    // It saves what it has; a part it lacks cannot be loaded.
    EXPECT_EQ(compactXml(savedXml(document, *clone)),
              QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>0</Duration></PlugInData>"));
    // The duration 3 is applied, and then loading Settings into the missing part raises
    // errObjectNotSet.
    const com::Error error = caughtError([&] {
        clone->Load(
            parsed(document,
                   QStringLiteral("<PlugInData PlugIn=\"Zeltor\"><Duration>3</Duration><Settings/></PlugInData>")),
            nullptr);
    });
    EXPECT_EQ(error.number(), com::errObjectNotSet);
    EXPECT_EQ(clone->Duration(), 3);
}

TEST_F(ConfigVentilatorTest, SaveFailsWhenTheDocumentMakesNoElement)
{
    // A document that creates no element makes Save raise errObjectNotSet.
    const auto failingDocument = std::make_shared<DocumentWithoutElements>();
    EXPECT_EQ(caughtError([&] { defaultConfiguration()->Save(failingDocument); }).number(), com::errObjectNotSet);
}

TEST_F(ConfigVentilatorTest, TheOwnerIsObservedNotKept)
{
    const auto configuration = defaultConfiguration();
    auto owner = std::make_shared<InertTestElement>(configuration);
    configuration->setOwnerTest(owner);
    // Passing null after an owner is set does not clear it; the owner stays in place.
    configuration->setOwnerTest(nullptr);
    EXPECT_EQ(configuration->OwnerTest(), owner);
    // The configuration does not keep the owner alive: once the last shared pointer is dropped,
    // OwnerTest returns null.
    owner.reset();
    EXPECT_EQ(configuration->OwnerTest(), nullptr);
}
