#include "data/ReportHeading.h"

#include "data/ReportGraphBlock.h"

#include "Report.h"

#include <algorithm>
#include <utility>

namespace ZeltorTests {

namespace {

// Below the print position, which a graph block leaves at its frame's bottom edge: the frame's
// shadow reaches 70 further down.
constexpr int32_t kGapAbove = 140;

} // namespace

ReportHeading::ReportHeading(QString text)
    : m_text(std::move(text))
    , m_printed(false)
{
}

void ReportHeading::printAbove(Nelvar::IReport& report, int32_t roomBelow)
{
    auto* page = dynamic_cast<Nelvar::IReportPage*>(&report);
    if (m_printed || !page)
        return;
    // A heading that fails is not tried again before the next block.
    m_printed = true;
    report.setTextAlignment(Nelvar::IReport::etaLeft);
    chooseReportFont(report, {QStringLiteral("Arial"), 10.0f, true, false});
    int32_t height = 0;
    report.TextHeight(m_text, height);
    int32_t pageBottom = 0;
    report.PageBottom(Nelvar::IReport::kCurrentPage, pageBottom);
    int64_t top = static_cast<int64_t>(page->CurrentY()) + kGapAbove;
    if (top + height + roomBelow > pageBottom) {
        report.NewPage();
        top = page->CurrentY();
    }
    const auto topOnPage = static_cast<int32_t>(top);
    page->PrintText(m_text, page->CurrentX(), topOnPage, 100, 100, true, false, true);
    page->setCurrentY(std::max(page->CurrentY(), topOnPage + height));
}

} // namespace ZeltorTests
