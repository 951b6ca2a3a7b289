#pragma once

#include <QString>

namespace korva {

class PrintSurface;
class Prompter;
struct Return;

inline const QString PaymentVoucherErrorSentence =
    QStringLiteral("The error occurred while printing the payment voucher.");

// The FP-31P payment voucher sheet: instructions, perforation and the detachable voucher with its
// marks, barcode, taxpayer and amount of payment. Throws PrintError.
void RenderPaymentVoucher(PrintSurface& s, const Return& ret);
bool PrintPaymentVoucher(PrintSurface& s, const Return& ret, Prompter& prompter);

} // namespace korva
