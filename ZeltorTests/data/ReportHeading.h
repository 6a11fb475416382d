#pragma once

#include <QString>

#include <cstdint>

namespace Nelvar {
class IReport;
} // namespace Nelvar

namespace ZeltorTests {

// The heading of a section of the result report ("Trend waveforms", "Snapshots"), left-aligned in
// Arial 10 bold whatever the report printed before. It is printed once, by the section's first
// graph block, so that it stands on that block's page, clear of the frame's shadow of a block
// above; the print position moves below it. A report that is no page prints nothing.
class ReportHeading {
public:
    // No heading: printing it does nothing.
    ReportHeading() = default;
    explicit ReportHeading(QString text);

    // Prints the heading unless it was printed before, with `roomBelow` twips left under it on
    // its page: a new page first when the heading and that room do not fit below the print
    // position.
    void printAbove(Nelvar::IReport& report, int32_t roomBelow);

private:
    QString m_text;
    bool m_printed = true;
};

} // namespace ZeltorTests
