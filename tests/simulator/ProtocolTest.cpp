/*
 * Drives the simulated instrument through its serial command protocol and checks each reply as a
 * list of comma-separated fields. Each test opens the simulator through the shared fixture,
 * usually enters remote mode with IREM first, since most other commands are refused with 6004
 * until then, and then sends frames that start with '$' and end with CR. Later tests move
 * simulated time with advance() and read what came back, either as whole frames or as raw bytes
 * after watchRawBytes(). These checks cover streaming, broken input and the configured faults.
 */
#include "SimulatorFixture.h"

#include "serial/PortFinder.h"

#include <QRandomGenerator>

namespace simulator::testing {
namespace {

using Protocol = SimulatorFixture;

// Nine empty strings, one for each view slot from 1 to 9, which a #GPL reply lists after its reply
// name when no view is stored.
const QStringList kEmptySlots(9, QString());

TEST_F(Protocol, RemoteModeGivesTheIdentityAndOpensTheOtherCommands)
{
    SimulatorSettings settings;
    settings.identity = {QStringLiteral("Lung, Bench"), QStringLiteral("SN-7"), QStringLiteral("2.10")};
    open(settings);

    // Before IREM the command is refused with 6004 and a text. After EREM the same gate closes
    // again, as the last #GPL shows.
    EXPECT_EQ(ask("$GMTD\r"), (QStringList{"ERRM", "GMTD", "6004", "not in remote mode"}));
    EXPECT_EQ(ask("$IREM\r"), (QStringList{"irem", "Lung, Bench", "SN-7", "2.10"}));
    EXPECT_EQ(ask("$IREM\r").value(0), "irem") << "remote mode may be entered again";
    // GMTD gives two empty fields, then the serial number SN-7 from the identity passed in the
    // settings.
    EXPECT_EQ(ask("$GMTD\r"), (QStringList{"gmtd", "", "", "SN-7"}));
    EXPECT_EQ(ask("$EREM\r"), QStringList{"erem"});
    EXPECT_EQ(ask("$#GPL\r").mid(0, 3), (QStringList{"ERRM", "#GPL", "6004"}));
}

TEST_F(Protocol, DefaultIdentityIsAThreeFirmware)
{
    open();
    EXPECT_EQ(ask("$IREM\r"), (QStringList{"irem", "Zeltor VT", "ZT-100234", "3.01"}));
}

TEST_F(Protocol, BadCommandsAreRefusedWithTheirErrorNumber)
{
    // A raw frame, the command that the refusal should echo (empty when no command could be read,
    // as when the leading '$' is missing), and the expected error number.
    struct Case {
        const char* frame;
        QString command;
        const char* number;
    };
    // Sixteen names after the slot and description give 1002 although the last one repeats BRRA,
    // so the field count is checked before the names. A lowercase name, an unknown name, a
    // repeated name, an empty field or an out-of-range number each give 1003.
    const Case cases[] = {
        {"$XXXX\r", "XXXX", "6000"},
        {"$irem\r", "irem", "6000"},
        {"$\r", "", "6000"},
        {"IREM\r", "", "1101"},
        {"\r", "", "1101"},
        {"$IREM,1\r", "IREM", "1002"},
        {"$GMTD,x\r", "GMTD", "1002"},
        {"$#GPL,1\r", "#GPL", "1002"},
        {"$#GPD\r", "#GPD", "1001"},
        {"$#GPD,1,2\r", "#GPD", "1002"},
        {"$#GPD,0\r", "#GPD", "1003"},
        {"$#GPD,10\r", "#GPD", "1003"},
        {"$#GPD,one\r", "#GPD", "1003"},
        {"$#PPD\r", "#PPD", "1001"},
        {"$#PPD,1,x,BRRA,EXPE,EXPF,IERA,INPE,INHO,INPF,INPP,MEEP,MEIP,MIVO,OXLE,PEPR,TEMP,TIVO,BRRA\r", "#PPD", "1002"},
        {"$#PPD,1,x,FLOW\r", "#PPD", "1003"},
        {"$#PPD,1,x,brra\r", "#PPD", "1003"},
        {"$#PPD,1,x,BRRA,BRRA\r", "#PPD", "1003"},
        {"$#PPD,-1,x\r", "#PPD", "1003"},
        {"$PMTD,a,b\r", "PMTD", "1001"},
        {"$PMTD,a,b,c,d\r", "PMTD", "1002"},
        {"$STST,100,0,BTPS\r", "STST", "1001"},
        {"$STST,100,0,BTPS,0,500,10,1,50,9\r", "STST", "1002"},
        {"$STST,600,0,BTPS,0,500,10,1,50\r", "STST", "1003"},
        {"$STST,,0,BTPS,0,500,10,1,50\r", "STST", "1003"},
        {"$ATST\r", "ATST", "6004"},
    };
    open();
    ASSERT_EQ(ask("$IREM\r").value(0), "irem");
    // Remote mode is entered once, and the GMTD after the loop checks that no refusal closed it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const QStringList reply = ask(c.frame);
        // Every refusal has exactly four fields: ERRM, the command, the number and a non-empty
        // text.
        ASSERT_EQ(reply.size(), 4);
        EXPECT_EQ(reply.mid(0, 3), (QStringList{"ERRM", c.command, c.number}));
        EXPECT_FALSE(reply[3].isEmpty()) << "the extra text says what was wrong";
    }
    EXPECT_EQ(ask("$GMTD\r").value(0), "gmtd") << "refusals leave remote mode as it was";
}

TEST_F(Protocol, StartOutsideRemoteModeIsOutOfTurn)
{
    open();
    EXPECT_EQ(ask("$STST,100,0,BTPS,0,500,10,1,50\r").mid(0, 3), (QStringList{"ERRM", "STST", "6004"}));
}

TEST_F(Protocol, ParameterViewsAreUploadedReadAndDeleted)
{
    open();
    ASSERT_EQ(ask("$IREM\r").value(0), "irem");
    // Before any upload, #GPD of an empty slot returns only the slot number and an empty
    // description.
    EXPECT_EQ(ask("$#GPL\r"), QStringList{"#gpl"} + kEmptySlots);
    EXPECT_EQ(ask("$#GPD,4\r"), (QStringList{"#gpd", "4", ""}));

    EXPECT_EQ(ask("$#PPD,3,Rate,BRRA,IERA\r"), QStringList{"#ppd"});
    // A backslash escapes a comma, a backslash or a CR inside a field. So slot 9 decodes to a,b\c,
    // then a CR, then d, and the escaped CR does not end the frame.
    EXPECT_EQ(ask("$#PPD,9,a\\,b\\\\c\\\rd,INPE,INHO\r"), QStringList{"#ppd"});
    // A view with a description and no parameter names is accepted.
    EXPECT_EQ(ask("$#PPD,1,Nothing yet\r"), QStringList{"#ppd"});

    QStringList expected = QStringList{"#gpl"} + kEmptySlots;
    expected[1] = "Nothing yet";
    expected[3] = "Rate";
    expected[9] = "a,b\\c\rd";
    EXPECT_EQ(ask("$#GPL\r"), expected);
    EXPECT_EQ(ask("$#GPD,3\r"), (QStringList{"#gpd", "3", "Rate", "BRRA", "IERA"}));
    EXPECT_EQ(ask("$#GPD,9\r"), (QStringList{"#gpd", "9", "a,b\\c\rd", "INPE", "INHO"}));

    // The control panel deletes with the slot and an empty description; the slot alone does too.
    EXPECT_EQ(ask("$#PPD,3,\r"), QStringList{"#ppd"});
    EXPECT_EQ(ask("$#PPD,9\r"), QStringList{"#ppd"});
    // After the delete, the slot reads like one that was never filled.
    EXPECT_EQ(ask("$#GPD,3\r"), (QStringList{"#gpd", "3", ""}));
    expected[3].clear();
    expected[9].clear();
    EXPECT_EQ(ask("$#GPL\r"), expected);

    // FLOW is not a known name, so the whole upload is refused with 1003.
    EXPECT_EQ(ask("$#PPD,1,x,FLOW\r").value(2), "1003");
    EXPECT_EQ(ask("$#GPD,1\r"), (QStringList{"#gpd", "1", "Nothing yet"})) << "a refused upload keeps the slot";
}

TEST_F(Protocol, AViewSentForSlotZeroTakesTheLowestEmptySlot)
{
    open();
    ASSERT_EQ(ask("$IREM\r").value(0), "irem");
    ask("$#PPD,1,First\r");
    ask("$#PPD,3,Third\r");
    // Slots 1 and 3 are taken, so slot 0 places Mine in slot 2, the lowest empty one.
    EXPECT_EQ(ask("$#PPD,0,Mine,BRRA,TEMP\r"), QStringList{"#ppd"});
    EXPECT_EQ(ask("$#GPD,2\r"), (QStringList{"#gpd", "2", "Mine", "BRRA", "TEMP"}));
    // Slot 0 with no description is refused with 1003 rather than treated as a delete.
    EXPECT_EQ(ask("$#PPD,0\r").value(2), "1003") << "slot 0 deletes nothing";

    // Both %1 markers take the same slot, giving for example "$#PPD,4,View 4", until all nine
    // slots are full.
    for (int slot = 4; slot <= 9; ++slot)
        ask(QStringLiteral("$#PPD,%1,View %1\r").arg(slot).toLatin1());
    EXPECT_EQ(ask("$#PPD,0,One too many\r").mid(0, 3), (QStringList{"ERRM", "#PPD", "1003"}));
    EXPECT_EQ(ask("$#GPL\r").mid(1, 3), (QStringList{"First", "Mine", "Third"})) << "a full instrument keeps its views";
}

TEST_F(Protocol, SettingsAreAppliedAndReadBack)
{
    open();
    ASSERT_EQ(ask("$IREM\r").value(0), "irem");
    // PMTD answers with a gmtd reply that echoes the stored values. The escaped comma keeps "Ann,
    // Lee" in one field.
    EXPECT_EQ(ask("$PMTD,Ann\\, Lee,Ward 4,SN-42\r"), (QStringList{"gmtd", "Ann, Lee", "Ward 4", "SN-42"}));
    EXPECT_EQ(ask("$GMTD\r"), (QStringList{"gmtd", "Ann, Lee", "Ward 4", "SN-42"}));
    // The third PMTD field replaces the serial number that IREM reports. The name and the firmware
    // keep their defaults.
    EXPECT_EQ(ask("$IREM\r"), (QStringList{"irem", "Zeltor VT", "SN-42", "3.01"})) << "one serial number";
}

TEST_F(Protocol, OnlyStopCommandsAreTakenWhileStreaming)
{
    open();
    startTest(100, 21);
    advance(100);
    // Raw bytes are watched from here so each refusal can be found among the streamed frames
    // around it.
    watchRawBytes();
    for (const char* command : {"STST", "GMTD", "PMTD", "#GPL", "#GPD", "#PPD"}) {
        SCOPED_TRACE(command);
        QByteArray frame = QByteArray("$") + command;
        if (QByteArray(command) == "STST")
            frame += ",200,0,ATPX,1,0,9000,1,10";
        send(frame + "\r");
        advance(5);
        EXPECT_TRUE(rawBytes().contains(QByteArray("$ERRM,") + command + ",6004,"));
    }
}

TEST_F(Protocol, ANewSessionEndsAStreamLeftFromTheLastOne)
{
    open();
    startTest(100, 21);
    advance(1'000);
    watchRawBytes();
    // This first read discards what had already streamed, so the checks below see only the bytes
    // sent after IREM.
    rawBytes();
    send("$IREM\r");
    advance(20);
    EXPECT_TRUE(rawBytes().endsWith("$irem,Zeltor VT,ZT-100234,3.01\r"));
    advance(1'000);
    EXPECT_TRUE(rawBytes().isEmpty()) << "the stream has ended";
}

TEST_F(Protocol, GarbageInputIsRefusedAndTheNextCommandAnswered)
{
    open();
    watchRawBytes();
    // A fixed seed makes the 64 KiB of junk the same on every run.
    QRandomGenerator random(7);
    QByteArray junk;
    for (int i = 0; i < 64 * 1024; ++i)
        junk.append(static_cast<char>(random.bounded(256)));
    send(junk);
    // Ten thousand bytes without a CR exceed the 4096-byte frame limit that the 1101 refusal below
    // reports.
    send(QByteArray(10'000, 'A'));
    // Whatever the junk left pending (even an escaping backslash) ends at the second CR.
    send("\r\r$IREM\r");
    advance(20);
    const QByteArray answer = rawBytes();
    EXPECT_TRUE(answer.endsWith("$irem,Zeltor VT,ZT-100234,3.01\r"));
    EXPECT_TRUE(answer.contains("$ERRM,,1101,frame longer than 4096 bytes\r"));
}

TEST_F(Protocol, AnOverlongFrameIsRefusedOnceAndSkippedToItsEnd)
{
    open();
    // The escaped CR does not end the overlong frame, so ",still the same frame" belongs to it.
    // Only the next bare CR ends it, which gives exactly one refusal before the IREM reply.
    send(QByteArray(5000, 'A') + "\\\r,still the same frame\r$IREM\r");
    advance(20);
    const std::vector<QByteArray> replies = frames();
    ASSERT_EQ(replies.size(), 2u);
    // The refusal cannot name a command, so its command field is empty.
    EXPECT_EQ(replyFields(replies[0]).mid(0, 3), (QStringList{"ERRM", "", "1101"}));
    EXPECT_EQ(replyFields(replies[1]).value(0), "irem");
}

TEST_F(Protocol, CommandsArriveInAnyPieces)
{
    open();
    // Each byte of IREM and the start of GMTD is sent on its own, and "TD\r" completes the second
    // command.
    for (const char byte : QByteArray("$IREM\r$GM"))
        send(QByteArray(1, byte));
    send("TD\r");
    advance(20);
    const std::vector<QByteArray> replies = frames();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replyFields(replies[0]).value(0), "irem");
    EXPECT_EQ(replyFields(replies[1]).value(0), "gmtd");
}

TEST_F(Protocol, FaultsWithholdRefuseAndGarble)
{
    SimulatorSettings settings;
    settings.faults.withholdReplyTo = "gmtd";
    settings.faults.errmFor = "#GPL";
    settings.faults.errmNumber = 6002;
    settings.faults.garbageBeforeReplyTo = "IREM";
    settings.faults.garbage = QByteArray("\x01\xFE", 2);
    open(settings);
    watchRawBytes();

    send("$IREM\r");
    advance(20);
    // The two garbage bytes come immediately before the IREM reply, which is otherwise unchanged.
    EXPECT_EQ(rawBytes(), QByteArray("\x01\xFE$irem,Zeltor VT,ZT-100234,3.01\r"));
    send("$GMTD\r");
    // Five seconds of simulated time show that the reply is not merely late.
    advance(5000);
    EXPECT_EQ(rawBytes(), QByteArray()) << "a withheld command gets no answer";
    send("$#GPL\r");
    advance(20);
    // The #GPL reply is replaced by ERRM with the configured number 6002.
    EXPECT_EQ(rawBytes(), QByteArray("$ERRM,#GPL,6002,refused on request\r"));
    send("$#GPD,1\r");
    advance(20);
    // #GPD is answered normally with the empty slot 1.
    EXPECT_EQ(rawBytes(), QByteArray("$#gpd,1,\r"));
}

TEST_F(Protocol, WithheldStartStreamsNothing)
{
    SimulatorSettings settings;
    settings.faults.withholdReplyTo = "STST";
    open(settings);
    startTest(100, 21);
    advance(2000);
    // A withheld STST starts no stream, so two seconds bring no frames.
    EXPECT_TRUE(frames().empty());
}

TEST_F(Protocol, GarbageAtARateKeepsComing)
{
    SimulatorSettings settings;
    settings.faults.garbageEveryMs = 100;
    settings.faults.garbage = "~";
    open(settings);
    watchRawBytes();
    advance(1005);
    // One '~' for every 100 ms of the 1005 ms run gives ten bytes.
    EXPECT_EQ(rawBytes(), QByteArray(10, '~'));
}

TEST_F(Protocol, StreamFaultsLoseOneByteAndPutGarbageIn)
{
    // Runs one stream that is ended by ATST and returns every byte from STST onward, so a faulty
    // run can be compared byte by byte with a clean one.
    const auto streamed = [this](const SimulatorSettings& settings) {
        open(settings);
        ask("$IREM\r");
        watchRawBytes();
        send("$STST,100,0,BTPS,0,500,10,1,50\r");
        advance(500);
        send("$ATST\r");
        advance(20);
        return rawBytes();
    };
    QByteArray expected = streamed({});
    ASSERT_GT(expected.size(), 100);
    SimulatorSettings settings;
    settings.faults.loseStreamByte = 5;
    settings.faults.garbageBeforeStreamByte = 60;
    settings.faults.garbage = "~";
    // Losing byte 5 shifts everything after it down by one, so the garbage due before stream byte
    // 60 lands at index 59 of the output.
    expected.remove(5, 1);
    expected.insert(59, '~');
    EXPECT_EQ(streamed(settings), expected);

    settings.faults.garbageBeforeStreamByte = 5; // the same byte: the garbage stands in its place
    expected = streamed({});
    // A lost byte and garbage at the same position keep the length, with '~' at index 5.
    expected[5] = '~';
    EXPECT_EQ(streamed(settings), expected);
}

// Frames lost whole: the stream's first, one between, and the last before the stop signal, which
// goes out although its own number is asked to be lost too.
TEST_F(Protocol, StreamFaultsLoseWholeFramesButNeverTheStopSignal)
{
    constexpr qsizetype kFrameSize = 21;
    constexpr qsizetype kFramesBeforeStop = 24;
    const auto streamed = [this](SimulatorSettings settings) {
        settings.stopSignalAfterMs = 1'000;
        open(settings);
        ask("$IREM\r");
        watchRawBytes();
        send("$STST,100,0,BTPS,0,500,10,1,50\r");
        advance(1'500);
        return rawBytes();
    };
    QByteArray expected = streamed({});
    // The clean run is 24 frames and then the stop frame: 25 × 21 = 525 bytes.
    ASSERT_EQ(expected.size(), (kFramesBeforeStop + 1) * kFrameSize);
    SimulatorSettings settings;
    // Number 24 is the stop frame, which is still sent, and 25 lies past the end of the stream.
    settings.faults.loseStreamFrames = {0, 5, kFramesBeforeStop - 1, kFramesBeforeStop, kFramesBeforeStop + 1};
    // Removing from the highest offset down keeps the earlier offsets valid: 483, then 105, then
    // 0.
    for (const qsizetype frame : {kFramesBeforeStop - 1, qsizetype{5}, qsizetype{0}})
        expected.remove(frame * kFrameSize, kFrameSize);
    EXPECT_EQ(streamed(settings), expected);
}

TEST_F(Protocol, EveryOpenOfTheSimPortTalksToOneInstrumentUntilItIsRegisteredAgain)
{
    serial::setConfiguredPort("sim");
    // Registers the simulator port, finds instrument id 1 by name and opens a memory link to it.
    // Registering again gives a fresh instrument.
    const auto openSim = [this] {
        registerSimulatorPort();
        int32_t id = 0;
        const auto ports = serial::dataLinkManager()->Ports();
        ports->FindInstrument("Zeltor", {}, id);
        ASSERT_EQ(id, 1);
        link = std::dynamic_pointer_cast<serial::MemoryLink>(ports->OpenPort(id, "38400,O,8,1"));
        ASSERT_TRUE(link);
    };
    // Opens id 1 again without registering, so the stored settings and views are kept.
    const auto reopen = [this] {
        link = std::dynamic_pointer_cast<serial::MemoryLink>(
            serial::dataLinkManager()->Ports()->OpenPort(1, "38400,O,8,1"));
        ASSERT_TRUE(link);
    };

    openSim();
    ask("$IREM\r");
    ask("$PMTD,a,b,c\r");
    ask("$#PPD,4,Kept,BRRA\r");

    reopen();
    EXPECT_EQ(ask("$GMTD\r").value(2), "6004") << "each open starts outside remote mode";
    EXPECT_EQ(ask("$IREM\r").value(2), "c");
    EXPECT_EQ(ask("$GMTD\r"), (QStringList{"gmtd", "a", "b", "c"}));
    EXPECT_EQ(ask("$#GPD,4\r"), (QStringList{"#gpd", "4", "Kept", "BRRA"}));

    openSim();
    ask("$IREM\r");
    // After registering again, GMTD shows the default serial and no patient fields, and slot 4 is
    // empty.
    EXPECT_EQ(ask("$GMTD\r"), (QStringList{"gmtd", "", "", "ZT-100234"}));
    EXPECT_EQ(ask("$#GPD,4\r"), (QStringList{"#gpd", "4", ""}));

    // Undoes the configured port and the registration so that later tests do not see them.
    serial::setConfiguredPort({});
    serial::unregisterVirtualPort("sim");
}

TEST(SimulatorSettingsCheck, LungSettingsThatMakeNoBreathAreRejectedAtOnce)
{
    SimulatorSettings settings;
    settings.lung.inspiratoryHoldS = 2.0;
    // A 2 s hold with otherwise default lung settings is refused both by port registration and by
    // opening a link.
    EXPECT_THROW(registerSimulatorPort(settings), std::invalid_argument);
    EXPECT_THROW(openSimulatorLink(settings), std::invalid_argument);
}

} // namespace
} // namespace simulator::testing
