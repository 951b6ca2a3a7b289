/*
 * Builds and checks masked field texts and keeps a return's fixed-size grids in flat storage
 * behind accessors that count from 1 and throw std::out_of_range on anything outside. The
 * constructors write the fixed texts a new return starts with; LocationTable::clear and
 * Return::reset bring a loaded return back to that state without giving up its storage.
 */
#include "core/record/Return.h"

#include <stdexcept>

namespace korva {

QString EmptyMaskText(const QString& mask)
{
    QString out = mask;
    out.replace(QLatin1Char('#'), QLatin1Char('_'));
    return out;
}

bool FitsMask(const QString& mask, const QString& text)
{
    // Lengths are compared first, so an empty text never fits a non-empty mask.
    if (text.size() != mask.size())
        return false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar m = mask[i];
        const QChar c = text[i];
        if (m == QLatin1Char('#')) {
            if (c != QLatin1Char('_') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                return false;
        } else if (c != m) {
            return false;
        }
    }
    return true;
}

ComputationGrid::ComputationGrid()
{
    cell(ExclusionRow, ColumnB) = ExclusionText;
    cell(RateRow, ColumnB) = RateText;
}

QString& ComputationGrid::cell(int row, int column)
{
    if (row < 1 || row > Rows || column < ColumnA || column > ColumnB)
        throw std::out_of_range("computation grid cell");
    // Two cells a row, Column A first: row 8, column 3 is index 7 × 2 + 1 = 15. Column 1, the
    // page's fixed label column, is refused by the check above.
    return m_cells[std::size_t((row - 1) * 2 + (column - ColumnA))];
}

const QString& ComputationGrid::cell(int row, int column) const
{
    // Goes through the non-const overload so both share one bounds check; the reference it returns
    // is only read here.
    return const_cast<ComputationGrid*>(this)->cell(row, column);
}

LocationTable::LocationTable()
    : m_a(std::size_t(ARows) * AColumns), m_aTotals(LocationCount * 2), m_b(std::size_t(Rows) * BColumns),
      m_bTotal(LocationCount), m_c(std::size_t(Rows) * CColumns), m_d1(std::size_t(Rows) * DColumns),
      m_d2(std::size_t(Rows) * DColumns), m_address(LocationCount * 2)
{
    LocationAddress(1, 1) = DefaultLocationAddress;
}

std::size_t LocationTable::index(int row, int column, int rows, int columns)
{
    if (row < 1 || row > rows || column < 1 || column > columns)
        throw std::out_of_range("location table cell");
    // Row-major: row 3, column 2 of a 7-column table is index 2 × 7 + 1 = 15.
    return std::size_t(row - 1) * std::size_t(columns) + std::size_t(column - 1);
}

void LocationTable::clear()
{
    for (std::vector<QString>* table : {&m_a, &m_aTotals, &m_b, &m_bTotal, &m_c, &m_d1, &m_d2, &m_address}) {
        for (QString& cell : *table) {
            // An emptied cell keeps its storage for the next return read into it.
            if (cell.isDetached())
                cell.resize(0);
            else
                cell = QString();
        }
    }
    // The loop above blanks the default address too, so it is written back.
    LocationAddress(1, 1) = DefaultLocationAddress;
}

bool LocationTable::locationHasAddress(int location) const
{
    return !LocationAddress(location, 1).isEmpty() || !LocationAddress(location, 2).isEmpty();
}

int LocationTable::locationsWithAddress() const
{
    int n = 0;
    for (int l = 1; l <= LocationCount; ++l) {
        if (locationHasAddress(l))
            ++n;
    }
    return n;
}

Return::Return() = default;

void Return::reset()
{
    frmPage1 = Page1();
    frmPage2 = Page2();
    // Unlike the other parts, which are replaced by new values, the location table is emptied in
    // place so its large vectors keep their size.
    locations.clear();
    frmExtension = Extension();
    frmNoteGeneral = GeneralNotes();
    clock = ClockTexts();
    letters = Letters();
}

QString PreparerIdFallback(const QString& ptin, const QString& fein, const QString& ssn)
{
    if (!ptin.isEmpty())
        return ptin;
    // Only the dashes of the mask are dropped: "12-3456789" gives "123456789". An FEIN is
    // preferred to an SSN when both are typed; with neither, the empty PTIN comes back.
    if (fein != EmptyFein)
        return QString(fein).remove(QLatin1Char('-'));
    if (ssn != EmptySsn)
        return QString(ssn).remove(QLatin1Char('-'));
    return ptin;
}

} // namespace korva
