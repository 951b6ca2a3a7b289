#pragma once

#include "core/print/PrintTarget.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace korva {

// A system printer (or Qt's own PDF output) as a print target: US Letter portrait, the painter's
// origin at the printable area, the unprintable margins read from the printer's paper and page
// rectangles in device pixels.
class PrinterTarget : public PrintTarget
{
public:
    // Sets the printer to its own Letter size, portrait. A printer that lists a second 612 x 792 pt
    // size (such as a borderless one) would otherwise lose its margins.
    explicit PrinterTarget(QPrinter& printer);

    QPagedPaintDevice* device() override;
    DeviceMetrics metrics() const override;

private:
    QPrinter& m_printer;
};

// The system's printers (the CUPS queues): their names, the default one's (empty when the system has
// no default printer), and a printer pointed at a queue by name, or at the default printer when the
// name is empty. False, and the printer unchanged, when there is no such queue.
QStringList systemPrinterNames();
QString defaultPrinterName();
bool selectSystemPrinter(QPrinter& printer, const QString& name);

} // namespace korva
