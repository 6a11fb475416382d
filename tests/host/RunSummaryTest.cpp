#include "RecordingParts.h"
#include "RecordingReport.h"

#include "report/HostReport.h"
#include "report/RunSummary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using LineWidth = std::function<int32_t(const QString& line)>;

// A passed result with the comment, printed into the report; the comment's lines as printed.
QStringList printedCommentLines(RecordingReport& report, const QString& comment)
{
    RecordingResult result(QStringLiteral("r"));
    result.status = 1;
    result.comment = comment;
    report.restart();
    host::printRunSummary(report, result);
    QStringList lines;
    for (const QString& call : report.callsStartingWith({QStringLiteral("PrintText(")}))
        lines << call.mid(10).section(QLatin1Char(','), 0, -8);
    // The verdict first; the date and the instrument last.
    return lines.mid(1, lines.size() - 3);
}

// The comment's lines as wrapping word by word gives them: each word is added to the line while
// the line with it is no wider than `width`; the first word of a line always stands.
QStringList wrappedWordByWord(const QString& text, int32_t width, const LineWidth& lineWidth)
{
    QStringList lines;
    for (const QString& paragraph : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split('\n')) {
        QString line;
        qsizetype lineCount = lines.size();
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && lineWidth(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty() || lines.size() == lineCount)
            lines << line;
    }
    return lines;
}

// Words of 1 to 14 letters, capitals and punctuation among them, now and then a word wider than
// a line, double blanks and line breaks.
QString commentOfWords(int32_t words)
{
    static const QString letters = QStringLiteral("AVTWYLPFaeoyvwrt.,;'1-") + QStringLiteral("bcdfghijklmnpqsuxz");
    QString text;
    uint32_t seed = 1;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int32_t w = 0; w < words; ++w) {
        const uint32_t length = w % 97 == 50 ? 260 : 1 + next() % 14;
        for (uint32_t i = 0; i < length; ++i)
            text += letters[static_cast<qsizetype>(next() % letters.size())];
        text += w % 61 == 30 ? QStringLiteral("\r\n") : w % 13 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
    }
    return text;
}

} // namespace

// However a long comment is measured, in the report's own font or with kerning and rounding that
// make a line wider or narrower than its words added up, it wraps where wrapping word by word
// wrapped it.
TEST(RunSummaryTest, ALongCommentWrapsWhereWordByWordWrappingWrapsIt)
{
    const QTemporaryDir folder;
    const auto pdf = std::make_shared<host::HostReport>(folder.filePath(QStringLiteral("measure.pdf")));
    pdf->Font()->setName(QStringLiteral("Arial"));
    pdf->Font()->setSize(9.0f);
    const struct {
        const char* name;
        LineWidth lineWidth;
    } measures[] = {
        {"the report's Arial 9",
         [&](const QString& line) {
             int32_t width = 0;
             pdf->TextWidth(line, width);
             return width;
         }},
        {"kerned and rounded",
         [](const QString& line) {
             // 37 a character, 11 less for each pair of capitals, 60 more for each blank after a
             // small letter, rounded up to whole 20s.
             int32_t width = 37 * static_cast<int32_t>(line.size());
             for (qsizetype i = 1; i < line.size(); ++i) {
                 if (line[i - 1].isUpper() && line[i].isUpper())
                     width -= 11;
                 if (line[i - 1].isLower() && line[i] == QLatin1Char(' '))
                     width += 60;
             }
             return (width + 19) / 20 * 20;
         }},
    };
    const QString comment = commentOfWords(3000);
    RecordingReport report;
    for (const auto& measure : measures) {
        SCOPED_TRACE(measure.name);
        report.lineWidth = measure.lineWidth;
        const QStringList expected = wrappedWordByWord(QStringLiteral("Comment: ") + comment,
                                                       report.pageRight - report.pageLeft, measure.lineWidth);
        ASSERT_GT(expected.size(), 100);
        EXPECT_EQ(printedCommentLines(report, comment), expected);
    }
}

// Wrapping costs as much as the comment is long: the lines are measured a few times each, not once
// for every word they take.
TEST(RunSummaryTest, WrappingACommentMeasuresAboutAsMuchTextAsItHas)
{
    RecordingReport report;
    qsizetype measured = 0;
    report.lineWidth = [&measured](const QString& line) {
        measured += line.size();
        return RecordingReport::kCharWidth * static_cast<int32_t>(line.size());
    };
    for (const int32_t words : {10, 1000, 20000}) {
        const QString comment = commentOfWords(words);
        measured = 0;
        printedCommentLines(report, comment);
        EXPECT_LE(measured, 4 * comment.size()) << words << " words";
    }
}
