#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace korva {

struct PreparerProfile;
struct Return;

// Where merge fields take their values: the open return (page 1, page 2 and the billing clock's
// texts), the preparer's profile and today's date.
struct MergeSources
{
    const Return* ret = nullptr;
    const PreparerProfile* profile = nullptr;
    QDate today;
};

// The 26 merge-field names in the order of the editor's Insert > Fields menu ("Business Name",
// ..., "Total Taxes Due"), without their angle brackets.
const QStringList& MergeFieldNames();

// The value of a merge field by its name (without brackets); empty for a name that is none.
QString mergeFieldValue(const QString& name, const MergeSources& sources);

// The text as it shows inside RTF: backslash and braces escaped, characters beyond ASCII as
// escapes that hold whatever Unicode skip count the surrounding text set.
QString rtfEscaped(const QString& value);

// The rich text with every merge field ("<" name ">" as one uninterrupted run of the RTF) replaced
// by its value, escaped for RTF. A span between "<" and the next ">" that is not one of the 26
// names stays as it is, and an inserted value is never searched again, so the resolution ends for
// any text and any values.
QString ResolveTemplateFields(const QString& richText, const MergeSources& sources);

} // namespace korva
