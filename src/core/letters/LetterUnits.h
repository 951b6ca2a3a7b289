#pragma once

namespace korva::letter {

// Lengths of a letter: margins in inches, page measures in twips (1440 to the inch). A letter's
// document is laid out in units of 1/96 inch, 15 twips each, on screen and printer alike, so that
// the editor wraps its lines where the printer will.
constexpr int TwipsPerInch = 1440;
constexpr double UnitsPerInch = 96.0;
constexpr double TwipsPerUnit = TwipsPerInch / UnitsPerInch;

// The font of text that names none: RTF's default size, in the font the forms use.
inline constexpr const char* DefaultFontFamily = "Arial";
constexpr int DefaultFontPoints = 12;

} // namespace korva::letter
