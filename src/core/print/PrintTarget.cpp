/*
 * Sets up a PDF writer for US Letter portrait pages at a chosen resolution and margins. It reports
 * the page geometry in device pixels, computed from those same settings rather than read back from
 * the writer. Both constructors go through setUp, so file and device output get the same layout.
 */
#include "core/print/PrintTarget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace korva {

PdfTarget::PdfTarget(const QString& fileName, const QMarginsF& marginsMm, int resolution)
    : m_writer(std::make_unique<QPdfWriter>(fileName)), m_margins(marginsMm), m_resolution(resolution)
{
    setUp();
}

PdfTarget::PdfTarget(QIODevice* device, const QMarginsF& marginsMm, int resolution)
    : m_writer(std::make_unique<QPdfWriter>(device)), m_margins(marginsMm), m_resolution(resolution)
{
    setUp();
}

void PdfTarget::setUp()
{
    m_writer->setResolution(m_resolution);
    m_writer->setCreator(QStringLiteral("KORVA 2018"));
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, m_margins, QPageLayout::Millimeter));
}

PdfTarget::~PdfTarget() = default;

QPagedPaintDevice* PdfTarget::device()
{
    return m_writer.get();
}

DeviceMetrics PdfTarget::metrics() const
{
    // At the default 1200 dpi, pxPerMm is about 47.24, so a 10 mm left margin gives an offsetX of
    // about 472 pixels out of the 10200-pixel width.
    const double pxPerMm = m_resolution / 25.4;
    DeviceMetrics m;
    m.physicalWidth = 8.5 * m_resolution;
    m.physicalHeight = 11.0 * m_resolution;
    m.offsetX = m_margins.left() * pxPerMm;
    m.offsetY = m_margins.top() * pxPerMm;
    m.printableWidth = m.physicalWidth - (m_margins.left() + m_margins.right()) * pxPerMm;
    m.printableHeight = m.physicalHeight - (m_margins.top() + m_margins.bottom()) * pxPerMm;
    return m;
}

} // namespace korva
