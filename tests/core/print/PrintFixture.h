#pragma once

#include "Fixtures.h"
#include "PdfText.h"
#include "ScriptedPrompter.h"
#include "core/print/PrintSurface.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace korva::test {

// Draws with a renderer into a PDF of its own and keeps the trace of what it drew.
struct RenderedPdf
{
    QString path;
    Trace trace;
};

inline RenderedPdf renderPdf(const QTemporaryDir& dir, const QString& name,
                             const std::function<void(PrintSurface&)>& draw, const QMarginsF& marginsMm = QMarginsF())
{
    RenderedPdf out;
    out.path = dir.filePath(name);
    PdfTarget target(out.path, marginsMm);
    {
        PrintSurface surface(target);
        surface.setTrace(&out.trace);
        draw(surface);
    }
    return out;
}

// Every text of the trace on a sheet is found in the PDF at its position: a word that begins with
// the text's first word, its top within 0.3 mm of the line box's top and its left within 0.3 mm
// (texts beginning with blanks: the blanks shift the word, so only within a few millimetres).
inline void expectTextsWhereDrawn(const RenderedPdf& pdf, double tolerance = 0.3)
{
    const QList<PdfWord> words = pdfWords(pdf.path);
    if (qEnvironmentVariableIsSet("KORVA_KEEP_PDF"))
        QFile::copy(pdf.path, "/tmp/kept-" + QFileInfo(pdf.path).fileName());
    ASSERT_FALSE(words.isEmpty()) << "pdftotext found no words in " << pdf.path.toStdString();
    for (const TraceEntry& e : pdf.trace) {
        if (e.kind != TraceEntry::Text)
            continue;
        const QString first = e.text.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (first.isEmpty())
            continue;
        const bool leadingBlanks = e.text.startsWith(QLatin1Char(' '));
        bool found = false;
        for (const PdfWord& w : words) {
            if (w.page != e.sheet || !w.text.startsWith(first))
                continue;
            const double dx = w.xMin - e.x;
            if (std::fabs(w.yMin - e.y) <= tolerance &&
                (leadingBlanks ? (dx >= -tolerance && dx < 5) : std::fabs(dx) <= tolerance)) {
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << "\"" << e.text.toStdString() << "\" drawn at (" << e.x << ", " << e.y << ") on sheet "
                           << e.sheet;
    }
}

inline const TraceEntry* findText(const Trace& trace, const QString& text)
{
    for (const TraceEntry& e : trace) {
        if (e.kind == TraceEntry::Text && e.text == text)
            return &e;
    }
    return nullptr;
}

// Where the barcode's readable text may stand elsewhere on another printer: the bars are placed in
// whole millimetres of the printable area, so the text under them can move by up to a millimetre.
struct BarcodeTextTolerance
{
    bool checkX = true;
    bool checkY = true;
};

// The same words at the same places (within 0.3 mm) in two PDFs of the same page.
inline void expectSameWordPositions(const QString& pdfA, const QString& pdfB, BarcodeTextTolerance barcode = {})
{
    const QList<PdfWord> a = pdfWords(pdfA);
    const QList<PdfWord> b = pdfWords(pdfB);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        const bool barcodeText = a[i].text.startsWith(QLatin1Char('*'));
        if (!barcodeText || barcode.checkX) {
            EXPECT_NEAR(a[i].xMin, b[i].xMin, 0.3) << a[i].text.toStdString();
        }
        if (!barcodeText || barcode.checkY) {
            EXPECT_NEAR(a[i].yMin, b[i].yMin, 0.3) << a[i].text.toStdString();
        }
    }
}

// The first text drawn at a sheet position.
inline const TraceEntry* textAt(const Trace& trace, double x, double y, double tolerance = 0.01)
{
    for (const TraceEntry& e : trace) {
        if (e.kind == TraceEntry::Text && std::fabs(e.x - x) <= tolerance && std::fabs(e.y - y) <= tolerance)
            return &e;
    }
    return nullptr;
}

inline QStringList textsAt(const Trace& trace, double x, double y, double tolerance = 0.01)
{
    QStringList out;
    for (const TraceEntry& e : trace) {
        if (e.kind == TraceEntry::Text && std::fabs(e.x - x) <= tolerance && std::fabs(e.y - y) <= tolerance)
            out.append(e.text);
    }
    return out;
}

} // namespace korva::test
