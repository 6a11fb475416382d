/*
 * Tests the objects a test run works with: a TestSequence that answers perform queries and records
 * navigation codes and ready results, the Instruments list, Progress task handles, and
 * ServiceRecord and TestGuideConfig, which save to and load from XML elements. The XML tests save
 * into a document from XmlService, turn the element into text with xmlOf and compare it after
 * compactXml. They then parse the text back with parsed and load it into a new object. Each
 * object's failing loads are checked to raise a com error number while leaving the fields it held
 * before.
 */
#include "CaughtError.h"
#include "CompactXml.h"
#include "InertTestElement.h"
#include "XmlRecords.h"

#include "instruments/InstrumentInfo.h"
#include "instruments/InstrumentList.h"
#include "standards/StandardsCollection.h"
#include "testmodel/Progress.h"
#include "testmodel/ServiceRecord.h"
#include "testmodel/TestFilter.h"
#include "testmodel/TestGuideConfig.h"
#include "testmodel/TestSequence.h"
#include "xml/XmlService.h"

#include "Xml.h"

#include "com/Error.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<Nelvar::IXmlDocument> newDocument()
{
    // Each save and each parse uses a fresh document.
    return host::XmlService().CreateDocument();
}

TEST(RunContextTest, SequenceAnswersAsSetAndRecordsNavigationAndReadyResults)
{
    host::TestSequence sequence;
    const auto element = std::make_shared<InertTestElement>();
    bool allowed = false;
    // Performing is allowed until setPerformAllowed(false) is called.
    sequence.QueryPerform(element, allowed);
    EXPECT_TRUE(allowed);
    sequence.setPerformAllowed(false);
    sequence.QueryPerform(element, allowed);
    EXPECT_FALSE(allowed);

    // Codes 3, 0, 2 and 1 record Skip, Next, Abort and Previous, so codes 0 to 3 stand for Next,
    // Previous, Abort and Skip.
    for (const int32_t code : {3, 0, 2, 1})
        sequence.Navigate(code);
    EXPECT_EQ(sequence.Navigations(),
              (std::vector{Nelvar::enavSkip, Nelvar::enavNext, Nelvar::enavAbort, Nelvar::enavPrevious}));
    // Codes outside 0 to 3 raise errInvalidCall and are not recorded, so the list still holds four
    // entries.
    EXPECT_EQ(caughtError([&] { sequence.Navigate(4); }).number(), com::errInvalidCall);
    EXPECT_EQ(caughtError([&] { sequence.Navigate(-1); }).number(), com::errInvalidCall);
    EXPECT_EQ(sequence.Navigations().size(), 4u);

    const auto other = std::make_shared<InertTestElement>();
    sequence.ResultReady(element);
    sequence.ResultReady(other);
    // Ready elements are kept in the order they were handed over, and a null element is refused.
    EXPECT_EQ(sequence.ReadyElements(), (std::vector<std::shared_ptr<Nelvar::ITestElement>>{element, other}));
    EXPECT_EQ(caughtError([&] { sequence.ResultReady(nullptr); }).number(), com::errObjectNotSet);

    // The limit context and the instruments stay null until they are set.
    EXPECT_EQ(sequence.LimitContext(), nullptr);
    EXPECT_EQ(sequence.Instruments(), nullptr);
    const auto context = std::make_shared<host::Standards>();
    const auto instruments = std::make_shared<host::Instruments>();
    sequence.setLimitContext(context);
    sequence.setInstruments(instruments);
    EXPECT_EQ(sequence.LimitContext(), context);
    EXPECT_EQ(sequence.Instruments(), instruments);
}

TEST(RunContextTest, InstrumentsAreListedFromPositionOneInTheOrderAdded)
{
    host::Instruments instruments;
    const auto first = std::make_shared<host::InstrumentInfo>();
    const auto second = std::make_shared<host::InstrumentInfo>();
    instruments.Add(first);
    instruments.Add(second);
    ASSERT_EQ(instruments.Count(), 2);
    // Positions start at 1, so 0 and Count() + 1 raise errSubscript.
    EXPECT_EQ(instruments.Item(1), first);
    EXPECT_EQ(instruments.Item(2), second);
    EXPECT_EQ(caughtError([&] { instruments.Item(0); }).number(), com::errSubscript);
    EXPECT_EQ(caughtError([&] { instruments.Item(3); }).number(), com::errSubscript);
    // A null instrument is refused, and the count stays at 2.
    EXPECT_EQ(caughtError([&] { instruments.Add(nullptr); }).number(), com::errObjectNotSet);
    EXPECT_EQ(instruments.Count(), 2);
}

TEST(RunContextTest, ProgressRecordsTasksWithHandlesFromOne)
{
    host::Progress progress;
    int32_t first = 0;
    int32_t second = 0;
    progress.BeginTask(QStringLiteral("Zeltor"), QStringLiteral("20311::Loading ventilator test result data"), first);
    progress.BeginTask(QStringLiteral("Zeltor"), QStringLiteral("20312::Loading test result data"), second);
    // Handles are numbered from 1 in the order the tasks began.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    progress.EndTask(second);

    const auto& tasks = progress.Tasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].product, QStringLiteral("Zeltor"));
    EXPECT_EQ(tasks[0].textKey, QStringLiteral("20311::Loading ventilator test result data"));
    // EndTask marks a task as ended but keeps it in the list.
    EXPECT_FALSE(tasks[0].ended);
    EXPECT_EQ(tasks[1].handle, 2);
    EXPECT_TRUE(tasks[1].ended);
    // Handle 0 was never given, 2 has already ended and 3 was never given, so each raises
    // errInvalidCall.
    for (const int32_t handle : {0, 2, 3})
        EXPECT_EQ(caughtError([&] { progress.EndTask(handle); }).number(), com::errInvalidCall) << handle;
}

TEST(RunContextTest, ServiceRecordSavesAndLoadsItsFlagsAndTexts)
{
    const auto filter = std::make_shared<host::TestFilter>();
    filter->setFlags(5);
    host::ServiceRecord record;
    // The values text holds an ampersand, quotes and a newline, which must be escaped in the
    // attribute as &amp;, &quot; and &#10;.
    record.Initialize(filter, QStringLiteral("F"), QStringLiteral("/12.5/300 & \"more\"\nsecond line"));
    EXPECT_EQ(record.FilterFlags(), 5);

    const auto document = newDocument();
    const QString saved = xmlOf(document, record.Save(document));
    EXPECT_EQ(compactXml(saved),
              QStringLiteral("<ServiceRecord Filter=\"5\" Status=\"F\" "
                             "Values=\"/12.5/300 &amp; &quot;more&quot;&#10;second line\" />"));

    host::ServiceRecord loaded;
    loaded.Load(parsed(newDocument(), saved), nullptr);
    EXPECT_EQ(loaded.FilterFlags(), 5);
    EXPECT_EQ(loaded.StatusText(), QStringLiteral("F"));
    EXPECT_EQ(loaded.ValuesText(), QStringLiteral("/12.5/300 & \"more\"\nsecond line"));
    const auto again = newDocument();
    // Saving the loaded record again gives the same text.
    EXPECT_EQ(xmlOf(again, loaded.Save(again)), saved);

    // A null filter is refused with errObjectNotSet.
    EXPECT_EQ(caughtError([&] { record.Initialize(nullptr, {}, {}); }).number(), com::errObjectNotSet);
    EXPECT_EQ(caughtError([&] {
                  // A wrong element name raises errInvalidCall, while a Filter that is no number
                  // raises errTypeMismatch.
                  loaded.Load(parsed(newDocument(), QStringLiteral("<Service Filter='1' Status='X'/>")), nullptr);
              }).number(),
              com::errInvalidCall);
    EXPECT_EQ(caughtError([&] {
                  loaded.Load(parsed(newDocument(), QStringLiteral("<ServiceRecord Filter='one' Status='X'/>")),
                              nullptr);
              }).number(),
              com::errTypeMismatch);
    // Neither failed load changed the status text or the flags held from the earlier load.
    EXPECT_EQ(loaded.StatusText(), QStringLiteral("F"));
    EXPECT_EQ(loaded.FilterFlags(), 5);
}

TEST(RunContextTest, ServiceRecordKeepsTheRunThatHandedTheResultOver)
{
    const auto filter = std::make_shared<host::TestFilter>();
    host::ServiceRecord record;
    record.Initialize(filter, QString(), QStringLiteral("/15.00"));
    host::InstrumentInfo instrument;
    instrument.SetIdentity(QStringLiteral("Zeltor VT"), QStringLiteral("ZT-7"), QStringLiteral("3.02"));
    // recordRun stores the run's time together with the instrument's serial number and firmware
    // version.
    record.recordRun(QDateTime(QDate(2026, 3, 4), QTime(9, 15, 0, 500)), &instrument);

    const auto document = newDocument();
    const QString saved = xmlOf(document, record.Save(document));
    // The half second is not written, so the loaded date carries whole seconds only.
    EXPECT_EQ(compactXml(saved),
              QStringLiteral("<ServiceRecord Filter=\"0\" Status=\"\" Values=\"/15.00\" "
                             "Date=\"2026-03-04T09:15:00\" SerialNo=\"ZT-7\" FWVersion=\"3.02\" />"));
    host::ServiceRecord loaded;
    loaded.Load(parsed(newDocument(), saved), nullptr);
    EXPECT_EQ(loaded.RunDate(), QDateTime(QDate(2026, 3, 4), QTime(9, 15)));
    EXPECT_EQ(loaded.SerialNo(), QStringLiteral("ZT-7"));
    EXPECT_EQ(loaded.FWVersion(), QStringLiteral("3.02"));

    // A Date that cannot be read raises errTypeMismatch and leaves the serial number as it was.
    EXPECT_EQ(caughtError([&] {
                  loaded.Load(parsed(newDocument(), QStringLiteral("<ServiceRecord Date='4 March'/>")), nullptr);
              }).number(),
              com::errTypeMismatch);
    EXPECT_EQ(loaded.SerialNo(), QStringLiteral("ZT-7"));
    // A record of a run whose instrument was not known, and one saved before runs were recorded.
    record.recordRun(QDateTime(QDate(2026, 3, 4), QTime(9, 15)), nullptr);
    const auto again = newDocument();
    // A run recorded without an instrument saves no SerialNo attribute.
    EXPECT_FALSE(xmlOf(again, record.Save(again)).contains(QStringLiteral("SerialNo")));
    loaded.Load(parsed(newDocument(), QStringLiteral("<ServiceRecord Filter='1'/>")), nullptr);
    // A record with no Date loads an invalid date and an empty firmware version.
    EXPECT_FALSE(loaded.RunDate().isValid());
    EXPECT_EQ(loaded.FWVersion(), QString());
}

TEST(RunContextTest, TestGuideConfigClonesIndependentlyAndRoundTripsItsFlags)
{
    host::TestGuideConfig config;
    // The two flags together read back as 3.
    config.setFlags(Nelvar::ITestGuideConfig::etgAllowSkip | Nelvar::ITestGuideConfig::etgAllowNotApplicable);
    const auto clone = std::dynamic_pointer_cast<host::TestGuideConfig>(config.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Flags(), 3);
    // Changing the clone leaves the original at 3, so Clone copies the flags rather than sharing
    // them.
    clone->setFlags(0);
    EXPECT_EQ(config.Flags(), 3);

    const auto document = newDocument();
    const QString saved = xmlOf(document, config.Save(document));
    EXPECT_EQ(compactXml(saved), QStringLiteral("<TestGuideSettings Flags=\"3\" />"));
    clone->Load(parsed(newDocument(), saved), nullptr);
    EXPECT_EQ(clone->Flags(), 3);

    // Flags are set to 1 first, so the final check shows that both failed loads left them
    // unchanged.
    clone->setFlags(1);
    EXPECT_EQ(caughtError([&] {
                  clone->Load(parsed(newDocument(), QStringLiteral("<TestGuide Flags='2'/>")), nullptr);
              }).number(),
              com::errInvalidCall);
    EXPECT_EQ(caughtError([&] {
                  clone->Load(parsed(newDocument(), QStringLiteral("<TestGuideSettings Flags='all'/>")), nullptr);
              }).number(),
              com::errTypeMismatch);
    EXPECT_EQ(clone->Flags(), 1);
    EXPECT_EQ(caughtError([&] { clone->Save(nullptr); }).number(), com::errObjectNotSet);
}

} // namespace
