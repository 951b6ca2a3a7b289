#pragma once

#include <QString>

namespace korva {

class PrintSurface;
class Prompter;
struct Return;

inline const QString Page1ErrorSentence = QStringLiteral("The error occurred while printing Page 1.");

// FP-31 page 1: heading, software-developer block, tax-year box, identification with the
// taxpayer's data, the "Mark if" boxes, questions A to E, corner marks, rules and the barcode.
// Throws PrintError.
void RenderPage1(PrintSurface& s, const Return& ret);
// The same with the renderer's error message; returns whether the page was drawn whole.
bool PrintPage1(PrintSurface& s, const Return& ret, Prompter& prompter);

} // namespace korva
