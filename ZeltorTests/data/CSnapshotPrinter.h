#pragma once

#include "data/ReportHeading.h"

#include <QString>

#include <cstdint>

namespace Nelvar {
class IReport;
} // namespace Nelvar

namespace ZeltorTests {

class CZeltorMeasurementTable;

// Prints the graph of one waveform channel of a snapshot as a framed block on the report, in the
// trend block's layout without a legend: title, information line, time axis, value axis with the
// unit and the channel's curve (X in samples, 50 a second), in the channel's display unit. Blocks
// stack down the page. One printer serves every channel of every snapshot of a report.
class CSnapshotPrinter {
public:
    CSnapshotPrinter() = default;
    // The first block printed prints the heading of the section above itself.
    explicit CSnapshotPrinter(ReportHeading sectionHeading);

    // Prints the block and moves the report's print position below it. A report that is no
    // page prints nothing; one laid out only (IReportPage::LaysOutOnly) gets the block without
    // its curve. Failures end the part of the block they occur in; nothing is raised.
    void PrintSnapshot(const CZeltorMeasurementTable& table, const QString& title, int32_t startTime, int32_t length,
                       Nelvar::IReport& report);
    // The section's heading when no block printed it: a section none of whose channels is
    // printed still shows its heading.
    void FinishSection(Nelvar::IReport& report);

private:
    ReportHeading m_sectionHeading;
};

} // namespace ZeltorTests
