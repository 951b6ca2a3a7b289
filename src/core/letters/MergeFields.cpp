/*
 * Resolves the merge fields of a letter's rich text. MergeFieldNames fixes the 26 names, whose
 * positions are the Field values, and fieldIndex maps each bracketed name to its position. valueOf
 * turns a position into text taken from the return, the preparer's profile and the date in
 * MergeSources. ResolveTemplateFields scans the text once for bracketed names, escapes each value
 * with rtfEscaped, and uses endsControlWord to keep a value from running into the RTF control word
 * written before it.
 */
#include "core/letters/MergeFields.h"

#include "core/document/TimeBilling.h"
#include "core/platform/Cp1252.h"
#include "core/record/Return.h"
#include "core/settings/PreparerProfile.h"

#include <QHash>
#include <QLocale>

namespace korva {

namespace {

// The enumerators must stay in the order of MergeFieldNames, because valueOf switches on the
// position found in that list as if it were a Field.
enum Field {
    BusinessName,
    BusinessAddress,
    BusinessAddress2,
    BusinessCity,
    BusinessState,
    BusinessZip,
    MailingAddress,
    MailingAddress2,
    MailingCity,
    MailingState,
    MailingZip,
    ChargeRate,
    ChargeTime,
    ChargeTotal,
    CurrentDate,
    PreparerName,
    PreparerCompany,
    PreparerAddress1,
    PreparerAddress2,
    PreparerCityStateZip,
    PreparerPhone,
    TaxDueDate,
    TaxExtensionDate,
    TaxYear,
    CurrentYear,
    TotalTaxesDue,
};

const QHash<QString, int>& fieldIndex()
{
    // Built once on first use; the keys carry their angle brackets, so a span cut from the text
    // between "<" and ">" can be looked up as it is.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QStringList& names = MergeFieldNames();
        for (int i = 0; i < names.size(); ++i)
            h.insert(QLatin1Char('<') + names[i] + QLatin1Char('>'), i);
        return h;
    }();
    return index;
}

// Whether the text just before pos ends a control word ("\b", "\fs24", "\u-3"), which a value
// written right after it would otherwise continue.
bool endsControlWord(const QString& text, qsizetype pos)
{
    // Walks back over a parameter's digits, then over an optional minus that only counts when
    // digits follow it, then over ASCII letters, and requires a backslash before the letters. For
    // "\fs24" it finds "24", "fs" and the backslash; for "abc", or for text ending in a space, it
    // finds no backslash and returns false.
    qsizetype i = pos;
    while (i > 0 && text[i - 1].isDigit())
        --i;
    if (i > 0 && i < pos && text[i - 1] == QLatin1Char('-'))
        --i;
    const qsizetype lettersEnd = i;
    while (i > 0 && text[i - 1].unicode() < 128 && text[i - 1].isLetter())
        --i;
    if (i == lettersEnd || i == 0 || text[i - 1] != QLatin1Char('\\'))
        return false;
    // The backslash starts a control word unless it is itself escaped ("\\b" is text).
    qsizetype slashes = 0;
    // Counts the run of backslashes that ends at the control word's own: two backslashes then "b"
    // are an escaped backslash followed by text, while three make a control word.
    for (qsizetype k = i - 1; k >= 0 && text[k] == QLatin1Char('\\'); --k)
        ++slashes;
    return slashes % 2 == 1;
}

} // namespace

const QStringList& MergeFieldNames()
{
    static const QStringList names{
        QStringLiteral("Business Name"),
        QStringLiteral("Principle DC Business Address"),
        QStringLiteral("Business Address (Continued)"),
        QStringLiteral("Business Address City"),
        QStringLiteral("Business Address State"),
        QStringLiteral("Business Address ZIP"),
        QStringLiteral("Mailing Address (If Different from Above)"),
        QStringLiteral("Mailing Address (Continued)"),
        QStringLiteral("Mailing Address City"),
        QStringLiteral("Mailing Address State"),
        QStringLiteral("Mailing Address ZIP"),
        QStringLiteral("Charge Rate"),
        QStringLiteral("Charge Time"),
        QStringLiteral("Charge Total"),
        QStringLiteral("Current Date"),
        QStringLiteral("Preparer's Name"),
        QStringLiteral("Preparer's Company Name"),
        QStringLiteral("Preparer's Company Address Line 1"),
        QStringLiteral("Preparer's Company Address Line 2"),
        QStringLiteral("Preparer's City, State, and Zip"),
        QStringLiteral("Preparer's Phone Number"),
        QStringLiteral("Tax Due Date"),
        QStringLiteral("Tax Extension Date"),
        QStringLiteral("Tax Year"),
        QStringLiteral("Current Year"),
        QStringLiteral("Total Taxes Due"),
    };
    return names;
}

static QString valueOf(int field, const MergeSources& s)
{
    // When a source is absent, a default-constructed static stands in for it, so every field still
    // gets the value an empty return or profile holds.
    static const Return emptyReturn;
    static const PreparerProfile emptyProfile;
    const Return& r = s.ret ? *s.ret : emptyReturn;
    const PreparerProfile& p = s.profile ? *s.profile : emptyProfile;
    const Page1& p1 = r.frmPage1;
    switch (field) {
    case BusinessName:
        return p1.txtName;
    case BusinessAddress:
        return p1.txtPrincipalDCBusinessAddress;
    case BusinessAddress2:
        return p1.txtBusinessAddress2;
    case BusinessCity:
        return p1.txtBusinessCity;
    case BusinessState:
        return p1.txtBusinessState;
    case BusinessZip:
        return p1.txtZipCode2;
    case MailingAddress:
        return p1.txtMailingAddress;
    case MailingAddress2:
        return p1.txtMailingAddress2;
    case MailingCity:
        return p1.txtCity;
    case MailingState:
        return p1.txtState;
    case MailingZip:
        return p1.txtZipCode1;
    case ChargeRate:
        return TimeBilling::shownRateText(p.billingRate);
    case ChargeTime:
        return r.clock.lblClockTime;
    case ChargeTotal:
        return r.clock.lblBillings;
    case CurrentDate:
        // The date is always written in US English, whatever the system locale, with the month
        // spelled out and the day without a leading zero.
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(s.today, QStringLiteral("MMMM d, yyyy"));
    case PreparerName:
        return p.preparer;
    case PreparerCompany:
        return p.company;
    case PreparerAddress1:
        return p.address1;
    case PreparerAddress2:
        return p.address2;
    case PreparerCityStateZip:
        return p.cityStateZip;
    case PreparerPhone:
        return p.phone;
    case TaxDueDate:
        return QStringLiteral("July ") + QStringLiteral("31") + QLatin1Char(' ') + QString::number(TaxYearBegin);
    case TaxExtensionDate:
        return QStringLiteral("October 31, 2017");
    case TaxYear:
        return QString::number(FormYear);
    case CurrentYear:
        // An invalid date yields an empty year rather than a number.
        return s.today.isValid() ? QString::number(s.today.year()) : QString();
    case TotalTaxesDue:
        return QLatin1Char('$') +
               r.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(15), ComputationGrid::ColumnB);
    }
    return {};
}

QString mergeFieldValue(const QString& name, const MergeSources& sources)
{
    // The lookup is by the exact, case-sensitive name without brackets; a name not in the list
    // gives -1 and so an empty value.
    const int field = int(MergeFieldNames().indexOf(name));
    return field < 0 ? QString() : valueOf(field, sources);
}

QString rtfEscaped(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == '\n') {
            out += QStringLiteral("\\line ");
        } else if (u < 0x20) {
            // other control characters (a CR of a CR LF among them) have no place in a letter
        } else if (u < 0x80) {
            out += c;
        } else if (cp1252::canEncode(c)) {
            const QByteArray b = cp1252::encode(QStringView(&c, 1));
            out += QStringLiteral("\\'%1").arg(uchar(b[0]), 2, 16, QLatin1Char('0'));
        } else {
            // In a group of its own, so that one fallback character is skipped whatever the text
            // around it set with \uc.
            out += QStringLiteral("{\\uc1\\u%1?}").arg(int(qint16(u)));
        }
    }
    return out;
}

QString ResolveTemplateFields(const QString& richText, const MergeSources& sources)
{
    const QHash<QString, int>& index = fieldIndex();
    // The longest bracketed name bounds the spans worth looking up, so a long stretch between "<"
    // and ">" is rejected without building a substring.
    static const qsizetype longest = [] {
        qsizetype n = 0;
        for (const QString& name : MergeFieldNames())
            n = std::max(n, name.size() + 2);
        return n;
    }();
    QString out;
    out.reserve(richText.size() + 256);
    qsizetype copied = 0; // richText[0, copied) is in out
    qsizetype from = 0;
    qsizetype close = -1; // the first ">" after the current "<", kept while later "<" come before it
    // The loop ends once no "<" remains or no ">" follows the current one; each pass moves from
    // forward by at least one character, so the loop always ends.
    while (true) {
        const qsizetype open = richText.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        // close is searched anew only when the previous one lies at or before this "<". In "<x
        // <Tax Year>" the span from the first "<" is no name; the next pass starts at the second
        // "<", keeps the same ">", and matches "<Tax Year>".
        if (close <= open) {
            close = richText.indexOf(QLatin1Char('>'), open + 1);
            if (close < 0)
                break; // no ">" after this "<", nor after any later one
        }
        const qsizetype length = close - open + 1;
        const auto found = length <= longest ? index.constFind(richText.mid(open, length)) : index.constEnd();
        if (found == index.constEnd()) {
            // Not a field: a later "<" inside the span may still start one.
            from = open + 1;
            continue;
        }
        // The text between the previous field and this one is copied untouched, and the value then
        // replaces the whole bracketed span.
        out += QStringView(richText).mid(copied, open - copied);
        const QString value = rtfEscaped(valueOf(found.value(), sources));
        // After a control word such as "\b", a space keeps a value like "Acme" from being read as
        // part of the word; RTF takes that one space as the word's delimiter, so it does not show.
        if (!value.isEmpty() && endsControlWord(richText, open))
            out += QLatin1Char(' ');
        out += value;
        // Scanning resumes in the original text after the ">", so a value holding "<" and ">" is
        // never taken for a field.
        copied = close + 1;
        from = close + 1;
    }
    // The text after the last field, or all of it when nothing matched, ends the output.
    out += QStringView(richText).mid(copied);
    return out;
}

} // namespace korva
