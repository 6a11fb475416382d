/*
 * Drives CZeltorVTI through VtiFixture's scripted instrument and event loop. connect() leaves one
 * $IREM sent and the identity read. instrument.reply arms the answer to a command, sentFrames and
 * instrument.received show what went out, and loop's clock measures and schedules the waits.
 * errorOf runs a call and gives the number of the com::Error it raised. Each test checks the
 * frames sent, the connection state, the values read back and the message boxes shown. The later
 * tests cover waits: a timeout, a wait nested on a timer tick, a link that breaks, and a
 * connection released while its call is still waiting.
 */
#include "VtiFixture.h"

#include "CParameterView.h"

#include "Instruments.h"
#include "com/ClassRegistry.h"
#include "events/EventLoop.h"
#include "serial/DataLink.h"
#include "serial/FrameBuffer.h"
#include "serial/PortFinder.h"

using namespace ZeltorVTI;

namespace {

// Every failing member is expected to raise this one number to the caller, whatever cause the box
// shows.
constexpr int32_t kVtiError = eeVTI_Error;

// A host instrument record that takes the identity but fails on every read of it.
class FailingInstrumentInfo final : public Nelvar::IInstrumentInfo {
public:
    // The setters accept and drop the identity, so the VTI can store it without error; only
    // reading it back fails.
    void SetType(const QString&, int32_t) override {}
    void SetIdentity(const QString&, const QString&, const QString&) override {}
    // Each getter ends in fail(), which never returns, so no return statement is needed.
    QString TypeName() const override { fail(); }
    int32_t ID() const override { fail(); }
    QString SerialNo() const override { fail(); }
    QString FWVersion() const override { fail(); }

private:
    // The tests check only that the VTI absorbs this error, not its number or source.
    [[noreturn]] static void fail() { throw com::Error(5, QStringLiteral("Host.InstrumentInfo"), QStringLiteral("gone")); }
};

} // namespace

class ConnectionTest : public VtiFixture {};

TEST_F(ConnectionTest, StartRemoteSendsIremAndReadsTheIdentity)
{
    connect();
    EXPECT_EQ(sentFrames(), QStringList{QStringLiteral("$IREM\r")});
    EXPECT_EQ(vti()->MTIName(), QStringLiteral("Zeltor"));
    EXPECT_EQ(vti()->SerialNo(), QStringLiteral("ZT-100234"));
    EXPECT_EQ(vti()->FWVersion(), QStringLiteral("3.01"));
    EXPECT_EQ(vti()->FWVersionMajor(), 3);
    EXPECT_EQ(vti()->State(), serial::edlsOpen);
    EXPECT_TRUE(boxes->shown().empty());

    // On an idle connection StartRemote returns the stored instrument record without sending a
    // second IREM, and the record's ID stays 0.
    const auto info = vti()->StartRemote(); // already idle: nothing is sent
    EXPECT_EQ(sentFrames().size(), 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->TypeName(), QStringLiteral("Zeltor"));
    EXPECT_EQ(info->ID(), 0);
}

TEST_F(ConnectionTest, ShortRemoteReplyIsAcceptedWithEmptyIdentity)
{
    // A reply with only the name field is still accepted: the missing serial and firmware fields
    // become empty texts and the major version becomes 0.
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT\r");
    vti()->StartRemote();
    EXPECT_EQ(vti()->ConnectionState(), evtiIdle);
    EXPECT_EQ(vti()->SerialNo(), QString());
    EXPECT_EQ(vti()->FWVersion(), QString());
    EXPECT_EQ(vti()->FWVersionMajor(), 0);
}

TEST_F(ConnectionTest, NonNumericFirmwareKeepsTheMajorVersion)
{
    // The firmware text is kept as it arrives, but a major part that does not read as a number
    // gives 0.
    instrument.reply(QStringLiteral("IREM"), "$irem,Zeltor VT,ZT-1,beta.2\r");
    vti()->StartRemote();
    EXPECT_EQ(vti()->FWVersion(), QStringLiteral("beta.2"));
    EXPECT_EQ(vti()->FWVersionMajor(), 0);
}

TEST_F(ConnectionTest, IdentityAccessorsGiveEmptyTextsWhenTheInstrumentRecordFails)
{
    // Registering under the host's instrument-info class id makes the VTI's record a
    // FailingInstrumentInfo, so every identity read throws.
    com::ClassRegistry::instance().add({QStringLiteral("Test.FailingInstrumentInfo"),
                                        QString::fromLatin1(Nelvar::kInstrumentInfoClassId),
                                        [] { return std::make_shared<FailingInstrumentInfo>(); }});
    connect();
    EXPECT_EQ(vti()->FWVersion(), QString());
    EXPECT_EQ(vti()->MTIName(), QString());
    EXPECT_EQ(vti()->SerialNo(), QString());
    EXPECT_EQ(vti()->FWVersionMajor(), 3); // taken from the reply, not from the record
    instrument.reply(QStringLiteral("GMTD"), "$gmtd,Ann,Ward 4,ZT-1\r");
    // The fourth settings field is the firmware version read from the record, so it also falls
    // back to an empty text.
    EXPECT_EQ(vti()->GetMTISettings().at(3), com::Value(QString()));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, NoInstrumentFoundShowsNoZeltorAndRaisesVtiError)
{
    // A port path that cannot be opened fails before any frame is sent. The box names that port
    // and uses style 0.
    serial::setConfiguredPort(QStringLiteral("/nonexistent/tty"));
    EXPECT_EQ(errorOf([&] { vti()->StartRemote(); }), kVtiError);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, onPort(kNoZeltorText, QStringLiteral("/nonexistent/tty")));
    EXPECT_EQ(boxes->shown()[0].title, kCommunicationErrorCaption);
    EXPECT_EQ(boxes->shown()[0].style, 0);
    // State() is 0 rather than edlsOpen, so no link is left open after the failure.
    EXPECT_EQ(vti()->ConnectionState(), evtiNotConnected);
    EXPECT_EQ(vti()->State(), 0);
}

TEST_F(ConnectionTest, ReplyTimeoutAfter3500MsShowsNoZeltorAndClosesTheLink)
{
    // No reply is armed for IREM here, so StartRemote waits out the whole reply timeout.
    const int64_t start = loop->now();
    EXPECT_EQ(errorOf([&] { vti()->StartRemote(); }), kVtiError);
    // The line is listened to for a moment before the command goes.
    EXPECT_GE(loop->now() - start, kReplyTimeoutMs);
    // The 200 ms margin covers the listen before sending and rules out a second timeout.
    EXPECT_LT(loop->now() - start, kReplyTimeoutMs + 200);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, onPort(kNoZeltorText));
    EXPECT_EQ(vti()->ConnectionState(), evtiNotConnected);
    EXPECT_EQ(vti()->State(), 0);
}

TEST_F(ConnectionTest, WrongReplyShowsInvalidData)
{
    // The reply command is upper-case IREM rather than irem, so it is rejected and the box reports
    // invalid data rather than a missing instrument.
    instrument.reply(QStringLiteral("IREM"), "$IREM,x,y,3.0\r");
    EXPECT_EQ(errorOf([&] { vti()->StartRemote(); }), kVtiError);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, kInvalidDataText);
    EXPECT_EQ(vti()->ConnectionState(), evtiNotConnected);
}

TEST_F(ConnectionTest, InstrumentErrorIsShownOnceAndRaisesVtiError)
{
    connect();
    // The third ERRM field follows the command line in the box, and the connection goes back to
    // idle rather than dropping.
    instrument.reply(QStringLiteral("STST"), "$ERRM,STST,6002,Lung not attached\r");
    EXPECT_EQ(errorOf([&] { vti()->StartTest({com::Value(QStringLiteral("100"))}); }), kVtiError);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Error received from MTI:6002\r\nTest not allowed\r\n"
                                                     "Occurred when performing STST\r\nLung not attached"));
    EXPECT_EQ(vti()->ConnectionState(), evtiIdle);
}

TEST_F(ConnectionTest, StartTestSendsTheElementsOfOneArrayAndSkipsTheReplyWhenStreaming)
{
    connect();
    // With streaming mode and 32-bit samples, StartTest sends without awaiting a reply. The 5 ms
    // advance before reading the sent frames lets the write go out.
    vti()->SetDataLinkMode(serial::edlmStreaming, eds32Bit);
    // The single array argument is flattened, so its eight texts become eight comma-separated
    // fields.
    const com::Value params(std::vector<com::Value>{QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("0"),
                                                    QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0"),
                                                    QStringLiteral("0"), QStringLiteral("0")});
    vti()->StartTest({params});
    loop->advance(5);
    EXPECT_EQ(sentFrames().last(), QStringLiteral("$STST,100,1,0,5,1,0,0,0\r"));
    EXPECT_EQ(vti()->ConnectionState(), evtiPerformingTest);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, StartTestInCommandModeChecksTheReply)
{
    connect();
    instrument.reply(QStringLiteral("STST"), "$stst\r");
    // In command mode StartTest waits for a lower-case stst reply before it enters
    // evtiPerformingTest.
    vti()->StartTest({com::Value(int32_t{200}), com::Value(0.5)});
    EXPECT_EQ(sentFrames().last(), QStringLiteral("$STST,200,.5\r"));
    EXPECT_EQ(vti()->ConnectionState(), evtiPerformingTest);
}

TEST_F(ConnectionTest, StartTestWithoutParametersFailsBackToIdle)
{
    connect();
    // An empty parameter list fails with error 9, which the box calls unknown; nothing is sent
    // beyond the IREM.
    EXPECT_EQ(errorOf([&] { vti()->StartTest({}); }), kVtiError);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown()[0].text.startsWith(QStringLiteral("Unknown error number 9\r\n")));
    EXPECT_EQ(vti()->ConnectionState(), evtiIdle);
    EXPECT_EQ(sentFrames().size(), 1);
}

TEST_F(ConnectionTest, MembersCalledWhileNotConnectedShowNoZeltorAndRaiseVtiError)
{
    // Each member is called with a fresh box list while no link exists. Each must fail with the No
    // Zeltor box, so the instrument receives nothing at all.
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"StartTest", [&] { vti()->StartTest({com::Value(1)}); }},
        {"GetTestResult", [&] { int32_t t, s; com::Value r; vti()->GetTestResult(t, s, r); }},
        {"GetParameterView", [&] { vti()->GetParameterView(1); }},
        {"GetParameterViewList", [&] { vti()->GetParameterViewList(); }},
        {"UploadParameterView", [&] { vti()->UploadParameterView(std::make_shared<CParameterView>()); }},
        {"GetMTISettings", [&] { vti()->GetMTISettings(); }},
        {"ApplyMTISettings", [&] { vti()->ApplyMTISettings({}, {}, {}); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        boxes->clear();
        EXPECT_EQ(errorOf(call), kVtiError);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, onPort(kNoZeltorText));
        EXPECT_EQ(vti()->ConnectionState(), evtiNotConnected);
    }
    EXPECT_TRUE(instrument.received().empty());
}

TEST_F(ConnectionTest, GetTestResultOutsideAMeasurementLeavesTheResult)
{
    connect();
    // Outside a measurement, type and seq are reset to 0 while result keeps whatever the caller
    // passed.
    int32_t type = 7, seq = 7;
    com::Value result(QStringLiteral("untouched"));
    vti()->GetTestResult(type, seq, result);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(seq, 0);
    EXPECT_EQ(result, com::Value(QStringLiteral("untouched")));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, GetTestResultDecodesStreamedFrames)
{
    connect();
    vti()->SetDataLinkMode(serial::edlmStreaming, eds32Bit);
    vti()->StartTest({com::Value(QStringLiteral("100"))});
    instrument.write(QByteArray::fromHex("24 41 33 00 00000096 000001F4 FFFFFFFE 000007D0 0D"));
    loop->advance(5); // nothing follows it yet: it comes once the line has been quiet a while
    EXPECT_EQ(vti()->BufferCount(), 0);
    // Waiting out the FrameBuffer's quiet period makes the link cut the frame and add it to the
    // buffer.
    loop->advance(serial::FrameBuffer::kQuietMs);
    ASSERT_EQ(vti()->BufferCount(), 1);
    int32_t type = 0, seq = 0;
    com::Value result;
    // GetTestResult takes the buffered frame and decodes it into a type letter, a sequence number
    // and four signed values, which leaves the buffer empty.
    vti()->GetTestResult(type, seq, result);
    EXPECT_EQ(type, 'A');
    EXPECT_EQ(seq, 3);
    EXPECT_EQ(result, com::Value(std::vector<com::Value>{150, 500, -2, 2000}));
    EXPECT_EQ(vti()->BufferCount(), 0);
}

TEST_F(ConnectionTest, StopTestSendsAbortOnlyDuringAMeasurement)
{
    // Without a link StopTest sends nothing and does not throw.
    vti()->StopTest(); // no link: stays not connected
    EXPECT_EQ(vti()->ConnectionState(), evtiNotConnected);

    connect();
    // While idle, StopTest sends no ATST.
    vti()->StopTest();
    EXPECT_EQ(sentFrames().size(), 1);
    EXPECT_EQ(vti()->ConnectionState(), evtiIdle);

    vti()->SetDataLinkMode(serial::edlmStreaming, eds32Bit);
    vti()->StartTest({com::Value(QStringLiteral("100"))});
    // During a streaming measurement StopTest sends ATST and goes back to idle without awaiting a
    // reply.
    vti()->StopTest();
    loop->advance(5);
    EXPECT_EQ(sentFrames().last(), QStringLiteral("$ATST\r"));
    EXPECT_EQ(vti()->ConnectionState(), evtiIdle);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, StopTestInCommandModeCarriesOnAfterATimeout)
{
    connect();
    instrument.reply(QStringLiteral("STST"), "$stst\r");
    vti()->StartTest({com::Value(QStringLiteral("300"))});
    // In command mode the ATST reply is awaited; its timeout is not reported, and the state still
    // goes back to idle.
    vti()->StopTest(); // no reply comes
    EXPECT_EQ(vti()->ConnectionState(), evtiIdle);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, EndRemoteLeavesRemoteModeAndForgetsTheIdentity)
{
    connect();
    instrument.reply(QStringLiteral("EREM"), "$erem\r");
    vti()->EndRemote();
    EXPECT_EQ(sentFrames().last(), QStringLiteral("$EREM\r"));
    EXPECT_EQ(vti()->ConnectionState(), evtiNotConnected);
    EXPECT_EQ(vti()->MTIName(), QString());
    EXPECT_EQ(vti()->SerialNo(), QString());
    EXPECT_EQ(vti()->FWVersion(), QString());
    // The major version survives EndRemote while the identity texts are cleared.
    EXPECT_EQ(vti()->FWVersionMajor(), 3);
    EXPECT_EQ(vti()->State(), 0);

    vti()->EndRemote(); // no link: nothing happens
    // The count stays at two, IREM and EREM.
    EXPECT_EQ(sentFrames().size(), 2);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, SetDataLinkModeCutsStreamedFramesAtTheFrameSize)
{
    vti()->SetDataLinkMode(serial::edlmStreaming, eds16Bit); // no link: ignored
    connect();
    // With frame size 0 the 26 received bytes stay uncut. Switching to eds16Bit then cuts them
    // into two buffered frames at once, without waiting for the quiet period.
    vti()->SetDataLinkMode(serial::edlmStreaming); // frame size 0 cuts nothing
    instrument.write(QByteArray(26, '\x01'));
    loop->advance(5);
    EXPECT_EQ(vti()->BufferCount(), 0);
    vti()->SetDataLinkMode(serial::edlmStreaming, eds16Bit);
    EXPECT_EQ(vti()->BufferCount(), 2);
    vti()->SetDataLinkMode(7, eds32Bit); // an unknown mode changes nothing
    EXPECT_EQ(vti()->BufferCount(), 2);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, SettingsAreReadWithTheFirmwareVersionAndWritten)
{
    connect();
    // The escaped comma stays inside the second field. The fourth item is the firmware version
    // from the identity, not a field of the reply.
    instrument.reply(QStringLiteral("GMTD"), "$gmtd,Ann,Ward 4\\, North,ZT-1\r");
    EXPECT_EQ(vti()->GetMTISettings(),
              com::Value(std::vector<com::Value>{QStringLiteral("Ann"), QStringLiteral("Ward 4, North"),
                                                 QStringLiteral("ZT-1"), QStringLiteral("3.01")}));

    // A reply with no fields at all gives four empty texts, while a reply with two fields fails in
    // the next test.
    instrument.reply(QStringLiteral("GMTD"), "$gmtd\r");
    EXPECT_EQ(vti()->GetMTISettings(),
              com::Value(std::vector<com::Value>{QString(), QString(), QString(), QString()}));

    instrument.reply(QStringLiteral("PMTD"), "$gmtd,Bo,Lab,ZT-2\r");
    vti()->ApplyMTISettings(QStringLiteral("Bo"), QStringLiteral("Lab"), QStringLiteral("ZT-2"));
    EXPECT_EQ(sentFrames().last(), QStringLiteral("$PMTD,Bo,Lab,ZT-2\r"));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConnectionTest, SettingsReplyWithMissingFieldsFails)
{
    connect();
    // Two fields out of three are too few: the VTI raises error 9 and the box shows it as unknown.
    instrument.reply(QStringLiteral("GMTD"), "$gmtd,Ann,Ward\r");
    EXPECT_EQ(errorOf([&] { vti()->GetMTISettings(); }), kVtiError);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_TRUE(boxes->shown()[0].text.startsWith(QStringLiteral("Unknown error number 9")));
}

TEST_F(ConnectionTest, SettingsOutsideIdleAreFourEmptyTexts)
{
    connect();
    vti()->SetDataLinkMode(serial::edlmStreaming, eds32Bit);
    // During a measurement the settings come back as four empty texts and the view list comes back
    // empty.
    vti()->StartTest({com::Value(QStringLiteral("100"))});
    EXPECT_EQ(vti()->GetMTISettings(),
              com::Value(std::vector<com::Value>{QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(vti()->GetParameterViewList().isEmpty());
}

TEST_F(ConnectionTest, ParameterViewCommands)
{
    connect();
    // The list gives one item per field, empty fields included, so nine fields make nine items.
    instrument.reply(QStringLiteral("#GPL"), "$#gpl,Rate,,Volume,,,,,,\r");
    const com::Value list = vti()->GetParameterViewList();
    ASSERT_EQ(list.array().items.size(), 9u);
    EXPECT_EQ(list.at(0).toString(), QStringLiteral("Rate"));
    EXPECT_EQ(list.at(2).toString(), QStringLiteral("Volume"));

    instrument.reply(QStringLiteral("#GPD"), "$#gpd,3,Rate,BRRA,IERA\r");
    EXPECT_EQ(vti()->GetParameterView(3),
              com::Value(std::vector<com::Value>{QStringLiteral("3"), QStringLiteral("Rate"), QStringLiteral("BRRA"),
                                                 QStringLiteral("IERA")}));
    EXPECT_EQ(sentFrames().last(), QStringLiteral("$#GPD,3\r"));

    instrument.reply(QStringLiteral("#PPD"), "$#ppd\r");
    auto view = std::make_shared<CParameterView>();
    view->setSlotNumber(3);
    view->setDescription(QStringLiteral("Rate, fast"));
    // The slot, the description and the predefined rate become the #PPD fields. The comma in the
    // description is escaped, and epvRate adds BRRA and IERA.
    view->SetPredefinedViewRate(epvRate);
    vti()->UploadParameterView(view);
    EXPECT_EQ(sentFrames().last(), QStringLiteral("$#PPD,3,Rate\\, fast,BRRA,IERA\r"));

    // A null view raises the usual VTI error and shows one box.
    EXPECT_EQ(errorOf([&] { vti()->UploadParameterView(nullptr); }), kVtiError);
    EXPECT_EQ(boxes->shown().size(), 1u);
}

// The instrument has nine display slots: a list reply with more fields than that lists nine.
TEST_F(ConnectionTest, ViewListGivesTheInstrumentsNineSlotsAtMost)
{
    connect();
    const struct {
        int fields;
        size_t listed;
    } cases[] = {{200'000, 9}, {10, 9}, {9, 9}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        QByteArray reply("$#gpl");
        for (int i = 1; i <= c.fields; ++i)
            reply += ",View " + QByteArray::number(i);
        instrument.reply(QStringLiteral("#GPL"), reply + "\r");
        const com::Value list = vti()->GetParameterViewList();
        ASSERT_EQ(list.array().items.size(), c.listed);
        EXPECT_EQ(list.at(0).toString(), QStringLiteral("View 1"));
        // The last listed item is View n for n items listed, which shows that the first fields are
        // kept.
        EXPECT_EQ(list.at(static_cast<int32_t>(c.listed) - 1).toString(), QStringLiteral("View %1").arg(c.listed));
    }
    EXPECT_TRUE(boxes->shown().empty());
}

// A wait nested inside another (a timer tick that sends a command while the outer command's reply
// is awaited) has its own deadline and does not make the outer wait endless.
TEST_F(ConnectionTest, NestedWaitsKeepTheirOwnDeadlines)
{
    connect();
    instrument.reply(QStringLiteral("#GPL"), "$#gpl,,,,,,,,,\r");
    // The tick fires 1000 ms into the unanswered #GPD wait and runs a #GPL that is answered; it
    // disables itself first so it runs only once.
    auto tick = events::EventLoop::current().createTimer();
    bool nestedDone = false;
    tick->setTick([&] {
        tick->setEnabled(false);
        vti()->GetParameterViewList();
        nestedDone = true;
    });
    tick->setInterval(1000);
    tick->setEnabled(true);

    const int64_t start = loop->now();
    EXPECT_EQ(errorOf([&] { vti()->GetParameterView(1); }), kVtiError); // #GPD is never answered
    EXPECT_TRUE(nestedDone);
    EXPECT_GE(loop->now() - start, kReplyTimeoutMs);
    // The 50 ms margin shows that the nested call neither restarted nor stretched the outer
    // deadline.
    EXPECT_LT(loop->now() - start, kReplyTimeoutMs + 50);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, onPort(kNoZeltorText));
}

TEST_F(ConnectionTest, WaitEndsAtOnceWhenTheLinkFails)
{
    connect();
    // The link breaks 100 ms into the wait. An end within 200 ms shows the wait stopped at once
    // rather than running to the timeout, and the box reports a communication error.
    loop->at(loop->now() + 100, [&] { instrument.breakLink(); });
    const int64_t start = loop->now();
    EXPECT_EQ(errorOf([&] { vti()->GetParameterViewList(); }), kVtiError);
    EXPECT_LT(loop->now() - start, 200);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, onPort(kCommunicationErrorText));
}

// The connection is released by a call made during the wait (the run stops and drops it): the
// waiting member still returns through its failure path, and nothing is used after release.
TEST_F(ConnectionTest, ConnectionReleasedDuringAWaitStaysAliveUntilTheCallReturns)
{
    connect();
    instrument.reply(QStringLiteral("EREM"), "$erem\r");
    // A weak pointer lets the test see the VTI destroyed once the call returns. The callback ends
    // remote mode and then drops the global connection.
    const std::weak_ptr<CZeltorVTI> watched = vti();
    loop->at(loop->now() + 100, [&] {
        vti()->EndRemote();
        GMTI.ResetVTI();
    });
    const int64_t start = loop->now();
    // lock() keeps the VTI alive for the length of the call. Because remote mode has ended, the
    // failing call shows No Zeltor.
    EXPECT_EQ(errorOf([&] { watched.lock()->GetParameterViewList(); }), kVtiError);
    EXPECT_LT(loop->now() - start, 200);
    // Once the locked pointer is released, nothing else holds the VTI.
    EXPECT_TRUE(watched.expired());
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, onPort(kNoZeltorText));
}

TEST_F(ConnectionTest, ReplyWaitDoesNotMarkTheConnectionBusy)
{
    connect();
    instrument.reply(QStringLiteral("#GPL"), "$#gpl,,,,,,,,,\r");
    std::optional<EVtiState> stateDuringWait;
    // A callback 1 ms into the #GPL wait records the state, which must still be idle.
    loop->at(loop->now() + 1, [&] { stateDuringWait = vti()->ConnectionState(); });
    vti()->GetParameterViewList();
    EXPECT_EQ(stateDuringWait, evtiIdle);
}
