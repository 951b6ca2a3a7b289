#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace korva {

// The bars of a Code 39 barcode as rectangles in a unit square (x and width across the symbol,
// y and height down it), and its readable text: the data framed by the asterisks that start and
// stop every Code 39 symbol.
struct BarcodeBars
{
    QList<QRectF> bars;
    QString readable;
};

// Throws PrintError when the data cannot be encoded.
BarcodeBars code39Bars(const QString& data);

} // namespace korva
