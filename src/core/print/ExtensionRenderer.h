#pragma once

#include <QString>

namespace korva {

class PrintSurface;
class Prompter;
struct Return;

inline const QString ExtensionErrorSentence = QStringLiteral("The error occurred while printing extensions.");

// The extension request's barcode data: the form year's last two digits, 129021 and the vendor
// number 7316 (181290217316).
QString ExtensionBarcodeValue();

// The form page of the extension request FP-129A: the worksheet in the upper half, the perforation,
// and the voucher with its marks, barcode, taxpayer and amount of payment. Throws PrintError.
void RenderExtensionForm(PrintSurface& s, const Return& ret);
// The instructions page: the instructions with their bullets, then the signature and paid preparer
// section. Throws PrintError.
void RenderExtensionInstructions(PrintSurface& s, const Return& ret);

// The same with the renderers' error message; each returns whether its page was drawn whole.
bool PrintExtensionForm(PrintSurface& s, const Return& ret, Prompter& prompter);
bool PrintExtensionInstructions(PrintSurface& s, const Return& ret, Prompter& prompter);
// The print job's extension step: the form page, a page break and the instructions page (which
// prints even when the form page failed). Returns whether both pages were drawn whole.
bool PrintExtension(PrintSurface& s, const Return& ret, Prompter& prompter);

} // namespace korva
