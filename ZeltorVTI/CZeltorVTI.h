#pragma once

#include "VtiTypes.h"

#include "com/Object.h"
#include "com/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Nelvar {
class IInstrumentInfo;
}
namespace serial {
class IDataLink;
}

namespace ZeltorVTI {

class CParameterView;
class MTIGlobal;

// The one connection between the system and the instrument. Only the global object GMTI creates
// it. Members that talk to the instrument catch every failure, show one message box that explains
// it and raise eeVTI_Error to the caller; the accessors, EndRemote, SetDataLinkMode and StopTest
// ignore failures. While a reply is awaited the message pump runs, so other calls may arrive in
// between; the connection stays alive until the outermost call on it has returned.
class CZeltorVTI final : public com::Object, public std::enable_shared_from_this<CZeltorVTI> {
public:
    ~CZeltorVTI() override;

    int32_t BufferCount() const;
    QString FWVersion() const;
    int32_t FWVersionMajor() const { return m_firmwareMajor; }
    QString MTIName() const;
    QString Operator() const;
    QString SerialNo() const;
    // The serial link's own state, passed through; 0 without a link.
    int32_t State() const;
    // The connection's state (EVtiState).
    EVtiState ConnectionState() const { return m_state; }
    // How many frames of its measurements the line has damaged or lost since the connection was
    // made, as its links counted them, also after a link has closed.
    int32_t FramesLost() const;
    // When the line last brought bytes, in milliseconds on the event loop's clock; 0 without a
    // link or before it brought any.
    int64_t LastArrival() const;

    std::shared_ptr<Nelvar::IInstrumentInfo> StartRemote();
    void EndRemote();
    void SetDataLinkMode(int32_t linkMode, int32_t dataSize = 0);
    // The start command's parameters: the values in order, or the elements of one array value.
    // The link cuts the stream by the frames of the test started (ResultFrameFormat).
    void StartTest(const std::vector<com::Value>& params);
    // The measurement's stream ends here: the link cuts the frames at its end, which wait for
    // GetTestResult, and counts those the line damaged. Failures are ignored.
    void EndResultStream();
    // One frame of the measurement decoded; record type 0 when none waits.
    void GetTestResult(int32_t& testType, int32_t& seqNo, com::Value& result);
    void StopTest();

    com::Value GetParameterView(int32_t slotNo);
    // The descriptions of the instrument's slots, slot 1 first, empty for an empty slot; never
    // more than the instrument's nine.
    com::Value GetParameterViewList();
    void UploadParameterView(const std::shared_ptr<CParameterView>& view, bool fDelete = false);
    com::Value GetMTISettings();
    void ApplyMTISettings(const QString& sOperator, const QString& sEstablishment, const QString& sSerialNumber);

private:
    friend class MTIGlobal;
    struct Reply {
        QString command;
        QStringList parameters;
    };

    CZeltorVTI() = default;
    static std::shared_ptr<CZeltorVTI> create();

    void OpenLink();
    void CloseLink();
    serial::IDataLink& link() const;
    // Sends one command frame; in command mode what the line brought before is dropped first.
    void send(const QString& command, const com::Value& parameters = {});
    // Drops everything received; whether it held a frame (one the instrument ended: a reply, or a
    // frame of a stream). Stray bytes that end none are no reply, and a reply's marker leaves those
    // before it behind.
    bool dropReceivedFrames();
    // Frames that arrive after a stream was stopped (its last frames, a reply read by no one, also
    // one left on the device by the connection before) would be taken for the reply to the next
    // command: everything received is dropped, and when it held a frame, all that comes until the
    // line has brought no frame for a while.
    void dropEarlierBytes();
    // Drops what arrives until the line has brought no frame for `quietMs`, or `longestMs` have
    // passed.
    void dropUntilQuiet(int32_t quietMs, int32_t longestMs);
    // Before the first command of a session: a measurement that an earlier session left running
    // (its program ended at once) still streams, and its frames would be taken for the replies.
    // The line is listened to for longer than a stream pauses; when a frame comes, the
    // measurement is stopped and the line cleared.
    void stopStreamLeftRunning();
    Reply ReceiveReply();
    Reply exchange(const QString& command, const com::Value& parameters, const QString& expectedReply);
    void ParseRemoteReply(const Reply& reply);

    // Runs an instrument command that needs the idle state: raises for the not-connected and busy
    // states, returns `otherwise` in the other states, and takes the failure path on any failure.
    template <typename Command>
    com::Value whenIdle(Command&& command, const com::Value& otherwise = {});
    void raiseForWrongState() const;
    [[noreturn]] void failurePath();

    std::shared_ptr<serial::IDataLink> m_link;
    EVtiState m_state = evtiNotConnected;
    QString m_operator;
    std::shared_ptr<Nelvar::IInstrumentInfo> m_instrumentInfo;
    int32_t m_firmwareMajor = 0;
    int32_t m_framesLost = 0; // the frames lost on links now closed
};

} // namespace ZeltorVTI
