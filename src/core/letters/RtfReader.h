#pragma once

#include <QString>

class QTextDocument;

namespace korva {

// Reads RTF as the common producers write it (a Windows rich-edit control, Microsoft Word,
// LibreOffice, macOS TextEdit) into the document, replacing what it held: fonts, sizes, bold,
// italic, underline, strikethrough, colours, alignment, indents, spacing, bullets and numbering
// (paragraph numbering and list tables), tabs, line breaks, code-page and Unicode escapes. What a
// letter does not show (pictures, objects, headers, fields' instructions, unknown destinations) is
// skipped with the text around it kept. Text that is not RTF is shown as plain text.
//
// Any input ends in time proportional to its length: groups nest at most MaxGroupDepth deep for
// their state (deeper braces still pair up), and every step of the reader consumes input.
void readRtf(const QString& rtf, QTextDocument& document);

namespace rtf {
constexpr int MaxGroupDepth = 200;
// Whether the text starts (after blanks) with "{\rtf".
bool looksLikeRtf(const QString& text);
} // namespace rtf

} // namespace korva
