/*
 * Reads printed PDFs through command-line tools. pdftotext -bbox gives each word with its box,
 * pdfinfo gives the page count, pdftoppm renders a page, and zbarimg reads the barcodes on that
 * image. formPages joins the word list and the page count to name each page by a marker only that
 * page carries. Every tool runs as a child process with a timeout, and a timeout gives an empty or
 * -1 result rather than an error.
 */
#include "PdfText.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace korva::test {

QList<PdfWord> pdfWords(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // A tool that does not start or does not finish within 60 s gives an empty list.
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageRe(QStringLiteral("<page "));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" xMax=\"(-?[\\d.]+)\" yMax=\"(-?[\\d.]+)\">(.*?)</word>"));
    // A point is 1/72 inch, so an xMin of 72 becomes 25.4 mm.
    constexpr double MmPerPoint = 25.4 / 72.0;
    QList<PdfWord> words;
    // The count rises at each "<page " line, so words on the first page get 1.
    int page = 0;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(pageRe))
            ++page;
        // Each output line is matched once, so one word per line is expected.
        const QRegularExpressionMatch m = wordRe.match(line);
        if (!m.hasMatch())
            continue;
        PdfWord w;
        w.page = page;
        w.xMin = m.captured(1).toDouble() * MmPerPoint;
        w.yMin = m.captured(2).toDouble() * MmPerPoint;
        w.xMax = m.captured(3).toDouble() * MmPerPoint;
        w.yMax = m.captured(4).toDouble() * MmPerPoint;
        // The word text is unescaped from the XML entities pdftotext writes.
        w.text = m.captured(5)
                     .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                     .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                     .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                     .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                     .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        words.append(w);
    }
    return words;
}

QStringList decodeBarcodes(const QString& pdfPath, int page, int dpi)
{
    // The temporary directory and the images in it are removed when the function returns, after
    // zbarimg has read them.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                              QString::number(page), QStringLiteral("-l"), QString::number(page),
                                              QStringLiteral("-gray"), QStringLiteral("-png"), pdfPath, prefix});
    if (!render.waitForFinished(60000))
        return {};
    // pdftoppm adds the page number to the prefix, so the image is found by pattern and only the
    // first match is decoded.
    const QStringList images = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
    if (images.isEmpty())
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--nodbus"), QStringLiteral("-q"), dir.filePath(images.first())});
    if (!zbar.waitForFinished(60000))
        return {};
    // zbarimg writes one decoded symbol per line, and blank lines are dropped.
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int pdfPageCount(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdfPath});
    if (!p.waitForFinished(30000))
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QString pageText(const QList<PdfWord>& words, int page)
{
    QStringList out;
    for (const PdfWord& w : words) {
        if (w.page == page)
            out.append(w.text);
    }
    return out.join(QLatin1Char(' '));
}

QStringList formPages(const QString& pdfPath)
{
    const QList<PdfWord> words = pdfWords(pdfPath);
    const int pages = pdfPageCount(pdfPath);
    // A page count of -1 leaves the loop unrun and gives an empty list.
    QStringList out;
    for (int page = 1; page <= pages; ++page) {
        // Words are split on single blanks, so each marker must be a whole word. The first test
        // that matches wins, so a page with a barcode text is never taken for "schedules" or
        // "notes".
        const QStringList text = pageText(words, page).split(QLatin1Char(' '));
        if (text.contains(QStringLiteral("*180310217316*")))
            out.append(QStringLiteral("page1"));
        else if (text.contains(QStringLiteral("*180310227316*")))
            out.append(QStringLiteral("page2"));
        else if (text.contains(QStringLiteral("*18031P417316*")))
            out.append(QStringLiteral("voucher"));
        else if (text.contains(QStringLiteral("P3")))
            out.append(QStringLiteral("schedules"));
        else if (text.contains(QStringLiteral("Preparation")))
            out.append(QStringLiteral("notes"));
        else
            out.append(QStringLiteral("?"));
    }
    return out;
}

} // namespace korva::test
