#pragma once

class QLineEdit;

namespace korva {

// Keeps a text field to what the settings and company files can hold: a double quote, typed or
// pasted, or set by assistive technology, arrives as an apostrophe, and characters outside Windows-1252
// never arrive.
void keepTextStorable(QLineEdit* field);

} // namespace korva
