#pragma once

#include "core/print/Barcode.h"

#include <QWidget>

namespace korva {

// A page's barcode on the screen: the Code 39 bars, black on white, one pixel to the narrowest bar
// so that every bar edge falls on a whole pixel.
class BarcodeView : public QWidget
{
    Q_OBJECT
public:
    BarcodeView(const BarcodeBars& bars, int height, QWidget* parent = nullptr);

    // The bars of a page's data string; should the data not encode, no bars and the readable text.
    static BarcodeBars barsOf(const QString& data);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRectF> m_bars;
};

} // namespace korva
