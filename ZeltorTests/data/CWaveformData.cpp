/*
 * Holds one waveform capture as three measurement tables, for flow, pressure and volume in
 * kChannelKeys order, plus the times and texts that make it a stored snapshot. Initialize binds
 * each table to its parameter definition and to this object as parent. While live, DrawLatest
 * feeds the tables' pipelines. Freeze sets the creation time and title and marks the capture
 * stored. Truncate cuts all tables to their X windows and takes the new end time from the flow
 * table's window. Save and Load write and read the snapshot record with the tables as child
 * elements, and Print hands each table to the snapshot printer. The start time is always derived
 * from the creation time minus the flow sample count at 50 samples a second.
 */
#include "data/CWaveformData.h"

#include "data/CGraphSettings.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/CZeltorMeasurementTable.h"
#include "RecordReading.h"

#include "GMiscConverters.h"
#include "HostServices.h"
#include "ParameterKeys.h"
#include "Product.h"
#include "RecordNames.h"
#include "Xml.h"

#include "com/Failure.h"
#include "com/Required.h"
#include "format/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace ZeltorTests {

namespace {

using ZeltorConverter::GMiscConverters::SecondsToTimeString;

constexpr QLatin1String kElementName = Zeltor::RecordNames::kSnapshot;
const QString kKeyAttribute = QStringLiteral("Key");
constexpr QLatin1String kTitleElement{"Title"};
constexpr QLatin1String kCommentElement{"Comment"};
constexpr QLatin1String kCreationTimeElement{"CreationTime"};
constexpr QLatin1String kTableElement = Zeltor::RecordNames::kMeasurementTable;
const QString kSnapshotText = QStringLiteral("20555::Snapshot");

// Turns flow sample counts into seconds for StartTime and Truncate.
constexpr double kSamplesPerSecond = 50.0;

// The channel key of each table, in the order of the tables.
const std::array<QString, 3> kChannelKeys{Zeltor::Keys::FLOW, Zeltor::Keys::PRES, Zeltor::Keys::VOLU};

} // namespace

// Tables hold this object through weak_from_this, which needs it owned by a shared_ptr as made
// here.
std::shared_ptr<CWaveformData> CWaveformData::create() { return std::make_shared<CWaveformData>(Passkey()); }

// All three tables exist from construction on, before Initialize binds them.
CWaveformData::CWaveformData(Passkey)
    : m_tables{CZeltorMeasurementTable::create(), CZeltorMeasurementTable::create(), CZeltorMeasurementTable::create()}
{
}

// The key's position in kChannelKeys picks the table, so PRES gives the second; an unknown key
// gives null.
CZeltorMeasurementTable* CWaveformData::tableOfKey(const QString& key) const
{
    const auto channel = std::ranges::find(kChannelKeys, key);
    return channel == kChannelKeys.end() ? nullptr : m_tables[static_cast<size_t>(channel - kChannelKeys.begin())].get();
}

ZeltorGraph::EZeltorGraphType CWaveformData::ParentType() const
{
    // Frozen and loaded captures are snapshots; a live one is a waveform.
    return m_stored ? ZeltorGraph::egtSnapshotGraph : ZeltorGraph::egtWaveformGraph;
}

int32_t CWaveformData::StartTime() const
{
    // Halves to even; a loaded creation time at the very bottom of the range gives the lowest start.
    const double start = std::nearbyint(m_creationTime - FlowTable()->Count() / kSamplesPerSecond);
    // Clamped in double before the cast so a far negative start cannot overflow int32.
    return static_cast<int32_t>(std::max(start, static_cast<double>(std::numeric_limits<int32_t>::min())));
}

// Length is the seconds spanned by the flow samples, e.g. 50 for 2500 samples.
int32_t CWaveformData::Length() const { return m_creationTime - StartTime(); }

QString CWaveformData::DisplayTitle() const
{
    // Only a stored capture has a title to show; a live one shows nothing.
    if (!m_stored)
        return {};
    return QLatin1Char('[') + Nelvar::languageService().GetText(Zeltor::kProduct, kSnapshotText)
           + QStringLiteral(": ") + m_title + QLatin1Char(']');
}

void CWaveformData::Initialize(const QString& key, const CParameterList& parameters, int32_t detectLevel,
                               const std::shared_ptr<const CWaveformData>& reference)
{
    m_key = key;
    // A channel missing from the list leaves its table without a definition; the others bind.
    for (size_t channel = 0; channel < m_tables.size(); ++channel) {
        std::shared_ptr<CParameterDef> definition;
        com::ignoreFailure([&] { definition = parameters.Item(kChannelKeys[channel]); });
        // Each table gets a weak reference to this object, so tables never keep their parent
        // alive.
        m_tables[channel]->Initialize(std::move(definition), weak_from_this());
    }
    // Only the flow table takes the detect level, divided by 60 in floating point: 30 becomes 0.5.
    FlowTable()->setDetectLevel(static_cast<float>(detectLevel / 60.0));
    // Settings are copied by position, so the reference must hold its channels in the same order.
    if (reference)
        for (size_t channel = 0; channel < m_tables.size(); ++channel)
            m_tables[channel]->CopySettingsFrom(reference->ChannelTables()[channel]);
}

void CWaveformData::DrawLatest()
{
    for (const auto& table : m_tables)
        table->DrawLatest();
}

void CWaveformData::Truncate()
{
    com::untilFirstFailure([&] {
        // The new end is where the kept FLOW samples end; StartTime still counts the samples
        // before the cut. The FLOW table reads it while it cuts, so it is set first and taken
        // back when the window misses the data.
        const int32_t previousCreationTime = m_creationTime;
        // Example: creation 1000 with 3000 samples gives start 940; an Xmax of 2000 ends the
        // window at 2000, so the new creation time is 940 + 40 = 980.
        const double windowEnd = std::min<double>(FlowTable()->Settings()->Xmax(), FlowTable()->Count());
        m_creationTime = format::toInt32(StartTime() + windowEnd / kSamplesPerSecond);
        if (!FlowTable()->Truncate())
            m_creationTime = previousCreationTime;
    });
    // Pressure and volume cut outside the guarded step, so they still cut when the flow step
    // failed, each to its own X window.
    PressureTable()->Truncate();
    VolumeTable()->Truncate();
    for (const auto& table : m_tables)
        table->Redraw();
}

void CWaveformData::Freeze(int32_t endTime, int32_t offset)
{
    // The creation time comes first because the title's start time is derived from it.
    m_creationTime = endTime;
    com::ignoreFailure([&] {
        m_title = SecondsToTimeString(StartTime()) + QStringLiteral(" - ") + SecondsToTimeString(m_creationTime);
    });
    for (const auto& table : m_tables)
        table->Freeze(offset);
    // The capture is marked stored only after every table is frozen.
    m_stored = true;
}

std::shared_ptr<Nelvar::IXmlElement> CWaveformData::Save(const std::shared_ptr<Nelvar::IXmlDocument>& document) const
{
    // A failure anywhere yields no element instead of a partial one.
    return com::madeOrNone([&]() -> std::shared_ptr<Nelvar::IXmlElement> {
        const auto element = com::required(document).CreateElement(kElementName);
        if (!element)
            return nullptr;
        element->SetAttribute(kKeyAttribute, m_key);
        // Title and comment are written only when non-empty; the creation time and each table that
        // saves are always written.
        if (!m_title.isEmpty())
            element->AddChildElement(kTitleElement, m_title);
        if (!m_comment.isEmpty())
            element->AddChildElement(kCommentElement, m_comment);
        element->AddChildElement(kCreationTimeElement, Nelvar::utilityService().ValueToText(m_creationTime));
        for (const auto& table : m_tables)
            if (const auto tableElement = table->Save(document))
                element->AppendChild(tableElement);
        return element;
    });
}

void CWaveformData::Load(const std::shared_ptr<Nelvar::IXmlElement>& element)
{
    if (!element || element->TagName() != kElementName)
        return;
    const Nelvar::IXmlElement& record = *element;
    // Stored is set before reading, so even a record that fails part-way counts as a snapshot.
    m_stored = true;
    // All three channels are snapshot channels, also those the record lacks.
    for (const auto& table : m_tables)
        table->setGraphType(ZeltorGraph::egtSnapshotGraph);
    m_key = record.GetAttribute(kKeyAttribute);
    Zeltor::records::readingRecord(QStringLiteral("Snapshot \"%1\"").arg(m_key), [&] {
        const auto children = record.ChildElements();
        // Children may come in any order; a repeated title or comment keeps the last one, and a
        // repeated channel table loads into the same table again.
        for (int32_t i = 0; i < children->Count(); ++i) {
            const auto child = children->Item(i);
            const QString tag = child->TagName();
            if (tag == kTitleElement)
                m_title = child->Text();
            else if (tag == kCommentElement)
                m_comment = child->Text();
            else if (tag == kCreationTimeElement)
                m_creationTime = Zeltor::records::runSeconds(QString(kCreationTimeElement), child->Text());
            else if (tag == kTableElement) {
                // A table of any other channel is not one of ours and is skipped.
                if (CZeltorMeasurementTable* table = tableOfKey(child->GetAttribute(kKeyAttribute)))
                    table->Load(child);
            }
        }
    });
}

void CWaveformData::Print(CSnapshotPrinter& printer, Nelvar::IReport& report) const
{
    // Each table decides for itself whether it prints; all of them get the snapshot title.
    for (const auto& table : m_tables)
        table->Print(printer, m_title, report);
}

} // namespace ZeltorTests
