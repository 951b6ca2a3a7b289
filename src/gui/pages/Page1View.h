#pragma once

#include "core/record/Return.h"
#include "gui/pages/EntryPage.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace korva {

class MaskedField;

// Page 1 of the return: heading, identification, the "Mark if" boxes, business and mailing
// addresses and questions A to E. Every edit goes straight into the record. Widgets carry the
// record's field names as object names (txtName, TaxpayerIDNo, chkFEIN, chkBox2No...).
class Page1View : public EntryPage
{
    Q_OBJECT
public:
    explicit Page1View(ReturnDocument& doc, QWidget* parent = nullptr);

    void refresh() override;
    QWidget* firstField() const override;

signals:
    // Enter in the last field (question E, No): the main window goes on to page 2.
    void leftForPage2();

protected:
    void enterPressed(QWidget* field) override;

private:
    struct TextField
    {
        QLineEdit* edit;
        QString Page1::*value;
    };
    struct CheckField
    {
        QCheckBox* box;
        int Page1::*value;
    };

    Page1& record();
    QLineEdit* addText(QWidget* parent, const char* name, QString Page1::*value, int length, const QRect& where);
    QCheckBox* addCheck(QWidget* parent, const char* name, const QString& caption, int Page1::*value, bool xMarks,
                        const QPoint& where);
    // Question D or E: marking one box of the pair clears the other.
    void pairUp(QCheckBox* yes, QCheckBox* no);
    void buildHeading();
    void buildIdentification();
    void buildAddresses();
    void buildQuestions();

    MaskedField* m_taxpayerId = nullptr;
    QRadioButton* m_fein = nullptr;
    QRadioButton* m_ssn = nullptr;
    QCheckBox* m_lastBox = nullptr; // question E, No
    QList<TextField> m_texts;
    QList<CheckField> m_checks;
};

} // namespace korva
