/*
 * Reads and writes letter template files and maps a letter type onto the matching fields of
 * Letters. LoadLetter opens the file, decodes it as Windows-1252 and splits it into lines. It
 * parses the first four lines as margins with readMargin and joins the rest back together with CR
 * LF; each failure along the way is reported through tellLoadFailure, whose stage picks the
 * wording. WriteLetter writes the same layout in reverse, with margins written by marginText in a
 * form readMargin reads back. loadDefaultLetters ties these to defaultTemplatePath for both letter
 * types in turn.
 */
#include "core/letters/LetterTemplate.h"

#include "core/files/FileErrors.h"
#include "core/platform/Cp1252.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/Prompter.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>

namespace korva {

// Any type other than Preparer reads the billing fields; setMarginsOf and letterOf split the two
// types the same way.
LetterMargins marginsOf(const Letters& l, LetterType type)
{
    if (type == LetterType::Preparer)
        return {l.PreparerLeftMargin, l.PreparerRightMargin, l.PreparerTopMargin, l.PreparerBottomMargin};
    return {l.BillingLeftMargin, l.BillingRightMargin, l.BillingTopMargin, l.BillingBottomMargin};
}

void setMarginsOf(Letters& l, LetterType type, const LetterMargins& m)
{
    if (type == LetterType::Preparer) {
        l.PreparerLeftMargin = m.left;
        l.PreparerRightMargin = m.right;
        l.PreparerTopMargin = m.top;
        l.PreparerBottomMargin = m.bottom;
    } else {
        l.BillingLeftMargin = m.left;
        l.BillingRightMargin = m.right;
        l.BillingTopMargin = m.top;
        l.BillingBottomMargin = m.bottom;
    }
}

QString& letterOf(Letters& l, LetterType type)
{
    return type == LetterType::Preparer ? l.PreparerLetter : l.BillingLetter;
}

const QString& letterOf(const Letters& l, LetterType type)
{
    return type == LetterType::Preparer ? l.PreparerLetter : l.BillingLetter;
}

namespace letter {
QString templateSuffix(LetterType type)
{
    return type == LetterType::Preparer ? QStringLiteral("ctp") : QStringLiteral("ctb");
}
QString templateFilter(LetterType type)
{
    const QString suffix = templateSuffix(type);
    return QStringLiteral("Template Files (*.%1)|*.%1").arg(suffix);
}
QString defaultTemplateName(LetterType type)
{
    return type == LetterType::Preparer ? QStringLiteral("FORMLET1.ctp") : QStringLiteral("BILLLET1.ctb");
}
} // namespace letter

namespace {

enum class LoadStage { Prepare, Open, Read, Close };

// The stage indexes texts directly, so the four rows must stay in the order of LoadStage's
// enumerators.
void tellLoadFailure(Prompter& prompter, LoadStage stage, const FileError& error, const QString& path)
{
    struct Texts
    {
        const char* action;
        const char* explanation;
        const char* consequence;
        const char* title;
    };
    static const Texts texts[] = {
        {"preparing to open",
         "This error occurred while preparing to open the file containing the form letter. Possibly not enough "
         "files specified in the CONFIG.SYS \"Files=\" entry.",
         "As a result of this error, no form letter was loaded.", "No Free File Numbers Available in the System"},
        {"opening", "This error occurred while opening the file containing the form letter.",
         "As a result of this error, no form letter could be loaded.", "Open Failure"},
        {"reading", "This error occurred while reading the form letter from disk.",
         "As a result of this error, the form letter could not be loaded.", "Read Failure"},
        {"closing", "This error occurred while closing the file containing the form letter.",
         "The form letter WAS successfully loaded, though, so this is definitely a strange error.",
         "Close Failure (Warning)"},
    };
    const Texts& t = texts[int(stage)];
    // The message is the error number and the path, then the error's own description with
    // surrounding blanks trimmed, then the stage's explanation and consequence, separated by blank
    // lines; the stage's title heads the prompt.
    const QString text = QStringLiteral("Error ") + QString::number(error.number) + QStringLiteral(" occurred ") +
                         QLatin1String(t.action) + QStringLiteral(" file ") + path + QLatin1Char('\n') +
                         error.description.trimmed() + QStringLiteral("\n\n") + QLatin1String(t.explanation) +
                         QStringLiteral("\n\n") + QLatin1String(t.consequence);
    prompter.tell(text, QLatin1String(t.title));
}

// A margin line as a single-precision number: blanks around it are allowed, a number below 1 may
// lack its leading zero. Anything else is a type mismatch; a number too large for a single, an
// overflow.
FileError readMargin(const QString& line, float& out)
{
    // toLatin1 turns characters outside Latin-1 into '?', which cannot form a number, so such text
    // ends as a type mismatch.
    const QByteArray text = line.trimmed().toLatin1();
    if (text.isEmpty())
        return fileerror::typeMismatch();
    double value = 0;
    const char* begin = text.constData();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading minus but not a plus, so one plus is dropped first: " +0.5
    // " reads as 0.5, while "+" alone leaves nothing to parse and is a type mismatch.
    if (*begin == '+')
        ++begin;
    // "1e400" is out of a double's range and reported as overflow; "1e39" fits a double but
    // exceeds the largest float, which the bound below catches; "inf" and "nan" parse but are not
    // finite, and "1.5x" leaves characters unread, so both are type mismatches.
    const auto r = std::from_chars(begin, end, value);
    if (r.ec == std::errc::result_out_of_range)
        return fileerror::overflow();
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(value))
        return fileerror::typeMismatch();
    if (std::fabs(value) > 3.402823466e38)
        return fileerror::overflow();
    out = float(value);
    return {};
}

QString marginText(float value)
{
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // float, so 1.0f becomes "1" and 0.75f "0.75"; a non-finite margin is written as 0, since
    // readMargin would refuse it.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(value) ? value : 0.0f);
    return QString::fromLatin1(buf, r.ptr - buf);
}

} // namespace

QString LoadLetter(const QString& path, LetterMargins& margins, Prompter& prompter)
{
    QFile file(path);
    // errno is cleared so that the value read after a failed open comes from this open and not
    // from an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int e = errno;
        // Running out of file handles is reported as the preparing stage with its own error; any
        // other failure goes to fromErrno, with path access as the alternative for an empty path
        // and file-not-found for any other.
        if (e == EMFILE || e == ENFILE) {
            tellLoadFailure(prompter, LoadStage::Prepare, {67, QStringLiteral("Too many files")}, path);
            return {};
        }
        tellLoadFailure(prompter, LoadStage::Open,
                        fileerror::fromErrno(e, path.isEmpty() ? fileerror::pathAccess() : fileerror::fileNotFound()),
                        path);
        return {};
    }
    errno = 0;
    const QByteArray bytes = file.readAll();
    // A read error gives no letter, even when part of the file came in.
    if (file.error() != QFileDevice::NoError) {
        tellLoadFailure(prompter, LoadStage::Read, fileerror::fromErrno(errno, fileerror::deviceIo()), path);
        return {};
    }

    // Lines end in CR LF; a lone CR or LF ends one too.
    const QString content = cp1252::decode(bytes);
    qsizetype pos = 0;
    // Each call yields the next line without its ending and moves pos past one CR, one LF or one
    // CR LF: "a\r\n\r\nb" gives "a", "" and "b", while "a\n\r" gives "a" and then an empty line.
    // Text after the last line end still forms a line, and a final line end adds no empty line,
    // because the call returns false once pos reaches the end.
    const auto nextLine = [&](QString& line) {
        if (pos >= content.size())
            return false;
        qsizetype end = pos;
        while (end < content.size() && content[end] != QLatin1Char('\r') && content[end] != QLatin1Char('\n'))
            ++end;
        line = content.mid(pos, end - pos);
        if (end < content.size() && content[end] == QLatin1Char('\r'))
            ++end;
        if (end < content.size() && content[end] == QLatin1Char('\n'))
            ++end;
        pos = end;
        return true;
    };

    // The fields are filled in the order WriteLetter writes them: left, right, top, bottom.
    float* const fields[] = {&margins.left, &margins.right, &margins.top, &margins.bottom};
    for (float* field : fields) {
        QString line;
        // A file with fewer than four lines is reported as a read past its end.
        if (!nextLine(line)) {
            tellLoadFailure(prompter, LoadStage::Read, fileerror::inputPastEnd(), path);
            return {};
        }
        const FileError error = readMargin(line, *field);
        if (error.isError()) {
            tellLoadFailure(prompter, LoadStage::Read, error, path);
            return {};
        }
    }
    QString letter;
    letter.reserve(content.size() - pos + 64);
    // Lines ended by any of the three forms all come out ending in CR LF.
    for (QString line; nextLine(line);) {
        letter += line;
        letter += QStringLiteral("\r\n");
    }

    file.close();
    if (file.error() != QFileDevice::NoError)
        tellLoadFailure(prompter, LoadStage::Close, fileerror::deviceIo(), path);
    return letter;
}

bool WriteLetter(const QString& path, const LetterMargins& margins, const QString& richText, Prompter& prompter)
{
    QByteArray bytes;
    // Margins go out in the order LoadLetter reads them, each on its own CR LF line, followed by
    // the text encoded as Windows-1252.
    for (float m : {margins.left, margins.right, margins.top, margins.bottom}) {
        bytes += marginText(m).toLatin1();
        bytes += "\r\n";
    }
    cp1252::encodeAppend(richText, bytes);
    bytes += "\r\n";

    QSaveFile file(path);
    // The steps stop at the first that fails, and a write that returns fewer bytes than requested
    // counts as a failure; only a successful commit puts the new file in place.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        prompter.tell(QStringLiteral("Error Saving Letter"));
        return false;
    }
    return true;
}

QString ParsePathWithFileName(const QString& pathWithFileName, const QString& function)
{
    // The later of the two separators wins, so "C:\a/b\c.ctp" splits before "c.ctp". With neither
    // separator cut is -1, which gives an empty directory and the whole text as the file name; any
    // other function name gives an empty string.
    const qsizetype cut =
        std::max(pathWithFileName.lastIndexOf(QLatin1Char('/')), pathWithFileName.lastIndexOf(QLatin1Char('\\')));
    if (function == QLatin1String("Directory"))
        return cut < 0 ? QString() : pathWithFileName.left(cut);
    if (function == QLatin1String("FileName"))
        return pathWithFileName.mid(cut + 1);
    return {};
}

QString defaultTemplatePath(LetterType type, const QString& directory)
{
    const QString name = letter::defaultTemplateName(type);
    // A given directory is used as it is, without checking that the template exists there.
    if (!directory.isEmpty())
        return joinPath(directory, name);
    const QString found = ProgramPaths::findResource(name);
    return found.isEmpty() ? joinPath(ProgramPaths::programDirectory(), name) : found;
}

void loadDefaultLetters(Letters& letters, const QString& directory, Prompter& prompter)
{
    for (LetterType type : {LetterType::Preparer, LetterType::Billing}) {
        // Margins start from the letters' current values, so a margin a failed load never reached
        // keeps its old value, while the letter itself becomes empty on failure.
        LetterMargins margins = marginsOf(letters, type);
        letterOf(letters, type) = LoadLetter(defaultTemplatePath(type, directory), margins, prompter);
        setMarginsOf(letters, type, margins);
    }
}

} // namespace korva
