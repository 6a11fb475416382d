/*
 * Implements the result record shared by both tests. It judges measurements against limits and
 * builds the service record. It also tracks a run's outcome and the notes the program writes into
 * the operator's comment. Finally, it saves and loads the "ResultItem" element, using subclass
 * hooks for the measurements, the page class and any extra children. beginRun, then addNote,
 * recordCutOff or noteLostFrames, then recordRunEnd bracket a run. m_notes keeps exactly the text
 * that was appended, so the next beginRun can remove it while leaving the operator's words.
 * setOutcome is the single place where the status is reset together with the aborted mark and the
 * end time.
 */
#include "elements/ResultRecord.h"

#include "elements/PageDialog.h"
#include "elements/RunMessages.h"

#include "Version.h"
#include "elements/TestErrors.h"

#include "data/CMeasurement.h"

#include "ErrorPassing.h"
#include "HostServices.h"
#include "Product.h"
#include "RecordNames.h"
#include "RecordReading.h"
#include "RunContext.h"
#include "Standards.h"
#include "Xml.h"

#include "com/ClassRegistry.h"
#include "com/Error.h"
#include "com/Failure.h"
#include "com/Required.h"

#include <QScopeGuard>
#include <QSet>

#include <utility>

namespace ZeltorTests {

namespace {

constexpr QLatin1String kElementName = Zeltor::RecordNames::kResultItem;
const QString kMeasurementName = QStringLiteral("Measurement");
constexpr QLatin1String kAbortedName{"Aborted"};
const QString kTrue = QStringLiteral("True");
// Between the comment and a note the program adds to it.
const QString kNoteSeparator = QStringLiteral("; ");

// Both CreateServiceRecord and loading make a fresh host object here rather than reusing the one
// held.
std::shared_ptr<Nelvar::IServiceRecord> newServiceRecord()
{
    return com::ClassRegistry::instance().createAs<Nelvar::IServiceRecord>(
        QString::fromLatin1(Nelvar::kServiceRecordProgId));
}

} // namespace

void ResultRecord::EvaluateLimits(const std::shared_ptr<Nelvar::ILimitData>& limits,
                                  const std::shared_ptr<Nelvar::IStandards>& context)
{
    // If the subclass holds no measurements, the call ends here and the status is left as it was.
    com::untilFirstFailure([&] {
        const Measurements& all = com::required(measurements());
        bool anySamples = false;
        // The || short-circuits, so HasSamples is not called again once one measurement has
        // samples.
        for (const auto& measurement : all)
            anySamples = anySamples || measurement->HasSamples();
        // A run without a single reading is not reported as passed.
        if (m_status == ersNone && anySamples)
            m_status = ersPass;
        // Without a limit context only the overall status may change; each measurement keeps its
        // own status.
        if (!context)
            return;
        for (const auto& measurement : all) {
            if (!measurement->HasSamples())
                continue;
            // A failure for one measurement is ignored so the others are still judged; that
            // measurement keeps its earlier status.
            com::ignoreFailure([&] {
                if (com::required(limits).FindFailedStandards(measurement, context)) {
                    measurement->setStatus(CMeasurement::emsFail);
                    // The pass branch never touches m_status, so measurements judged pass, fail,
                    // pass leave the result at ersFail.
                    m_status = ersFail;
                } else {
                    measurement->setStatus(CMeasurement::emsPass);
                }
            });
        }
    });
}

void ResultRecord::CreateServiceRecord(const std::shared_ptr<Nelvar::ITestFilter>& filter)
{
    // A null filter raises before the flag is checked; with bit 0 clear, or no status yet, no
    // record is made and any earlier record stays.
    if (!(com::required(filter).Flags() & 1) || m_status == ersNone)
        return;
    QString statusText;
    QString valuesText;
    // A not-applicable result ignores its measurements and leaves the values text empty.
    if (m_status == ersNotApplicable) {
        statusText = QStringLiteral("NA");
    } else {
        for (const auto& measurement : com::required(measurements())) {
            // The status text stays empty unless at least one measurement failed. Values "3.2", ""
            // and "4" give the values text "/3.2/4".
            if (measurement->Status() == CMeasurement::emsFail)
                statusText = QStringLiteral("F");
            const QString value = measurement->Value().toString();
            if (!value.isEmpty())
                valuesText += QLatin1Char('/') + value;
        }
    }
    // Replaces any service record from an earlier call.
    m_serviceRecord = newServiceRecord();
    m_serviceRecord->Initialize(filter, statusText, valuesText);
}

// The operator's status goes through setOutcome, so it also clears the aborted mark and the end
// time.
void ResultRecord::SetStatus(int32_t status) { setOutcome(status); }

void ResultRecord::setOutcome(int32_t status)
{
    m_status = status;
    m_aborted = false;
    m_endTime = QDateTime();
}

void ResultRecord::beginRun()
{
    // std::exchange empties the list first, then each remembered note is removed from the comment.
    for (const QString& note : std::exchange(m_notes, {}))
        removeNote(note);
    setOutcome(ersNone);
    m_serviceRecord.reset();
    m_droppedFrames = 0;
}

// indexOf finds the first occurrence of the note's exact text; if the operator edited that text so
// it no longer appears, nothing is removed.
void ResultRecord::removeNote(const QString& note)
{
    // A note the operator has since changed is theirs now.
    const qsizetype at = m_comment.indexOf(note);
    if (at < 0)
        return;
    qsizetype from = at;
    qsizetype to = at + note.size();
    // The separator after the note is taken first. For example, "noise 3; checked" with note
    // "noise 3" gives at=0 and to=7, then to=9, leaving "checked".
    if (m_comment.mid(to).startsWith(kNoteSeparator))
        to += kNoteSeparator.size();
    else if (from >= kNoteSeparator.size() && m_comment.mid(from - kNoteSeparator.size()).startsWith(kNoteSeparator))
        from -= kNoteSeparator.size();
    m_comment.remove(from, to - from);
}

void ResultRecord::recordCutOff(const QString& reason)
{
    addNote(reason);
    // The status is set directly rather than through limits. Because EvaluateLimits never lowers
    // ersFail, a cut-off run stays failed.
    m_status = ersFail;
    m_aborted = true;
}

void ResultRecord::recordRunEnd()
{
    m_endTime = QDateTime::currentDateTime();
}

void ResultRecord::noteLostFrames(int32_t framesLostOnTheLine)
{
    // The dropped count is reset as it is read, so it is reported once. For example, 2 frames lost
    // on the line plus 3 dropped give one note for 5.
    const int32_t lost = framesLostOnTheLine + std::exchange(m_droppedFrames, 0);
    if (lost > 0)
        addNote(RunMessages::lineNoiseText(lost));
}

void ResultRecord::addNote(const QString& note)
{
    // Only "\r\n" pairs are replaced with a space.
    const QString line = QString(note).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // A separator is added only when the comment already has text.
    m_comment = m_comment.isEmpty() ? line : m_comment + kNoteSeparator + line;
    // The transformed text is stored, which matches the comment exactly so that removeNote can
    // find it.
    m_notes << line;
}

std::shared_ptr<Nelvar::IMeasurement> ResultRecord::Measurement(int32_t index) const
{
    // Indices run from 1 to the count; anything outside, or no collection, gives null instead of
    // an error.
    const Measurements* all = measurements();
    if (!all || index < 1 || index > all->Count())
        return nullptr;
    return all->Item(index);
}

std::shared_ptr<Nelvar::IMeasurement> ResultRecord::Measurement(const QString& key) const
{
    const Measurements* all = measurements();
    // Checking Contains first makes an unknown key give null.
    if (!all || !all->Contains(key))
        return nullptr;
    return all->Item(key);
}

int32_t ResultRecord::MeasurementCount() const
{
    const Measurements* all = measurements();
    return all ? all->Count() : 0;
}

std::shared_ptr<Nelvar::IXmlElement> ResultRecord::saveRecord(
    const std::shared_ptr<Nelvar::IXmlDocument>& document,
    const std::function<void(Nelvar::IXmlElement& record)>& appendOwn)
{
    return Zeltor::passOwnOrWrap(m_errorSource, [&] {
        const auto element = com::required(document).CreateElement(kElementName);
        // After com::required has accepted the document, a null element is turned into the
        // record's own error.
        if (!element)
            Zeltor::raiseOwnError(eeResultCannotCreateElement, m_errorSource, 3);
        element->SetAttribute(QStringLiteral("Version"), Zeltor::versionText());
        // The attribute is omitted at 0, and loading then keeps the 0 that reset left.
        if (m_mtiId != 0)
            element->SetAttribute(QStringLiteral("MTI"), m_mtiId);
        // The status node comes from the host's XML service; a null node is simply not appended.
        if (const auto status = Nelvar::xmlService().SaveStatus(document, m_status, QString()))
            element->AppendChild(status);
        if (m_aborted)
            element->AddChildElement(kAbortedName, kTrue);
        if (!m_comment.isEmpty())
            element->AddChildElement(QStringLiteral("Comment"), m_comment);
        if (m_serviceRecord)
            if (const auto record = m_serviceRecord->Save(document))
                element->AppendChild(record);
        // Each measurement supplies its own element; one that yields none is skipped.
        for (const auto& measurement : com::required(measurements()))
            if (const auto saved = measurement->Save(document))
                element->AppendChild(saved);
        if (appendOwn)
            appendOwn(*element);
        return element;
    });
}

void ResultRecord::loadRecord(const std::shared_ptr<Nelvar::IXmlElement>& element,
                              const std::shared_ptr<Nelvar::IProgress>& progress, const QString& progressTextKey,
                              const std::function<void()>& reset,
                              const std::function<void(const std::shared_ptr<Nelvar::IXmlElement>& child)>& readOwnChild)
{
    Zeltor::passOwnOrWrap(m_errorSource, [&] {
        // A task of 0 means none was begun, so the guard ends a task only when BeginTask gave one.
        int32_t task = 0;
        // Inside the body, so the task ends before a failure is passed on.
        const auto endTask = qScopeGuard([&] {
            // A failing EndTask is ignored so that it cannot replace the error being passed on.
            if (progress && task != 0)
                com::ignoreFailure([&] { progress->EndTask(task); });
        });
        if (progress)
            progress->BeginTask(Zeltor::kProduct, progressTextKey, task);
        const Nelvar::IXmlElement& record = com::required(element);
        if (record.TagName() != kElementName)
            Zeltor::raiseOwnError(eeResultWrongElement, m_errorSource, 4);
        // The aborted mark is the program's own: no reading says which of two marks counts.
        Zeltor::records::requireSingleFields(record, {{kAbortedName}}, kElementName);
        if (reset)
            reset();
        const QString mti = record.GetAttribute(QStringLiteral("MTI"));
        // An empty or missing attribute keeps the value left by reset.
        if (!mti.isEmpty())
            m_mtiId = Zeltor::records::wholeNumber(QStringLiteral("MTI"), mti);
        QSet<QString> measurementKeys;
        const auto children = record.ChildElements();
        // Child positions here run from 0 to Count - 1.
        for (int32_t i = 0; i < children->Count(); ++i) {
            const auto child = children->Item(i);
            const QString tag = child->TagName();
            if (tag == kMeasurementName) {
                // A second measurement under one key would overwrite or hide the first; the record
                // is damaged.
                const QString key = child->GetAttribute(QStringLiteral("Key"));
                // Empty keys are never treated as duplicates. Two measurements keyed "A" are
                // refused on the second one.
                if (!key.isEmpty() && Q_UNLIKELY(measurementKeys.contains(key)))
                    Zeltor::records::refuseDuplicateKey(m_errorSource, kElementName, QStringLiteral("measurements"),
                                                        key);
                measurementKeys.insert(key);
            }
            // "Measurement" has no branch of its own, so after the key check it falls through to
            // readOwnChild like any other subclass child.
            if (tag == QLatin1String("Comment")) {
                m_comment = child->Text();
            } else if (tag == QLatin1String("Status")) {
                // The status is read within the range ersNone to ersNotApplicable.
                m_status = Zeltor::records::status(child, ersNone, ersNotApplicable).value;
            } else if (tag == kAbortedName) {
                m_aborted = Zeltor::records::flag(QString(kAbortedName), child->Text());
            } else if (tag == QLatin1String("ServiceRecord")) {
                // The record is loaded into a new object and assigned only after Load returns, so
                // a failing load keeps the previous service record.
                auto serviceRecord = newServiceRecord();
                serviceRecord->Load(child, progress);
                m_serviceRecord = std::move(serviceRecord);
            } else if (readOwnChild) {
                readOwnChild(child);
            }
        }
    });
}

void ResultRecord::clearRecord()
{
    m_comment.clear();
    // Clearing the notes too leaves nothing for a later beginRun to strip from an emptied comment.
    m_notes.clear();
    setOutcome(ersNone);
    m_serviceRecord.reset();
    m_mtiId = 0;
}

std::shared_ptr<Nelvar::IDialog> ResultRecord::CreateDialog()
{
    // A page needs the result it edits held; a result nobody holds has none.
    const auto self = weak_from_this().lock();
    if (!self)
        return nullptr;
    // The cast goes through IResultData so that the com::Object handed to the page is the one
    // reached from that interface.
    return openPageDialog(pageClass(),
                          com::Value(std::static_pointer_cast<com::Object>(std::static_pointer_cast<Nelvar::IResultData>(self))));
}

} // namespace ZeltorTests
