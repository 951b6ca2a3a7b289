/*
 * Turns a letter's RTF, or plain text, into a QTextDocument. readRtf clears the document and
 * either inserts plain text with one paragraph per line or runs RtfParser, which reads the input
 * once, character by character. A stack of groups carries the character state, the paragraph state
 * and the destination that decides where each character goes. The font, color and list tables fill
 * shared maps as they are read, and later text and paragraphs look them up. Text gathers into runs
 * of one character state, which are written at the cursor when the state changes or a paragraph
 * ends, and each paragraph end applies its block format, list membership and label.
 */
#include "core/letters/RtfReader.h"

#include "core/letters/LetterUnits.h"
#include "core/platform/Cp1252.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <vector>

namespace korva {

namespace rtf {
// Leading whitespace and byte order marks are passed over, so text with blanks before "{\rtf1"
// counts as RTF, while a letter that merely holds "{\rtf" further on does not.
bool looksLikeRtf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF)))
        ++i;
    return QStringView(text).mid(i).startsWith(QLatin1String("{\\rtf"));
}
} // namespace rtf

namespace {

// Lengths in twips are kept within a sheet of paper several times over; larger values in a file
// are damage, not a layout.
constexpr int MaxTwips = 31680;
constexpr int MaxHalfPoints = 3276;

// Indents may go down to -MaxTwips; callers for spacing pass 0 as the lower bound, so space before
// and after a paragraph never goes negative.
int clampTwips(int v, int low = -MaxTwips)
{
    return std::clamp(v, low, MaxTwips);
}

using ByteTable = std::array<char16_t, 256>;

// The characters of a Windows code page for \'xx escapes; Windows-1252 where the code page is
// unknown to this system.
ByteTable codePageTable(int codePage)
{
    // Every byte starts as its Windows-1252 character, so a code page that cannot be loaded, or a
    // byte it cannot map, reads as Windows-1252.
    ByteTable t;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        t[b] = cp1252::decode(&byte, 1).at(0).unicode();
    }
    if (codePage == 1252 || codePage <= 0)
        return t;
    // Code page 10000 goes by the decoder name "macintosh", 437 and 850 by "IBM" and the number,
    // and any other by "windows-" and the number.
    QByteArray name = codePage == 10000
                          ? QByteArray("macintosh")
                          : (codePage == 437 || codePage == 850 ? "IBM" + QByteArray::number(codePage)
                                                                : "windows-" + QByteArray::number(codePage));
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return t;
    for (int b = 0x80; b < 256; ++b) {
        const char byte = char(b);
        // A fresh decoder for each byte keeps one byte's error state from affecting the next; a
        // byte that decodes to nothing, to two characters or to the replacement character keeps
        // its Windows-1252 value.
        QStringDecoder one(name.constData());
        const QString s = one.decode(QByteArrayView(&byte, 1));
        if (s.size() == 1 && !one.hasError() && s[0] != QChar(0xFFFD))
            t[b] = s[0].unicode();
    }
    return t;
}

// The single-byte code pages a document may name; any other reads as Windows-1252.
int knownCodePage(int codePage)
{
    // Any value outside this list reads as 1252, so \ansicpg never selects a code page this reader
    // does not handle.
    switch (codePage) {
    case 437:
    case 850:
    case 874:
    case 1250:
    case 1251:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
    case 10000:
        return codePage;
    default:
        return 1252;
    }
}

// The code page of a font's character set, for the Windows sets that are single-byte; 0 where
// the document's own code page holds.
int codePageOfCharset(int charset)
{
    // Character sets not listed give 0, so tableOf falls back to the document's code page.
    switch (charset) {
    case 238:
        return 1250;
    case 204:
        return 1251;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 163:
        return 1258;
    case 222:
        return 874;
    default:
        return 0;
    }
}

enum class SymbolSet { None, Symbol, Wingdings };

// The Unicode character of a byte of the Symbol or Wingdings font; 0 where there is none.
char16_t symbolCharacter(SymbolSet set, uchar b)
{
    // Wingdings bytes not listed give 0, which makes decodeByte fall back to the font's code page.
    if (set == SymbolSet::Wingdings) {
        switch (b) {
        case 0x6C:
            return 0x25CF; // ●
        case 0x6E:
            return 0x25A0; // ■
        case 0x71:
            return 0x2751; // ❑
        case 0x76:
            return 0x2756; // ❖
        case 0x77:
            return 0x2B25; // ⬥
        case 0xA1:
            return 0x25CB; // ○
        case 0xA7:
            return 0x25AA; // ▪
        case 0xD8:
            return 0x27A2; // ➢
        case 0xFB:
            return 0x2717; // ✗
        case 0xFC:
            return 0x2713; // ✓
        default:
            return 0;
        }
    }
    static const char16_t upper[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
                                       0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
                                       0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
    static const char16_t lower[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                       0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                       0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    // For the Symbol font, ASCII letters map through the two 26-entry tables and listed bytes
    // through the pair table; any other printable ASCII byte stands for itself, and everything
    // else gives 0.
    if (b >= 'A' && b <= 'Z')
        return upper[b - 'A'];
    if (b >= 'a' && b <= 'z')
        return lower[b - 'a'];
    static const struct
    {
        uchar byte;
        char16_t ch;
    } table[] = {
        {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212}, {0x40, 0x2245}, {0x5C, 0x2234},
        {0x5E, 0x22A5}, {0x7E, 0x223C}, {0xA1, 0x03D2}, {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA4, 0x2044}, {0xA5, 0x221E},
        {0xA6, 0x0192}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660}, {0xAB, 0x2194}, {0xAC, 0x2190},
        {0xAD, 0x2191}, {0xAE, 0x2192}, {0xAF, 0x2193}, {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB2, 0x2033}, {0xB3, 0x2265},
        {0xB4, 0x00D7}, {0xB5, 0x221D}, {0xB6, 0x2202}, {0xB7, 0x2022}, {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261},
        {0xBB, 0x2248}, {0xBC, 0x2026}, {0xC0, 0x2135}, {0xC4, 0x2297}, {0xC5, 0x2295}, {0xC6, 0x2205}, {0xC7, 0x2229},
        {0xC8, 0x222A}, {0xD0, 0x2220}, {0xD1, 0x2207}, {0xD2, 0x00AE}, {0xD3, 0x00A9}, {0xD4, 0x2122}, {0xD5, 0x220F},
        {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xD8, 0x00AC}, {0xD9, 0x2227}, {0xDA, 0x2228}, {0xDB, 0x21D4}, {0xDC, 0x21D0},
        {0xDD, 0x21D1}, {0xDE, 0x21D2}, {0xDF, 0x21D3}, {0xE0, 0x25CA}, {0xE1, 0x2329}, {0xE5, 0x2211}, {0xF1, 0x232A},
        {0xF2, 0x222B},
    };
    for (const auto& e : table) {
        if (e.byte == b)
            return e.ch;
    }
    return b >= 0x20 && b < 0x7F ? char16_t(b) : 0;
}

// One font table entry: the face name, the code page its character set implies (0 for the
// document's), and whether its bytes are symbol glyphs to be mapped to Unicode.
struct FontEntry
{
    QString name;
    int codePage = 0;
    SymbolSet symbols = SymbolSet::None;
};

// The character formatting in force. halfPoints 24 is 12 points, and font -1 means no \f yet.
// foreground and background index m_colors, where 0, or an index without a valid color, leaves the
// color unset. Equality decides whether text continues the pending run.
struct CharState
{
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int foreground = 0;
    int background = 0;
    int vertical = 0; // 1 superscript, 2 subscript

    bool operator==(const CharState&) const = default;
};

enum class PnKind { None, Bullet, Number };

// Paragraph numbering of the older form ({\*\pn ...}).
struct PnState
{
    PnKind kind = PnKind::None;
    QTextListFormat::Style style = QTextListFormat::ListDecimal;
    int level = 0;
    int font = -1;
    QString before;
    QString after;
};

// The paragraph formatting in force, with lengths in twips. tabs collects the stops of \tx and
// \tb, and nextTabType holds the kind a preceding \tqr, \tqc or \tqdec set for the next stop. ls
// and level select a list of the list table, and pn the older numbering.
struct ParaState
{
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0;
    int before = 0, after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    int ls = 0;
    int level = 0;
    PnState pn;
};

// Where the current group's text and control words go; a group inherits its parent's destination
// until a destination word changes it.
enum class Dest : quint8 {
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    ListOverrideTable,
    Label, // the shown number or bullet of a list paragraph ({\pntext}, {\listtext})
    Pn,
    PnBefore,
    PnAfter,
    LevelText,
};

// Each "{" copies the enclosing group, so formatting set inside a group ends with it; listDef and
// listLevel point into m_lists while a list definition is being read.
struct Group
{
    CharState chars;
    ParaState para;
    Dest dest = Dest::Text;
    int unicodeSkip = 1;
    bool starred = false; // "\*": a destination this reader does not know is skipped
    int listDef = -1;
    int listLevel = -1;
};

// numberFormat is the \levelnfc value as listKindOf reads it: 23 gives a bullet, 255 no label, and
// the rest a numbering style chosen by numberStyle.
struct ListLevel
{
    int numberFormat = 0;
    QString text; // the level text: its length, then the characters, numbers as \'00 to \'08
    int font = -1;
};

struct ListDef
{
    int id = 0;
    std::vector<ListLevel> levels;
};

// What a paragraph's list membership comes to: whether it is a list, its Qt style, and the text
// shown before and after the number.
struct ListKind
{
    bool isList = false;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    QString prefix;
    QString suffix;
};

// The bullets listed here pick the circle or square style; any other character, an empty one
// included, gives a disc.
QTextListFormat::Style bulletStyle(QChar bullet)
{
    switch (bullet.unicode()) {
    case 'o':
    case 0x25CB:
    case 0x25E6:
        return QTextListFormat::ListCircle;
    case 0x25A0:
    case 0x25AA:
    case 0x00A7:
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

QTextListFormat::Style numberStyle(int numberFormat)
{
    // Formats 1 to 4 give roman and alphabetic numbering; every other format falls back to
    // decimal.
    switch (numberFormat) {
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// Characters a paragraph's text can hold: no paragraph or page separators of its own (a \uN may
// spell one), no control characters but the tab.
bool shownInText(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u == '\t';
    return u != 0x2029 && u != 0xFFFC && u != 0xFDD0 && u != 0xFDD1 && u != 0x7F;
}

// Control words consist of ASCII letters only, and QChar::isLetter would also accept letters of
// other alphabets.
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isAsciiDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9';
}

// Accepts upper and lower case digits; -1 tells the caller that the character is not hex.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Destinations whose content a letter never shows.
bool isSkippedDestination(QStringView w)
{
    static const QStringList names{
        "aftncn",     "aftnsep",
        "aftnsepc",   "annotation",
        "atnauthor",  "atnid",
        "atrfend",    "atrfstart",
        "author",     "background",
        "bkmkend",    "bkmkstart",
        "blipuid",    "buptim",
        "category",   "colorschememapping",
        "comment",    "company",
        "creatim",    "datafield",
        "datastore",  "defchp",
        "defpap",     "docvar",
        "doccomm",    "expandedcolortbl",
        "falt",       "fchars",
        "fldinst",    "fldtype",
        "fontemb",    "fontfile",
        "footer",     "footerf",
        "footerl",    "footerr",
        "footnote",   "formfield",
        "ftncn",      "ftnsep",
        "ftnsepc",    "generator",
        "header",     "headerf",
        "headerl",    "headerr",
        "hlinkbase",  "info",
        "keywords",   "latentstyles",
        "lchars",     "levelnumbers",
        "listname",   "listpicture",
        "manager",    "mmath",
        "mmathPr",    "nonshppict",
        "object",     "objdata",
        "objclass",   "objname",
        "oleclsid",   "operator",
        "panose",     "passwordhash",
        "pgdsctbl",   "pgptbl",
        "pict",       "picprop",
        "pnseclvl",   "printim",
        "private",    "protusertbl",
        "result",     "revtbl",
        "revtim",     "rsidtbl",
        "shp",        "shpinst",
        "shppict",    "shptxt",
        "sn",         "sp",
        "stylesheet", "subject",
        "sv",         "tc",
        "tcn",        "template",
        "themedata",  "title",
        "txe",        "upr",
        "userprops",  "wgrffmtfilter",
        "xe",         "xmlnstbl",
        "filetbl",    "fontemb",
    };
    // The list is sorted once, on first use, and searched by binary search, so the order it is
    // written in does not matter.
    static const QStringList sorted = [] {
        QStringList s = names;
        std::sort(s.begin(), s.end());
        return s;
    }();
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), w,
                                     [](const QString& a, QStringView b) { return QStringView(a) < b; });
    return it != sorted.end() && QStringView(*it) == w;
}

// Reads one RTF string into the document through a single cursor that only ever inserts at its
// position; run is meant to be called once.
class RtfParser
{
public:
    RtfParser(const QString& in, QTextDocument& doc) : m_in(in), m_doc(doc), m_cursor(&doc) {}

    void run()
    {
        // Anything before the first "{" is ignored, and input without one leaves the document as
        // it is.
        qsizetype start = m_in.indexOf(QLatin1Char('{'));
        if (start < 0)
            return;
        m_pos = start;
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            const QChar c = m_in[m_pos];
            if (c == QLatin1Char('{')) {
                ++m_pos;
                m_skipFallback = 0;
                pushGroup();
            } else if (c == QLatin1Char('}')) {
                ++m_pos;
                m_skipFallback = 0;
                if (!popGroup())
                    break; // the document's own group has ended; what follows is not RTF
            } else if (c == QLatin1Char('\\')) {
                parseControl();
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++m_pos;
            } else {
                ++m_pos;
                if (skipFallback())
                    continue;
                // Other characters below 0x20 are dropped, while a tab stands for itself.
                if (c == QLatin1Char('\t'))
                    text(QChar(u'\t'));
                else if (c.unicode() >= 0x20)
                    text(c);
            }
        }
        finishDocument();
        // Text written without a font of its own is in the document's default font.
        if (const FontEntry* font = fontOf(m_defaultFont); font && font->symbols == SymbolSet::None)
            m_doc.setDefaultFont(QFont(font->name, letter::DefaultFontPoints));
    }

private:
    Group& g() { return m_stack.back(); }

    void pushGroup()
    {
        // The first "{" makes the document's own group, with default state.
        if (m_stack.empty()) {
            m_stack.emplace_back();
            return;
        }
        // Beyond rtf::MaxGroupDepth a "{" is only counted, and its content is read in the deepest
        // group kept; popGroup uses the count to absorb the matching "}", so the stack stays in
        // step with the braces.
        if (int(m_stack.size()) >= rtf::MaxGroupDepth) {
            ++m_overflow;
            return;
        }
        Group next = m_stack.back();
        // A "\*" marks only the group it appears in, so the flag is not inherited.
        next.starred = false;
        m_stack.push_back(std::move(next));
    }

    // False when the outermost group closed.
    bool popGroup()
    {
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        if (m_stack.size() <= 1)
            return false; // the document's own group stays for its last paragraph
        const Group closed = m_stack.back();
        m_stack.pop_back();
        // The closed group's state is dropped, so any change it made that should last must be
        // copied to the parent here.
        switch (closed.dest) {
        case Dest::Pn:
        case Dest::PnBefore:
        case Dest::PnAfter:
            // The paragraph numbering belongs to the paragraph around its group.
            g().para.pn = closed.para.pn;
            break;
        // Closing a font entry's own group commits a name that lacked its ";", and closing the
        // \fonttbl group commits the last entry. commitFont ignores an entry without an id or a
        // name, so committing a second time does nothing.
        case Dest::FontTable:
            if (g().dest != Dest::FontTable)
                commitFont();
            else if (!m_fontName.trimmed().isEmpty())
                commitFont();
            break;
        default:
            break;
        }
        return true;
    }

    // After a \uN, the characters that stand in for it for readers without Unicode are skipped.
    bool skipFallback()
    {
        if (m_skipFallback <= 0)
            return false;
        --m_skipFallback;
        return true;
    }

    void parseControl()
    {
        const qsizetype n = m_in.size();
        ++m_pos; // the backslash
        if (m_pos >= n)
            return;
        const QChar c = m_in[m_pos];
        if (isAsciiLetter(c)) {
            const qsizetype wordStart = m_pos;
            while (m_pos < n && isAsciiLetter(m_in[m_pos]))
                ++m_pos;
            // Words are compared on at most their first 32 letters.
            const QStringView word = QStringView(m_in).mid(wordStart, std::min<qsizetype>(m_pos - wordStart, 32));
            bool hasParam = false;
            bool negative = false;
            qint64 value = 0;
            // A minus counts as a sign only when a digit follows it; otherwise it is left in place
            // and read as text.
            if (m_pos < n && m_in[m_pos] == QLatin1Char('-') && m_pos + 1 < n && isAsciiDigit(m_in[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            while (m_pos < n && isAsciiDigit(m_in[m_pos])) {
                hasParam = true;
                // Digits stop adding to value once it reaches 100000000000, so a long run cannot
                // overflow; the result is then clamped to the int range, so "\fs99999999999999"
                // gives 2147483647 before fs clamps it again.
                if (value < 100000000000LL)
                    value = value * 10 + (m_in[m_pos].unicode() - '0');
                ++m_pos;
            }
            // One space after a control word belongs to the word as its delimiter and is not text.
            if (m_pos < n && m_in[m_pos] == QLatin1Char(' '))
                ++m_pos;
            value = std::clamp<qint64>(negative ? -value : value, -2147483647LL, 2147483647LL);
            // "\binN" is followed by N raw characters, which are skipped rather than parsed.
            word == QLatin1String("bin") ? skipBinary(value) : controlWord(word, hasParam, int(value));
            return;
        }
        // What follows is a control symbol: a backslash and one character that is not a letter.
        ++m_pos;
        if (c == QLatin1Char('\'')) {
            int byte = -1;
            // "\'" needs two hex digits; with fewer, the escape yields nothing and reading resumes
            // right after the quote.
            if (m_pos + 1 < n) {
                const int hi = hexValue(m_in[m_pos]);
                const int lo = hexValue(m_in[m_pos + 1]);
                if (hi >= 0 && lo >= 0) {
                    byte = hi * 16 + lo;
                    m_pos += 2;
                }
            }
            if (skipFallback() || byte < 0)
                return;
            hexByte(uchar(byte));
            return;
        }
        if (c == QLatin1Char('*')) {
            // "\*" marks the destination of the next word as one to skip unless controlWord reads
            // it.
            g().starred = true;
            return;
        }
        if (skipFallback())
            return;
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            text(c);
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '_':
            text(QChar(0x2011));
            break;
        case '\r':
        // A backslash before a raw line break acts as \par.
        case '\n':
            paragraphEnd(false);
            break;
        case '\t':
            text(QChar(u'\t'));
            break;
        default:
            break; // \- (optional hyphen), \: and \| (index entries) show nothing
        }
    }

    void skipBinary(qint64 count)
    {
        // The skip stops at the end of the input, and a zero or negative count skips nothing.
        if (count > 0)
            m_pos += std::min<qint64>(count, m_in.size() - m_pos);
    }

    const FontEntry* fontOf(int id) const
    {
        const auto it = m_fonts.constFind(id);
        return it == m_fonts.constEnd() ? nullptr : &it.value();
    }

    const ByteTable& tableOf(int codePage)
    {
        // Tables are built once per code page and kept; code page 0 means the document's, looked
        // up at each call, so a later \ansicpg affects the bytes read after it.
        if (codePage <= 0)
            codePage = m_docCodePage;
        auto it = m_tables.find(codePage);
        if (it == m_tables.end())
            it = m_tables.insert(codePage, codePageTable(codePage));
        return it.value();
    }

    // A character given as a byte of the code page of the font in force (or of the document).
    QChar decodeByte(uchar b, int fontId)
    {
        const FontEntry* font = fontOf(fontId);
        // A symbol font maps its bytes first; a byte it leaves unmapped is read in the font's code
        // page.
        if (font && font->symbols != SymbolSet::None) {
            if (const char16_t s = symbolCharacter(font->symbols, b))
                return QChar(s);
        }
        return QChar(tableOf(font ? font->codePage : 0)[b]);
    }

    void hexByte(uchar b)
    {
        switch (g().dest) {
        case Dest::LevelText:
            // The level text's length and number places are bytes below 32; keep them as they are.
            text(b < 0x20 ? QChar(b) : decodeByte(b, currentLevelFont()));
            break;
        case Dest::Skip:
            break;
        default:
            // List labels and numbering text are decoded in the label's font, which may differ
            // from the font of the paragraph's text.
            text(decodeByte(b, g().dest == Dest::Label || g().dest == Dest::PnBefore || g().dest == Dest::PnAfter
                                   ? labelFont()
                                   : g().chars.font));
            break;
        }
    }

    int labelFont() const
    {
        const Group& gr = m_stack.back();
        // In \pntxtb and \pntxta text the \pnf font applies when one is set; a \pntext or
        // \listtext label uses the character font of its group.
        if (gr.dest != Dest::Label && gr.para.pn.font >= 0)
            return gr.para.pn.font;
        return gr.chars.font;
    }

    int currentLevelFont()
    {
        ListLevel* level = currentLevel();
        // A \f inside the level definition wins over the group's character font.
        return level && level->font >= 0 ? level->font : g().chars.font;
    }

    ListLevel* currentLevel()
    {
        const Group& gr = g();
        // Both indexes are checked, so level words outside a \list or \listlevel are ignored.
        if (gr.listDef < 0 || gr.listDef >= int(m_lists.size()))
            return nullptr;
        ListDef& def = m_lists[gr.listDef];
        if (gr.listLevel < 0 || gr.listLevel >= int(def.levels.size()))
            return nullptr;
        return &def.levels[gr.listLevel];
    }

    // A character of text in the current destination.
    void text(QChar c)
    {
        Group& gr = g();
        switch (gr.dest) {
        case Dest::Text: {
            // Hidden text (\v) and characters shownInText rejects are dropped here and do not make
            // the paragraph count as having content.
            if (gr.chars.hidden || !shownInText(c))
                return;
            const FontEntry* font = fontOf(gr.chars.font);
            if (font && font->symbols != SymbolSet::None && c.unicode() >= 0xF020 && c.unicode() <= 0xF0FF) {
                // Symbol fonts' characters as Word writes them in Unicode: U+F000 plus the byte.
                if (const char16_t s = symbolCharacter(font->symbols, uchar(c.unicode() - 0xF000)))
                    c = QChar(s);
            }
            // A pending run holds one CharState only; text in another state first writes out the
            // run so far, so a formatting change splits a paragraph into runs.
            if (!m_pending.isEmpty() && !(m_pendingChars == gr.chars))
                flushText();
            m_pendingChars = gr.chars;
            m_pending += c;
            m_paragraphHasContent = true;
            break;
        }
        case Dest::FontTable:
            // A font name runs up to ";", which commits the entry.
            if (c == QLatin1Char(';'))
                commitFont();
            else
                m_fontName += c;
            break;
        case Dest::ColorTable:
            if (c == QLatin1Char(';')) {
                // An entry with none of \red, \green or \blue, such as a bare ";", becomes an
                // invalid QColor, which charFormat skips; each entry takes the next index of
                // m_colors.
                m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            break;
        case Dest::Label:
            // Label text keeps only the characters a paragraph can show.
            if (shownInText(c))
                m_label += c;
            break;
        case Dest::PnBefore:
            gr.para.pn.before += c;
            break;
        case Dest::PnAfter:
            gr.para.pn.after += c;
            break;
        case Dest::LevelText:
            // Level text, raw bytes below 0x20 included, is kept as it is for listKindOf to split.
            if (ListLevel* level = currentLevel())
                level->text += c;
            break;
        default:
            break;
        }
    }

    void commitFont()
    {
        // The name is trimmed, so "Arial ;" gives "Arial". Resetting the id to -1 afterwards keeps
        // a stray name later in the table from being stored under the same id.
        QString name = m_fontName.trimmed();
        m_fontName.clear();
        if (m_fontId < 0 || name.isEmpty())
            return;
        FontEntry e;
        e.name = name;
        // Only fonts of charset 2 named Symbol, or whose names start with Wingdings, get symbol
        // mapping; any other font's bytes follow its code page.
        if (m_fontCharset == 2) {
            if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
                e.symbols = SymbolSet::Symbol;
            else if (name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive))
                e.symbols = SymbolSet::Wingdings;
        }
        e.codePage = codePageOfCharset(m_fontCharset);
        m_fonts.insert(m_fontId, e);
        m_fontId = -1;
        m_fontCharset = 0;
    }

    void controlWord(QStringView w, bool hasParam, int param)
    {
        Group& gr = g();
        if (gr.dest == Dest::Skip)
            return;
        // A word with no parameter, or with a nonzero one, turns its attribute on: "\b" and "\b1"
        // set bold, and "\b0" clears it.
        const bool on = !hasParam || param != 0;
        if (gr.starred) {
            gr.starred = false;
            // Of the destinations marked ignorable, only the lists are read.
            if (w != QLatin1String("listtable") && w != QLatin1String("listoverridetable") &&
                w != QLatin1String("pn") && w != QLatin1String("pntxtb") && w != QLatin1String("pntxta")) {
                gr.dest = Dest::Skip;
                return;
            }
        }

        // The unicode character and its fallback count apply in every destination.
        if (w == QLatin1String("u")) {
            int code = param;
            if (code < 0)
                code += 65536;
            m_skipFallback = 0;
            text(QChar(char16_t(code & 0xFFFF)));
            m_skipFallback = gr.unicodeSkip;
            return;
        }
        if (m_skipFallback > 0) {
            // A word that stands for a character can be the fallback of a \uN; any other word ends
            // the fallback, so that the text after it is not lost.
            const bool character = specialCharacter(w) != 0;
            m_skipFallback = character ? m_skipFallback - 1 : 0;
            if (character)
                return;
        }
        if (w == QLatin1String("uc")) {
            gr.unicodeSkip = std::clamp(param, 0, 16);
            return;
        }

        // A destination that never shows turns the group into Skip when it appears in one of these
        // destinations; in \pntxtb or \pntxta text the word is ignored.
        if (isSkippedDestination(w)) {
            if (gr.dest == Dest::Text || gr.dest == Dest::Label || gr.dest == Dest::Pn || gr.dest == Dest::ListTable ||
                gr.dest == Dest::ListOverrideTable || gr.dest == Dest::FontTable || gr.dest == Dest::ColorTable ||
                gr.dest == Dest::LevelText) {
                if (gr.dest == Dest::Text)
                    flushText();
                gr.dest = Dest::Skip;
            }
            return;
        }

        switch (gr.dest) {
        case Dest::FontTable:
            // A \f in the font table starts a new entry, committing first any name still waiting
            // for its ";"; the charset is reset, so each \fcharset applies to its own entry only.
            if (w == QLatin1String("f")) {
                if (!m_fontName.trimmed().isEmpty())
                    commitFont();
                m_fontName.clear();
                m_fontId = param;
                m_fontCharset = 0;
            } else if (w == QLatin1String("fcharset")) {
                m_fontCharset = param;
            }
            return;
        case Dest::ColorTable:
            // Each component is held to 0..255, and any one of them marks the entry as given.
            if (w == QLatin1String("red")) {
                m_red = std::clamp(param, 0, 255);
                m_colorSet = true;
            } else if (w == QLatin1String("green")) {
                m_green = std::clamp(param, 0, 255);
                m_colorSet = true;
            } else if (w == QLatin1String("blue")) {
                m_blue = std::clamp(param, 0, 255);
                m_colorSet = true;
            }
            return;
        case Dest::ListTable:
            listTableWord(w, param);
            return;
        case Dest::ListOverrideTable:
            // \listoverride starts an entry. Once both its \listid and its \ls have been seen, the
            // \ls number is mapped to the list id, and later words of the same entry update that
            // mapping.
            if (w == QLatin1String("listoverride")) {
                m_overrideList = 0;
                m_overrideLs = -1;
            } else if (w == QLatin1String("listid")) {
                m_overrideList = param;
            } else if (w == QLatin1String("ls")) {
                m_overrideLs = param;
            }
            if (m_overrideLs >= 0 && m_overrideList != 0)
                m_overrides.insert(m_overrideLs, m_overrideList);
            return;
        case Dest::LevelText:
            // Inside level text, \f sets the font the level's characters are decoded in.
            if (w == QLatin1String("f")) {
                if (ListLevel* level = currentLevel())
                    level->font = param;
            }
            return;
        default:
            break;
        }

        // Destinations.
        if (w == QLatin1String("fonttbl")) {
            flushText();
            gr.dest = Dest::FontTable;
            m_fontId = -1;
            m_fontName.clear();
            return;
        }
        if (w == QLatin1String("colortbl")) {
            gr.dest = Dest::ColorTable;
            return;
        }
        if (w == QLatin1String("listtable")) {
            gr.dest = Dest::ListTable;
            return;
        }
        if (w == QLatin1String("listoverridetable")) {
            gr.dest = Dest::ListOverrideTable;
            return;
        }
        // \pntext and \listtext hold the label a writer showed for the paragraph; it is collected
        // in m_label and shown only when no list can be made.
        if (w == QLatin1String("pntext") || w == QLatin1String("listtext")) {
            if (gr.dest == Dest::Text)
                flushText();
            gr.dest = Dest::Label;
            return;
        }
        // \pn starts fresh numbering for the enclosing paragraph, numbered until a level word says
        // otherwise; popGroup hands the result to the parent group.
        if (w == QLatin1String("pn")) {
            gr.dest = Dest::Pn;
            gr.para.pn = PnState();
            gr.para.pn.kind = PnKind::Number;
            return;
        }
        // Inside \pn, words other than the destinations above are numbering words only.
        if (gr.dest == Dest::Pn) {
            pnWord(w, param);
            return;
        }

        // Character words are tried first, then paragraph words; what remains in text is a special
        // character or a paragraph break, and in a label only \tab has a meaning.
        if (characterWord(w, on, param))
            return;
        if (paragraphWord(w, param))
            return;
        if (gr.dest == Dest::Text)
            specialWord(w);
        else if (gr.dest == Dest::Label && w == QLatin1String("tab"))
            text(QChar(u'\t'));
    }

    void listTableWord(QStringView w, int param)
    {
        Group& gr = g();
        // Each \list appends a definition, and the group's listDef follows it, so the levels read
        // afterwards belong to it.
        if (w == QLatin1String("list")) {
            m_lists.emplace_back();
            gr.listDef = int(m_lists.size()) - 1;
            gr.listLevel = -1;
        } else if (w == QLatin1String("listlevel")) {
            // At most nine levels are kept per list; a further \listlevel group is skipped whole.
            if (gr.listDef >= 0 && m_lists[gr.listDef].levels.size() < 9) {
                m_lists[gr.listDef].levels.emplace_back();
                gr.listLevel = int(m_lists[gr.listDef].levels.size()) - 1;
            } else {
                gr.dest = Dest::Skip;
            }
        } else if (w == QLatin1String("listid")) {
            if (gr.listDef >= 0) {
                m_lists[gr.listDef].id = param;
                // A later \listid with the same number points that id at the later definition.
                m_listById.insert(param, gr.listDef);
            }
        } else if (w == QLatin1String("levelnfc") || w == QLatin1String("levelnfcn")) {
            if (ListLevel* level = currentLevel())
                level->numberFormat = param;
        } else if (w == QLatin1String("leveltext")) {
            // \leveltext makes the group collect the level's text; without a current level the
            // group is skipped.
            if (ListLevel* level = currentLevel()) {
                level->text.clear();
                gr.dest = Dest::LevelText;
            } else {
                gr.dest = Dest::Skip;
            }
        } else if (w == QLatin1String("f")) {
            if (ListLevel* level = currentLevel())
                level->font = param;
        }
    }

    void pnWord(QStringView w, int param)
    {
        PnState& pn = g().para.pn;
        // \pnlvlblt makes a bullet, \pnlvlbody and \pnlvl make numbers (with the \pnlvl level held
        // to 0..9), and \pnlvlcont makes none; the style words pick the numbering style.
        if (w == QLatin1String("pnlvlblt")) {
            pn.kind = PnKind::Bullet;
        } else if (w == QLatin1String("pnlvlbody")) {
            pn.kind = PnKind::Number;
        } else if (w == QLatin1String("pnlvl")) {
            pn.kind = PnKind::Number;
            pn.level = std::clamp(param, 0, 9);
        } else if (w == QLatin1String("pnlvlcont")) {
            pn.kind = PnKind::None;
        } else if (w == QLatin1String("pndec")) {
            pn.style = QTextListFormat::ListDecimal;
        } else if (w == QLatin1String("pnucltr")) {
            pn.style = QTextListFormat::ListUpperAlpha;
        } else if (w == QLatin1String("pnlcltr")) {
            pn.style = QTextListFormat::ListLowerAlpha;
        } else if (w == QLatin1String("pnucrm")) {
            pn.style = QTextListFormat::ListUpperRoman;
        } else if (w == QLatin1String("pnlcrm")) {
            pn.style = QTextListFormat::ListLowerRoman;
        } else if (w == QLatin1String("pnf")) {
            pn.font = param;
        } else if (w == QLatin1String("pntxtb")) {
            // \pntxtb and \pntxta switch to collecting the text shown before and after the number,
            // replacing any earlier text.
            g().dest = Dest::PnBefore;
            pn.before.clear();
        } else if (w == QLatin1String("pntxta")) {
            g().dest = Dest::PnAfter;
            pn.after.clear();
        }
    }

    bool characterWord(QStringView w, bool on, int param)
    {
        CharState& c = g().chars;
        if (w == QLatin1String("plain")) {
            // \plain resets every attribute but keeps the document's default font.
            c = CharState();
            c.font = m_defaultFont;
        } else if (w == QLatin1String("b")) {
            c.bold = on;
        } else if (w == QLatin1String("i")) {
            c.italic = on;
        } else if (w == QLatin1String("strike") || w == QLatin1String("striked")) {
            c.strike = on;
        } else if (w == QLatin1String("ulnone")) {
            c.underline = false;
        } else if (w.startsWith(QLatin1String("ul")) && w.size() <= 12 && w != QLatin1String("ulc")) {
            c.underline = on;
        } else if (w == QLatin1String("v")) {
            c.hidden = on;
        } else if (w == QLatin1String("f")) {
            c.font = param;
        } else if (w == QLatin1String("fs")) {
            // The size in half points is held to 2..MaxHalfPoints, so "\fs0" gives one point.
            c.halfPoints = std::clamp(param, 2, MaxHalfPoints);
        } else if (w == QLatin1String("cf")) {
            c.foreground = param;
        } else if (w == QLatin1String("cb") || w == QLatin1String("highlight")) {
            c.background = param;
        } else if (w == QLatin1String("super")) {
            c.vertical = 1;
        } else if (w == QLatin1String("sub")) {
            c.vertical = 2;
        } else if (w == QLatin1String("nosupersub")) {
            c.vertical = 0;
        } else if (w == QLatin1String("deff")) {
            m_defaultFont = param;
            c.font = param;
        } else if (w == QLatin1String("ansicpg")) {
            // \ansicpg goes through knownCodePage, while \mac, \pc and \pca set their code pages
            // directly.
            m_docCodePage = knownCodePage(param);
        } else if (w == QLatin1String("mac")) {
            m_docCodePage = 10000;
        } else if (w == QLatin1String("pc")) {
            m_docCodePage = 437;
        } else if (w == QLatin1String("pca")) {
            m_docCodePage = 850;
        } else {
            return false;
        }
        return true;
    }

    bool paragraphWord(QStringView w, int param)
    {
        ParaState& p = g().para;
        if (w == QLatin1String("pard")) {
            // \pard resets every paragraph property, tab stops and list membership included.
            p = ParaState();
        } else if (w == QLatin1String("ql")) {
            p.align = Qt::AlignLeft;
        } else if (w == QLatin1String("qc")) {
            p.align = Qt::AlignHCenter;
        } else if (w == QLatin1String("qr")) {
            p.align = Qt::AlignRight;
        } else if (w == QLatin1String("qj") || w == QLatin1String("qd")) {
            p.align = Qt::AlignJustify;
        } else if (w == QLatin1String("li") || w == QLatin1String("lin")) {
            p.left = clampTwips(param);
        } else if (w == QLatin1String("ri") || w == QLatin1String("rin")) {
            p.right = clampTwips(param);
        } else if (w == QLatin1String("fi")) {
            p.first = clampTwips(param);
        } else if (w == QLatin1String("sb")) {
            p.before = clampTwips(param, 0);
        } else if (w == QLatin1String("sa")) {
            p.after = clampTwips(param, 0);
        } else if (w == QLatin1String("sl")) {
            p.lineSpacing = clampTwips(param);
        } else if (w == QLatin1String("slmult")) {
            p.lineMultiple = param != 0;
        } else if (w == QLatin1String("tx") || w == QLatin1String("tb")) {
            // A tab stop's twips become document units of 1/96 inch, so "\tx1440" sets a stop one
            // inch in, at 96 units. At most 64 stops are kept. The kind set by \tqr, \tqc or
            // \tqdec applies to this stop only, and a decimal stop aligns on '.'.
            if (p.tabs.size() < 64)
                p.tabs.append(QTextOption::Tab(clampTwips(param, 0) / letter::TwipsPerUnit, p.nextTabType,
                                               p.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            p.nextTabType = QTextOption::LeftTab;
        } else if (w == QLatin1String("tqr")) {
            p.nextTabType = QTextOption::RightTab;
        } else if (w == QLatin1String("tqc")) {
            p.nextTabType = QTextOption::CenterTab;
        } else if (w == QLatin1String("tqdec")) {
            p.nextTabType = QTextOption::DelimiterTab;
        } else if (w == QLatin1String("ls")) {
            p.ls = param;
        } else if (w == QLatin1String("ilvl")) {
            // The list level is held to 0..8, matching the nine levels a definition can keep.
            p.level = std::clamp(param, 0, 8);
        } else {
            return false;
        }
        return true;
    }

    static char16_t specialCharacter(QStringView w)
    {
        // Table cells become tabs, and \line becomes a line separator, which breaks the line
        // inside the paragraph.
        static const struct
        {
            const char* word;
            char16_t ch;
        } chars[] = {
            {"tab", u'\t'},        {"cell", u'\t'},     {"nestcell", u'\t'}, {"line", 0x2028},    {"emdash", 0x2014},
            {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
            {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        };
        for (const auto& e : chars) {
            if (w == QLatin1String(e.word))
                return e.ch;
        }
        return 0;
    }

    void specialWord(QStringView w)
    {
        if (const char16_t ch = specialCharacter(w)) {
            text(QChar(ch));
            return;
        }
        // Sections and table rows end a paragraph like \par, so a table reads as lines of
        // tab-separated cells; \page also makes the next paragraph start on a new page.
        if (w == QLatin1String("par") || w == QLatin1String("sect") || w == QLatin1String("row") ||
            w == QLatin1String("nestrow"))
            paragraphEnd(false);
        else if (w == QLatin1String("page"))
            paragraphEnd(true);
    }

    QTextCharFormat charFormat(const CharState& c)
    {
        // The last format built is reused while the character state stays the same, so a new
        // QTextCharFormat is built only when the state changes.
        if (m_haveFormat && c == m_formatChars)
            return m_format;
        QTextCharFormat f;
        const FontEntry* font = fontOf(c.font);
        // A symbol font's characters were already mapped to Unicode, and an unknown font id has no
        // name, so both fall back to the default font; if that too is missing or a symbol font, no
        // family is set and the document's default font applies.
        if (!font || font->symbols != SymbolSet::None)
            font = fontOf(m_defaultFont); // symbol fonts' characters were mapped to Unicode
        if (font && font->symbols == SymbolSet::None)
            f.setFontFamilies(QStringList{font->name});
        // Half points become points: \fs24 gives 12.
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        // Color index 0, an index beyond the table, or an entry without a valid color leaves the
        // document's color.
        if (c.foreground > 0 && c.foreground < m_colors.size() && m_colors[c.foreground].isValid())
            f.setForeground(m_colors[c.foreground]);
        if (c.background > 0 && c.background < m_colors.size() && m_colors[c.background].isValid())
            f.setBackground(m_colors[c.background]);
        if (c.vertical == 1)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (c.vertical == 2)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        m_format = f;
        m_formatChars = c;
        m_haveFormat = true;
        return f;
    }

    void flushText()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, charFormat(m_pendingChars));
        m_pending.clear();
    }

    ListKind listKindOf(const ParaState& p)
    {
        ListKind k;
        // An \ls number leads to a list id through m_overrides, and the id leads to a definition
        // through m_listById; if any link is missing, the older \pn numbering decides instead.
        if (p.ls > 0) {
            const auto ov = m_overrides.constFind(p.ls);
            const auto byId = ov == m_overrides.constEnd() ? m_listById.constEnd() : m_listById.constFind(ov.value());
            if (byId != m_listById.constEnd() && !m_lists[byId.value()].levels.empty()) {
                const ListDef& def = m_lists[byId.value()];
                // A level deeper than the definition holds uses its last level.
                const ListLevel& level = def.levels[std::min<size_t>(p.level, def.levels.size() - 1)];
                if (level.numberFormat == 255)
                    return k; // a level without number or bullet
                k.isList = true;
                // The level text: its length, then characters, with \'00 to \'08 for numbers.
                const int length = level.text.isEmpty() ? 0 : level.text[0].unicode();
                QString body = level.text.mid(1);
                if (length > 0 && length <= body.size())
                    body.truncate(length);
                else if (body.endsWith(QLatin1Char(';')))
                    body.chop(1);
                // Format 23 is a bullet, styled after the first printable character of the body.
                if (level.numberFormat == 23) {
                    QChar bullet;
                    for (QChar c : body) {
                        if (c.unicode() >= 0x20) {
                            bullet = c;
                            break;
                        }
                    }
                    k.style = bulletStyle(bullet);
                    return k;
                }
                k.style = numberStyle(level.numberFormat);
                // Characters below 0x20 are number placeholders. The text before the first becomes
                // the prefix and the text after the last the suffix, so "(\'00)" gives "(" and
                // ")"; a level text without placeholders gets "." as its suffix.
                qsizetype first = -1, last = -1;
                for (qsizetype i = 0; i < body.size(); ++i) {
                    if (body[i].unicode() < 0x20) {
                        if (first < 0)
                            first = i;
                        last = i;
                    }
                }
                if (first >= 0) {
                    k.prefix = body.left(first);
                    k.suffix = body.mid(last + 1);
                } else {
                    k.suffix = QStringLiteral(".");
                }
                return k;
            }
        }
        // In older \pn numbering, a bullet's style follows the last character of its \pntxtb text,
        // and numbers take \pntxtb and \pntxta as prefix and suffix.
        if (p.pn.kind == PnKind::Bullet) {
            k.isList = true;
            k.style = bulletStyle(p.pn.before.isEmpty() ? QChar() : p.pn.before.back());
        } else if (p.pn.kind == PnKind::Number) {
            k.isList = true;
            k.style = p.pn.style;
            k.prefix = p.pn.before;
            k.suffix = p.pn.after;
        }
        return k;
    }

    // Ends the paragraph the cursor is in: its formatting, its list, its label; a new one follows
    // unless the document ended.
    void paragraphEnd(bool pageBreakAfter)
    {
        // Paragraph breaks inside labels, tables or other destinations are ignored.
        if (g().dest != Dest::Text)
            return;
        finishParagraph(false);
        // The new block starts with empty block and character formats; its own format is set when
        // it is finished in turn.
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        m_paragraphHasContent = false;
        // The page break is kept for the next paragraph, which gets a break before it.
        m_breakBefore = pageBreakAfter;
    }

    void finishDocument()
    {
        if (m_stack.empty())
            return;
        // Unclosed groups: the text read so far stands.
        while (m_stack.size() > 1)
            m_stack.pop_back();
        if (g().dest != Dest::Text)
            g().dest = Dest::Text;
        // The paragraph after the last \par only exists when it holds something.
        finishParagraph(!m_paragraphHasContent);
    }

    void finishParagraph(bool trailing)
    {
        // Pending text is written first, so the block format and any label apply to the
        // paragraph's whole text.
        flushText();
        const ParaState& p = g().para;
        // A trailing empty paragraph gets no list.
        const ListKind kind = trailing ? ListKind() : listKindOf(p);

        QTextBlockFormat bf;
        bf.setAlignment(p.align);
        const int left = std::max(0, p.left);
        bf.setLeftMargin(left / letter::TwipsPerUnit);
        bf.setRightMargin(std::max(0, p.right) / letter::TwipsPerUnit);
        // A list's number or bullet stands in the hanging indent; a paragraph may hang into its
        // left indent but not beyond the margin.
        bf.setTextIndent(kind.isList ? 0.0 : std::max(-left, p.first) / letter::TwipsPerUnit);
        bf.setTopMargin(p.before / letter::TwipsPerUnit);
        bf.setBottomMargin(p.after / letter::TwipsPerUnit);
        if (!p.tabs.isEmpty())
            bf.setTabPositions(p.tabs);
        // "\sl360\slmult1" is 360/240, or 150 percent of single spacing; "\sl240" alone sets at
        // least 16 units; "\sl-240" sets exactly 16 units; 0 leaves the default.
        if (p.lineSpacing > 0 && p.lineMultiple)
            bf.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            bf.setLineHeight(p.lineSpacing / letter::TwipsPerUnit, QTextBlockFormat::MinimumHeight);
        else if (p.lineSpacing < 0)
            bf.setLineHeight(-p.lineSpacing / letter::TwipsPerUnit, QTextBlockFormat::FixedHeight);
        // Set by a \page that ended the previous paragraph.
        if (m_breakBefore)
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.setBlockFormat(bf);
        m_cursor.setBlockCharFormat(charFormat(g().chars));

        if (kind.isList) {
            // Paragraphs with the same key join one QTextList and continue its numbering. List
            // table lists are keyed by their \ls, and older numbering by -1, together with the
            // level, style, prefix and suffix.
            const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(p.ls > 0 && m_overrides.contains(p.ls) ? p.ls : -1)
                                    .arg(p.level)
                                    .arg(int(kind.style))
                                    .arg(kind.prefix, kind.suffix);
            // List table lists stay open across paragraphs that are in no list, while \pn lists
            // end at the first such paragraph, as below.
            QHash<QString, QTextList*>& lists = p.ls > 0 && m_overrides.contains(p.ls) ? m_openLists : m_pnLists;
            QTextList* list = lists.value(key);
            if (list) {
                list->add(m_cursor.block());
            } else {
                QTextListFormat lf;
                lf.setStyle(kind.style);
                lf.setIndent(0);
                lf.setNumberPrefix(kind.prefix);
                lf.setNumberSuffix(kind.suffix);
                // createList turns the current block into the new list's first item, and the list
                // is kept for later paragraphs with the same key.
                lists.insert(key, m_cursor.createList(lf));
            }
        } else {
            if (!m_label.isEmpty() && !trailing) {
                // A label without a list this reader could make out: it shows as the text it is.
                QTextCursor start(m_cursor.block());
                start.insertText(m_label, charFormat(g().chars));
            }
            // Paragraph numbering of the older form ends with the paragraph that has none; lists of
            // the list table go on after it.
            m_pnLists.clear();
        }
        m_label.clear();
        m_breakBefore = false;
    }

    // Only a reference to the input is kept, so the string must outlive the parser.
    const QString& m_in;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    std::vector<Group> m_stack;
    // The number of "{" past the depth limit still waiting for their "}".
    int m_overflow = 0;
    int m_skipFallback = 0;

    // The code page for bytes of fonts without a code page of their own; changed by \ansicpg,
    // \mac, \pc and \pca.
    int m_docCodePage = 1252;
    QHash<int, ByteTable> m_tables;
    QHash<int, FontEntry> m_fonts;
    // The \deff font id, 0 until a \deff says otherwise.
    int m_defaultFont = 0;
    // The font table entry being read: its id, its character set and the name gathered so far.
    int m_fontId = -1;
    int m_fontCharset = 0;
    QString m_fontName;

    // Colors by the index \cf and \cb use, in table order.
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    std::vector<ListDef> m_lists;
    QHash<int, int> m_overrides; // \ls number to list id
    QHash<int, int> m_listById;  // list id to its definition in m_lists
    // The list override entry being read.
    int m_overrideList = 0;
    int m_overrideLs = -1;
    QHash<QString, QTextList*> m_openLists; // of the list table, by \ls and level
    QHash<QString, QTextList*> m_pnLists;   // of paragraph numbering

    // Text waiting to be inserted, all of it in the state held in m_pendingChars.
    QString m_pending;
    CharState m_pendingChars;
    // The label text of the current paragraph, from \pntext or \listtext.
    QString m_label;
    // Whether the current paragraph has received any shown text; it decides whether the last
    // paragraph is treated as trailing.
    bool m_paragraphHasContent = false;
    bool m_breakBefore = false;

    // The last format charFormat built and the state it was built for.
    QTextCharFormat m_format;
    CharState m_formatChars;
    bool m_haveFormat = false;
};

} // namespace

void readRtf(const QString& rtf, QTextDocument& document)
{
    document.clear();
    // Set before reading, so text that names no font comes out in the default font; the parser may
    // replace it with the document's \deff font.
    document.setDefaultFont(QFont(letter::DefaultFontFamily, letter::DefaultFontPoints));
    if (!rtf::looksLikeRtf(rtf)) {
        // Not RTF: the text as it is, a line a paragraph, without control characters.
        QString plain;
        plain.reserve(rtf.size());
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            const QChar c = rtf[i];
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // CR LF counts as one break, and a lone CR or LF as one too; insertText turns each
                // '\n' into a new paragraph.
                if (c == QLatin1Char('\r') && i + 1 < rtf.size() && rtf[i + 1] == QLatin1Char('\n'))
                    ++i;
                plain += QLatin1Char('\n');
            } else if (shownInText(c)) {
                plain += c;
            }
        }
        QTextCursor(&document).insertText(plain);
        return;
    }
    RtfParser parser(rtf, document);
    parser.run();
}

} // namespace korva
