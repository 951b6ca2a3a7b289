#pragma once

#include <QString>

namespace korva {

class PrintSurface;
class Prompter;
struct Return;

inline const QString Page2ErrorSentence = QStringLiteral("The error occurred while printing page 2.");

// FP-31 page 2: name and number, lines 1 to 18 with their amounts, the refund question, the
// designee, the declaration with the signer's title, the paid preparer, the payment instructions,
// corner marks, rules and the barcode. Throws PrintError.
void RenderPage2(PrintSurface& s, const Return& ret);
bool PrintPage2(PrintSurface& s, const Return& ret, Prompter& prompter);

} // namespace korva
