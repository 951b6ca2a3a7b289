/*
 * Wraps a caller-owned QPrinter as a print target. The constructor forces a Letter portrait layout
 * with full page off, and metrics reads back the paper and page rectangles, so the offsets come
 * from the driver's printable area. Free functions list the system printers and point a QPrinter
 * at one by name.
 */
#include "core/print/PrinterTarget.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace korva {

namespace {

// Prefers the driver's own Letter entry, matched first by its key ignoring case and then by its
// standard id, so the printer keeps that entry's margins. Non-native output, or no match, falls
// back to the standard Letter size.
QPageSize printersLetter(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QList<QPageSize> sizes = QPrinterInfo(printer).supportedPageSizes();
        for (const QPageSize& size : sizes) {
            if (size.key().compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
                return size;
        }
        for (const QPageSize& size : sizes) {
            if (size.id() == QPageSize::Letter)
                return size;
        }
    }
    return QPageSize(QPageSize::Letter);
}

} // namespace

PrinterTarget::PrinterTarget(QPrinter& printer) : m_printer(printer)
{
    // With full page off, the page rectangle excludes the unprintable margins, which metrics
    // relies on for its offsets.
    m_printer.setFullPage(false);
    m_printer.setPageSize(printersLetter(printer));
    m_printer.setPageOrientation(QPageLayout::Portrait);
}

QPagedPaintDevice* PrinterTarget::device()
{
    return &m_printer;
}

DeviceMetrics PrinterTarget::metrics() const
{
    const QRectF paper = m_printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = m_printer.pageRect(QPrinter::DevicePixel);
    DeviceMetrics m;
    m.physicalWidth = paper.width();
    m.physicalHeight = paper.height();
    m.offsetX = page.left() - paper.left();
    m.offsetY = page.top() - paper.top();
    m.printableWidth = page.width();
    m.printableHeight = page.height();
    return m;
}

QStringList systemPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool selectSystemPrinter(QPrinter& printer, const QString& name)
{
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(info.printerName());
    return true;
}

} // namespace korva
