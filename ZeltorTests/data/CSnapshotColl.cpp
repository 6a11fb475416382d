/*
 * Keeps a run's snapshots in a keyed collection that can be addressed by 1-based position or by
 * key, and moves them to and from a "Snapshots" record and onto a report. Add drops a null
 * snapshot or a key already held, and otherwise remembers the snapshot as the last one added. Load
 * clears the collection and rebuilds it from the record's snapshot children, and it refuses a
 * record with two snapshots under one key. Save puts each snapshot's own element under one new
 * element. PrintReport passes every snapshot to one CSnapshotPrinter, so the section heading is
 * printed once.
 */
#include "data/CSnapshotColl.h"

#include "data/CSnapshotPrinter.h"
#include "data/CWaveformData.h"
#include "data/DataErrors.h"
#include "data/ReportHeading.h"

#include "ErrorPassing.h"
#include "Product.h"
#include "RecordNames.h"
#include "RecordReading.h"
#include "Report.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"

namespace ZeltorTests {

namespace {

constexpr QLatin1String kElementName = Zeltor::RecordNames::kSnapshots;
constexpr QLatin1String kSnapshotElement = Zeltor::RecordNames::kSnapshot;
const QString kKeyAttribute = QStringLiteral("Key");
const QString kSource = QStringLiteral("Component.Module");

} // namespace

std::shared_ptr<CWaveformData> CSnapshotColl::Item(int32_t index) const
{
    // Positions are 1-based. An index of 0, or of Count() + 1, gives nullptr without reaching the
    // collection.
    if (index < 1 || index > m_snapshots.Count())
        return nullptr;
    return m_snapshots.Item(index);
}

std::shared_ptr<CWaveformData> CSnapshotColl::Item(const QString& key) const
{
    // An unknown key gives nullptr because the collection is never asked for it.
    if (!m_snapshots.Contains(key))
        return nullptr;
    return m_snapshots.Item(key);
}

void CSnapshotColl::Add(const std::shared_ptr<CWaveformData>& snapshot)
{
    // A repeated key is dropped without notice. m_lastSnapshot then still holds the earlier
    // snapshot.
    if (!snapshot || m_snapshots.Contains(snapshot->Key()))
        return;
    m_snapshots.Add(snapshot, snapshot->Key());
    m_lastSnapshot = snapshot;
}

void CSnapshotColl::Remove(int32_t index)
{
    if (index >= 1 && index <= m_snapshots.Count())
        m_snapshots.Remove(index);
}

void CSnapshotColl::Remove(const QString& key)
{
    if (m_snapshots.Contains(key))
        m_snapshots.Remove(key);
}

std::shared_ptr<Nelvar::IXmlElement> CSnapshotColl::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    // An empty collection writes no element, so the caller has nothing to append.
    if (m_snapshots.Count() == 0)
        return nullptr;
    return com::madeOrNone([&] {
        const auto element = com::required(document).CreateElement(kElementName);
        // The host's error service hears of a record that cannot be made; the caller gets no element.
        if (!element)
            Zeltor::raiseOwnError(eeSnapshotsCannotCreateElement, kSource, 4);
        // A snapshot whose own Save gives no element is left out, and the others are still
        // written.
        for (const auto& snapshot : m_snapshots)
            if (const auto snapshotElement = snapshot->Save(document))
                element->AppendChild(snapshotElement);
        return element;
    });
}

void CSnapshotColl::Load(const std::shared_ptr<Nelvar::IXmlElement>& element, const CParameterList& parameters,
                         int32_t detectLevel)
{
    // A missing element, or one with another tag, leaves the current snapshots as they are. Only a
    // matching element clears them.
    if (!element || element->TagName() != kElementName)
        return;
    const Nelvar::IXmlElement& record = *element;
    m_snapshots.Clear();
    const auto children = record.ChildElements();
    // The child list is indexed from 0, unlike the 1-based snapshot collection.
    for (int32_t i = 0; i < children->Count(); ++i) {
        const auto child = children->Item(i);
        if (child->TagName() != kSnapshotElement)
            continue;
        // Each snapshot is initialized with the child's Key attribute, the parameter list and the
        // detect level before Load reads the rest of the child.
        const auto snapshot = CWaveformData::create();
        snapshot->Initialize(child->GetAttribute(kKeyAttribute), parameters, detectLevel);
        snapshot->Load(child);
        // Add would refuse the second of two snapshots under one key; the record is damaged.
        if (m_snapshots.Contains(snapshot->Key()))
            Zeltor::records::refuseDuplicateKey(kSource, kElementName, QStringLiteral("snapshots"), snapshot->Key());
        Add(snapshot);
    }
}

void CSnapshotColl::PrintReport(Nelvar::IReport& report) const
{
    if (m_snapshots.Count() == 0)
        return;
    QString heading;
    // If the text lookup fails, the heading stays empty and the snapshots are still printed.
    com::ignoreFailure([&] { heading = report.GetText(Zeltor::kProduct, QStringLiteral("20380::Snapshots")); });
    CSnapshotPrinter printer{ReportHeading(heading)};
    for (const auto& snapshot : m_snapshots)
        com::ignoreFailure([&] { snapshot->Print(printer, report); });
    printer.FinishSection(report);
}

} // namespace ZeltorTests
