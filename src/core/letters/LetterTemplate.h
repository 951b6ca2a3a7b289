#pragma once

#include "core/record/Return.h"

#include <QString>

namespace korva {

class Prompter;

// The two letters of a return: the preparer letter that goes with the prepared return (the "form
// letter") and the billing letter.
enum class LetterType { Preparer, Billing };

// A letter's four page margins, in inches.
struct LetterMargins
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool operator==(const LetterMargins&) const = default;
};

LetterMargins marginsOf(const Letters& letters, LetterType type);
void setMarginsOf(Letters& letters, LetterType type, const LetterMargins& margins);
QString& letterOf(Letters& letters, LetterType type);
const QString& letterOf(const Letters& letters, LetterType type);

namespace letter {
// The file extension of a type's templates: "ctp" preparer, "ctb" billing.
QString templateSuffix(LetterType type);
// "Template Files (*.ctp)|*.ctp" and "Template Files (*.ctb)|*.ctb".
QString templateFilter(LetterType type);
// The default templates in the program's directory: "FORMLET1.ctp" and "BILLLET1.ctb".
QString defaultTemplateName(LetterType type);
} // namespace letter

// Reads a template file: lines 1 to 4 are the left, right, top and bottom margins in inches, the
// rest is the letter's rich text, returned with every line followed by CR LF. Each margin read is
// stored in margins as it is read, so a failure keeps those already read. A failure tells its
// message and gives an empty letter, except a failed close, which warns and gives the letter read.
QString LoadLetter(const QString& path, LetterMargins& margins, Prompter& prompter);

// Writes a template: the four margins, one per line, then the rich text and CR LF. On failure
// tells "Error Saving Letter" and returns false; a file that was there stays as it was.
bool WriteLetter(const QString& path, const LetterMargins& margins, const QString& richText, Prompter& prompter);

// Splits a path at its last separator ("/" or "\\"): "Directory" gives the text before it,
// "FileName" the text after it.
QString ParsePathWithFileName(const QString& pathWithFileName, const QString& function);

// The path of a type's default template: in the directory given; when none is given, in the first
// of the program's resource directories that holds it (beside the program, then the installed data
// directory), or beside the program when none does.
QString defaultTemplatePath(LetterType type, const QString& directory = QString());

// Both default templates (from the directory, or looked up as above when it is empty) into the
// letters with their margins: what a new return starts with.
void loadDefaultLetters(Letters& letters, const QString& directory, Prompter& prompter);

} // namespace korva
