#pragma once

#include "Fixtures.h"
#include "core/platform/Cp1252.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace korva::test {

// An RTF file of another producer from tests/data/rtf, decoded as the program reads templates.
inline QString sampleRtf(const char* name)
{
    return cp1252::decode(readBytes(QStringLiteral(KORVA_TEST_DATA "/rtf/") + QLatin1String(name)));
}

// The text of every paragraph, line breaks as U+2028.
inline QStringList paragraphs(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out.append(b.text());
    return out;
}

// Per paragraph: "" outside a list, "disc", "circle" or "square" for bullets, the number shown
// ("1.") for numbered lists.
inline QStringList listLabels(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextList* list = b.textList();
        if (!list) {
            out.append(QString());
            continue;
        }
        switch (list->format().style()) {
        case QTextListFormat::ListDisc:
            out.append(QStringLiteral("disc"));
            break;
        case QTextListFormat::ListCircle:
            out.append(QStringLiteral("circle"));
            break;
        case QTextListFormat::ListSquare:
            out.append(QStringLiteral("square"));
            break;
        default:
            out.append(list->itemText(b));
            break;
        }
    }
    return out;
}

// The character format of the first character of a text in a paragraph.
inline QTextCharFormat formatAt(const QTextBlock& block, const QString& text)
{
    const qsizetype at = block.text().indexOf(text);
    if (at < 0)
        return {};
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() - block.position() <= at && at < f.position() - block.position() + f.length())
            return f.charFormat();
    }
    return {};
}

} // namespace korva::test
