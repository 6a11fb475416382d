#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Nelvar {
class IReport;
} // namespace Nelvar

namespace host {

// Prints a report into a PDF file with every page numbered "page N of M": `print` runs twice,
// first into a report that only lays the pages out to count them (it draws nothing, and the
// graphs leave their curves out: IReportPage::LaysOutOnly), then into the file. Returns
// the number of pages. Raises 75 when the file cannot be written (before anything prints) or was not written,
// and what `print` raises.
int32_t printNumberedReport(const QString& pdfFileName, int32_t printOptions, int32_t printLevel,
                            const std::function<void(const std::shared_ptr<Nelvar::IReport>& report)>& print);

} // namespace host
