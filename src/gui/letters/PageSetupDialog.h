#pragma once

#include "core/letters/LetterTemplate.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace korva {

class Prompter;

// "Page Setup": the four margins of the letter being edited, in inches. OK checks left, right,
// top and bottom in that order and refuses the first that is not a number of 0 or more.
class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(Prompter& prompter, QWidget* parent = nullptr);

    // Fills the boxes; accepted is told the margins when OK finds all four valid.
    void open(const LetterMargins& margins, std::function<void(const LetterMargins&)> accepted);

    QLineEdit* box(int index) const { return m_boxes[index]; } // left, right, top, bottom

    // The text a margin box shows for a number of inches.
    static QString marginText(float inches);

private:
    void ok();

    Prompter& m_prompter;
    QLineEdit* m_boxes[4] = {};
    std::function<void(const LetterMargins&)> m_accepted;
};

} // namespace korva
