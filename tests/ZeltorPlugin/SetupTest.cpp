/*
 * Tests CZeltorSetup's saving to and loading from the registry's settings key. RecordingRegistry
 * is registered under the registry prog id and forwards every call to a FileRegistry. As it does
 * so, it logs read names and written texts into a RegistryScript that the test holds, and it can
 * make one named read throw. storedSettings reads the registry file directly, so checks see what
 * was persisted. The cases cover write order, values kept for other readers, round trips, read
 * order, refusals, the template path, fault handling, locale and the allowed breath counts.
 */
#include "CZeltorSetup.h"

#include "CaughtError.h"
#include "HostFixture.h"

#include "data/CParameterDef.h"
#include "elements/CConfigVentilator.h"
#include "elements/CConfigZeltor.h"
#include "elements/CSettings.h"
#include "elements/CTestVentilator.h"
#include "GConverters.h"

#include "registry/FileRegistry.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryKeyPath.h"
#include "Host.h"

#include "Product.h"
#include "Registry.h"

#include "com/ClassRegistry.h"
#include "format/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using ZeltorPlugin::CZeltorSetup;

namespace {

// Values of the registry by name, with their text.
using NamedValues = std::vector<std::pair<QString, QString>>;
using StoredValues = std::map<QString, QString>;

// The values the settings key holds.
StoredValues storedSettings()
{
    // Reading the file directly rather than through the class registry keeps these reads out of
    // any RecordingRegistry script a test has installed.
    const host::RegistryData data = *host::RegistryFile().read();
    // A missing key gives a null pointer, and the loop below then ranges over an empty vector, so
    // the result is an empty map.
    const host::RegistryKey* key =
        data.findKey(host::RegistryKeyPath::of(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey, QStringLiteral("test")));
    StoredValues values;
    // Collected into a std::map so comparisons ignore write order; the order itself is checked
    // through RegistryScript::writes.
    for (const host::NamedRegistryValue& value : key ? key->values() : std::vector<host::NamedRegistryValue>{})
        values.emplace(value.name, value.value.toText());
    return values;
}

// The host's registry, noting the name of every value read and every value written in order;
// reading `failingValue` raises `failure` instead.
struct RegistryScript {
    // Holds every name passed to GetValue in call order, including the one that throws.
    QStringList reads;
    // Holds each SetValue call as its name and the text from format::valueToText, in call order.
    NamedValues writes;
    // Only a read of this exact name throws; all other reads go through to the FileRegistry.
    QString failingValue;
    int32_t failure = 0;
};

// Each object created by the class registry shares one script through the shared_ptr, so the test
// sees calls made by objects the setup creates internally.
class RecordingRegistry final : public Nelvar::IRegistry {
public:
    explicit RecordingRegistry(std::shared_ptr<RegistryScript> script) : m_script(std::move(script)) {}

    void OpenKey(int32_t hive, const QString& path) override { m_registry.OpenKey(hive, path); }
    void DeleteKey(int32_t hive, const QString& path) override { m_registry.DeleteKey(hive, path); }
    QString GetValue(const QString& name) const override
    {
        // The name is logged before the failure check, so a failing read still appears in reads.
        m_script->reads << name;
        if (name == m_script->failingValue)
            throw com::Error(m_script->failure, QStringLiteral("Nelvar.Registry"), {});
        return m_registry.GetValue(name);
    }
    void SetValue(const QString& name, const com::Value& value) override
    {
        // Logged before delegating, so the log shows the text of each value in the order the setup
        // wrote it.
        m_script->writes.emplace_back(name, format::valueToText(value));
        m_registry.SetValue(name, value);
    }
    int32_t ValueCount() const override { return m_registry.ValueCount(); }

private:
    std::shared_ptr<RegistryScript> m_script;
    // The real storage; each RecordingRegistry opens its own key on it.
    host::FileRegistry m_registry;
};

class SetupTest : public HostFixture {
protected:
    void TearDown() override
    {
        // The RecordingRegistry factory lives in the process-wide ClassRegistry, so without this
        // it would carry over into the next test.
        host::installHost(); // puts the host's own registry class back
        HostFixture::TearDown();
    }

    // Every registry object created from now on follows the script.
    std::shared_ptr<RegistryScript> recordRegistryReads()
    {
        // Created before registration so the factory lambda can capture a copy of the shared
        // pointer.
        auto script = std::make_shared<RegistryScript>();
        // Only objects created after this call record; a setup constructed earlier is unaffected
        // until it creates its registry object.
        com::ClassRegistry::instance().add(
            {QString::fromLatin1(Nelvar::kRegistryProgId), {}, [script] { return std::make_shared<RecordingRegistry>(script); }});
        return script;
    }

    // Writes the Configuration value under Zeltor::kRegistryKey, not under the settings key,
    // through whichever registry class is currently registered.
    static void setTemplatePathValue(const QString& path)
    {
        const auto registry =
            com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
        registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kRegistryKey);
        registry->SetValue(QStringLiteral("Configuration"), path);
    }
};

TEST_F(SetupTest, AFirstSaveOnAFreshInstallationWritesTheReadersDefaultsInWritingOrder)
{
    CZeltorSetup setup;
    EXPECT_TRUE(setup.HasDialog());
    // The setter is ignored: Settings still returns an empty string.
    setup.setSettings(QStringLiteral("ignored"));
    EXPECT_EQ(setup.Settings(), QString());

    // Installed after construction, so only RegSave's calls are recorded.
    const auto script = recordRegistryReads();
    setup.RegSave(0, QStringLiteral("ignored"));
    // Writing order differs from reading order: ComplianceValue is written before ComplianceUnit,
    // while Load reads ComplianceUnit first.
    const NamedValues defaults{
        {"FlowUnit", "100"},
        {"PressureUnit", "0"},
        {"HighPressureUnit", "0"},
        {"TemperatureUnit", "200"},
        {"VolumeUnit", "0"},
        {"ExternalLungAttached", "False"},
        {"ComplianceValue", "0"},
        {"ComplianceUnit", "0"},
        {"ExternalResistanceAttached", "False"},
        {"ExternalResistanceType", "0"},
        {"ResistanceLevel", "0"},
        {"GasMixture", "0"},
        {"ReferenceUnit", "0"},
        {"CalculateMassFlow", "True"},
        {"AtmosphericPressure", "760"},
        {"BreathsPerCalculation", "1"},
        {"DetectLevel", "9000"},
        {"NoiseLevel", "500"},
        {"RelativeHumidity", "0"},
        {"SuppressPressurePeakPeriod", "30"},
        {"FlowThreshold", "0"},
        {"PressureThreshold", "0"},
    };
    EXPECT_EQ(script->writes, defaults);
    // On a fresh installation, the key holds exactly the 22 written values and nothing more.
    EXPECT_EQ(storedSettings(), StoredValues(defaults.begin(), defaults.end()));
}

TEST_F(SetupTest, SaveWritesTheKeyAnewAndKeepsTheValuesOtherReadersOwn)
{
    // Five of these six values are read by readers other than the setup; Leftover is read by none.
    setSetting(QStringLiteral("Duration"), 45);
    setSetting(QStringLiteral("FlowUnit"), 102);
    setSetting(QStringLiteral("Leftover"), QStringLiteral("stale"));
    setSetting(QStringLiteral("ScalePressureSpan_cmH2O"), 6000);
    setSetting(QStringLiteral("TimerInterval"), QStringLiteral("8"));
    setSetting(QStringLiteral("ScaleFlowMin_mlSec"), -50000);

    CZeltorSetup setup;
    setup.setFlowUnit(101);
    setup.setExternalLungAttached(true);
    setup.setFlowThreshold(2.5f);
    setup.setPressureThreshold(0.125f);
    const auto script = recordRegistryReads();
    // FlowUnit is written as 101 from the setter; the stored 102 is never loaded into this setup.
    setup.RegSave(0, {});

    const NamedValues& written = script->writes;
    // 22 of the setup's own values plus the 4 values from other readers that were present: 22 + 4
    // = 26.
    ASSERT_EQ(written.size(), 26u);
    EXPECT_EQ(written[0], std::pair(QStringLiteral("FlowUnit"), QStringLiteral("101")));
    EXPECT_EQ(written[5], std::pair(QStringLiteral("ExternalLungAttached"), QStringLiteral("True")));
    EXPECT_EQ(written[20], std::pair(QStringLiteral("FlowThreshold"), QStringLiteral("2.5")));
    EXPECT_EQ(written[21], std::pair(QStringLiteral("PressureThreshold"), QStringLiteral("0.125")));
    // The kept values follow the order in which Load reads the other readers' values (Duration,
    // TimerInterval, ScaleFlowMin_mlSec, ScalePressureSpan_cmH2O), not the order they were set,
    // and absent ones such as ScaleFlowSpan_mlSec are skipped.
    const NamedValues kept(written.begin() + 22, written.end());
    EXPECT_EQ(kept, (NamedValues{{"Duration", "45"},
                                 {"TimerInterval", "8"},
                                 {"ScaleFlowMin_mlSec", "-50000"},
                                 {"ScalePressureSpan_cmH2O", "6000"}}));
    const StoredValues stored = storedSettings();
    EXPECT_EQ(stored.size(), 26u);
    // The key is written anew, so a value read by no one does not survive a save.
    EXPECT_FALSE(stored.contains(QStringLiteral("Leftover")));
    EXPECT_EQ(stored.at(QStringLiteral("FlowUnit")), QStringLiteral("101"));
}

TEST_F(SetupTest, SavedSettingsLoadBackUnchanged)
{
    CZeltorSetup saved;
    saved.setFlowUnit(102);
    saved.setPressureUnit(3);
    saved.setHighPressureUnit(4);
    saved.setTemperatureUnit(201);
    saved.setExternalLungAttached(true);
    saved.setComplianceValue(25);
    saved.setComplianceUnit(1);
    saved.setExternalResistanceAttached(true);
    saved.setExternalResistanceType(1);
    saved.setResistanceLevel(200);
    saved.setGasMixture(2);
    saved.setReferenceUnit(5);
    saved.setCalculateMassFlow(false);
    saved.setAtmosphericPressure(742);
    saved.setBreathsPerCalculation(8);
    saved.setDetectLevel(1500);
    saved.setNoiseLevel(250);
    saved.setRelativeHumidity(40);
    saved.setSuppressPressurePeakPeriod(60);
    saved.setFlowThreshold(12.75f);
    saved.setPressureThreshold(0.1f);
    saved.RegSave(0, {});
    // Written after the save; Load takes it and the second save writes it back, so it must appear
    // unchanged in the final comparison.
    setSetting(QStringLiteral("VolumeUnit"), 300); // nothing edits it, but it is kept
    const StoredValues first = storedSettings();

    CZeltorSetup loaded;
    loaded.Load();
    EXPECT_EQ(loaded.ExternalResistanceAttached(), true);
    EXPECT_EQ(loaded.CalculateMassFlow(), false);
    // Compared exactly, so the text written for 0.1f must parse back to the same float.
    EXPECT_EQ(loaded.PressureThreshold(), 0.1f);
    EXPECT_EQ(loaded.BreathsPerCalculation(), 8);
    loaded.RegSave(0, {});
    // The whole key must match, so every value survives a load followed by a save.
    EXPECT_EQ(storedSettings(), first);
}

TEST_F(SetupTest, LoadReadsTheTemplatePathThenTheSettingsInRegistryOrderThenTheValuesOthersRead)
{
    // Saving first makes all 22 of the setup's values present; the script is installed afterwards
    // so only the load's reads are recorded.
    CZeltorSetup().RegSave(0, {});
    const auto script = recordRegistryReads();
    CZeltorSetup().RegLoad(0, {});
    // 1 template path read, then 22 settings, then 6 values of other readers, 29 in all; the last
    // six are read even when absent, as ScaleFlowSpan_mlSec is here.
    EXPECT_EQ(script->reads,
              (QStringList{"Configuration", "FlowUnit", "PressureUnit", "HighPressureUnit", "TemperatureUnit",
                           "VolumeUnit", "ExternalLungAttached", "ComplianceUnit", "ComplianceValue",
                           "ExternalResistanceAttached", "ExternalResistanceType", "ResistanceLevel", "ReferenceUnit",
                           "CalculateMassFlow", "NoiseLevel", "AtmosphericPressure", "DetectLevel", "RelativeHumidity",
                           "BreathsPerCalculation", "SuppressPressurePeakPeriod", "GasMixture", "FlowThreshold",
                           "PressureThreshold", "Duration", "TimerInterval", "ScaleFlowMin_mlSec",
                           "ScaleFlowSpan_mlSec", "ScalePressureMin_cmH2O", "ScalePressureSpan_cmH2O"}));
}

TEST_F(SetupTest, AMissingValueIsPassedOverAndTheRestIsRead)
{
    // Values are stored both as numbers and as text such as "False" and "4"; Load accepts either
    // form.
    setSetting(QStringLiteral("FlowUnit"), 102);
    setSetting(QStringLiteral("CalculateMassFlow"), QStringLiteral("False"));
    setSetting(QStringLiteral("BreathsPerCalculation"), QStringLiteral("4"));
    setSetting(QStringLiteral("GasMixture"), 3);
    setSetting(QStringLiteral("PressureThreshold"), QStringLiteral("1.5"));

    CZeltorSetup setup;
    setup.setNoiseLevel(321);
    setup.Load();
    EXPECT_EQ(setup.FlowUnit(), 102);
    EXPECT_FALSE(setup.CalculateMassFlow());
    // NoiseLevel was never written, so the value set before Load remains.
    EXPECT_EQ(setup.NoiseLevel(), 321); // missing
    EXPECT_EQ(setup.BreathsPerCalculation(), 4);
    EXPECT_EQ(setup.GasMixture(), 3);
    EXPECT_EQ(setup.PressureThreshold(), 1.5f);
}

// A value that does not convert is refused with the setup's source, naming the value and its
// text; the values read before it are taken, those after it keep theirs.
TEST_F(SetupTest, AValueThatDoesNotConvertIsRefusedNamingItAndItsText)
{
    // Each case puts one bad text into the key and checks the refusal, which values were taken and
    // which kept their defaults.
    const struct {
        const char* name;
        const char* text;
        int32_t number;
        const char* reason;
        // Load reads SuppressPressurePeakPeriod before FlowThreshold and TimerInterval but after
        // DetectLevel and CalculateMassFlow; true means it was read before the bad value and so
        // took 70.
        bool peakPeriodRead; // read after the value, or before it
        // Written back after the case so the bad text does not refuse the next case's load.
        const char* readable;
    } cases[] = {
        {"DetectLevel", "12 ml", com::errTypeMismatch, "not a number", false, "0"},
        {"DetectLevel", "1e10", com::errOverflow, "out of range", false, "0"},
        {"FlowThreshold", "letters", com::errTypeMismatch, "not a number", true, "0"},
        {"CalculateMassFlow", "yes", com::errTypeMismatch, "not True, False or a number", false, "False"},
        {"TimerInterval", "5 ms", com::errTypeMismatch, "not a number", true, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSetting(QStringLiteral("FlowUnit"), 102);
        // "1e10" is a number, but too large for DetectLevel, so it gives errOverflow rather than
        // errTypeMismatch.
        setSetting(QString::fromLatin1(c.name), QString::fromLatin1(c.text));
        setSetting(QStringLiteral("SuppressPressurePeakPeriod"), 70); // read after every value above
        CZeltorSetup setup;
        const com::Error refusal = caughtError([&] { setup.Load(); });
        // caughtError runs the lambda and returns the com::Error it threw.
        EXPECT_EQ(refusal.number(), c.number);
        EXPECT_EQ(refusal.source(), QStringLiteral("DravikZeltor.CZeltorSetup"));
        EXPECT_EQ(refusal.description(), QStringLiteral("%1 in the registry's settings key is \"%2\", %3")
                                             .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.text),
                                                  QString::fromLatin1(c.reason)));
        EXPECT_EQ(setup.FlowUnit(), 102);
        // 30 is the default that SuppressPressurePeakPeriod keeps when reading stops before it, as
        // in the fresh-install defaults.
        EXPECT_EQ(setup.SuppressPressurePeakPeriod(), c.peakPeriodRead ? 70 : 30);
        // For example, CalculateMassFlow goes back to "False", a text the load accepts.
        setSetting(QString::fromLatin1(c.name), QString::fromLatin1(c.readable));
    }
}

TEST_F(SetupTest, AnEmptySettingsKeyLeavesEverySettingAsItIs)
{
    const auto registry =
        com::ClassRegistry::instance().createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId));
    // Opening the key through a fresh registry object confirms the fixture starts with no settings
    // values.
    registry->OpenKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
    ASSERT_EQ(registry->ValueCount(), 0);

    CZeltorSetup setup;
    setup.setNoiseLevel(7);
    setup.Load();
    EXPECT_EQ(setup.NoiseLevel(), 7);
    EXPECT_EQ(setup.FlowUnit(), 100);
    EXPECT_EQ(setup.DetectLevel(), 9000);
}

TEST_F(SetupTest, TheTemplatePathIsTheConfigurationValueOrTheTemplateNextToTheLibrary)
{
    // The fallback is ZeltorPlugin.mpc in the directory of the library named by
    // ZELTOR_PLUGIN_LIBRARY.
    const QString besideLibrary =
        QFileInfo(QStringLiteral(ZELTOR_PLUGIN_LIBRARY)).absolutePath() + QStringLiteral("/ZeltorPlugin.mpc");
    CZeltorSetup setup;
    setup.Load();
    EXPECT_EQ(setup.TemplatePath(), besideLibrary); // no value

    setTemplatePathValue(QStringLiteral("/opt/tests/catalogue.mpc"));
    setup.Load();
    EXPECT_EQ(setup.TemplatePath(), QStringLiteral("/opt/tests/catalogue.mpc"));

    // An empty Configuration value counts as no value, so the path falls back to the template
    // beside the library.
    setTemplatePathValue(QString());
    setup.Load();
    EXPECT_EQ(setup.TemplatePath(), besideLibrary);
}

TEST_F(SetupTest, RegistryFaultsOfTheLoadPassOnUnchangedAndOtherFaultsEndItQuietly)
{
    // FlowUnit is read before NoiseLevel and DetectLevel after it, so the saved 1234 shows whether
    // reading went on past the fault.
    CZeltorSetup saved;
    saved.setFlowUnit(101);
    saved.setDetectLevel(1234);
    saved.RegSave(0, {});

    struct Case {
        int32_t failure;
        bool passedOn;
    };
    for (const Case& c : {Case{Nelvar::kRegistryErrKeyNotOpen, true}, Case{Nelvar::kRegistryErrFile, true},
                          Case{com::errInvalidCall, false}}) {
        const auto script = recordRegistryReads();
        // Each iteration registers a new script before the setup is created, so the failing read
        // applies to that setup's load.
        script->failingValue = QStringLiteral("NoiseLevel");
        script->failure = c.failure;
        CZeltorSetup setup;
        // kRegistryErrKeyNotOpen and kRegistryErrFile reach the caller with the same number;
        // errInvalidCall ends the load without an exception.
        if (c.passedOn)
            EXPECT_EQ(caughtError([&] { setup.Load(); }).number(), c.failure);
        else
            setup.Load();
        EXPECT_EQ(setup.FlowUnit(), 101) << c.failure;     // read before the fault
        // 9000 rather than the saved 1234, so in every case reading stopped at the fault.
        EXPECT_EQ(setup.DetectLevel(), 9000) << c.failure; // read after it
    }
}

TEST_F(SetupTest, AnUnreadableRegistryFailsTheSaveWithTheSetupsSource)
{
    // Overwriting the registry file with text that is not a registry makes every read of it fail.
    QFile registryFile(host::RegistryFile::configuredPath());
    ASSERT_TRUE(registryFile.open(QIODevice::WriteOnly));
    registryFile.write("not a registry");
    registryFile.close();

    CZeltorSetup setup;
    EXPECT_EQ(caughtError([&] { setup.Load(); }).number(), Nelvar::kRegistryErrFile);
    const com::Error error = caughtError([&] { setup.RegSave(0, {}); });
    EXPECT_EQ(error.number(), Nelvar::kRegistryErrFile);
    // The save's error keeps the registry's number, but its source is the setup's.
    EXPECT_EQ(error.source(), QStringLiteral("DravikZeltor.CZeltorSetup"));
}

TEST_F(SetupTest, ThresholdsAreWrittenWithAPointAndReadWithAPointOrTheUsersSeparator)
{
    const QLocale saved;
    // German uses a comma as its decimal separator, so this checks that writing does not follow
    // the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CZeltorSetup setup;
    setup.setFlowThreshold(2.5f);
    setup.RegSave(0, {});
    EXPECT_EQ(storedSettings().at(QStringLiteral("FlowThreshold")), QStringLiteral("2.5"));

    // Load accepts the comma, the German separator, and the point alike.
    setSetting(QStringLiteral("FlowThreshold"), QStringLiteral("3,25"));
    setSetting(QStringLiteral("PressureThreshold"), QStringLiteral("0.75"));
    CZeltorSetup loaded;
    loaded.Load();
    // Restored as soon as Load returns; the checks after it do not depend on the locale.
    QLocale::setDefault(saved);
    EXPECT_EQ(loaded.FlowThreshold(), 3.25f);
    EXPECT_EQ(loaded.PressureThreshold(), 0.75f);
}

TEST_F(SetupTest, BreathsPerCalculationTakesOnlyTheCountsTheInstrumentKnows)
{
    struct Case {
        int32_t breaths;
        int32_t stored;
    };
    CZeltorSetup setup;
    // One setup is used for all cases, so a refused count keeps the previous one: 3 after 16 keeps
    // 16; 64, 0 and -1 after 32 keep 32; only 1, 16 and 32 are taken.
    for (const Case& c : {Case{16, 16}, Case{3, 16}, Case{32, 32}, Case{64, 32}, Case{0, 32}, Case{-1, 32}, Case{1, 1}}) {
        setup.setBreathsPerCalculation(c.breaths);
        EXPECT_EQ(setup.BreathsPerCalculation(), c.stored) << c.breaths;
    }
}

} // namespace

// Each value of the settings key is read by one rule, whoever reads it: what the plug-in's start
// refuses, the tests, the parameter definitions and the unit conversion do not take either (they
// keep their defaults), and what it takes they read alike.
TEST_F(SetupTest, EveryReaderOfASettingTakesOnlyWhatThePlugInsStartTakes)
{
    using Reader = std::function<double()>;
    // Each reader builds a fresh object, so it sees only what is in the settings key at the time
    // of the call.
    const Reader duration = [] {
        ZeltorTests::CConfigVentilator configuration;
        configuration.LoadDefaultSettings();
        return static_cast<double>(configuration.Duration());
    };
    const Reader noiseLevel = [] {
        ZeltorTests::CConfigZeltor configuration;
        configuration.setTestKind(200);
        configuration.LoadDefaultSettings();
        return static_cast<double>(configuration.NoiseLevel());
    };
    const Reader detectLevel = [] {
        ZeltorTests::CConfigVentilator configuration;
        configuration.LoadDefaultSettings();
        return static_cast<double>(configuration.Settings()->DetectLevel());
    };
    const Reader massFlow = [] {
        ZeltorTests::CConfigVentilator configuration;
        configuration.LoadDefaultSettings();
        return configuration.Settings()->CalculateMassFlow() ? 1.0 : 0.0;
    };
    const Reader timerInterval = [] { return static_cast<double>(ZeltorTests::CTestVentilator::create()->TimerInterval()); };
    const Reader flowScaleMinimum = [] {
        ZeltorTests::CParameterDef flow;
        flow.setKey(QStringLiteral("FLOW"));
        return static_cast<double>(flow.ScaleRange().Min);
    };
    const Reader flowUnit = [] { return static_cast<double>(ZeltorConverter::GConverters::DefaultFlowUnit()); };
    const struct {
        const char* name;
        const char* text;
        const Reader& reader;
        // A value here means Load accepted the text and the reader must return this number, for
        // example "90.5" read as 90 and "2.5" read as 2.
        std::optional<double> read; // none: refused when the plug-in starts
        // Used when the text is refused, for example 500 for NoiseLevel "1e10".
        double kept;                // what the reader keeps without the value
    } cases[] = {
        {"Duration", "-5", duration, std::nullopt, 60},
        {"Duration", "1e12", duration, std::nullopt, 60},
        {"Duration", "90.5", duration, 90, 60},
        {"NoiseLevel", "1e10", noiseLevel, std::nullopt, 500},
        {"NoiseLevel", "250", noiseLevel, 250, 500},
        {"DetectLevel", "0x10", detectLevel, std::nullopt, 9000},
        {"DetectLevel", "4500", detectLevel, 4500, 9000},
        {"CalculateMassFlow", "false", massFlow, 0, 1},
        {"CalculateMassFlow", "0", massFlow, 0, 1},
        {"CalculateMassFlow", "yes", massFlow, std::nullopt, 1},
        {"TimerInterval", "12 ms", timerInterval, std::nullopt, 5},
        {"TimerInterval", "2.5", timerInterval, 2, 5},
        {"ScaleFlowMin_mlSec", "-3e2", flowScaleMinimum, -3, 0},
        {"ScaleFlowMin_mlSec", "inf", flowScaleMinimum, std::nullopt, 0},
        {"FlowUnit", "101", flowUnit, 101, 100},
        {"FlowUnit", "l/sec", flowUnit, std::nullopt, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(c.name), QString::fromLatin1(c.text)).toStdString());
        // Deleting the key leaves only ScaleFlowSpan_mlSec and the value under test, so earlier
        // cases do not leak in.
        com::ClassRegistry::instance()
            .createAs<Nelvar::IRegistry>(QString::fromLatin1(Nelvar::kRegistryProgId))
            ->DeleteKey(Nelvar::kHiveLocalMachine, Zeltor::kSettingsKey);
        setSetting(QStringLiteral("ScaleFlowSpan_mlSec"), 600);
        setSetting(QString::fromLatin1(c.name), QString::fromLatin1(c.text));
        bool refused = false;
        try {
            CZeltorSetup().Load();
        } catch (const com::Error&) {
            refused = true;
        }
        EXPECT_EQ(refused, !c.read.has_value());
        // value_or chooses the expected number: the read value if Load accepted the text,
        // otherwise the reader's value without it.
        EXPECT_EQ(c.reader(), c.read.value_or(c.kept));
    }
}
