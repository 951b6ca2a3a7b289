/*
 * Builds a small tool window that shows fixed notes on Schedule A and Schedule B for the preparer.
 * The static text() assembles the notes line by line and joins them with carriage return and line
 * feed. The constructor puts that text, with plain line feeds, into a read-only text box above a
 * single OK button. Pressing OK hides the window and then raises okPressed, and the widget itself
 * stays alive so it can be shown again.
 */
#include "gui/pages/SpecialInstructionsPage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace korva {

namespace {

// Heading for a numbered note: note(3), for instance, gives "Note 3:" followed by a rule of 104
// hyphens, 111 characters in all.
QString note(int number)
{
    return QStringLiteral("Note ") + QString::number(number) + QLatin1Char(':') + QString(104, QLatin1Char('-'));
}

} // namespace

QString SpecialInstructionsPage::text()
{
    // One empty string is reused for every blank entry, and the join turns each one into an empty
    // line between paragraphs.
    const QString blank;
    const QStringList lines = {
        QStringLiteral("The following are important special notes for Schedule A and Schedule B."),
        blank,
        note(1),
        blank,
        QStringLiteral("Schedule A has an additional column labeled Cat. 1, 2 or 3.  These categories are:"),
        blank,
        QStringLiteral("  1.  Books, cassettes and other reference materials."),
        blank,
        QStringLiteral("  2.  Furniture, fixtures, machinery and equipment."),
        blank,
        QStringLiteral("  3.  Unregistered equipment and other tangible property."),
        blank,
        QStringLiteral("These categories are used to automatically fill in the appropriate columns on the"),
        QStringLiteral("Statement of Property and Computation of Personal Property Tax found on page 1."),
        blank,
        note(2),
        blank,
        QStringLiteral("The best way to move between Schedules is to press the {Tab} key.  You may"),
        QStringLiteral("also use {Shift}-{Tab} keys to move back a Schedule.  Finally, you can use the "),
        QStringLiteral("outer scroll bar to get to the other Schedules."),
        blank,
        note(3),
        blank,
        QStringLiteral("The computations for the Accumulated Depreciation and Remaining Cost are"),
        QStringLiteral("automatic.  However, these calculations are not made until all the preceding cells"),
        QStringLiteral("within a row are completed with the exception of Type of Property."),
        blank,
        QStringLiteral("Warning!  You can type over the automatic calculations on lines 1-4 in the"),
        QStringLiteral("Statement of Property and Computation of Personal Property Tax grid on"),
        QStringLiteral("page 1.  However, if you modify, delete or add a line on Schedule A or"),
        QStringLiteral("Schedule B then the automatic calculations will overwrite your"),
        QStringLiteral("modifications on lines 1-4 on page 1."),
        blank,
        note(4),
        blank,
        QStringLiteral("To change locations simply click on the button marked 'Click Here to Change"),
        QStringLiteral("Locations'.  Click on the up/down arrows to change location.  You can have up"),
        QStringLiteral("to 10 different locations.  Further information on changing locations will be on"),
        QStringLiteral("the Changing Locations Form that will pop-up when you click the button."),
        blank,
        note(5),
        blank,
        QStringLiteral("Any modifications in the Remaining Cost column of Schedule B will cause an"),
        QStringLiteral("automatic calculation of the total.  This total will be carried forward to page 1 and"),
        QStringLiteral("into the correct columns within the Statement of Property and Computation of"),
        QStringLiteral("Personal Property Tax grid.  Again, if you modify the value for Schedule B within"),
        QStringLiteral("the grid on Page 1, any changes to Schedule B Remaining Cost column will"),
        QStringLiteral("overwrite your changes.  Should you decide to overwrite the automatic"),
        QStringLiteral("calculations on page 1, do so only after you are completely finished"),
        QStringLiteral("with Schedule A and Schedule B."),
        blank,
        note(6),
        blank,
        QStringLiteral("All totals calculated for Schedule A or Schedule B shown on page 2 are for the"),
        QStringLiteral("selected location.  The totals carried forward to page 1 for the Statement of"),
        QStringLiteral("Computation of Personal Property Tax are for all locations combined.  The total"),
        QStringLiteral("calculations are repeated for each row added.  If you see a delay in moving from"),
        QStringLiteral("row to row, it is because these summation calculations are being performed."),
        blank,
        note(7),
        blank,
        QStringLiteral("You may modify the Accumulated Depreciation Column (5) by pressing the F5 key."),
        QStringLiteral("Pressing the F5 key will toggle column 5 off and on for modification.  As usual, be"),
        QStringLiteral("careful modifying the Accumulated Depreciation Column (5) because any changes"),
        QStringLiteral("in the preceding columns will kick off a recalculation of column 5 and thereby"),
        QStringLiteral("overwrite your modifications."),
        note(8),
        blank,
        QStringLiteral("For Column 3, express the depreciation rate as a percent.  For instance, 12%"),
        QStringLiteral("depreciation would be entered as 12.00 not 0.12.  As another example, 12.67%"),
        QStringLiteral("would be entered as 12.67 and not 0.1267."),
    };
    // The lines are joined with CRLF between them and no trailing break, so the text ends on the
    // last character of the final note.
    return lines.join(QStringLiteral("\r\n"));
}

// Qt::Tool makes the page a separate tool window even when it is given a parent widget.
SpecialInstructionsPage::SpecialInstructionsPage(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmSpecialInst"));
    setWindowTitle(QStringLiteral("Schedule A Special Instructions Form"));
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtSpecialSchAInst"));
    // The accessible name is what screen readers announce for the text box.
    m_text->setAccessibleName(QStringLiteral("Schedule A Special Instructions"));
    // Read only: the preparer can scroll, select and copy, and typing changes nothing.
    m_text->setReadOnly(true);
    // Only the two selection flags are set, with no editing or link flag, so the box reacts to
    // selection by keyboard and mouse and to nothing else.
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // The scroll bar stays visible even when all the notes fit in the window.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // text() keeps its CRLF joins for other callers; here each pair becomes a single line feed
    // before the text reaches the box.
    m_text->setPlainText(QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Stretch factor 1 gives the text box all the extra height when the window grows, while the
    // button row keeps its own height.
    layout->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    // The stretch before the button pushes OK to the right edge of its row.
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // The window is hidden before the signal, so listeners that bring the schedules page back find
    // this window already out of sight.
    connect(ok, &QPushButton::clicked, this, [this] {
        hide();
        emit okPressed();
    });
    resize(640, 420);
}

} // namespace korva
