#pragma once

#include "core/record/Return.h"
#include "gui/pages/EntryPage.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korva {

class Grid;
class MaskedField;
struct GridKey;
struct PreparerProfile;

// Page 2 of the return: the taxpayer line with the barcode, the statement of property and
// computation of tax (grdComputationOfPPT, lines 1 to 18 computed as the preparer types), the
// refund question, the third party designee, the signature and paid preparer blocks and the payment
// instructions. Every edit goes straight into the record; widgets carry the record's field names
// as object names.
class Page2View : public EntryPage
{
    Q_OBJECT
public:
    Page2View(ReturnDocument& doc, const PreparerProfile& profile, QWidget* parent = nullptr);

    void refresh() override;
    QWidget* firstField() const override;
    // A line of the computation grid becomes the active cell of the focused grid; other places are
    // fields found by name.
    bool focusPlace(const Place& place) override;
    Grid* grid() const { return m_grid; }

    // Whether a cell of the computation grid takes the preparer's amounts (column 2 or 3, rows 2 to 20).
    static bool isEntryCell(int column, int row);

    // "Get Preparer's Information": the preparer's profile into the paid preparer block.
    void copyPreparerInformation();

signals:
    // Enter in the last field (the preparer's telephone number): on to Schedule A.
    void leftForSchedules();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterPressed(QWidget* field) override;

private:
    struct TextField
    {
        QLineEdit* edit;
        QString Page2::*value;
    };

    Page2& record();
    QLineEdit* addText(const char* name, QString Page2::*value, int length, const QString& label, int x, int y,
                       int labelWidth, int width);
    MaskedField* addMasked(const char* name, QString Page2::*value, const QString& mask, const QString& label, int x,
                           int y, int labelWidth, int width);
    // A date field, checked when it loses the focus.
    MaskedField* addDate(const char* name, QString Page2::*value, int x, int y);
    int buildTaxpayerLine(int y);
    int buildGrid(int y);
    int buildRefundAndDesignee(int y);
    int buildSignature(int y);
    int buildPreparer(int y);
    int buildPaymentInstructions(int y);

    // The computation grid's rules.
    void cellCommitted(int column, int row);
    void activeCellMoving(int oldColumn, int oldRow, int newColumn, int newRow);
    void gridKeyDown(GridKey& key);
    void gridFocusEntered();
    void gridFocusLeft();

    const PreparerProfile& m_profile;
    Grid* m_grid = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_feinSsn = nullptr;
    QRadioButton* m_outsideYes = nullptr;
    QRadioButton* m_outsideNo = nullptr;
    QCheckBox* m_designee = nullptr;
    MaskedField* m_preparerDate = nullptr;
    MaskedField* m_preparerPhone = nullptr;
    QPushButton* m_preparerButton = nullptr;
    QList<TextField> m_texts; // masked fields included
    ComputationGrid m_shown;  // the amounts as last shown: an entry that overflows a line goes back to them
    bool m_refreshing = false;
    bool m_gridFocused = false;
};

} // namespace korva
