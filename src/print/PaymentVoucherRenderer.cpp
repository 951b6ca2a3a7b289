#include "print/PaymentVoucherRenderer.h"

#include "print/PrintError.h"
#include "print/PrintHelpers.h"

namespace korva {

// Being written in this session; replaced before it lands.
void RenderPaymentVoucher(PrintSurface&, const Return&)
{
    throw PrintError(5, QStringLiteral("This page is not drawn yet"));
}

bool PrintPaymentVoucher(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, PaymentVoucherErrorSentence, [&] { RenderPaymentVoucher(s, ret); });
}

} // namespace korva
