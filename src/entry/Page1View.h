#pragma once

#include "entry/EntryPage.h"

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
};

} // namespace korva
