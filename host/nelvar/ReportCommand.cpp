/*
 * Prints a saved result to a PDF. Both names are checked first: present, and not one file. Then
 * the plug-in is started, the result is loaded through it and printed with numbered pages, and the
 * page count is told on out. It returns 2 for usage, 1 when a com::Error is thrown, and 0 when
 * printed.
 */
#include "ReportCommand.h"

#include "HostPlugIn.h"
#include "SavedResults.h"
#include "report/PageNumbering.h"

#include "PlugIn.h"
#include "Report.h"

#include "com/Required.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

// Whether both names lead to one file, through any spelling, link or hard link.
bool samePlace(const QString& first, const QString& second)
{
    // With the error_code overload, any error, such as a file that does not exist yet, gives false
    // instead of throwing.
    std::error_code failure;
    return std::filesystem::equivalent(QFile::encodeName(first).toStdString(), QFile::encodeName(second).toStdString(),
                                       failure);
}

} // namespace

int runReportCommand(const QString& resultFile, const QString& pdfFile, QTextStream& out)
{
    if (resultFile.isEmpty() || pdfFile.isEmpty()) {
        QTextStream(stderr) << "nelvar: usage: nelvar report RESULT.xml --out REPORT.pdf\n";
        return 2;
    }
    // Checked before printing, since writing the PDF would replace the very result being read.
    if (samePlace(resultFile, pdfFile)) {
        QTextStream(stderr) << "nelvar: --out " << pdfFile << " is the saved result " << resultFile
                            << " itself, which the report would replace; --out names the PDF file to print to\n";
        return 2;
    }
    try {
        const auto plugIn = startPlugIn();
        const SavedResult saved = loadSavedResult(com::required(plugIn), resultFile);
        const int32_t pages = host::printNumberedReport(
            pdfFile, Nelvar::IReport::proDetails, Nelvar::IReport::kPrintLevelGraphs,
            [&](const std::shared_ptr<Nelvar::IReport>& report) { saved.PrintReport(report); });
        // e.g. 1 gives "(1 page)", 3 gives "(3 pages)".
        out << "Printed " << resultFile << " to " << pdfFile << " (" << pages
            << (pages == 1 ? " page)\n" : " pages)\n");
        out.flush();
        return 0;
    } catch (const com::Error& error) {
        // Flushed so that what out already holds appears before the failure on the error stream.
        out.flush();
        printFailure(QStringLiteral("%1 could not be printed").arg(resultFile), error);
        return 1;
    }
}
