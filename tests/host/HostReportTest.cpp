/*
 * Tests the host's report printing: the column-format and row parsers behind PrintTable, the
 * font-family mapping, and HostReport's page geometry in twips, text measuring, table paging,
 * drawing, and the two-run numbered print. Drawing is checked by rendering the written PDF to
 * images and counting inked or differing pixels. Text is checked by reading it back from the PDF.
 * Each HostReportTest gets a fresh temporary folder and a report that writes report.pdf there.
 * Tests that read the PDF call finish() first.
 */
#include "CaughtError.h"
#include "PdfPages.h"
#include "RaisedNumber.h"
#include "RecordingParts.h"

#include "report/HostReport.h"
#include "report/PageNumbering.h"
#include "report/ReportFontFamilies.h"
#include "report/RunSummary.h"
#include "report/TableText.h"

#include "HostErrors.h"

#include "com/Error.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPolygon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A report into a PDF of a fresh folder.
class HostReportTest : public ::testing::Test {
protected:
    QString pdfPath() const { return m_folder.filePath(QStringLiteral("report.pdf")); }

    QTemporaryDir m_folder;
    // Initialised after m_folder because it is declared after it, so pdfPath() reads a folder that
    // already exists. Swapping the two declarations would call filePath on an unconstructed
    // QTemporaryDir.
    std::shared_ptr<host::HostReport> report = std::make_shared<host::HostReport>(pdfPath());
};

} // namespace

TEST(TableTextTest, ColumnsCarryAlignmentLineAndRuleFlagsAndWidth)
{
    // Columns are separated by '|' and ended by ';'. Each column is an alignment sign ('<' left,
    // '>' right, '^' centre), an optional '+' for a single line, an optional '!' for a rule before
    // it, then the width. So "^+!1400" is a centred, single-line column with a rule before it,
    // 1400 wide, and "<2240" may wrap.
    const auto columns = host::parseColumnFormat(QStringLiteral("<+560|<2240|>+1400|^+!1400;"));
    ASSERT_EQ(columns.size(), 4u);
    using Alignment = host::TableColumn::Alignment;
    EXPECT_EQ(columns[0].alignment, Alignment::Left);
    EXPECT_TRUE(columns[0].singleLine);
    EXPECT_EQ(columns[1].width, 2240);
    EXPECT_FALSE(columns[1].singleLine);
    EXPECT_EQ(columns[2].alignment, Alignment::Right);
    EXPECT_EQ(columns[3].alignment, Alignment::Centre);
    EXPECT_TRUE(columns[3].ruleBefore);
    EXPECT_FALSE(columns[2].ruleBefore);
    EXPECT_EQ(columns[3].width, 1400);

    // A column without an alignment sign or a width, a non-digit in the width, or an unknown sign
    // raises errInvalidCall.
    for (const char* bad : {"<", "<+x560", "560|>", "?100"})
        EXPECT_EQ(raisedNumber([&] { host::parseColumnFormat(QString::fromLatin1(bad)); }), com::errInvalidCall) << bad;
}

TEST(TableTextTest, RowsSplitAtSemicolonsAndCellsAtBarsWithTheirMarkupRemoved)
{
    // Rows end at ';' and cells start at '|', so the leading bar gives an empty first cell and row
    // 0 has four cells. "{\i\b Result:}" sets italic and bold and leaves only its text, and
    // trailing spaces in a cell are kept.
    const auto rows = host::parseTableRows(QStringLiteral("|{\\i\\b Result:}|{\\b Max}|plain;|Breath rate      |15.10;"));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0].text, QString());
    EXPECT_EQ(rows[0][1].text, QStringLiteral("Result:"));
    EXPECT_TRUE(rows[0][1].bold);
    EXPECT_TRUE(rows[0][1].italic);
    EXPECT_TRUE(rows[0][2].bold);
    EXPECT_FALSE(rows[0][2].italic);
    EXPECT_FALSE(rows[0][3].bold);
    EXPECT_EQ(rows[1][1].text, QStringLiteral("Breath rate      "));
    EXPECT_EQ(rows[1][2].text, QStringLiteral("15.10"));
    EXPECT_TRUE(host::parseTableRows(QString()).empty());
}

TEST(ReportFontFamiliesTest, NamedTypefacesPrintInAFamilyTheMachineHas)
{
    for (const char* name : {"Arial", "Verdana"}) {
        const QString family = host::reportFontFamily(QString::fromLatin1(name));
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << name << " -> " << family.toStdString();
    }
    // A name the mapping does not know comes back unchanged.
    EXPECT_EQ(host::reportFontFamily(QStringLiteral("No Such Face")), QStringLiteral("No Such Face"));
}

TEST_F(HostReportTest, PagesAreA4WithTwoCentimetreMarginsInTwips)
{
    int32_t left = 0, right = 0, bottom = 0, width = 0;
    report->PageLeft(Nelvar::IReport::kCurrentPage, left);
    report->PageRight(Nelvar::IReport::kCurrentPage, right);
    report->PageBottom(1, bottom);
    report->PrintWidth(10, width);
    // With 1440 twips to the inch, 2 cm is 1134. A4 is 11906 by 16838 twips, so the right edge is
    // 11906 − 1134 = 10772 and the bottom is 16838 − 1134 = 15704. The print width is 10772 − 1134
    // = 9638, and printing starts at the top-left margin.
    EXPECT_EQ((std::vector<int32_t>{left, right, bottom, width, report->CurrentY(), report->CurrentX()}),
              (std::vector<int32_t>{1134, 10772, 15704, 9638, 1134, 1134}));
    EXPECT_EQ(raisedNumber([&] { report->PrintWidth(3, width); }), com::errInvalidCall);
    // Page 2 does not exist until NewPage creates it.
    EXPECT_EQ(raisedNumber([&] { report->PageLeft(2, left); }), com::errInvalidCall);

    report->setCurrentY(9000);
    // A new page puts the print position back at the top margin, whatever it was before.
    report->NewPage();
    EXPECT_EQ(report->PageCount(), 2);
    EXPECT_EQ(report->CurrentY(), 1134);
    report->PageLeft(2, left);
    EXPECT_EQ(left, 1134);
}

TEST_F(HostReportTest, TextMeasuresLikeTheNamedTypeface)
{
    report->Font()->setName(QStringLiteral("Arial"));
    report->Font()->setSize(7.0f);
    int32_t width = 0;
    report->TextWidth(QStringLiteral("00:00:00"), width);
    // Six digits of 0.556 em and two colons of 0.278 em at 7 points.
    EXPECT_NEAR(width, 545, 5);
    int32_t oneLine = 0, twoLines = 0;
    report->TextHeight(QStringLiteral("0"), oneLine);
    report->TextHeight(QStringLiteral("Minimum values\r\nMaximum values"), twoLines);
    // "\r\n" starts a second line of the same height.
    EXPECT_EQ(twoLines, 2 * oneLine);
    EXPECT_NEAR(oneLine, 160, 10);
}

TEST_F(HostReportTest, AFittedTextBoxMovesThePrintPositionBelowIt)
{
    report->setCurrentY(2000);
    // With the last flag false the print position stays where it was.
    report->PrintText(QStringLiteral("Axis"), 2000, 2000, 500, 200, true, false, false);
    EXPECT_EQ(report->CurrentY(), 2000);
    int32_t height = 0;
    report->TextHeight(QStringLiteral("Snapshots"), height);
    report->PrintText(QStringLiteral("Snapshots"), report->CurrentX(), 2000, 100, 100, true, false, true);
    // With the last flag true it moves below the text by the text's own height, not by the box
    // height of 100.
    EXPECT_EQ(report->CurrentY(), 2000 + height);
}

TEST_F(HostReportTest, TablesPrintBelowThePrintPositionAndRunOntoFurtherPages)
{
    const QString format = QStringLiteral("<+560|<2240|>+1500|^+!1500;");
    const QString header = QStringLiteral("|{\\i\\b Result:}|{\\i\\b Value}|{\\i\\b Unit};");
    report->PrintTable(format, header, QStringLiteral("|Breath rate|15.00|BPM;|Tidal volume|0.50|l;"), 0, 0, 0);
    const int32_t belowTwoRows = report->CurrentY();
    // A header and two rows, each between 150 and 400 twips high, below the top margin of 1134.
    EXPECT_GT(belowTwoRows, 1134 + 3 * 150);
    EXPECT_LT(belowTwoRows, 1134 + 3 * 400);
    EXPECT_EQ(report->PageCount(), 1);

    QString body;
    for (int row = 0; row < 200; ++row)
        body += QStringLiteral("|Row %1|%1.00|BPM;").arg(row);
    report->setTableOptionC(1);
    report->PrintTable(format, header, body, 0, 0, 0);
    EXPECT_GE(report->PageCount(), 3);
    // A table whose header and first row no longer fit starts on the next page.
    const int32_t pages = report->PageCount();
    // Only 15704 − 15500 = 204 twips remain above the bottom margin, too few for the header and a
    // row.
    report->setCurrentY(15500);
    report->PrintTable(format, header, QStringLiteral("|Breath rate|15.00|BPM;"), 0, 0, 0);
    EXPECT_EQ(report->PageCount(), pages + 1);
    // The table then starts at the top of the new page.
    EXPECT_LT(report->CurrentY(), 1134 + 3 * 400);
    // PrintTable rejects a bad format as parseColumnFormat does.
    EXPECT_EQ(raisedNumber([&] { report->PrintTable(QStringLiteral("<+x"), header, body, 0, 0, 0); }),
              com::errInvalidCall);
}

TEST_F(HostReportTest, DrawingLandsOnThePdfPageWhereItsTwipsSay)
{
    report->setFillStyle(Nelvar::IReportPage::efsSolid);
    report->setFillColor(0xC0C0C0);
    // 0xC0C0C0 is grey 192 in each channel. At 10 twips a pixel, (300, 250) is the point (3000,
    // 2500) inside the rectangle, and (300, 400) is (3000, 4000) below it.
    report->Rectangle(2000, 2000, 4000, 3000, 0, 0);
    report->setDrawStyle(Nelvar::IReportPage::edsDot);
    // A dotted line of 60 short segments at y 5000 is pixel row 500. The solid line at 6000 is row
    // 600, and both are sampled from x 2200 to 7800 twips.
    for (int32_t x = 2000; x < 8000; x += 100)
        report->Line(x, 5000, x + 100, 5000);
    report->setDrawStyle(Nelvar::IReportPage::edsSolid);
    report->DrawLine(2000, 6000, 8000, 6000);
    report->finish();

    QFile pdf(pdfPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4).startsWith("%PDF"));
    // At 144 dots per inch a pixel is 10 twips.
    const auto pages = pdfPages(pdfPath(), 144);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages.front();
    EXPECT_EQ(page.pixelColor(300, 250), QColor(192, 192, 192));
    EXPECT_EQ(page.pixelColor(300, 400), QColor(Qt::white));
    // The dotted line leaves gaps; the solid one does not.
    const int dotted = inkedPixels(page, QRect(220, 499, 560, 3));
    const int solid = inkedPixels(page, QRect(220, 599, 560, 3));
    EXPECT_GT(dotted, 100);
    EXPECT_LT(dotted, solid / 2);
}

TEST_F(HostReportTest, NothingPrintsOnOrBeyondThePrintableAreasRightAndBottomEdges)
{
    // A line on the right edge (10772), one on the bottom (15704), and one 100 twips inside the
    // right edge. Only the last may leave ink.
    report->Line(10772, 3000, 10772, 9000);
    report->Line(2000, 15704, 8000, 15704);
    report->Line(10672, 3000, 10672, 9000);
    report->finish();
    // At 144 dots per inch a pixel is 10 twips.
    const auto pages = pdfPages(pdfPath(), 144);
    ASSERT_EQ(pages.size(), 1u);
    // Columns 1075–1079 cover 10750–10790 twips around the right edge, and rows 1568–1572 cover
    // the bottom edge.
    EXPECT_EQ(inkedPixels(pages.front(), QRect(1075, 300, 5, 600)), 0);
    EXPECT_EQ(inkedPixels(pages.front(), QRect(200, 1568, 600, 5)), 0);
    // The inside line at 10672 is column 1067 and runs over 600 rows.
    EXPECT_GT(inkedPixels(pages.front(), QRect(1065, 300, 5, 600)), 500);
}

// A polyline prints as the lines between its points drawn one by one: inside the printable area
// as one stroke, and not beyond its right edge.
TEST_F(HostReportTest, APolylinePrintsAsTheLinesBetweenItsPoints)
{
    QPolygon zigzag;
    // 41 points from x 9000 to 11400 in steps of 60, crossing the right edge at 10772. The y
    // values zigzag because every third point returns to 5000.
    for (int32_t i = 0; i <= 40; ++i)
        zigzag << QPoint(9000 + 60 * i, i % 3 == 0 ? 5000 : 5000 + 100 * i);
    // Moved 6000 twips left, every x lies between 3000 and 5400, inside the printable area.
    const QPolygon inside = zigzag.translated(-6000, 0);
    const auto print = [](host::HostReport& target, const QPolygon& curve, bool asPolyline) {
        if (asPolyline) {
            target.Polyline(curve);
            return;
        }
        for (qsizetype i = 1; i < curve.size(); ++i)
            target.Line(curve[i - 1].x(), curve[i - 1].y(), curve[i].x(), curve[i].y());
    };
    const QString linesPath = m_folder.filePath(QStringLiteral("lines.pdf"));
    host::HostReport lines(linesPath);
    for (const int32_t style : {Nelvar::IReportPage::edsSolid, Nelvar::IReportPage::edsDot}) {
        // The solid pass draws the curve crossing the edge and the dotted pass draws the one
        // inside, in both reports alike.
        const QPolygon curve = style == Nelvar::IReportPage::edsSolid ? zigzag : inside;
        report->setDrawStyle(style);
        print(*report, curve, true);
        lines.setDrawStyle(style);
        print(lines, curve, false);
    }
    report->finish();
    lines.finish();

    const auto printed = pdfPagesAsPrinted(pdfPath());
    const auto expected = pdfPagesAsPrinted(linesPath);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    // The reference must carry real ink, so that an equal comparison cannot pass on two blank
    // pages.
    EXPECT_GT(inkedPixels(expected.front(), expected.front().rect()), 10000);
    EXPECT_EQ(differingPixels(printed.front(), expected.front(), printed.front().rect()), 0);
}

TEST_F(HostReportTest, ANumberedReportPrintsTwiceAndNumbersEveryPageOfTheTotal)
{
    int runs = 0;
    const QString numbered = m_folder.filePath(QStringLiteral("numbered.pdf"));
    const int32_t pages = host::printNumberedReport(numbered, 0, 0, [&](const std::shared_ptr<Nelvar::IReport>& page) {
        ++runs;
        // Two new pages after the first give three pages in all.
        page->NewPage();
        page->NewPage();
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(pages, 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(pdfText(numbered, page).simplified(), QStringLiteral("page %1 of 3").arg(page));
    EXPECT_EQ(raisedNumber([&] {
                  // The folder does not exist, so the call must fail before the callback runs.
                  host::printNumberedReport(m_folder.filePath(QStringLiteral("missing/numbered.pdf")), 0, 0,
                                            [&](const std::shared_ptr<Nelvar::IReport>&) { ++runs; });
              }),
              host::errors::kPathFileAccess);
    EXPECT_EQ(runs, 2) << "nothing prints for a file that cannot be written";
}

// The pages are counted by laying the report out without printing it: tables, texts and a long
// comment break onto the pages they print on, the count is the number of pages printed, and
// every page is numbered, those a table runs onto too.
TEST_F(HostReportTest, APrintedReportHasThePagesItsLayoutCounted)
{
    QString body;
    for (int row = 1; row <= 140; ++row)
        body += QStringLiteral("|Breath %1|%2;").arg(row).arg(row * 0.25);
    // 140 table rows and a comment of 3000 words give at least four pages.
    RecordingResult result(QStringLiteral("r"));
    result.status = 1;
    for (int word = 0; word < 3000; ++word)
        result.comment += QStringLiteral("Lung%1 ").arg(word % 7 == 0 ? QStringLiteral(" AVT") : QString());
    const QTemporaryDir folder;
    const QString numbered = folder.filePath(QStringLiteral("numbered.pdf"));
    const int32_t pages = host::printNumberedReport(numbered, 0, 0, [&](const std::shared_ptr<Nelvar::IReport>& page) {
        page->PrintTable(QStringLiteral("<+3000|>+1400;"), QStringLiteral("|Breath|Volume;"), body, 0, 0, 0);
        host::printRunSummary(*page, result);
        // Printed at the position the summary left, with the last flag true, so it breaks onto the
        // pages the layout counted.
        dynamic_cast<Nelvar::IReportPage&>(*page).PrintText(QStringLiteral("Signed\r\nChecked"), 1134,
                                                             page->CurrentY(), 2000, 0, false, false, true);
    });
    EXPECT_GE(pages, 4);
    // Each page carries exactly one page number.
    EXPECT_EQ(pdfText(numbered).count(QStringLiteral("page ")), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(pdfText(numbered, page).contains(QStringLiteral("page %1 of %2").arg(page).arg(pages))) << page;
    // The last printed text lands on the last counted page.
    EXPECT_TRUE(pdfText(numbered, pages).contains(QStringLiteral("Checked")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("numbered.pdf")})
        << "laying the report out writes no file";
}

namespace {

// The messages Qt gives while the catcher lives, in place of printing them.
class QtMessages {
public:
    // Keeps the handler that was installed before, so the destructor can restore it. Copying is
    // deleted so that the restore happens only once.
    QtMessages() { s_previous = qInstallMessageHandler(&QtMessages::catchMessage); }
    ~QtMessages() { qInstallMessageHandler(s_previous); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    // Static, because a Qt message handler is a plain function with no object. It is cleared by
    // hand before each use.
    static inline QStringList caught;

private:
    static void catchMessage(QtMsgType, const QMessageLogContext&, const QString& message) { caught << message; }
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

// The error says why the file cannot be written, and Qt has nothing to add to it.
TEST_F(HostReportTest, AReportThatCannotBeWrittenRaisesFileAccessWithTheReason)
{
    QtMessages::caught.clear();
    const QtMessages messages;
    const com::Error error
        = caughtError([&] { host::HostReport(m_folder.filePath(QStringLiteral("missing/report.pdf"))); });
    EXPECT_EQ(error.number(), host::errors::kPathFileAccess);
    EXPECT_TRUE(error.description().endsWith(
        QStringLiteral("missing/report.pdf\" cannot be written: No such file or directory")))
        << error.description().toStdString();
    // Qt must not have printed its own warning about the same file.
    EXPECT_TRUE(QtMessages::caught.isEmpty()) << QtMessages::caught.join(u'\n').toStdString();
}
