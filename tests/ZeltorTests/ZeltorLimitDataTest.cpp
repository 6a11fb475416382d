/*
 * Tests for the limit data of the ventilator configuration. The fixture builds a configuration
 * with default settings, an inert owner element around it and a limit data object owned by that
 * element, and each test makes standards through CreateStandard and reaches their limits through
 * the helper lookups. Tests change the configuration's parameter definitions, which are shared
 * with the limit data, through setSelected and setDisplayUnit, then check that the standards
 * follow. Bounds are entered in the parameter's display unit and compared in the base unit, and
 * the flow unit set in SetUp makes l/min the display unit that every numeric expectation here is
 * built on.
 */
#include "elements/CConfigVentilator.h"
#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "elements/CZeltorLimitData.h"
#include "elements/TestErrors.h"

#include "CaughtError.h"
#include "InertTestElement.h"
#include "HostFixture.h"
#include "RecordingReport.h"
#include "XmlRecords.h"

#include "EUnit.h"
#include "HostServices.h"
#include "HostViews.h"
#include "Standards.h"
#include "Xml.h"
#include "standards/Limit.h"
#include "views/HostCallBack.h"
#include "views/LimitTable.h"
#include "testmodel/TestSequence.h"

#include "Dialogs.h"
#include "com/ClassRegistry.h"

#include <QWidget>

#include <utility>
#include <vector>

using namespace ZeltorTests;
using namespace ZeltorConverter;

class ZeltorLimitDataTest : public HostFixture {
protected:
    void SetUp() override
    {
        // The host fixture comes first, so the settings and the class registry used below are in
        // place.
        HostFixture::SetUp();
        // The limit page's form comes from the library, by its class name.
        com::ClassRegistry::instance().registerServer(QStringLiteral(ZELTOR_TESTS_LIBRARY));
        // Set before LoadDefaultSettings; the tests expect the flow parameters shown in l/min, so
        // 30 l/min stands for 500 ml/sec.
        setSetting(QStringLiteral("FlowUnit"), eunFlow_LpMin);
        configuration = std::make_shared<CConfigVentilator>();
        configuration->LoadDefaultSettings();
        // CreateStandard needs an owner: without one it raises errObjectNotSet, as
        // HostFacingMembers checks.
        owner = std::make_shared<InertTestElement>(configuration);
        limits = std::make_shared<CZeltorLimitData>();
        limits->SetOwner(owner);
        document = Nelvar::xmlService().CreateDocument();
    }

    // Keeps the standard's own order, because the tests compare whole ordered lists and so also
    // check where a limit was added.
    static QStringList limitNames(const Nelvar::IStandard& standard)
    {
        QStringList names;
        for (const auto& limit : *standard.Limits())
            names << limit->Name();
        return names;
    }

    // The cast gives access to setValue and setEnabled; the result is nullptr when no limit has
    // that name or it is not a host::Limit.
    static std::shared_ptr<host::Limit> limitOf(const Nelvar::IStandard& standard, const QString& name)
    {
        for (const auto& limit : *standard.Limits())
            if (limit->Name() == name)
                return std::dynamic_pointer_cast<host::Limit>(limit);
        return nullptr;
    }

    // An upper bound in the parameter's display unit.
    static void setUpperBound(const Nelvar::IStandard& standard, const QString& name, float value)
    {
        const auto limit = limitOf(standard, name);
        ASSERT_NE(limit, nullptr) << name.toStdString();
        // Index 0 is the bound these helpers treat as the upper one; it is only compared once it
        // is enabled.
        limit->setValue(0, value);
        limit->setEnabled(0, true);
    }

    static float upperBound(const Nelvar::IStandard& standard, const QString& name)
    {
        float value = 0.0f;
        // Reads the value in whatever unit the limit is bound to at that moment, which is the base
        // unit for a loaded standard until ApplyConversions runs.
        limitOf(standard, name)->Value(0, value);
        return value;
    }

    std::shared_ptr<CParameterDef> definition(const QString& key) const
    {
        // The definition is the configuration's own object, so changing its selection or display
        // unit changes what CreateStandard and SyncStandards see.
        return configuration->Parameters()->Item(key);
    }

    std::shared_ptr<CMeasurement> measurement(const QString& key, float current) const
    {
        auto result = std::make_shared<CMeasurement>();
        result->setParameterDef(definition(key));
        // The single sample is the current value, in the base unit (ml/sec for INPF).
        result->AddSample(current);
        return result;
    }

    // A limit context naming standards by name and second key.
    static std::shared_ptr<Nelvar::IStandards> contextOf(std::initializer_list<std::pair<QString, QString>> names)
    {
        auto& classes = com::ClassRegistry::instance();
        // A context only names standards by name and second key; the limit data matches these
        // names against its own standards and never reads limits from the context.
        const auto context = classes.createAs<Nelvar::IStandards>(QString::fromLatin1(Nelvar::kStandardsProgId));
        for (const auto& [name, key2] : names) {
            const auto standard = classes.createAs<Nelvar::IStandard>(QString::fromLatin1(Nelvar::kStandardProgId));
            standard->Initialize(name, key2, 1);
            context->Add(standard);
        }
        return context;
    }

    // The breath parameters selected in the default configuration, in the order a new standard
    // lists them.
    const QStringList templateLimits{"BRRA", "TIVO", "INPF", "INPP", "PEPR", "MIVO", "IERA", "INHO", "OXLE"};
    std::shared_ptr<CConfigVentilator> configuration;
    std::shared_ptr<InertTestElement> owner;
    std::shared_ptr<CZeltorLimitData> limits;
    std::shared_ptr<Nelvar::IXmlDocument> document;
};

TEST_F(ZeltorLimitDataTest, CreateStandardMakesALimitPerSelectedBreathParameterInItsDisplayUnit)
{
    // No collection exists until the first standard is made.
    EXPECT_EQ(limits->Standards(), nullptr);
    const auto standard = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->Name(), QStringLiteral("ISO"));
    EXPECT_EQ(standard->Key2(), QStringLiteral("A"));
    EXPECT_EQ(limitNames(*standard), templateLimits);
    for (const QString& key : templateLimits)
        EXPECT_EQ(limitOf(*standard, key)->Unit(), definition(key)->DisplayUnitText()) << key.toStdString();
    EXPECT_EQ(limitOf(*standard, QStringLiteral("INPF"))->Unit(), QStringLiteral("l/min"));

    // A flow limit converts with the parameter's converter: 30 l/min is 500 ml/sec.
    EXPECT_EQ(limitOf(*standard, QStringLiteral("INPF"))->BaseUnit(), QStringLiteral("ml/sec"));
    // A parameter without a converter has no base unit text.
    EXPECT_EQ(limitOf(*standard, QStringLiteral("BRRA"))->BaseUnit(), QString()); // no converter
    setUpperBound(*standard, QStringLiteral("INPF"), 30.0f);
    int32_t status = 0;
    // Check compares in the base unit: 30 l/min × 1000 / 60 = 500 ml/sec, so 499 gives status 1
    // and 501 gives status 2.
    standard->Check(QStringLiteral("INPF"), 499.0f, com::Value::null(), status);
    EXPECT_EQ(status, 1);
    standard->Check(QStringLiteral("INPF"), 501.0f, com::Value::null(), status);
    EXPECT_EQ(status, 2);

    // Waveform channels never get a limit, even when selected.
    configuration->Parameters()->SetPredefinedView(epvAll);
    const auto all = limits->CreateStandard(QStringLiteral("EN"), QString());
    // With every parameter selected, 16 limits remain once the three waveform channels are left
    // out.
    EXPECT_EQ(all->Limits()->Count(), 16);
    for (const QString& channel : {QStringLiteral("FLOW"), QStringLiteral("PRES"), QStringLiteral("VOLU")})
        EXPECT_FALSE(limitNames(*all).contains(channel));
    ASSERT_NE(limits->Standards(), nullptr);
    // Both standards made by this test go into one collection and can be found by name and second
    // key.
    EXPECT_EQ(limits->Standards()->Count(), 2);
    EXPECT_EQ(limits->Standards()->Item(0, QStringLiteral("ISO"), QStringLiteral("A")), standard);
}

TEST_F(ZeltorLimitDataTest, SyncStandardsFollowsTheParameterSelection)
{
    const auto first = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    const auto second = limits->CreateStandard(QStringLiteral("EN"), QStringLiteral("B"));
    setUpperBound(*first, QStringLiteral("BRRA"), 20.0f);

    definition(QStringLiteral("BRRA"))->setSelected(false);
    definition(QStringLiteral("MEIP"))->setSelected(true);
    definition(QStringLiteral("FLOW"))->setSelected(true);
    // BRRA was deselected and MEIP and FLOW were selected; FLOW is a channel, so only MEIP gets a
    // limit.
    limits->SyncStandards();
    // MEIP is added at the end and not at its place in the parameter list; this holds for every
    // standard, not only the one holding a bound.
    const QStringList afterDeselect{"TIVO", "INPF", "INPP", "PEPR", "MIVO", "IERA", "INHO", "OXLE", "MEIP"};
    EXPECT_EQ(limitNames(*first), afterDeselect);
    EXPECT_EQ(limitNames(*second), afterDeselect);
    EXPECT_EQ(limitOf(*first, QStringLiteral("MEIP"))->Unit(), definition(QStringLiteral("MEIP"))->DisplayUnitText());

    // Selected again, the parameter gets a fresh limit without values.
    definition(QStringLiteral("BRRA"))->setSelected(true);
    limits->SyncStandards();
    EXPECT_EQ(limitNames(*first), afterDeselect + QStringList{"BRRA"});
    // Starts as true so that the check fails if Enabled does not write the flag.
    bool enabled = true;
    limitOf(*first, QStringLiteral("BRRA"))->Enabled(0, enabled);
    EXPECT_FALSE(enabled);

    // Without standards there is nothing to bring in line.
    CZeltorLimitData empty;
    empty.SetOwner(owner);
    empty.SyncStandards();
    EXPECT_EQ(empty.Standards(), nullptr);
}

TEST_F(ZeltorLimitDataTest, SavedStandardsLoadBackAsExpectedResultWithTheSameBytes)
{
    // With no standards, Save returns no element.
    EXPECT_EQ(limits->Save(document), nullptr);
    const auto standard = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    setUpperBound(*standard, QStringLiteral("INPF"), 30.0f);
    const auto element = limits->Save(document);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->TagName(), QStringLiteral("ExpectedResult"));
    // Serialized once, to compare byte for byte after a load and a second save.
    const QString first = savedXml(document, *limits);

    CZeltorLimitData reloaded;
    reloaded.SetOwner(owner);
    // Loaded without a configuration, so the bounds stay in the base unit until they are bound.
    reloaded.Load(parsed(document, first), nullptr);
    ASSERT_NE(reloaded.Standards(), nullptr);
    const auto loaded = reloaded.Standards()->Item(0, QStringLiteral("ISO"), QStringLiteral("A"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(limitNames(*loaded), templateLimits);
    // The round trip must give the same bytes, the INPF bound of 500 ml/sec included.
    EXPECT_EQ(savedXml(document, reloaded), first);

    // An element that holds no standard leaves none, and nothing is saved.
    reloaded.Load(parsed(document, QStringLiteral("<ExpectedResult/>")), nullptr);
    EXPECT_EQ(reloaded.Standards(), nullptr);
    EXPECT_EQ(reloaded.Save(document), nullptr);
}

TEST_F(ZeltorLimitDataTest, LoadErrorsCarryTheirNumbersAndTheClassAsSource)
{
    // Any root element other than ExpectedResult is refused with the class's own error number.
    const com::Error wrongElement
        = caughtError([&] { limits->Load(parsed(document, QStringLiteral("<Standards/>")), nullptr); });
    EXPECT_EQ(wrongElement.number(), eeLimitDataWrongElement);
    EXPECT_EQ(wrongElement.source(), QStringLiteral("CZeltorLimitData"));
    // The errors raised here carry flags 1.
    EXPECT_EQ(wrongElement.flags(), 1);

    const com::Error damaged = caughtError([&] {
        // An Upper attribute that does not read as a number fails with errTypeMismatch, raised
        // under the limit data's own name.
        limits->Load(parsed(document,
                            QStringLiteral("<ExpectedResult><Standard Name=\"ISO\" Key2=\"\" Kind=\"1\">"
                                           "<Limit Name=\"INPF\" Upper=\"lots\" UpperEnabled=\"True\"/>"
                                           "</Standard></ExpectedResult>")),
                     nullptr);
    });
    EXPECT_EQ(damaged.number(), com::errTypeMismatch);
    EXPECT_EQ(damaged.source(), QStringLiteral("CZeltorLimitData"));
}

TEST_F(ZeltorLimitDataTest, ApplyConversionsBindsLoadedLimitsToTheConfigurationsUnits)
{
    const auto standard = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    setUpperBound(*standard, QStringLiteral("INPF"), 30.0f);
    const QString saved = savedXml(document, *limits);

    CZeltorLimitData reloaded;
    reloaded.Load(parsed(document, saved), nullptr);
    // ItemAt counts from 1: the loaded standard is the first and only one.
    const auto loaded = reloaded.Standards()->ItemAt(1);
    EXPECT_FLOAT_EQ(upperBound(*loaded, QStringLiteral("INPF")), 500.0f); // base unit until bound

    // Binding converts the stored 500 ml/sec into the configuration's l/min: 500 × 60 / 1000 = 30.
    reloaded.ApplyConversions(configuration);
    EXPECT_FLOAT_EQ(upperBound(*loaded, QStringLiteral("INPF")), 30.0f);
    EXPECT_EQ(limitOf(*loaded, QStringLiteral("INPF"))->BaseUnit(), QStringLiteral("ml/sec"));

    // Changing the display unit to l/sec and binding again gives 500 / 1000 = 0.5.
    definition(QStringLiteral("INPF"))->setDisplayUnit(eunFlow_LpSec);
    reloaded.ApplyConversions(configuration);
    EXPECT_FLOAT_EQ(upperBound(*loaded, QStringLiteral("INPF")), 0.5f);
}

TEST_F(ZeltorLimitDataTest, FindFailedStandardsJudgesTheCurrentValueAgainstTheContextsStandards)
{
    const auto iso = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    const auto en = limits->CreateStandard(QStringLiteral("EN"), QStringLiteral("B"));
    setUpperBound(*iso, QStringLiteral("INPF"), 30.0f); // 500 ml/sec
    setUpperBound(*en, QStringLiteral("INPF"), 60.0f);  // 1000 ml/sec
    const auto context = contextOf({{QStringLiteral("ISO"), QStringLiteral("A")}, {QStringLiteral("EN"), QStringLiteral("B")}});

    // When no standard fails, the result is nullptr, not an empty collection.
    EXPECT_EQ(limits->FindFailedStandards(measurement(QStringLiteral("INPF"), 400.0f), context), nullptr);

    // 600 ml/sec exceeds ISO's 500 but not EN's 1000, so only ISO is returned.
    const auto failedOne = limits->FindFailedStandards(measurement(QStringLiteral("INPF"), 600.0f), context);
    ASSERT_NE(failedOne, nullptr);
    ASSERT_EQ(failedOne->Count(), 1);
    EXPECT_EQ(failedOne->ItemAt(1), iso);

    // 1200 ml/sec exceeds both bounds.
    const auto failedBoth = limits->FindFailedStandards(measurement(QStringLiteral("INPF"), 1200.0f), context);
    ASSERT_NE(failedBoth, nullptr);
    EXPECT_EQ(failedBoth->Count(), 2);

    // Standards that this limit data does not hold play no part.
    const auto strangers = contextOf({{QStringLiteral("ISO"), QStringLiteral("B")}, {QStringLiteral("DIN"), QStringLiteral("A")}});
    // ISO with second key B and DIN are not held here; matching needs both name and second key.
    EXPECT_EQ(limits->FindFailedStandards(measurement(QStringLiteral("INPF"), 1200.0f), strangers), nullptr);

    // Nothing to judge with or against.
    EXPECT_EQ(limits->FindFailedStandards(measurement(QStringLiteral("INPF"), 1200.0f), nullptr), nullptr);
    // A missing measurement, a missing context or a limit data without standards gives nullptr.
    EXPECT_EQ(limits->FindFailedStandards(nullptr, context), nullptr);
    EXPECT_EQ(CZeltorLimitData().FindFailedStandards(measurement(QStringLiteral("INPF"), 1200.0f), context), nullptr);
}

TEST_F(ZeltorLimitDataTest, AUnitChangedOnTheLimitPageChangesTheParameterAndEveryLimitOfIt)
{
    const auto first = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    const auto second = limits->CreateStandard(QStringLiteral("EN"), QStringLiteral("B"));
    // The bound sits on the second standard, so the test can see that an edit on the first reaches
    // every standard.
    setUpperBound(*second, QStringLiteral("INPF"), 30.0f);
    // Deselected without a sync; LimitChanged must bring the standards in line itself.
    definition(QStringLiteral("BRRA"))->setSelected(false);

    const auto edited = limitOf(*first, QStringLiteral("INPF"));
    // Only the unit text is edited on the limit; LimitChanged maps that text to the parameter's
    // display unit.
    edited->setUnit(QStringLiteral("l/sec"));
    limits->LimitChanged(edited);
    EXPECT_EQ(definition(QStringLiteral("INPF"))->DisplayUnit(), eunFlow_LpSec);
    EXPECT_EQ(limitOf(*second, QStringLiteral("INPF"))->Unit(), QStringLiteral("l/sec"));
    // The stored bound stays 500 ml/sec and is now shown as 500 / 1000 = 0.5 l/sec.
    EXPECT_FLOAT_EQ(upperBound(*second, QStringLiteral("INPF")), 0.5f); // same bound, new unit
    EXPECT_FALSE(limitNames(*first).contains(QStringLiteral("BRRA")));  // the standards were brought in line

    // A unit the parameter cannot be shown in is put back.
    edited->setUnit(QStringLiteral("mBar"));
    // mBar is no flow unit, so the limit's text goes back to l/sec and neither the parameter nor
    // the other standards change.
    limits->LimitChanged(edited);
    EXPECT_EQ(edited->Unit(), QStringLiteral("l/sec"));
    EXPECT_EQ(definition(QStringLiteral("INPF"))->DisplayUnit(), eunFlow_LpSec);
    EXPECT_EQ(limitOf(*second, QStringLiteral("INPF"))->Unit(), QStringLiteral("l/sec"));
}

TEST_F(ZeltorLimitDataTest, ClonesAndCopiesHoldTheirOwnStandards)
{
    const auto standard = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    setUpperBound(*standard, QStringLiteral("INPF"), 30.0f);

    // A clone has no owner but holds its own copies of the standards.
    const auto clone = std::dynamic_pointer_cast<CZeltorLimitData>(limits->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Owner(), nullptr);
    ASSERT_NE(clone->Standards(), nullptr);
    const auto cloned = clone->Standards()->Item(0, QStringLiteral("ISO"), QStringLiteral("A"));
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, standard);
    EXPECT_EQ(limitNames(*cloned), templateLimits);
    // A bound changed on the clone leaves the original at 30.
    setUpperBound(*cloned, QStringLiteral("INPF"), 60.0f);
    EXPECT_FLOAT_EQ(upperBound(*standard, QStringLiteral("INPF")), 30.0f);

    CZeltorLimitData copy;
    // The copy gets a collection of its own, not the source's.
    copy.CopyStandardsFrom(limits);
    ASSERT_NE(copy.Standards(), nullptr);
    EXPECT_NE(copy.Standards(), limits->Standards());
    EXPECT_EQ(copy.Standards()->Count(), 1);
    // A null source leaves the standards as they were.
    copy.CopyStandardsFrom(nullptr);
    EXPECT_NE(copy.Standards(), nullptr);
    // A source without standards clears them.
    copy.CopyStandardsFrom(std::make_shared<CZeltorLimitData>());
    EXPECT_EQ(copy.Standards(), nullptr);
}

TEST_F(ZeltorLimitDataTest, EndingTheLimitDataClearsItsStandards)
{
    limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    // The collection is held past the limit data, so the test can see that ending the limit data
    // empties it.
    const auto standards = limits->Standards();
    limits.reset();
    EXPECT_EQ(standards->Count(), 0);
}

TEST_F(ZeltorLimitDataTest, HostFacingMembers)
{
    limits->setDescription(QStringLiteral("ignored"));
    // The description setter is ignored and the description stays empty.
    EXPECT_EQ(limits->Description(), QString());
    EXPECT_TRUE(limits->HasDialog());
    EXPECT_EQ(limits->Owner(), owner);
    CZeltorLimitData unowned;
    EXPECT_EQ(caughtError([&] { unowned.CreateStandard(QStringLiteral("ISO"), QString()); }).number(),
              com::errObjectNotSet);
}

TEST_F(ZeltorLimitDataTest, PrintReportHandsTheStandardsTheRunsContextAndEveryParameterOfTheList)
{
    const auto report = std::make_shared<RecordingReport>();
    const auto sequence = std::make_shared<host::TestSequence>();
    // Nothing is printed while there are no standards.
    limits->PrintReport(report, sequence);
    EXPECT_TRUE(report->calls.isEmpty()); // no standards

    const auto iso = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    setUpperBound(*iso, QStringLiteral("INPF"), 30.0f);
    limits->CreateStandard(QStringLiteral("EN"), QString());
    const auto context = com::ClassRegistry::instance().createAs<Nelvar::IStandards>(
        QString::fromLatin1(Nelvar::kStandardsProgId));
    const auto judgedBy = com::ClassRegistry::instance().createAs<Nelvar::IStandard>(
        QString::fromLatin1(Nelvar::kStandardProgId));
    judgedBy->Initialize(QStringLiteral("ISO"), QStringLiteral("A"), 1);
    context->Add(judgedBy);
    // The run's context names only ISO (A), so EN must not print.
    sequence->setLimitContext(context);
    limits->PrintReport(report, sequence);
    // Only the context's standard prints, its limits in the order of the parameter list, with
    // the translated captions and the parameters' value formats.
    const QStringList tables = report->callsStartingWith({"PrintTable("});
    ASSERT_EQ(tables.size(), 1);
    EXPECT_TRUE(tables[0].contains(QStringLiteral("Expected results: ISO (A)"))) << tables[0].toStdString();
    // Each row gives the caption, the bounds and the unit; unset bounds print as "-" and the ISO
    // bound prints with the parameter's format in l/min.
    EXPECT_TRUE(tables[0].contains(QStringLiteral("|Breath rate|-|-|BPM;|Tidal volume|-|-|l;|Inspiratory peak flow|-|30.00|l/min;")))
        << tables[0].toStdString();

    // Without a run context every standard prints.
    report->restart();
    // Without a sequence no context applies, so both standards print one table each.
    limits->PrintReport(report, nullptr);
    EXPECT_EQ(report->callsStartingWith({"PrintTable("}).size(), 2);
}


// The limit page is the host's: one row per limit, filled again when the selection changes, and a
// unit edited on it reaches the parameter, until the host unloads it.
TEST_F(ZeltorLimitDataTest, TheLimitPageFollowsTheSelectionAndPassesUnitEditsOn)
{
    const auto standard = limits->CreateStandard(QStringLiteral("ISO"), QStringLiteral("A"));
    // The form is found through the library registered in SetUp.
    const auto dialog = limits->CreateDialog();
    ASSERT_TRUE(dialog);
    int changes = 0;
    // Counts every event that reaches the host's callback, whether or not the form acts on it.
    const auto callBack = std::make_shared<host::HostCallBack>([&](const QString&, const auto&) { ++changes; });
    dialog->setCallBack(callBack);
    QWidget hostWindow;
    // Docking builds the page's widgets inside hostWindow, where rows looks for them.
    dialog->Dock(&hostWindow);
    // The rows of the table the page shows (a table it replaced stays hidden for a while). The
    // table is no QObject class of its own, so it is told apart by its C++ type.
    const auto rows = [&] {
        for (const QWidget* widget : hostWindow.findChildren<QWidget*>())
            if (const auto* table = dynamic_cast<const host::LimitTable*>(widget); table && !table->isHidden())
                return table->rowCount();
        return -1;
    };
    // One row for each of the nine template limits.
    EXPECT_EQ(rows(), static_cast<int>(templateLimits.size()));

    definition(QStringLiteral("BRRA"))->setSelected(false);
    limits->SyncStandards();
    // The sync fills the page again, one row fewer.
    EXPECT_EQ(rows(), static_cast<int>(templateLimits.size()) - 1);

    // The page tells of an edited limit through the host's callback; the form passes it on.
    const auto edited = limitOf(*standard, QStringLiteral("INPF"));
    edited->setUnit(QStringLiteral("l/sec"));
    // The edited limit travels as a com::Value in the event's arguments.
    callBack->RaiseEvent(QStringLiteral("Change"), {com::Value(std::static_pointer_cast<Nelvar::ILimit>(edited))});
    EXPECT_EQ(definition(QStringLiteral("INPF"))->DisplayUnit(), eunFlow_LpSec);
    // The edit reached the parameter and the host's callback saw it exactly once.
    EXPECT_EQ(changes, 1);
    // Other notifications, and a "Change" without a limit, change nothing.
    callBack->RaiseEvent(QStringLiteral("Change"), {});
    callBack->RaiseEvent(QStringLiteral("Other"), {com::Value(std::static_pointer_cast<Nelvar::ILimit>(edited))});
    EXPECT_EQ(definition(QStringLiteral("INPF"))->DisplayUnit(), eunFlow_LpSec);

    // After Unload the page shows no limit table any more, so rows finds none.
    dialog->Unload();
    EXPECT_EQ(rows(), -1) << "the page went back to its form";
    definition(QStringLiteral("BRRA"))->setSelected(true);
    limits->SyncStandards(); // no page to fill any more
    // The standards still follow the selection with no page to fill.
    EXPECT_TRUE(limitNames(*standard).contains(QStringLiteral("BRRA")));
}

TEST_F(ZeltorLimitDataTest, WithoutTheHostsLimitPageThereIsNoDialog)
{
    // Without the host's limit view registered, CreateDialog has no page to build and returns
    // nullptr.
    com::ClassRegistry::instance().remove(QString::fromLatin1(Nelvar::kLimitViewProgId));
    EXPECT_EQ(limits->CreateDialog(), nullptr);
}
