/*
 * Tests CSettings in four ways: the XML a fresh instance saves, whether a saved record loads back
 * to the same values and bytes, how Load and LoadDefaults treat absent, odd or unconvertible
 * input, and whether clones and copies share state. Load reads an XML element. LoadDefaults reads
 * values the HostFixture's setSetting stored under the settings key of a registry obtained through
 * the class registry. changedSettings gives a set whose numbers and mass-flow flag differ from the
 * defaults, so a value that is kept can be told from one that is reset.
 */
#include "elements/CSettings.h"

#include "CaughtError.h"
#include "CompactXml.h"
#include "HostFixture.h"
#include "XmlRecords.h"

#include "Product.h"
#include "Registry.h"

#include "com/ClassRegistry.h"

#include <optional>

using namespace ZeltorTests;

class SettingsTest : public HostFixture {
protected:
    // The registry comes back with no key open. The last part of the LoadDefaults test relies on
    // that.
    static std::shared_ptr<Nelvar::IRegistry> newRegistry()
    {
        return com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(
            QString::fromLatin1(Nelvar::kRegistryProgId));
    }

    // Mass flow is false here. Its saved record therefore leaves the CalculateMassFlow element
    // out, which the round-trip test checks.
    static CSettings changedSettings()
    {
        CSettings settings;
        settings.setAtmosphericPressure(742);
        settings.setRelativeHumidity(55);
        settings.setReferenceUnit(CSettings::eruSTPD);
        settings.setDetectLevel(1200);
        settings.setBreathsPerCalculation(8);
        settings.setSuppressPressurePeakPeriod(45);
        settings.setCalculateMassFlow(false);
        return settings;
    }

    // Compares the seven values the saved XML holds. The default record below has one element for
    // each.
    static void expectSameValues(const CSettings& actual, const CSettings& expected)
    {
        EXPECT_EQ(actual.AtmosphericPressure(), expected.AtmosphericPressure());
        EXPECT_EQ(actual.RelativeHumidity(), expected.RelativeHumidity());
        EXPECT_EQ(actual.ReferenceUnit(), expected.ReferenceUnit());
        EXPECT_EQ(actual.DetectLevel(), expected.DetectLevel());
        EXPECT_EQ(actual.BreathsPerCalculation(), expected.BreathsPerCalculation());
        EXPECT_EQ(actual.SuppressPressurePeakPeriod(), expected.SuppressPressurePeakPeriod());
        EXPECT_EQ(actual.CalculateMassFlow(), expected.CalculateMassFlow());
    }
};

// The defaults are 760, 0, 0, 9000, 1 and 30, with mass flow written as "True" in the last
// element.
TEST_F(SettingsTest, NewSettingsSaveTheirDefaultsWithMassFlowLast)
{
    EXPECT_EQ(compactXml(savedXml(CSettings())),
              QStringLiteral("<Settings><AtmosphericPressure>760</AtmosphericPressure>"
                             "<RelativeHumidity>0</RelativeHumidity><ReferenceUnit>0</ReferenceUnit>"
                             "<DetectLevel>9000</DetectLevel><BreathsPerCalculation>1</BreathsPerCalculation>"
                             "<SuppressPressurePeakPeriod>30</SuppressPressurePeakPeriod>"
                             "<CalculateMassFlow>True</CalculateMassFlow></Settings>"));
}

// A false mass flow survives the round trip only because Load treats a missing CalculateMassFlow
// child as false. The second save must then give the same bytes as the first.
TEST_F(SettingsTest, SavedSettingsLoadBackAndSaveTheSameBytes)
{
    const CSettings changed = changedSettings();
    const QString first = compactXml(savedXml(changed));
    EXPECT_FALSE(first.contains(QStringLiteral("CalculateMassFlow")));

    CSettings reloaded;
    reloaded.Load(parsed(first));
    expectSameValues(reloaded, changed);
    EXPECT_EQ(compactXml(savedXml(reloaded)), first);
}

// Load accepts a root element of any name. With no children, every number keeps its value, but
// mass flow becomes false even though it was true.
TEST_F(SettingsTest, LoadKeepsAbsentNumbersAndTakesMassFlowFromThePresenceOfItsChild)
{
    CSettings settings = changedSettings();
    settings.setCalculateMassFlow(true);
    settings.Load(parsed(QStringLiteral("<AnyName/>")));
    CSettings expected = changedSettings();
    expected.setCalculateMassFlow(false);
    expectSameValues(settings, expected);

    // The child being there sets it, whatever it holds; the first child of a name is read.
    for (const char* children : {"<CalculateMassFlow>True</CalculateMassFlow>", "<CalculateMassFlow>False</CalculateMassFlow>",
                                 "<CalculateMassFlow/>", "<DetectLevel>7</DetectLevel><CalculateMassFlow>0</CalculateMassFlow><DetectLevel>8</DetectLevel>"}) {
        // Mass flow is cleared before each Load, so a true result proves that this Load set it.
        // This holds even for the text "False", an empty element or "0".
        settings.setCalculateMassFlow(false);
        settings.Load(parsed(QStringLiteral("<Settings>%1</Settings>").arg(QString::fromLatin1(children))));
        EXPECT_TRUE(settings.CalculateMassFlow()) << children;
    }
    // The last case held DetectLevel 7 before 8. Only the first child of a name is read, so 7
    // remains.
    EXPECT_EQ(settings.DetectLevel(), 7);
}

// Halves go to the even neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4, and -2.5 gives -2. Spaces
// around the number are ignored.
TEST_F(SettingsTest, NumbersAreReadRoundedHalvesToEven)
{
    const struct {
        const char* text;
        int32_t detectLevel;
    } cases[] = {{"1.5", 2}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {" 120 ", 120}};
    for (const auto& c : cases) {
        CSettings settings;
        settings.Load(parsed(QStringLiteral("<Settings><DetectLevel>%1</DetectLevel></Settings>")
                                 .arg(QString::fromLatin1(c.text))));
        EXPECT_EQ(settings.DetectLevel(), c.detectLevel) << c.text;
    }
}

// 1E10 parses as a number but does not fit in 32 bits, so it gives errOverflow. Text with a unit,
// empty text and NaN give errTypeMismatch. The description quotes the text as written and names
// the element.
TEST_F(SettingsTest, ANumberThatDoesNotFitIsRefusedNamingItAndKeepsWhatCameBefore)
{
    const struct {
        const char* text;
        int32_t number;
        const char* reason;
    } cases[] = {
        {"1E10", com::errOverflow, "out of range"}, {"120 ml/min", com::errTypeMismatch, "not a number"},
        {"", com::errTypeMismatch, "not a number"}, {"NaN", com::errTypeMismatch, "not a number"},
    };
    for (const auto& [text, number, reason] : cases) {
        CSettings settings;
        // Collects the com::Error that Load raises, so that its number and description can be
        // checked.
        const com::Error refusal = caughtError([&] {
            settings.Load(parsed(QStringLiteral("<Settings><AtmosphericPressure>700</AtmosphericPressure>"
                                                "<DetectLevel>%1</DetectLevel></Settings>")
                                     .arg(QString::fromLatin1(text))));
        });
        EXPECT_EQ(refusal.number(), number) << text;
        EXPECT_EQ(refusal.description(), QStringLiteral("DetectLevel is \"%1\", %2")
                                             .arg(QString::fromLatin1(text), QString::fromLatin1(reason)));
        // AtmosphericPressure comes before DetectLevel in the record, so its 700 is already
        // applied when DetectLevel fails. DetectLevel keeps its default of 9000.
        EXPECT_EQ(settings.AtmosphericPressure(), 700) << text; // read before the failure
        EXPECT_EQ(settings.DetectLevel(), 9000) << text;
    }
}

// AtmosphericPressure and RelativeHumidity are stored in the registry but stay at their defaults.
// The other values that convert are taken, and one that fails does not stop those after it.
TEST_F(SettingsTest, LoadDefaultsTakesWhatTheRegistryHoldsAndKeepsTheRest)
{
    setSetting(QStringLiteral("ReferenceUnit"), 3);
    setSetting(QStringLiteral("CalculateMassFlow"), QStringLiteral("False"));
    setSetting(QStringLiteral("DetectLevel"), QStringLiteral("not a number"));
    setSetting(QStringLiteral("BreathsPerCalculation"), QStringLiteral("4"));
    setSetting(QStringLiteral("AtmosphericPressure"), 700);
    setSetting(QStringLiteral("RelativeHumidity"), 40);

    const auto registry = newRegistry();
    // LoadDefaults reads from whatever key the registry has open, so the settings key is opened
    // first.
    registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
    CSettings settings;
    settings.LoadDefaults(registry);
    // The stored 3 maps to eruATPS.
    EXPECT_EQ(settings.ReferenceUnit(), CSettings::eruATPS);
    EXPECT_FALSE(settings.CalculateMassFlow());
    EXPECT_EQ(settings.DetectLevel(), 9000);              // does not convert
    EXPECT_EQ(settings.BreathsPerCalculation(), 4);       // read after a failing value
    EXPECT_EQ(settings.SuppressPressurePeakPeriod(), 30); // missing
    EXPECT_EQ(settings.AtmosphericPressure(), 760);       // never read from the registry
    EXPECT_EQ(settings.RelativeHumidity(), 0);

    // A Boolean as the platform converts one: "True" or "False" in any case, or a number set
    // unless 0; a text that does not convert keeps the setting.
    const struct {
        const char* stored;
        std::optional<bool> massFlow; // none: the setting is kept
    } booleans[] = {{"TRUE", true}, {"false", false}, {"-1", true}, {"0", false}, {"0.5", true},
                    {"yes", std::nullopt}, {"", std::nullopt}};
    // "yes" and empty text do not convert and leave the held value. "0.5" is not 0 and so counts
    // as true.
    for (const auto& b : booleans) {
        setSetting(QStringLiteral("CalculateMassFlow"), QString::fromLatin1(b.stored));
        // Each stored text is loaded over both false and true. A converted value then gives the
        // same result twice, while a kept one follows what was held.
        for (const bool held : {false, true}) {
            settings.setCalculateMassFlow(held);
            settings.LoadDefaults(registry);
            EXPECT_EQ(settings.CalculateMassFlow(), b.massFlow.value_or(held)) << b.stored << " over " << held;
        }
    }

    // No registry, or one without an open key, changes nothing.
    CSettings untouched = changedSettings();
    // Neither a null registry nor one with no open key raises or changes a value.
    untouched.LoadDefaults(nullptr);
    untouched.LoadDefaults(newRegistry());
    expectSameValues(untouched, changedSettings());
}

// Clone returns a separate object. A change on either side after cloning does not reach the other,
// and the same holds for CopyFrom into an existing instance.
TEST_F(SettingsTest, ClonesAndCopiesAreIndependent)
{
    CSettings source = changedSettings();
    const auto clone = source.Clone();
    expectSameValues(*clone, source);
    clone->setDetectLevel(1);
    source.setBreathsPerCalculation(16);
    EXPECT_EQ(source.DetectLevel(), 1200);
    EXPECT_EQ(clone->BreathsPerCalculation(), 8);

    CSettings copy;
    copy.CopyFrom(source);
    expectSameValues(copy, source);
    copy.setCalculateMassFlow(true);
    EXPECT_FALSE(source.CalculateMassFlow());
}
