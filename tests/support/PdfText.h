#pragma once

#include <QList>
#include <QString>

namespace korva::test {

// A word of a PDF page as pdftotext -bbox reports it, converted to millimetres.
struct PdfWord
{
    int page = 1;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of every page of a PDF file (poppler's pdftotext -bbox).
QList<PdfWord> pdfWords(const QString& pdfPath);

// The number of pages of a PDF file (pdfinfo); -1 when it cannot be read.
int pdfPageCount(const QString& pdfPath);

// What each page of a PDF of the print job is, in page order, by what only that page carries: "page1",
// "page2" and "voucher" by their barcodes' readable texts, "schedules" by its form number, "notes" by
// its heading; "?" for any other page.
QStringList formPages(const QString& pdfPath);
// The words of one page, joined by blanks.
QString pageText(const QList<PdfWord>& words, int page);

// The barcodes zbarimg decodes on one page rasterised at the given resolution ("CODE-39:...").
QStringList decodeBarcodes(const QString& pdfPath, int page, int dpi = 300);

} // namespace korva::test
