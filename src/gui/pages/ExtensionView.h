#pragma once

#include "core/record/Return.h"
#include "gui/pages/EntryPage.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;

namespace korva {

class Grid;
class MaskedField;
struct GridChar;
struct GridKey;
struct PreparerProfile;

// The extension request FP-129A: the worksheet (grdEstimatedCost, whose line 3 follows line 1 as
// the preparer types), the taxpayer's identification and address with "Copy Address From Page 1",
// the signature block, the paid preparer block with "Get Preparer's Information", and the
// instructions. Every edit goes straight into the record's extension; widgets carry the record's
// field names as object names. The return-type boxes (chkFP31 to chkFP34) sit in a group that is
// never shown; the record keeps them and the other hidden fields as they were loaded.
class ExtensionView : public EntryPage
{
    Q_OBJECT
public:
    ExtensionView(ReturnDocument& doc, const PreparerProfile& profile, QWidget* parent = nullptr);

    void refresh() override;
    QWidget* firstField() const override;
    // A field by its name; the worksheet with the place's cell active (line 1 when it names none).
    bool focusPlace(const Place& place) override;
    Grid* grid() const { return m_grid; }
    QTextEdit* instructions() const { return m_instructions; }

    // "Copy Address From Page 1": identification, name and the mailing address of page 1, or its
    // principal DC business address when page 1 has no mailing address.
    void copyAddressFromPage1();
    // "Get Preparer's Information": the preparer's profile into the paid preparer block.
    void copyPreparerInformation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TextField
    {
        QLineEdit* edit;
        QString Extension::*value;
    };
    struct CheckField
    {
        QCheckBox* box;
        int Extension::*value;
    };

    Extension& record();
    QLineEdit* addText(const char* name, QString Extension::*value, int length, const QString& label, int x, int y,
                       int labelWidth, int width);
    MaskedField* addMasked(const char* name, QString Extension::*value, const QString& mask, const QString& label,
                           int x, int y, int labelWidth, int width);
    // A date field, checked when it loses the focus.
    void addDate(const char* name, QString Extension::*value, int x, int y);
    QCheckBox* addCheck(QWidget* parent, const char* name, const QString& caption, int Extension::*value);
    int buildHeading(int y);
    int buildWorksheet(int y);
    int buildIdentification(int y);
    int buildSignature(int y);
    int buildPreparer(int y);
    int buildInstructions(int y);

    // The worksheet grid's rules.
    void cellCommitted(int column, int row);
    void activeCellMoving(int oldColumn, int oldRow, int newColumn, int newRow);
    void gridKeyDown(GridKey& key);
    void gridKeyPressed(GridChar& character);
    void gridFocusEntered();
    void gridFocusLeft();
    void paintLine1(bool active);
    // A return-type box was marked or cleared: a marked box clears the other three.
    void returnTypeChecked(QCheckBox* box, bool checked);
    // Puts the record's texts into the fields after the program changed them; marks the return
    // changed when the record differs from before.
    void afterCopy(const Extension& before);

    const PreparerProfile& m_profile;
    Grid* m_grid = nullptr;
    MaskedField* m_taxpayerId = nullptr;
    QRadioButton* m_fein = nullptr;
    QRadioButton* m_ssn = nullptr;
    QTextEdit* m_instructions = nullptr;
    QList<TextField> m_texts; // masked fields included
    QList<CheckField> m_checks;
    QList<QCheckBox*> m_returnTypes;
    bool m_gridFocused = false;
};

} // namespace korva
