/*
 * Paints a Code 39 barcode whose bars are given in coordinates from 0 to 1 across the widget,
 * scaled to its current width and height at paint time. barsOf turns a data string into such bars.
 */
#include "gui/widgets/BarcodeView.h"

#include "core/print/PrintError.h"

#include <QPainter>

#include <algorithm>

namespace korva {

BarcodeView::BarcodeView(const BarcodeBars& bars, int height, QWidget* parent) : QWidget(parent), m_bars(bars.bars)
{
    setObjectName(QStringLiteral("barcode"));
    setFocusPolicy(Qt::NoFocus);
    double narrowest = 1;
    for (const QRectF& bar : m_bars)
        narrowest = std::min(narrowest, bar.width());
    // Example: a narrowest bar 0.01 wide gives a width of 100 pixels, and no bars gives a width of
    // 1.
    setFixedSize(m_bars.isEmpty() ? 1 : qRound(1 / narrowest), height);
}

BarcodeBars BarcodeView::barsOf(const QString& data)
{
    try {
        return code39Bars(data);
    } catch (const PrintError&) {
        return BarcodeBars{{}, QLatin1Char('*') + data + QLatin1Char('*')};
    }
}

void BarcodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double w = width();
    const double h = height();
    for (const QRectF& bar : m_bars)
        painter.fillRect(QRectF(bar.x() * w, bar.y() * h, bar.width() * w, bar.height() * h), Qt::black);
}

} // namespace korva
