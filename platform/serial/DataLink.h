#pragma once

#include "com/Object.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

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

// Streaming mode: what a frame start is asked of the bytes where the buffer looks for a frame.
enum class FrameStartTest {
    // Where the last frame ended, or where the stream began: whether a frame begins here.
    InStep,
    // While bytes that began no frame are dropped, and of the frames behind one that confirm it:
    // whether a frame begins here beyond doubt.
    OutOfStep,
    // Right behind a frame, where the next one does not begin beyond doubt: whether one begins
    // here that the line garbled in a single byte of its start, the frame keeping its place.
    Garbled,
    // A frame that no frame follows, and the byte right behind it: whether the frame is whole where
    // it stands (its start, its end and its values as its records have them) and that
    // byte shows no damage to it, so that the bytes behind it are stray ones.
    Whole,
};

// Streaming mode: whether the first of `bytes` (one frame's length of them, and for Whole the byte
// behind them too) pass `test`.
using FrameStart = std::function<bool(QByteArrayView bytes, FrameStartTest test)>;

// One open serial link. Receive never blocks: it returns one complete frame or an empty array.
class IDataLink : public virtual com::Object {
public:
    virtual int32_t BufferCount() const = 0;
    virtual int32_t State() const = 0;
    virtual int32_t LinkMode() const = 0;
    virtual void setLinkMode(int32_t mode) = 0;
    virtual void setFrameSize(int32_t bytes) = 0;
    // Streaming mode: with a frame start set, a frame is cut only where one begins and the next
    // one begins right after it (judged as out of step, the stricter test), or, behind a frame the
    // line garbled in its start, the next two begin where they should (the garbled one is dropped);
    // bytes where none begins are dropped up to the next place where one does, so that a stray or
    // lost byte costs a frame or two instead of the rest of the stream, and noise that merely
    // starts like a frame is not taken for one. A frame whole where it stands that stray bytes
    // follow is taken, and stray bytes where the last frame ended are dropped up to the next frame
    // that begins beyond doubt, which is in step, so that stray bytes between whole frames cost
    // none. The last frame before a pause in the
    // stream comes once the line has been quiet briefly. Without a frame start (the default),
    // every FrameSize bytes are a frame.
    virtual void setFrameStart(FrameStart isFrameStart) = 0;
    // Streaming mode, with a frame start: how many frames the line has cost since the link was
    // opened: a frame garbled where it stands costs one, and the bytes dropped while the next
    // frame start was looked for count as the frames that began in them, and the bytes where none
    // began as the frames their length makes (a lost or a stray byte costs the frame it hit or the
    // one before it, and stray bytes next to a damaged frame cost nothing more).
    virtual int32_t FramesLost() const = 0;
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
