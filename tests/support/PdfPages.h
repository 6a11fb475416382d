#pragma once

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// How pdftoppm renders the pages: with grey edges as on a screen, or in black dots only, as a
// printer prints them.
enum class PdfRendering { Antialiased, Printed };

// The pages of a PDF file as images at `dpi` dots per inch, rendered by pdftoppm; a test
// failure and no pages when it cannot render them.
inline std::vector<QImage> pdfPages(const QString& pdfPath, int dpi, PdfRendering rendering = PdfRendering::Antialiased)
{
    QTemporaryDir folder;
    QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png")};
    if (rendering == PdfRendering::Printed)
        arguments << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), arguments << pdfPath << folder.filePath(QStringLiteral("page")));
    if (!pdftoppm.waitForFinished(60'000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm could not render " << pdfPath.toStdString() << ": "
                      << pdftoppm.readAllStandardError().toStdString();
        return {};
    }
    std::vector<QImage> pages;
    // pdftoppm numbers the pages with as many digits as the last one needs, so names sort.
    for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.emplace_back(folder.filePath(name));
    return pages;
}

// The pages as a printer prints them at 600 dots per inch (2.4 twips a dot), where a report's
// lines show every twip they cover.
inline std::vector<QImage> pdfPagesAsPrinted(const QString& pdfPath)
{
    // A page at 600 dots per inch is larger than Qt reads by default.
    const int allocationLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(512);
    auto pages = pdfPages(pdfPath, 600, PdfRendering::Printed);
    QImageReader::setAllocationLimit(allocationLimit);
    return pages;
}

// The pixels of the rectangle in which two renderings of a page differ.
inline int differingPixels(const QImage& a, const QImage& b, const QRect& rect)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// How many pixels of the rectangle are not white.
inline int inkedPixels(const QImage& page, const QRect& rect)
{
    int count = 0;
    const QRect inside = rect.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (page.pixelColor(x, y) != QColor(Qt::white))
                ++count;
    return count;
}

// How pdftotext orders the text: as laid out on the page, or in reading order.
enum class PdfTextOrder { Layout, Reading };

// The text of a PDF file's page (counted from 1), or of all pages when `page` is 0, by
// pdftotext; a test failure and no text when it cannot read the file.
inline QString pdfText(const QString& pdfPath, int page = 0, PdfTextOrder order = PdfTextOrder::Layout)
{
    QStringList arguments;
    if (order == PdfTextOrder::Layout)
        arguments << QStringLiteral("-layout");
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), arguments << pdfPath << QStringLiteral("-"));
    if (!pdftotext.waitForFinished(60'000) || pdftotext.exitStatus() != QProcess::NormalExit
        || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdfPath.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A word of a PDF's text where pdftotext places it: its page (counted from 1) and its box, in
// points (1/72 inch) from the page's top left corner.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};

// The words of all pages of a PDF file, in reading order, by pdftotext; a test failure and no
// words when it cannot read the file.
inline std::vector<PdfWord> pdfWords(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60'000) || pdftotext.exitStatus() != QProcess::NormalExit
        || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdfPath.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        if (found.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
        words.push_back({page, found.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

