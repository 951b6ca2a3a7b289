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

// The barcodes zbarimg decodes on one page rasterised at the given resolution ("CODE-39:...").
QStringList decodeBarcodes(const QString& pdfPath, int page, int dpi = 300);

} // namespace korva::test
