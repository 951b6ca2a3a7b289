#pragma once

#include <QString>

#include <array>
#include <vector>

namespace korva {

// The form year 2018: the tax year runs from July 1, 2017 to June 30, 2018.
constexpr int TaxYearBegin = 2017;
constexpr int FormYear = 2018;
constexpr int ExclusionAmount = 225000;
constexpr double TaxRate = 0.034;

constexpr int LocationCount = 10;
constexpr int ScheduleARowsPerLocation = 200;
constexpr int ScheduleRowsPerLocation = 30; // Schedules B, C, D-1 and D-2

// Masks of the masked fields: "#" is a digit position, shown as "_" until typed.
namespace mask {
inline const QString Fein = QStringLiteral("##-#######");
inline const QString Ssn = QStringLiteral("###-##-####");
inline const QString TaxpayerId = QStringLiteral("#########");
inline const QString Date = QStringLiteral("##/##/####");
inline const QString Phone = QStringLiteral("(###) ###-####");
} // namespace mask

// What a masked field shows when nothing was typed: its literals and "_" in every digit position.
QString EmptyMaskText(const QString& mask);
inline const QString EmptyFein = QStringLiteral("__-_______");
inline const QString EmptySsn = QStringLiteral("___-__-____");
inline const QString EmptyTaxpayerId = QStringLiteral("_________");
inline const QString EmptyDate = QStringLiteral("__/__/____");
inline const QString EmptyPhone = QStringLiteral("(___) ___-____");
// Whether text is something the masked field can show: the mask's length, its literals in place,
// a digit or "_" in every digit position.
bool FitsMask(const QString& mask, const QString& text);

// Location 1's first address line on a new return: 18 blanks and "1/1".
inline const QString DefaultLocationAddress = QStringLiteral("                  1/1");

struct Page1
{
    int chkAddressChange = 0;
    QString mskFedEmployerIDNo = EmptyFein;
    QString mskSSN = EmptySsn;
    QString TaxpayerIDNo = EmptyTaxpayerId;
    bool chkFEIN = false;
    bool chkSSN = false;
    QString txtName;
    QString txtPrincipalDCBusinessAddress;
    QString txtBusinessAddress2;
    QString txtBusinessCity;
    QString txtBusinessState;
    QString txtZipCode2;
    QString txtZipCode2plus4;
    QString txtMailingAddress;
    QString txtMailingAddress2;
    QString txtCity;
    QString txtState;
    QString txtZipCode1;
    QString txtZipCode1plus4;
    int chkAmendedReturn = 0;
    int chkQHTC = 0;
    int chkFinalReturn = 0;
    int chkUnder50000 = 0;
    QString txtKindofBusiness;
    QString txtNoDCLocation;
    QString txtNoOfRooms;
    int chkBox1 = 0;
    int chkBox2 = 0;
    int chkBox2Yes = 0;
    int chkBox2No = 0;

    bool operator==(const Page1&) const = default;
};

// Page 2's statement of property and computation of tax: 20 rows; column 2 is Column A (original
// cost), column 3 Column B (remaining cost). Row = line + 1 for lines 1 to 8, row 10 is the tax
// rate, rows 11 to 20 are lines 9 to 18. Column 1 and row 1 are fixed texts of the page, not data.
class ComputationGrid
{
public:
    static constexpr int Rows = 20;
    static constexpr int ExclusionRow = 8;
    static constexpr int RateRow = 10;
    static constexpr int ColumnA = 2;
    static constexpr int ColumnB = 3;
    static inline const QString ExclusionText = QStringLiteral("225,000");
    static inline const QString RateText = QStringLiteral(".0340");

    ComputationGrid();
    // row 1 to 20, column 2 or 3.
    QString& cell(int row, int column);
    const QString& cell(int row, int column) const;
    // The grid row of a line of the return (1 to 18).
    static int rowOfLine(int line) { return line <= 8 ? line + 1 : line + 2; }

    bool operator==(const ComputationGrid&) const = default;

private:
    std::array<QString, Rows * 2> m_cells;
};

struct Page2
{
    QString txtTaxPayerName;
    ComputationGrid grdComputationOfPPT;
    QString txtTitle;
    QString mskOwnerDate = EmptyDate;
    QString mskDayTimePhone = EmptyPhone;
    QString txtFirmName;
    QString txtAddress;
    QString mskPreparerDate = EmptyDate;
    QString txtPreparerPTIN;
    QString mskPreparerSSN = EmptySsn;
    QString mskPreparerFEIN = EmptyFein;
    QString mskDayTimePhonePreparer = EmptyPhone;
    bool rdoOutSideUSYes = false;
    bool rdoOutSideUSNo = false;
    int chkDesignee = 0;
    QString txtDesignee;
    QString mskDesigneePhoneNumber = EmptyPhone;

    bool operator==(const Page2&) const = default;
};

// The schedules of the ten locations. Rows and columns count from 1; row r of location L is
// storage row r + 200 x (L - 1) for Schedule A and r + 30 x (L - 1) for the other schedules.
class LocationTable
{
public:
    static constexpr int ARows = ScheduleARowsPerLocation * LocationCount; // 2000
    static constexpr int AColumns = 7;
    static constexpr int Rows = ScheduleRowsPerLocation * LocationCount; // 300
    static constexpr int BColumns = 3;
    static constexpr int CColumns = 7;
    static constexpr int DColumns = 5;

    LocationTable();

    QString& ScheduleARows(int row, int column) { return m_a[index(row, column, ARows, AColumns)]; }
    const QString& ScheduleARows(int row, int column) const { return m_a[index(row, column, ARows, AColumns)]; }
    // value 1 = total original cost, 2 = total remaining cost.
    QString& ScheduleATotals(int location, int value) { return m_aTotals[index(location, value, LocationCount, 2)]; }
    const QString& ScheduleATotals(int location, int value) const
    {
        return m_aTotals[index(location, value, LocationCount, 2)];
    }
    QString& ScheduleBRows(int row, int column) { return m_b[index(row, column, Rows, BColumns)]; }
    const QString& ScheduleBRows(int row, int column) const { return m_b[index(row, column, Rows, BColumns)]; }
    QString& ScheduleBTotal(int location) { return m_bTotal[index(location, 1, LocationCount, 1)]; }
    const QString& ScheduleBTotal(int location) const { return m_bTotal[index(location, 1, LocationCount, 1)]; }
    QString& ScheduleCRows(int row, int column) { return m_c[index(row, column, Rows, CColumns)]; }
    const QString& ScheduleCRows(int row, int column) const { return m_c[index(row, column, Rows, CColumns)]; }
    QString& ScheduleD1Rows(int row, int column) { return m_d1[index(row, column, Rows, DColumns)]; }
    const QString& ScheduleD1Rows(int row, int column) const { return m_d1[index(row, column, Rows, DColumns)]; }
    QString& ScheduleD2Rows(int row, int column) { return m_d2[index(row, column, Rows, DColumns)]; }
    const QString& ScheduleD2Rows(int row, int column) const { return m_d2[index(row, column, Rows, DColumns)]; }
    // line 1 or 2 of the location's address.
    QString& LocationAddress(int location, int line) { return m_address[index(location, line, LocationCount, 2)]; }
    const QString& LocationAddress(int location, int line) const
    {
        return m_address[index(location, line, LocationCount, 2)];
    }

    // Storage row of row r (from 1) of a location's Schedule A, and of its other schedules.
    static int aRow(int location, int row) { return row + ScheduleARowsPerLocation * (location - 1); }
    static int row(int location, int row) { return row + ScheduleRowsPerLocation * (location - 1); }

    // Every cell empty again and location 1's default address, keeping the storage.
    void clear();

    // A location is in use when either of its address lines holds text.
    bool locationHasAddress(int location) const;
    int locationsWithAddress() const;

    bool operator==(const LocationTable&) const = default;

private:
    // Throws std::out_of_range: a row, column or location outside the tables never reaches them.
    static std::size_t index(int row, int column, int rows, int columns);

    std::vector<QString> m_a;
    std::vector<QString> m_aTotals;
    std::vector<QString> m_b;
    std::vector<QString> m_bTotal;
    std::vector<QString> m_c;
    std::vector<QString> m_d1;
    std::vector<QString> m_d2;
    std::vector<QString> m_address;
};

// The extension request's worksheet cells kept with the return: column 3 of rows 1 and 3.
struct EstimatedCostGrid
{
    QString line1; // estimated taxable remaining cost
    QString line3; // balance due

    bool operator==(const EstimatedCostGrid&) const = default;
};

struct Extension
{
    QString TaxpayerIDNo = EmptyTaxpayerId;
    bool chkFEIN = false;
    bool chkSSN = false;
    QString mskFedEmployerIDNo = EmptyFein;
    QString mskSSN = EmptySsn;
    QString txtName;
    QString txtPrincipalDCBusinessAddress;
    QString txtBusinessAddress2;
    QString txtBusinessCity;
    QString txtBusinessState;
    QString txtZipCode2;
    QString txtZipCode2plus4;
    int chkAddressChange = 0;
    EstimatedCostGrid grdEstimatedCost;
    int chkFP31 = 0;
    int chkFP32 = 0;
    int chkFP33 = 0;
    int chkFP34 = 0;
    QString txtPrintName;
    QString mskOwnerDate = EmptyDate;
    QString mskDayTimePhone = EmptyPhone;
    int chkPowerOfAttorney = 0;
    QString txtFirmName;
    QString txtAddress;
    QString mskPreparerDate = EmptyDate;
    QString txtPreparerPTIN;
    QString mskPreparerSSN = EmptySsn;
    QString mskPreparerFEIN = EmptyFein;
    QString mskDayTimePhonePreparer = EmptyPhone;

    bool operator==(const Extension&) const = default;
};

struct GeneralNotes
{
    QString mskDateReturnCompleted = EmptyDate;
    QString mskDateReturnFiled = EmptyDate;
    QString mskDateOfExtensionRequest = EmptyDate;
    QString txtGeneralNotes; // lines end in carriage return and line feed

    bool operator==(const GeneralNotes&) const = default;
};

// The texts of the time-and-billing clock as last shown; the times themselves are document state.
struct ClockTexts
{
    QString lblClockTime = QStringLiteral("00:00");
    QString lblBillings = QStringLiteral("$0.00");

    bool operator==(const ClockTexts&) const = default;
};

// The two letters of the return, rich text with unresolved merge fields, and their margins in inches.
struct Letters
{
    QString PreparerLetter;
    float PreparerLeftMargin = 0;
    float PreparerRightMargin = 0;
    float PreparerTopMargin = 0;
    float PreparerBottomMargin = 0;
    QString BillingLetter;
    float BillingLeftMargin = 0;
    float BillingRightMargin = 0;
    float BillingTopMargin = 0;
    float BillingBottomMargin = 0;

    bool operator==(const Letters&) const = default;
};

// One client's return. A default-constructed Return holds the values of a new return.
struct Return
{
    Page1 frmPage1;
    Page2 frmPage2;
    LocationTable locations;
    Extension frmExtension;
    GeneralNotes frmNoteGeneral;
    ClockTexts clock;
    Letters letters;

    Return();
    // Every field back to the value of a new return, in place: the schedule storage is kept.
    void reset();
    bool operator==(const Return&) const = default;
};

// The preparer's identification when the PTIN field is empty: the FEIN's digits when an FEIN was
// typed, else the SSN's, else nothing.
QString PreparerIdFallback(const QString& ptin, const QString& fein, const QString& ssn);

} // namespace korva
