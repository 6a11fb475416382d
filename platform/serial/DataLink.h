#pragma once

#include "com/Object.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The host's serial communication library, as the instrument link uses it.
namespace serial {

// Errors of the communication library, raised by the link's calls.
inline constexpr int32_t kErrPortOpenFailed = static_cast<int32_t>(0x8004A424);
inline constexpr int32_t kErrLinkFailure = static_cast<int32_t>(0x8004A425);
inline constexpr const char* kErrorSource = "DataLink";

// Link state, as IDataLink::State reports it.
enum LinkState : int32_t {
    edlsClosed = 0,
    edlsOpen = 1,
    edlsFailed = 2, // the port went away or reported an error
};

// Link mode: command/reply frames ending at an unescaped carriage return, or fixed-size frames.
enum LinkMode : int32_t {
    edlmCommand = 0,
    edlmStreaming = 1,
};

// Streaming mode: how the frames of a stream show where they begin and end, as the buffer that cuts
// them asks (FrameBuffer states the rule it cuts by).
class FrameFormat {
public:
    virtual ~FrameFormat() = default;
    // How many bytes begin every frame (at most 8), and the first of them in every frame.
    virtual qsizetype startLength() const = 0;
    virtual char marker() const = 0;
    // Whether a frame begins with `bytes`: startLength() of them, or fewer at the end of the bytes
    // dropped before a frame, whether a frame's start begins with them.
    virtual bool begins(QByteArrayView bytes) const = 0;
    // Whether the startLength() bytes are the start of a frame that the line garbled in one of them.
    virtual bool garbled(QByteArrayView start) const = 0;
    // Whether a whole frame ends with `byte`.
    virtual bool ends(char byte) const = 0;
    // Whether the frame that begins with the startLength() bytes is the last of its stream.
    virtual bool endsStream(QByteArrayView start) const = 0;
    // What the stream's numbering says is missing between two frames: `frames`, or, where the
    // numbering wraps after `period` frames, `frames` plus a whole number of periods.
    struct Missing {
        int32_t frames = 0;
        int32_t period = 0; // 0: it does not wrap
    };
    // The frames of a stream are numbered in series (say, one for each record type that counts on
    // its own), each counting from 0 when the stream begins.
    static constexpr int32_t kMostSeries = 4;
    // Which series (0 to kMostSeries - 1) the frame that begins with the startLength() bytes counts in.
    virtual int32_t series(QByteArrayView start) const = 0;
    // How many frames the numbering misses between the frame that begins with `earlier` and the one
    // behind it that begins with `later` (startLength() bytes each, or `earlier` empty: since the
    // stream began). Where `later` is the stream's last frame, `earlier` is the last of a series,
    // and the answer is the frames of that series missing up to the stream's end. None where the
    // numbering cannot tell.
    virtual std::optional<Missing> missing(QByteArrayView earlier, QByteArrayView later) const = 0;
};

// One open serial link. Receive never blocks: it returns one complete frame or an empty array.
class IDataLink : public virtual com::Object {
public:
    virtual int32_t BufferCount() const = 0;
    virtual int32_t State() const = 0;
    virtual int32_t LinkMode() const = 0;
    virtual void setLinkMode(int32_t mode) = 0;
    virtual void setFrameSize(int32_t bytes) = 0;
    // Streaming mode: the frames are cut by `format` as FrameBuffer's rule has it, so that stray
    // bytes cost nothing unless they end as a frame ends, a damaged frame costs itself only and is
    // never taken, and noise that merely starts like a frame is not taken for one. Without a format
    // (the default), every FrameSize bytes are a frame.
    virtual void setFrameFormat(std::shared_ptr<const FrameFormat> format) = 0;
    // Streaming mode, with a frame format: how many frames the line has damaged or lost since the
    // link was opened, as FrameBuffer counts them.
    virtual int32_t FramesLost() const = 0;
    // Streaming mode, with a frame format: the stream ends here. The frames at its end are cut as
    // once the line has fallen quiet and wait to be received; what then cannot be taken is dropped
    // and counted, but for a frame still arriving.
    virtual void EndStream() = 0;
    // When the line last brought bytes, in milliseconds on the event loop's clock; 0 before it
    // brought any.
    virtual int64_t LastArrival() const = 0;
    virtual void Close() = 0;
    virtual QByteArray Receive() = 0;
    // Drops every frame and byte received so far, whole frames and the start of one alike; how many
    // bytes that was.
    virtual int32_t DiscardReceived() = 0;
    virtual void Send(const QByteArray& frame) = 0;
};

class IPortFinder : public virtual com::Object {
public:
    // Finds the port of the named instrument; `id` 0 means none was found.
    virtual void FindInstrument(const QString& name, const QString& detail, int32_t& id) = 0;
    // Opens the port found as `id` with a settings text such as "38400,O,8,1".
    virtual std::shared_ptr<IDataLink> OpenPort(int32_t id, const QString& settings) = 0;
    // The port the instrument is looked for on, as the user named it; empty when none is named.
    virtual QString InstrumentPort() const = 0;
};

class IDataLinkManager : public virtual com::Object {
public:
    virtual std::shared_ptr<IPortFinder> Ports() = 0;
};

// The library's one global manager, created on first use; tests may install another.
std::shared_ptr<IDataLinkManager> dataLinkManager();
void installDataLinkManager(std::shared_ptr<IDataLinkManager> manager);

} // namespace serial
