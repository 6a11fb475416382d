/*
 * Runs `print` twice: first into a layout-only report, whose finished page count becomes the real
 * report's page total, and then into the report that writes the PDF. Returns the count of pages
 * written.
 */
#include "report/PageNumbering.h"

#include "report/HostReport.h"

namespace host {

int32_t printNumberedReport(const QString& pdfFileName, int32_t printOptions, int32_t printLevel,
                            const std::function<void(const std::shared_ptr<Nelvar::IReport>& report)>& print)
{
    const auto report = std::make_shared<HostReport>(pdfFileName, printOptions, printLevel);
    {
        const auto layout = std::make_shared<HostReport>(ReportCanvas::LayoutOnly{}, printOptions, printLevel);
        print(layout);
        layout->finish();
        report->setPageTotal(layout->PageCount());
    }
    print(report);
    report->finish();
    return report->PageCount();
}

} // namespace host
