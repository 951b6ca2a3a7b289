#pragma once

namespace korva {

class MaskedField;
class Prompter;

// The date check of a masked date field (page 2's dates, the extension request's): a text that is
// not empty, not untyped and no calendar date shows the invalid-date message; the field gets the
// focus again and is emptied under its mask. Returns whether the date passed. The caller keeps the
// record in step with the emptied field.
bool CheckDateField(MaskedField& field, Prompter& prompter);

} // namespace korva
