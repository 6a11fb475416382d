#include "report/RunSummary.h"

#include "testmodel/ResultStatus.h"
#include "testmodel/ServiceRecord.h"

#include "Report.h"
#include "TestElement.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace host {

namespace {

constexpr float kVerdictSize = 10.0f;
constexpr float kDetailSize = 9.0f;
constexpr int32_t kGapBelow = 140;

QString dateText(const ServiceRecord* record)
{
    const QDateTime date = record ? record->RunDate() : QDateTime();
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QStringLiteral("not recorded");
}

QString instrumentText(const ServiceRecord* record)
{
    QStringList known;
    if (record && !record->SerialNo().isEmpty())
        known << QStringLiteral("serial number %1").arg(record->SerialNo());
    if (record && !record->FWVersion().isEmpty())
        known << QStringLiteral("firmware %1").arg(record->FWVersion());
    return known.isEmpty() ? QStringLiteral("not recorded") : known.join(QStringLiteral(", "));
}

// Prints text lines on a page, each wrapped at words to the printable width.
class LinePrinter {
public:
    LinePrinter(Nelvar::IReport& report, Nelvar::IReportPage& page) : m_report(report), m_page(page)
    {
        m_report.PageLeft(Nelvar::IReport::kCurrentPage, m_left);
        int32_t right = 0;
        m_report.PageRight(Nelvar::IReport::kCurrentPage, right);
        m_width = right - m_left;
        m_report.setTextAlignment(Nelvar::IReport::etaLeft);
    }

    void print(const QString& text, float points, bool bold)
    {
        const auto font = m_report.Font();
        font->setName(QStringLiteral("Arial"));
        font->setSize(points);
        font->setBold(bold);
        font->setItalic(false);
        m_characterWidths.clear();
        for (const QString& paragraph :
             QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n')))
            for (const QString& line : wrapped(paragraph))
                printLine(line);
    }

private:
    // The paragraph's words gathered into lines no wider than the page; a word wider than the
    // page stands alone on its line.
    QStringList wrapped(const QString& paragraph) const
    {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return {QString()};
        std::vector<int32_t> wordWidths;
        wordWidths.reserve(static_cast<size_t>(words.size()));
        for (const QString& word : words)
            wordWidths.push_back(estimatedWidthOf(word));
        const int32_t spaceWidth = estimatedWidthOf(QStringLiteral(" "));
        QStringList lines;
        for (qsizetype first = 0; first < words.size();) {
            const qsizetype end = lineEnd(words, wordWidths, spaceWidth, first);
            lines << words.mid(first, end - first).join(QLatin1Char(' '));
            first = end;
        }
        return lines;
    }

    // The end of the line that starts at word `first`: the first word that makes the line wider
    // than the page, or the paragraph's end. The widths of the characters added up tell where
    // that is but for kerning and rounding, so the line itself is measured there and at the next
    // words only as far as it takes to find the exact place: a line costs a few measurements
    // however long the paragraph is.
    qsizetype lineEnd(const QStringList& words, const std::vector<int32_t>& wordWidths, int32_t spaceWidth,
                      qsizetype first) const
    {
        const auto fits = [&](qsizetype last) {
            return widthOf(words.mid(first, last - first + 1).join(QLatin1Char(' '))) <= m_width;
        };
        int64_t estimate = wordWidths[static_cast<size_t>(first)];
        qsizetype end = first + 1;
        while (end < words.size() && estimate + spaceWidth + wordWidths[static_cast<size_t>(end)] <= m_width)
            estimate += spaceWidth + wordWidths[static_cast<size_t>(end++)];
        if (end - 1 > first && !fits(end - 1)) {
            // Fewer words than estimated: back to the last word that fits.
            --end;
            while (end - 1 > first && !fits(end - 1))
                --end;
            return end;
        }
        while (end < words.size() && fits(end))
            ++end;
        return end;
    }

    // The text's width as the sum of its characters' widths, each measured once in the font.
    int32_t estimatedWidthOf(const QString& text) const
    {
        int32_t width = 0;
        for (const QChar c : text) {
            auto known = m_characterWidths.constFind(c);
            if (known == m_characterWidths.constEnd())
                known = m_characterWidths.insert(c, widthOf(QString(c)));
            width += *known;
        }
        return width;
    }

    int32_t widthOf(const QString& text) const
    {
        int32_t width = 0;
        m_report.TextWidth(text, width);
        return width;
    }

    void printLine(const QString& line)
    {
        int32_t height = 0;
        m_report.TextHeight(line.isEmpty() ? QStringLiteral(" ") : line, height);
        int32_t bottom = 0;
        m_report.PageBottom(Nelvar::IReport::kCurrentPage, bottom);
        if (static_cast<int64_t>(m_report.CurrentY()) + height > bottom)
            m_report.NewPage();
        const int32_t top = m_report.CurrentY();
        m_page.PrintText(line, m_left, top, m_width, height, false, false, false);
        m_report.setCurrentY(top + height);
    }

    Nelvar::IReport& m_report;
    Nelvar::IReportPage& m_page;
    int32_t m_left = 0;
    int32_t m_width = 0;
    // The widths of the characters measured in the current font.
    mutable QHash<QChar, int32_t> m_characterWidths;
};

} // namespace

QString verdictText(const Nelvar::IResultData& result)
{
    const QString outcome = capitalised(resultOutcomeText(result));
    return result.Aborted() && !result.Comment().isEmpty() ? outcome + QStringLiteral(": ") + result.Comment()
                                                           : outcome;
}

void printRunSummary(Nelvar::IReport& report, const Nelvar::IResultData& result)
{
    auto* page = dynamic_cast<Nelvar::IReportPage*>(&report);
    if (!page)
        return;
    const auto* record = dynamic_cast<const ServiceRecord*>(result.ServiceRecord().get());
    LinePrinter lines(report, *page);
    lines.print(verdictText(result), kVerdictSize, true);
    const QString comment = result.Comment();
    if (!comment.isEmpty() && !result.Aborted())
        lines.print(QStringLiteral("Comment: ") + comment, kDetailSize, false);
    lines.print(QStringLiteral("Date and time: ") + dateText(record), kDetailSize, false);
    lines.print(QStringLiteral("Instrument: ") + instrumentText(record), kDetailSize, false);
    report.setCurrentY(report.CurrentY() + kGapBelow);
}

} // namespace host
