/*
 * Plays the instrument's end of the serial link. Bytes from the system are cut into frames, and
 * each frame is parsed, checked against the configured faults and dispatched through a command
 * table to a handler; the reply, or an ERRM refusal, goes back through the byte sink. Handlers
 * refuse a command by throwing a Refusal, which handleFrame turns into the ERRM frame. The mode
 * (Local, Remote or Streaming) decides which commands are allowed. STST starts a ResultStream
 * driven by a timer, and its bytes pass through frame loss and then the byte faults in sendStream;
 * views and identity settings live in the memory object, which may be shared.
 */
#include "InstrumentSimulator.h"

#include "ReadingStream.h"
#include "VentilatorStream.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace simulator {

namespace {

// The error numbers sent as the third field of an ERRM reply.
enum InstrumentError : int32_t {
    kMissingParameter = 1001,
    kTooManyParameters = 1002,
    kInvalidParameter = 1003,
    kUnknownMessageFormat = 1101,
    kUnknownCommand = 6000,
    kCommandNotAllowed = 6004,
};

// The one test id served by a VentilatorStream; 200, 300, 400 and 500 get a ReadingStream.
constexpr int32_t kVentilatorTest = 100;
// STST must carry exactly this many parameters, but only parameter 0 (the test id) is read.
constexpr qsizetype kStartParameterCount = 8;

// A command the instrument turns down with "ERRM".
struct Refusal {
    int32_t number;
    QString detail;
};

// Throwing ends the handler at its first failed check, so nothing after it changes state;
// handleFrame catches the Refusal and answers with the request's command name.
[[noreturn]] void refuse(int32_t number, const QString& detail)
{
    throw Refusal{number, detail};
}

// The lower bound is checked first. For example, three parameters to a command taking 0 to 0 give
// 1002 with "0 parameters expected, 3 received".
void requireCount(const QStringList& parameters, qsizetype least, qsizetype most)
{
    if (parameters.size() < least)
        refuse(kMissingParameter, QStringLiteral("%1 parameters expected, %2 received").arg(least).arg(parameters.size()));
    if (parameters.size() > most)
        refuse(kTooManyParameters, QStringLiteral("%1 parameters expected, %2 received").arg(most).arg(parameters.size()));
}

// Text that is not a whole number ("a" makes toInt fail) is refused with the same 1003 as a number
// outside the slot range.
int parseSlot(const QString& text)
{
    bool ok = false;
    const int slot = text.toInt(&ok);
    if (!ok || !ParameterViews::validSlot(slot))
        refuse(kInvalidParameter, QStringLiteral("slot must be 1 to %1").arg(ParameterViews::kSlotCount));
    return slot;
}

// An empty pattern matches nothing. "*" matches every command, even the empty name used for
// unparsable frames, and any other pattern matches regardless of case ("stst" matches "STST").
bool matches(const QString& pattern, const QString& command)
{
    return !pattern.isEmpty() && (pattern == QLatin1String("*") || pattern.compare(command, Qt::CaseInsensitive) == 0);
}

} // namespace

// The initialisers after m_settings read the moved-in m_settings, not the parameter, so m_settings
// must stay declared before them. The random engine is seeded from the settings, so one seed
// repeats one fault pattern.
InstrumentSimulator::InstrumentSimulator(SimulatorSettings settings, ByteSink toSystem,
                                         std::shared_ptr<InstrumentMemory> memory)
    : m_settings(std::move(settings)), m_toSystem(std::move(toSystem)),
      m_firmwareMajor(firmwareMajor(m_settings.identity.firmwareVersion)), m_lung(m_settings.lung),
      m_memory(memory ? std::move(memory) : InstrumentMemory::startingFrom(m_settings)),
      m_bitErrors(m_settings.faults.bitErrorSeed)
{
    // The garbage timer exists only for a positive interval, and it sends in every mode, streaming
    // or not.
    if (m_settings.faults.garbageEveryMs > 0) {
        m_garbageTimer = events::EventLoop::current().createTimer();
        m_garbageTimer->setTick([this] { send(m_settings.faults.garbage); });
        m_garbageTimer->setInterval(m_settings.faults.garbageEveryMs);
        m_garbageTimer->setEnabled(true);
    }
}

InstrumentSimulator::~InstrumentSimulator() = default;

void InstrumentSimulator::receive(const QByteArray& bytes)
{
    // The splitter keeps an unfinished frame between calls and returns only complete pieces. An
    // overlong piece is refused with 1101 and an empty command field, because no command could be
    // read.
    for (const CommandSplitter::Piece& piece : m_splitter.append(bytes)) {
        if (piece.overlong)
            sendRefusal({}, kUnknownMessageFormat,
                        QStringLiteral("frame longer than %1 bytes").arg(CommandSplitter::kMaxFrameBytes));
        else
            handleFrame(piece.frame);
    }
}

void InstrumentSimulator::handleFrame(const QByteArray& frame)
{
    const std::optional<CommandFrame> command = parseCommandFrame(frame);
    if (!command) {
        sendRefusal({}, kUnknownMessageFormat, QStringLiteral("frame does not start with $"));
        return;
    }
    const Faults& faults = m_settings.faults;
    // Withholding is checked before errmFor, so a command named in both gets no answer at all; in
    // either case the command has no effect.
    if (matches(faults.withholdReplyTo, command->command))
        return;
    if (matches(faults.errmFor, command->command)) {
        sendRefusal(command->command, faults.errmNumber, QStringLiteral("refused on request"));
        return;
    }
    try {
        // Handlers for STST and ATST return no reply, so nothing is sent for them unless they are
        // refused.
        if (const std::optional<Reply> reply = perform(*command))
            sendReply(command->command, buildReplyFrame(reply->command, reply->fields));
    } catch (const Refusal& refusal) {
        sendRefusal(command->command, refusal.number, refusal.detail);
    }
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::perform(const CommandFrame& frame)
{
    using Handler = std::optional<Reply> (InstrumentSimulator::*)(const QStringList&);
    // Built once, on first use. The lookup compares case-sensitively, so "irem" in lower case is
    // refused with 6000.
    static const std::array<std::pair<QLatin1StringView, Handler>, 9> commands{{
        {QLatin1StringView("IREM"), &InstrumentSimulator::enterRemote},
        {QLatin1StringView("EREM"), &InstrumentSimulator::endRemote},
        {QLatin1StringView("STST"), &InstrumentSimulator::startTest},
        {QLatin1StringView("ATST"), &InstrumentSimulator::abortTest},
        {QLatin1StringView("#GPL"), &InstrumentSimulator::listViews},
        {QLatin1StringView("#GPD"), &InstrumentSimulator::readView},
        {QLatin1StringView("#PPD"), &InstrumentSimulator::uploadView},
        {QLatin1StringView("GMTD"), &InstrumentSimulator::readSettings},
        {QLatin1StringView("PMTD"), &InstrumentSimulator::applySettings},
    }};
    for (const auto& [name, handler] : commands)
        if (frame.command == name)
            return (this->*handler)(frame.parameters);
    refuse(kUnknownCommand, QStringLiteral("unknown command"));
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::enterRemote(const QStringList& parameters)
{
    // The count is checked before the mode changes, so a malformed IREM leaves the mode as it was.
    requireCount(parameters, 0, 0);
    // A system that starts a session while a test streams has lost the last one (it was stopped
    // or restarted mid-test): the stream ends, so that it can take up remote mode again.
    if (m_mode == Mode::Streaming)
        stopStream();
    m_mode = Mode::Remote;
    const Identity& identity = m_settings.identity;
    // The serial number comes from memory, not from the identity settings, so a PMTD change shows
    // up here.
    return Reply{QStringLiteral("irem"), {identity.model, m_memory->serialNumber, identity.firmwareVersion}};
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::endRemote(const QStringList& parameters)
{
    requireCount(parameters, 0, 0);
    // Unlike ATST, the stream ends here without its stop frames.
    if (m_mode == Mode::Streaming)
        stopStream();
    m_mode = Mode::Local;
    return Reply{QStringLiteral("erem"), {}};
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::startTest(const QStringList& parameters)
{
    // The mode is checked before the count, so an out-of-turn STST with wrong parameters gets
    // 6004, not 1001 or 1002.
    if (m_mode == Mode::Local)
        refuse(kCommandNotAllowed, QStringLiteral("not in remote mode"));
    if (m_mode == Mode::Streaming)
        refuse(kCommandNotAllowed, QStringLiteral("a test is running"));
    requireCount(parameters, kStartParameterCount, kStartParameterCount);
    bool ok = false;
    const int testId = parameters[0].toInt(&ok);
    // Only the five listed ids pass; parameters 1 to 7 are not examined.
    if (!ok || (testId != kVentilatorTest && testId != 200 && testId != 300 && testId != 400 && testId != 500))
        refuse(kInvalidParameter, QStringLiteral("no test %1").arg(parameters[0]));
    if (testId == kVentilatorTest)
        startStream(std::make_unique<VentilatorStream>(m_lung, m_firmwareMajor));
    else
        startStream(std::make_unique<ReadingStream>(testId, m_settings.readings, m_firmwareMajor));
    // No reply: the system reads fixed-size result frames from now on.
    return std::nullopt;
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::abortTest(const QStringList& parameters)
{
    // A wrong count is only reported while a test runs; otherwise 6004 comes first.
    if (m_mode != Mode::Streaming)
        refuse(kCommandNotAllowed, QStringLiteral("no test is running"));
    requireCount(parameters, 0, 0);
    // The stop frames must be taken before stopStream destroys m_stream. They skip frame loss but
    // still pass through the byte faults.
    sendStream(m_stream->stopFrames());
    stopStream();
    m_mode = Mode::Remote;
    return std::nullopt;
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::listViews(const QStringList& parameters)
{
    requireIdleRemote();
    requireCount(parameters, 0, 0);
    return Reply{QStringLiteral("#gpl"), m_memory->views.descriptions()};
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::readView(const QStringList& parameters)
{
    requireIdleRemote();
    requireCount(parameters, 1, 1);
    const int slot = parseSlot(parameters[0]);
    QStringList fields{QString::number(slot)};
    if (const auto& view = m_memory->views.view(slot))
        fields << view->description << view->codes;
    else
        fields << QString();
    return Reply{QStringLiteral("#gpd"), fields};
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::uploadView(const QStringList& parameters)
{
    requireIdleRemote();
    // At most the slot, a description and 15 codes: 17 fields.
    requireCount(parameters, 1, 2 + 15);
    // Only the exact text "0" means "lowest empty slot"; any other text must parse as a valid
    // slot.
    int slot = parameters[0] == QLatin1String("0") ? 0 : parseSlot(parameters[0]);
    ParameterView view;
    // Absent fields read as an empty description and an empty code list.
    view.description = parameters.value(1);
    view.codes = parameters.mid(2);
    QSet<QString> seen;
    // Every code is checked before anything is stored, so a refused upload leaves memory
    // unchanged. For example, "BRRA,BRRA" is refused as "BRRA given twice".
    for (const QString& code : view.codes) {
        if (!ParameterViews::isViewCode(code))
            refuse(kInvalidParameter, QStringLiteral("%1 is no breath parameter").arg(code));
        if (seen.contains(code))
            refuse(kInvalidParameter, QStringLiteral("%1 given twice").arg(code));
        seen.insert(code);
    }
    ParameterViews& views = m_memory->views;
    // A description without codes is still a view and is stored; only both empty means removal.
    const bool empty = view.description.isEmpty() && view.codes.isEmpty();
    if (slot == 0) {
        if (empty)
            refuse(kInvalidParameter, QStringLiteral("slot 0 takes a view, not an empty one"));
        // lowestEmptySlot reports 0 when no slot is free.
        slot = views.lowestEmptySlot();
        if (slot == 0)
            refuse(kInvalidParameter, QStringLiteral("every slot holds a view"));
    }
    // Removing a slot that is already empty still replies #ppd.
    if (empty)
        views.remove(slot);
    else
        views.store(slot, std::move(view));
    return Reply{QStringLiteral("#ppd"), {}};
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::readSettings(const QStringList& parameters)
{
    requireIdleRemote();
    requireCount(parameters, 0, 0);
    return settingsReply();
}

std::optional<InstrumentSimulator::Reply> InstrumentSimulator::applySettings(const QStringList& parameters)
{
    requireIdleRemote();
    requireCount(parameters, 3, 3);
    // All three values are replaced as given, empty ones too, and the reply is gmtd, not pmtd.
    m_memory->operatorName = parameters[0];
    m_memory->establishment = parameters[1];
    m_memory->serialNumber = parameters[2];
    return settingsReply();
}

void InstrumentSimulator::requireIdleRemote() const
{
    if (m_mode == Mode::Local)
        refuse(kCommandNotAllowed, QStringLiteral("not in remote mode"));
    if (m_mode == Mode::Streaming)
        refuse(kCommandNotAllowed, QStringLiteral("a test is running"));
}

InstrumentSimulator::Reply InstrumentSimulator::settingsReply() const
{
    return Reply{QStringLiteral("gmtd"),
                 {m_memory->operatorName, m_memory->establishment, m_memory->serialNumber}};
}

// The byte and frame counters restart for each stream, so fault offsets and lost-frame numbers
// count from each stream's start. Assigning the new timer drops any earlier one.
void InstrumentSimulator::startStream(std::unique_ptr<ResultStream> stream)
{
    m_stream = std::move(stream);
    m_mode = Mode::Streaming;
    events::EventLoop& loop = events::EventLoop::current();
    m_streamStart = loop.now();
    m_streamedBytes = 0;
    m_streamedFrames = 0;
    m_streamTimer = loop.createTimer();
    m_streamTimer->setTick([this] {
        int64_t streamTime = events::EventLoop::current().now() - m_streamStart;
        // Clamping freezes the stream's clock, so no later frame ever falls due. For example, with
        // silentAfter 3000 a reading stream sends at most 30 frames, and the timer keeps ticking
        // with nothing to send.
        if (const int32_t silentAfter = m_settings.faults.silentAfterMs; silentAfter > 0)
            streamTime = std::min<int64_t>(streamTime, silentAfter);
        // The check uses the clamped time, so when silentAfter is below stopAfter (2000 against
        // 5000, say) the stop signal never goes out.
        if (const int32_t stopAfter = m_settings.stopSignalAfterMs; stopAfter > 0 && streamTime >= stopAfter) {
            // The operator stopped the test on the instrument: the frames due before it, then its
            // stop signal, and nothing more.
            sendStream(withoutLostFrames(m_stream->framesUntil(stopAfter - 1)) + m_stream->stopSignal());
            m_streamTimer->setEnabled(false);
            return;
        }
        sendStream(withoutLostFrames(m_stream->framesUntil(streamTime)));
    });
    m_streamTimer->setInterval(m_stream->intervalMs());
    m_streamTimer->setEnabled(true);
}

void InstrumentSimulator::stopStream()
{
    // The timer goes first, because its tick dereferences m_stream. Callers set the mode
    // themselves.
    m_streamTimer.reset();
    m_stream.reset();
}

void InstrumentSimulator::sendReply(const QString& request, const QByteArray& frame)
{
    // ERRM replies also pass here, so "*" prefixes garbage even to refusals of unparsable frames.
    if (matches(m_settings.faults.garbageBeforeReplyTo, request))
        send(m_settings.faults.garbage);
    send(frame);
}

void InstrumentSimulator::sendRefusal(const QString& request, int32_t number, const QString& detail)
{
    sendReply(request, buildReplyFrame(QStringLiteral("ERRM"), {request, QString::number(number), detail}));
}

QByteArray InstrumentSimulator::withoutLostFrames(const QByteArray& frames)
{
    // Frames are numbered across calls by m_streamedFrames, and lost frames are counted too. For
    // example, with frame 2 lost and 21-byte frames, a first call with 63 bytes keeps 42 bytes and
    // leaves the count at 3.
    const std::set<int64_t>& lost = m_settings.faults.loseStreamFrames;
    const int32_t frameSize = m_stream->frameSize();
    QByteArray kept;
    for (qsizetype at = 0; at < frames.size(); at += frameSize, ++m_streamedFrames)
        if (!lost.contains(m_streamedFrames))
            kept += frames.mid(at, frameSize);
    return kept;
}

void InstrumentSimulator::sendStream(QByteArray bytes)
{
    const Faults& faults = m_settings.faults;
    // Offsets count the bytes the stream produced, before faults, not the bytes that arrive. After
    // 42 bytes, a 21-byte chunk covers offsets 42 to 62, and loseStreamByte 50 removes its byte at
    // index 8.
    const int64_t first = m_streamedBytes;
    m_streamedBytes += bytes.size();
    const auto within = [&](int64_t offset) { return offset >= first && offset < m_streamedBytes; };
    const auto lose = [&] {
        if (within(faults.loseStreamByte))
            bytes.remove(faults.loseStreamByte - first, 1);
    };
    const auto garble = [&] {
        if (within(faults.garbageBeforeStreamByte))
            bytes.insert(faults.garbageBeforeStreamByte - first, faults.garbage);
    };
    // The later offset first, so that the earlier one still points at its byte.
    if (faults.loseStreamByte >= faults.garbageBeforeStreamByte) {
        lose();
        garble();
    } else {
        garble();
        lose();
    }
    // Bit errors come after the placed faults, so inserted garbage can be flipped too. All random
    // faults draw from one engine, so turning on another share changes the bit-error pattern for
    // the same seed.
    if (faults.bitErrorShare > 0.0) {
        std::bernoulli_distribution hit(faults.bitErrorShare);
        std::uniform_int_distribution<int> bit(0, 7);
        for (char& byte : bytes)
            if (hit(m_bitErrors))
                byte = static_cast<char>(byte ^ (1 << bit(m_bitErrors)));
    }
    if (faults.lostByteShare > 0.0 || faults.doubledByteShare > 0.0) {
        std::bernoulli_distribution lost(faults.lostByteShare);
        std::bernoulli_distribution doubled(faults.doubledByteShare);
        QByteArray arriving;
        arriving.reserve(bytes.size());
        // A lost byte takes no doubling draw, so it is never doubled.
        for (const char byte : std::as_const(bytes)) {
            if (lost(m_bitErrors))
                continue;
            arriving += byte;
            if (doubled(m_bitErrors))
                arriving += byte;
        }
        bytes = std::move(arriving);
    }
    send(bytes);
}

void InstrumentSimulator::send(const QByteArray& bytes)
{
    // Empty chunks, such as a reading stream's stop frames or a chunk whose frames were all lost,
    // never reach the sink.
    if (!bytes.isEmpty())
        m_toSystem(bytes);
}

} // namespace simulator
