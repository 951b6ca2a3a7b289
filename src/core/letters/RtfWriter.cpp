/*
 * Turns a QTextDocument into RTF in two passes over its blocks inside a private Writer class. The
 * first pass registers every font family, colour and list in the order met, giving each its table
 * index. The second pass builds the body paragraph by paragraph and fragment by fragment,
 * referring to those indices. The header, with the font, colour and list tables, is assembled last
 * and put in front of the body, and all text goes through appendEscaped, which leaves only ASCII
 * in the output.
 */
#include "core/letters/RtfWriter.h"

#include "core/letters/LetterUnits.h"
#include "core/platform/Cp1252.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace korva {

namespace {

// Converts a length in the document's units to twips, rounding halves away from zero; indents,
// margins, line heights and tab stops all use it.
int twips(double units)
{
    return int(std::lround(units * letter::TwipsPerUnit));
}

// The first family the format names, or an empty string when it names none, which fontIndex then
// maps to the default family.
QString familyOf(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Text escaped for RTF, with the line breaks, tabs and hard blanks of a paragraph.
void appendEscaped(QString& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces would otherwise start control words and groups, so each gets a
        // backslash in front, e.g. '{' becomes \{.
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == 0x2028 || u == '\n') {
            out += QStringLiteral("\\line ");
        } else if (u == 0x00A0) {
            out += QStringLiteral("\\~");
        } else if (u < 0x20 || u == 0xFFFC || u == 0x2029) {
            // nothing a letter shows
        } else if (u < 0x80) {
            out += c;
        } else if (cp1252::canEncode(c)) {
            const QByteArray b = cp1252::encode(QStringView(&c, 1));
            out += QStringLiteral("\\'%1").arg(uchar(b[0]), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
}

// Holds the tables built up while one document is written; writeRtf makes a fresh Writer for each
// call, so they start empty.
class Writer
{
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc) {}

    QString run()
    {
        m_defaultFamily = m_doc.defaultFont().family();
        // pointSizeF is not positive when the default font has no point size, for example when it
        // is sized in pixels; 12 points is used then.
        m_defaultSize = m_doc.defaultFont().pointSizeF() > 0 ? m_doc.defaultFont().pointSizeF() : 12.0;
        // Font index 0 is always the default family, since the header declares \deff0 and list
        // labels use \f0 and \pnf0.
        fontIndex(m_defaultFamily);
        // Tables first: every font, colour and list the paragraphs use.
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
            collect(b.charFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it)
                collect(it.fragment().charFormat());
            // Lists get ids 1, 2, … in the order their first paragraph appears; this pass has to
            // come before the body, since paragraphProperties looks the ids up and would get 0 for
            // a list not yet registered.
            if (QTextList* list = b.textList(); list && !m_lists.contains(list)) {
                m_lists.insert(list, int(m_listOrder.size()) + 1);
                m_listOrder.append(list);
            }
        }

        QString body;
        // Starts empty, while paragraphProperties always returns at least a blank, so the first
        // paragraph always opens with \pard.
        QString previousProps;
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
            const QString props = paragraphProperties(b);
            // \pard resets the paragraph properties, so it is written only when a paragraph
            // differs from the one before; a run of paragraphs with the same properties, including
            // the same list id, shares one \pard and one numbering group.
            if (props != previousProps) {
                body += QStringLiteral("\\pard") + props;
                previousProps = props;
                if (QTextList* list = b.textList())
                    body += paragraphNumbering(list);
            }
            if (QTextList* list = b.textList()) {
                // Every list paragraph carries its label as literal text in font 0, followed by a
                // tab.
                body += QStringLiteral("{\\pntext\\f0 ");
                appendEscaped(body, labelOf(list, b));
                body += QStringLiteral("\\tab}");
            }
            // The separator depends on the paragraph that follows: \page when it starts on a new
            // page, otherwise \par. The last paragraph gets none, so reading back adds no empty
            // paragraph at the end.
            const QTextBlock next = b.next();
            QString end;
            if (next.isValid())
                end = next.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore
                          ? QStringLiteral("\\page")
                          : QStringLiteral("\\par");
            // A block's length counts its closing separator, so 1 means no text.
            if (b.length() <= 1) {
                // An empty paragraph keeps the font of its line, in a group so that it stays there.
                body += QStringLiteral("{\\plain") + characterProperties(b.charFormat()) + QLatin1Char(' ') + end +
                        QStringLiteral("}\r\n");
                continue;
            }
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Each fragment is its own group with its full character properties, so nothing
                // carries over into the next run; the blank ends the last control word and is not
                // part of the text.
                body += QLatin1Char('{') + characterProperties(fragment.charFormat()) + QLatin1Char(' ');
                appendEscaped(body, fragment.text());
                body += QLatin1Char('}');
            }
            body += end + QStringLiteral("\r\n");
        }

        // The header names code page 1252 to match the \'xx escapes and makes font 0 the default.
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i) {
            out += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
            QString name = m_fonts[i];
            // A semicolon ends a name in the font table, so any inside a family name is dropped.
            name.remove(QLatin1Char(';'));
            appendEscaped(out, name);
            out += QStringLiteral(";}");
        }
        // The colour table opens with an empty entry, which is why colourIndex numbers from 1.
        out += QStringLiteral("}\r\n{\\colortbl ;");
        for (const QColor& c : m_colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QStringLiteral("}\r\n");
        if (!m_listOrder.isEmpty())
            out += listTables();
        out += QStringLiteral("{\\*\\generator KORVA 2018;}\\viewkind4\\uc1\r\n");
        out += body;
        out += QLatin1Char('}');
        return out;
    }

private:
    // Returns the table position of a family, appending it on first use; an empty family stands
    // for the default, so it shares index 0 and no empty name is added.
    int fontIndex(const QString& family)
    {
        const QString name = family.isEmpty() ? m_defaultFamily : family;
        qsizetype i = m_fonts.indexOf(name);
        if (i < 0) {
            m_fonts.append(name);
            i = m_fonts.size() - 1;
        }
        return int(i);
    }

    // Colours are matched by RGB with alpha dropped, and a new one is stored opaque; the index is
    // 1-based, so the first colour met is written as \cf1.
    int colourIndex(const QColor& c)
    {
        const QRgb rgb = c.rgb();
        for (qsizetype i = 0; i < m_colors.size(); ++i) {
            if (m_colors[i].rgb() == rgb)
                return int(i) + 1;
        }
        m_colors.append(QColor(rgb));
        return int(m_colors.size());
    }

    // Registers what one format will need, so that indices are handed out in document order.
    void collect(const QTextCharFormat& f)
    {
        fontIndex(familyOf(f));
        // Only a set brush counts: a format without a foreground or background writes no colour
        // and so adds no table entry.
        if (f.foreground().style() != Qt::NoBrush)
            colourIndex(f.foreground().color());
        if (f.background().style() != Qt::NoBrush)
            colourIndex(f.background().color());
    }

    QString characterProperties(const QTextCharFormat& f)
    {
        // Sizes are in half points: 10.5 points becomes \fs21. A format without its own size takes
        // the default size, so every run states one.
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : m_defaultSize;
        QString p = QStringLiteral("\\f%1\\fs%2").arg(fontIndex(familyOf(f))).arg(std::lround(size * 2));
        // DemiBold and heavier count as bold.
        if (f.fontWeight() >= QFont::DemiBold)
            p += QStringLiteral("\\b");
        if (f.fontItalic())
            p += QStringLiteral("\\i");
        if (f.fontUnderline())
            p += QStringLiteral("\\ul");
        if (f.fontStrikeOut())
            p += QStringLiteral("\\strike");
        if (f.foreground().style() != Qt::NoBrush)
            p += QStringLiteral("\\cf%1").arg(colourIndex(f.foreground().color()));
        if (f.background().style() != Qt::NoBrush)
            p += QStringLiteral("\\highlight%1").arg(colourIndex(f.background().color()));
        // Superscript and subscript exclude each other; other vertical alignments write nothing.
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            p += QStringLiteral("\\super");
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            p += QStringLiteral("\\sub");
        return p;
    }

    // The left indent of a paragraph in units: its own margin and indent, and its list's indent.
    double leftIndent(const QTextBlock& b) const
    {
        const QTextBlockFormat f = b.blockFormat();
        // indent() counts indent steps, each indentWidth wide, and a list's own indent steps add
        // to the paragraph's.
        double left = f.leftMargin() + f.indent() * m_doc.indentWidth();
        if (QTextList* list = b.textList())
            left += list->format().indent() * m_doc.indentWidth();
        return left;
    }

    QString paragraphProperties(const QTextBlock& b)
    {
        const QTextBlockFormat f = b.blockFormat();
        QString p;
        // Centre is tested before justify and right; left or no alignment writes nothing, leaving
        // the default that \pard sets.
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            p += QStringLiteral("\\qc");
        else if (a & Qt::AlignJustify)
            p += QStringLiteral("\\qj");
        else if (a & (Qt::AlignRight | Qt::AlignTrailing))
            p += QStringLiteral("\\qr");
        QTextList* list = b.textList();
        const int left = twips(leftIndent(b));
        // A list's number or bullet hangs a quarter inch into the indent.
        const int first = list ? -std::min(360, left) : twips(f.textIndent());
        // A list paragraph indented 720 twips gets \fi-360\li720; one indented only 200 twips gets
        // \fi-200, so the label never starts left of the margin. A list paragraph's own text
        // indent is not written.
        if (first != 0)
            p += QStringLiteral("\\fi%1").arg(first);
        if (left != 0)
            p += QStringLiteral("\\li%1").arg(left);
        // Zero values are left out, as \pard already resets them.
        if (const int right = twips(f.rightMargin()))
            p += QStringLiteral("\\ri%1").arg(right);
        if (const int before = twips(f.topMargin()))
            p += QStringLiteral("\\sb%1").arg(before);
        if (const int after = twips(f.bottomMargin()))
            p += QStringLiteral("\\sa%1").arg(after);
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // Proportional heights are percentages and RTF counts single spacing as 240 with
            // \slmult1: 150% becomes \sl360\slmult1, while 100% writes nothing.
            if (std::lround(f.lineHeight()) != 100)
                p += QStringLiteral("\\sl%1\\slmult1").arg(std::lround(f.lineHeight() * 240.0 / 100.0));
            break;
        case QTextBlockFormat::MinimumHeight:
            // An at-least height is written positive and an exact one negative, both in twips with
            // \slmult0.
            p += QStringLiteral("\\sl%1\\slmult0").arg(twips(f.lineHeight()));
            break;
        case QTextBlockFormat::FixedHeight:
            p += QStringLiteral("\\sl-%1\\slmult0").arg(twips(f.lineHeight()));
            break;
        default:
            break;
        }
        for (const QTextOption::Tab& tab : f.tabPositions()) {
            // A left tab needs no kind keyword, only its \tx position; any kind keyword comes
            // before the position it applies to.
            if (tab.type == QTextOption::RightTab)
                p += QStringLiteral("\\tqr");
            else if (tab.type == QTextOption::CenterTab)
                p += QStringLiteral("\\tqc");
            else if (tab.type == QTextOption::DelimiterTab)
                p += QStringLiteral("\\tqdec");
            p += QStringLiteral("\\tx%1").arg(twips(tab.position));
        }
        // Every list is written as level 0 of the id it got in the first pass.
        if (list)
            p += QStringLiteral("\\ls%1\\ilvl0").arg(m_lists.value(list));
        // The trailing blank ends the last control word; it is part of the string run compares, so
        // equal properties give equal strings.
        return p + QLatin1Char(' ');
    }

    static bool isBullet(const QTextListFormat& f)
    {
        // Disc, circle and square are bullets; every other style is numbered.
        return f.style() == QTextListFormat::ListDisc || f.style() == QTextListFormat::ListCircle ||
               f.style() == QTextListFormat::ListSquare;
    }

    static QString bulletOf(const QTextListFormat& f)
    {
        // Circle is shown as a letter o, square as a small black square, and disc or any other
        // style as a bullet.
        switch (f.style()) {
        case QTextListFormat::ListCircle:
            return QStringLiteral("o");
        case QTextListFormat::ListSquare:
            return QString(QChar(0x25AA));
        default:
            return QString(QChar(0x2022));
        }
    }

    QString labelOf(QTextList* list, const QTextBlock& b) const
    {
        if (isBullet(list->format()))
            return bulletOf(list->format());
        // For a numbered list, Qt's label for this item, with its number, prefix and suffix.
        return list->itemText(b);
    }

    // The older paragraph numbering, which rich-edit controls read.
    QString paragraphNumbering(QTextList* list) const
    {
        const QTextListFormat f = list->format();
        QString out = QStringLiteral("{\\*\\pn");
        // Bullets use \pnlvlblt with the bullet as the text before; numbers use \pnlvlbody
        // starting at 1, with the prefix as the text before only when there is one and the suffix
        // as the text after even when empty. Both use font 0 and no extra indent.
        if (isBullet(f)) {
            out += QStringLiteral("\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb ");
            appendEscaped(out, bulletOf(f));
            return out + QStringLiteral("}}");
        }
        out += QStringLiteral("\\pnlvlbody\\pnf0\\pnindent0\\pnstart1");
        switch (f.style()) {
        case QTextListFormat::ListLowerAlpha:
            out += QStringLiteral("\\pnlcltr");
            break;
        case QTextListFormat::ListUpperAlpha:
            out += QStringLiteral("\\pnucltr");
            break;
        case QTextListFormat::ListLowerRoman:
            out += QStringLiteral("\\pnlcrm");
            break;
        case QTextListFormat::ListUpperRoman:
            out += QStringLiteral("\\pnucrm");
            break;
        default:
            out += QStringLiteral("\\pndec");
            break;
        }
        if (!f.numberPrefix().isEmpty()) {
            out += QStringLiteral("{\\pntxtb ");
            appendEscaped(out, f.numberPrefix());
            out += QLatin1Char('}');
        }
        out += QStringLiteral("{\\pntxta ");
        appendEscaped(out, f.numberSuffix());
        return out + QStringLiteral("}}");
    }

    // The list tables, which word processors read.
    QString listTables() const
    {
        // Each list becomes a one-level \list and a matching \listoverride whose \ls number equals
        // its list id, so the \lsN that paragraphProperties writes refers to it.
        QString lists = QStringLiteral("{\\*\\listtable");
        QString overrides = QStringLiteral("{\\*\\listoverridetable");
        for (qsizetype i = 0; i < m_listOrder.size(); ++i) {
            const int id = int(i) + 1;
            const QTextListFormat f = m_listOrder[i]->format();
            lists += QStringLiteral("{\\list\\listtemplateid%1\\listsimple{\\listlevel").arg(id);
            if (isBullet(f)) {
                // Bullets use number format 23 and a level text of one character, its length given
                // by the leading \'01.
                lists += QStringLiteral("\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'01");
                appendEscaped(lists, bulletOf(f));
                lists += QStringLiteral(";}{\\levelnumbers;}");
            } else {
                // Number format: 0 decimal (also for any style not listed), 1 upper roman, 2 lower
                // roman, 3 upper alpha, 4 lower alpha.
                int nfc = 0;
                switch (f.style()) {
                case QTextListFormat::ListUpperRoman:
                    nfc = 1;
                    break;
                case QTextListFormat::ListLowerRoman:
                    nfc = 2;
                    break;
                case QTextListFormat::ListUpperAlpha:
                    nfc = 3;
                    break;
                case QTextListFormat::ListLowerAlpha:
                    nfc = 4;
                    break;
                default:
                    break;
                }
                const QString prefix = f.numberPrefix();
                const QString suffix = f.numberSuffix();
                // The level text starts with its length as a hex byte, then the prefix, the
                // placeholder \'00 for the number, and the suffix; \levelnumbers gives the
                // placeholder's 1-based position. Prefix '(' and suffix ')' give \'03(\'00) with
                // \levelnumbers\'02. Lengths count UTF-16 units before escaping.
                lists += QStringLiteral("\\levelnfc%1\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'%2")
                             .arg(nfc)
                             .arg(prefix.size() + 1 + suffix.size(), 2, 16, QLatin1Char('0'));
                appendEscaped(lists, prefix);
                lists += QStringLiteral("\\'00");
                appendEscaped(lists, suffix);
                lists += QStringLiteral(";}{\\levelnumbers\\'%1;}").arg(prefix.size() + 1, 2, 16, QLatin1Char('0'));
            }
            // Every list level carries a fixed hanging indent of \fi-360\li720; each paragraph
            // writes its own \fi and \li separately.
            lists += QStringLiteral("\\fi-360\\li720}{\\listname ;}\\listid%1}").arg(id);
            overrides += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%1}").arg(id);
        }
        return lists + QStringLiteral("}\r\n") + overrides + QStringLiteral("}\r\n");
    }

    // A reference to the document, which has to outlive the Writer.
    const QTextDocument& m_doc;
    QString m_defaultFamily;
    double m_defaultSize = 12;
    // The font table in index order; position 0 is the default family.
    QStringList m_fonts;
    // The colour table without its leading empty entry, so position i is written as index i + 1.
    QList<QColor> m_colors;
    // List id by list, and the lists in id order (id = position + 1); run's first pass fills both
    // together.
    QHash<QTextList*, int> m_lists;
    QList<QTextList*> m_listOrder;
};

} // namespace

// Reads the document and writes it whole in one call.
QString writeRtf(const QTextDocument& document)
{
    return Writer(document).run();
}

} // namespace korva
