/*
 * Encodes text as a Code 39 symbol through the zint library and returns its bars scaled into a
 * unit square. The symbol is built with no printed text and no check character, then rendered to
 * zint's vector form. Each bar rectangle is divided by the symbol's width and height. Any encoding
 * or rendering failure becomes a PrintError carrying zint's error text.
 */
#include "core/print/Barcode.h"

#include "core/print/PrintError.h"

#include <zint.h>

#include <memory>

namespace korva {

BarcodeBars code39Bars(const QString& data)
{
    // The deleter frees the symbol on every path, including the throws below.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw PrintError(7, QStringLiteral("Out of memory"));
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->option_2 = 0; // no check character
    const QByteArray bytes = data.toLatin1();
    const int rc =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // zint codes from ZINT_ERROR upward are failures; lower nonzero codes are warnings and pass.
    if (rc >= ZINT_ERROR)
        throw PrintError(5, QStringLiteral("Barcode: ") + QString::fromLatin1(symbol->errtxt));
    // A zero or negative size is refused here because the bar coordinates below are divided by
    // width and height.
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 ||
        symbol->vector->height <= 0)
        throw PrintError(5, QStringLiteral("Barcode: ") + QString::fromLatin1(symbol->errtxt));

    BarcodeBars out;
    const double w = symbol->vector->width;
    const double h = symbol->vector->height;
    // Example: a bar at x 10, width 2 in a symbol 200 wide becomes x 0.05, width 0.01.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        out.bars.append(QRectF(r->x / w, r->y / h, r->width / w, r->height / h));
    out.readable = QLatin1Char('*') + data + QLatin1Char('*');
    return out;
}

} // namespace korva
