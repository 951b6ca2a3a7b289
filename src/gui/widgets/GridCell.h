#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace korva {

// A cell of a grid, column and row counted from 1.
struct GridCell
{
    int column = 0;
    int row = 0;

    bool isValid() const { return column > 0 && row > 0; }
    bool operator==(const GridCell&) const = default;
};

// A rectangle of cells, corners included, counted from 1.
struct GridBlock
{
    int column1 = 1;
    int row1 = 1;
    int column2 = 1;
    int row2 = 1;

    static GridBlock cell(int column, int row) { return {column, row, column, row}; }
    bool contains(int column, int row) const
    {
        return column >= column1 && column <= column2 && row >= row1 && row <= row2;
    }
};

// What a cell takes and how it shows it:
// - text: at most maxLength characters (0: no limit) on one line; a double quote arrives as an
//   apostrophe, line breaks and tabs as blanks, since the company file holds neither;
// - digit pattern: "9" marks a digit position, every other character is a literal ("99-9999",
//   "99-99-9999"); the cell shows the pattern with a blank in each untyped position, or nothing;
// - number: a fixed count of decimals, a minimum and a maximum, shown with or without thousands
//   separators ("1,234.50"); a blank cell is a blank text and counts as 0.
struct CellKind
{
    enum class Type { Text, Pattern, Number };

    Type type = Type::Text;
    int maxLength = 0;
    QString pattern;
    int decimals = 0;
    double minimum = 0;
    double maximum = 0;
    bool separators = false;

    static CellKind text(int maxLength = 0);
    static CellKind digits(const QString& pattern);
    static CellKind number(int decimals, double minimum, double maximum, bool separators);

    // The text a cell of this kind shows for an entry (typed and committed, pasted, or put by an
    // assistive tool), or nothing when the kind refuses the entry: a number out of range or no
    // number at all, digits that do not fit the pattern, characters a company file cannot hold.
    // Numbers with more decimals than the cell's are rounded half away from zero.
    std::optional<QString> accept(const QString& entry) const;

    // The unformatted value of a shown text: a number without separators ("-1234.50"), the digits
    // of a pattern ("062015"), the text itself.
    QString unformatted(const QString& shown) const;
    // The number a shown text holds (blank or no number: 0).
    double number(const QString& shown) const;
    // A number as a number cell shows it, rounded to its decimals (half away from zero).
    QString format(double value) const;

    // While the preparer types into a number cell: whether the text can be kept (it is a number of
    // the kind, or the start of one), and whether it is already a complete one.
    enum class Typing { Refused, Partial, Complete };
    Typing typing(const QString& text) const;

    bool operator==(const CellKind&) const = default;

private:
    // A number text in units of the kind's last decimal place; nothing when it is no number.
    std::optional<qint64> units(const QString& text, bool roundExtraDecimals) const;
    bool inRange(qint64 units) const;
};

} // namespace korva
