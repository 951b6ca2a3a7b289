#pragma once

#include <QString>

class QTextDocument;

namespace korva {

// Writes the document as RTF that the common producers read back with the same text and
// formatting: a font and colour table, each paragraph's alignment, indents, spacing, line height
// and tabs, each run's font, size, bold, italic, underline, strikethrough and colours, and lists
// both as paragraph numbering (rich-edit controls) and as list tables (word processors).
// Characters beyond ASCII are escaped (Windows-1252 as \'xx, the rest as \uN), so the text is
// plain ASCII; a merge field typed in one formatting stays one uninterrupted run.
QString writeRtf(const QTextDocument& document);

} // namespace korva
