#pragma once

#include "Measurement.h"
#include "TestElement.h"

#include "com/KeyedCollection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Nelvar {
class IServiceRecord;
class IStandards;
class ITestFilter;
} // namespace Nelvar

namespace ZeltorTests {

class CMeasurement;

// What both result records share: the overall status, the operator's comment, the host's
// instrument record identifier and the service record; the judging of the measurements against
// the limits; and the "ResultItem" record that carries all of it with the measurements.
class ResultRecord : public Nelvar::IResultData, public std::enable_shared_from_this<ResultRecord> {
public:
    using Measurements = com::KeyedCollection<std::shared_ptr<CMeasurement>>;

    enum EStatus : int32_t {
        ersNone = 0,
        ersPass = 1,
        ersFail = 2,
        ersNotApplicable = 3,
    };

    // Judges the measurements that have samples against the limit context (when there is one).
    // The status leaves 0 only once a measurement has samples, and never goes back from fail.
    // Reports no error.
    void EvaluateLimits(const std::shared_ptr<Nelvar::ILimitData>& limits,
                        const std::shared_ptr<Nelvar::IStandards>& context);
    // Made when bit 0 of the filter's flags asks for it and the result has a status: status text
    // "NA" when not applicable, else "F" when a measurement failed; values text "/" and the value
    // of each measurement that has one.
    void CreateServiceRecord(const std::shared_ptr<Nelvar::ITestFilter>& filter);
    // The status as the operator (not applicable) gives it: the result then no longer tells how or
    // when a run ended.
    virtual void SetStatus(int32_t status);
    // A new run starts: what an earlier one left goes (the notes the program added to the comment,
    // the status, the aborted mark, the end time, the service record, the frames dropped), while
    // the operator's own words in the comment stay. The values are the record's own to reset.
    void beginRun();
    // A run cut off before its end fails and reads aborted, and its comment says why: `reason` is
    // appended to the comment on the same line, its line breaks turned into spaces. The
    // measurements keep their own status.
    void recordCutOff(const QString& reason);
    // The run's measurement ends now, however it ends: its end time.
    void recordRunEnd();
    // Appends the program's `note` to the comment on the same line, its line breaks turned into
    // spaces; the next run takes it out again.
    void addNote(const QString& note);
    // A frame of the run that line noise garbled (one holding a value no reading can have, or a
    // record the stream does not carry): dropped, and counted for the note at the run's end.
    void dropFrame() { ++m_droppedFrames; }
    // At the end of a run: when the line cost frames (`framesLostOnTheLine`, as the instrument
    // link counted them) or the run dropped some, the comment says how many in all. The verdict
    // stays the limits'.
    void noteLostFrames(int32_t framesLostOnTheLine);
    void setMTIID(int32_t id) { m_mtiId = id; }

    // IResultData
    QString Comment() const final { return m_comment; }
    void setComment(const QString& comment) final { m_comment = comment; }
    int32_t Status() const final { return m_status; }
    // None when there is no such measurement.
    std::shared_ptr<Nelvar::IMeasurement> Measurement(int32_t index) const final;
    std::shared_ptr<Nelvar::IMeasurement> Measurement(const QString& key) const final;
    int32_t MeasurementCount() const final;
    std::shared_ptr<Nelvar::IServiceRecord> ServiceRecord() const final { return m_serviceRecord; }
    int32_t MTIID() const final { return m_mtiId; }
    bool Aborted() const final { return m_aborted; }
    QDateTime EndTime() const final { return m_endTime; }
    // The result's page, made by its class name and given this result.
    std::shared_ptr<Nelvar::IDialog> CreateDialog() final;

protected:
    // `errorSource` names the record in the errors that its saving and loading pass on.
    explicit ResultRecord(QString errorSource) : m_errorSource(std::move(errorSource)) {}

    // The measurements, in record order; none while the record holds none.
    virtual const Measurements* measurements() const = 0;
    // The class name by which the result asks for its page.
    virtual QString pageClass() const = 0;

    // A new "ResultItem" element (not appended): "Version", "MTI" unless 0, the status node,
    // "Aborted" ("True") when the run was cut off, "Comment" unless empty, the service record's
    // element, the measurements' elements, then what `appendOwn` adds. Raises 0x8004A3EC when the
    // document makes no element. The system's own errors pass on unchanged, others wrapped with
    // the error source.
    std::shared_ptr<Nelvar::IXmlElement> saveRecord(const std::shared_ptr<Nelvar::IXmlDocument>& document,
                                                    const std::function<void(Nelvar::IXmlElement& record)>& appendOwn);
    // Reads a "ResultItem", inside a progress task of `progressTextKey` when a progress object is
    // given. Raises 0x8004A3EB for another element; once the element is known `reset` runs, then
    // the "MTI" attribute and the children "Comment", "Status", "Aborted" and "ServiceRecord" are
    // read into this record and every other child goes to `readOwnChild`, in document order. An
    // "Aborted" of "True" is set, one of "False" or the empty text is not, any other text is
    // refused. A failure ends the task and passes on as saveRecord's do; what was read before
    // stays.
    void loadRecord(const std::shared_ptr<Nelvar::IXmlElement>& element,
                    const std::shared_ptr<Nelvar::IProgress>& progress, const QString& progressTextKey,
                    const std::function<void()>& reset,
                    const std::function<void(const std::shared_ptr<Nelvar::IXmlElement>& child)>& readOwnChild);
    // No comment, status 0, not aborted, no end time, no service record, identifier 0.
    void clearRecord();

private:
    // The status, not aborted, no end time: a result that no longer tells how or when a run ended.
    void setOutcome(int32_t status);
    // Takes the program's `note` out of the comment with the separator beside it, unless the
    // operator has changed it.
    void removeNote(const QString& note);

    QString m_errorSource;
    std::shared_ptr<Nelvar::IServiceRecord> m_serviceRecord;
    int32_t m_status = ersNone;
    bool m_aborted = false;
    QDateTime m_endTime;
    QString m_comment;
    // The notes of the last run, as addNote wrote them into the comment.
    QStringList m_notes;
    int32_t m_mtiId = 0;
    int32_t m_droppedFrames = 0;
};

} // namespace ZeltorTests
