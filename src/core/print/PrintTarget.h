#pragma once

#include <QMarginsF>
#include <QString>

#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPdfWriter;

namespace korva {

// The device capabilities a page is laid out by, in device pixels: the whole sheet, its unprintable
// left and top margins, and the printable area the painter's origin stands at.
struct DeviceMetrics
{
    double physicalWidth = 0;
    double physicalHeight = 0;
    double offsetX = 0;
    double offsetY = 0;
    double printableWidth = 0;
    double printableHeight = 0;
};

// What a print surface draws on: a system printer, or a PDF file.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;
    virtual QPagedPaintDevice* device() = 0;
    virtual DeviceMetrics metrics() const = 0;
};

// A US Letter PDF file. Without margins the whole sheet is printable (offsets 0); margins in
// millimetres stand in for a printer's unprintable area.
class PdfTarget : public PrintTarget
{
public:
    static constexpr int DefaultResolution = 1200;

    explicit PdfTarget(const QString& fileName, const QMarginsF& marginsMm = QMarginsF(),
                       int resolution = DefaultResolution);
    // Into an open device (a QSaveFile, so that the file appears only once the document is complete).
    explicit PdfTarget(QIODevice* device, const QMarginsF& marginsMm = QMarginsF(), int resolution = DefaultResolution);
    ~PdfTarget() override;

    QPagedPaintDevice* device() override;
    DeviceMetrics metrics() const override;

private:
    void setUp();

    std::unique_ptr<QPdfWriter> m_writer;
    QMarginsF m_margins;
    int m_resolution;
};

} // namespace korva
