/*
 * Builds the modeless print dialog and turns its controls into a PrintChoice for PrintRunner. The
 * constructor lays out three radio options, eight page check boxes each tied to a job step name,
 * and a copies field with arrow buttons; toggling an option enables, disables or clears the page
 * boxes. openDialog resets every control and copies the runner's batch flag into m_batch, which
 * later decides whether Print goes to printBatch or printOpenReturn and whether closing emits
 * batchDone. Print and Preview both check the copies limit before reading choice().
 */
#include "gui/dialogs/PrintDialog.h"

#include "core/platform/Prompter.h"
#include "gui/dialogs/PrintRunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korva {

namespace {

// A sunken horizontal rule, placed after a page box whose table entry has lineAfter set, to split
// the boxes into groups.
QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Auto-default is off so that no button becomes the dialog's default just by taking focus.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PrintDialog::PrintDialog(PrintRunner& runner, QWidget* parent) : QDialog(parent), m_runner(runner)
{
    setObjectName(QStringLiteral("frmPrintDialog"));
    setWindowTitle(QStringLiteral("Print DC Personal Property Tax"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    auto* selection = new QGroupBox(QStringLiteral("Print Selection"), this);
    selection->setObjectName(QStringLiteral("Frame1"));
    auto* selectionLayout = new QVBoxLayout(selection);
    // The group is exclusive by default, so at most one of the three options can be checked at a
    // time.
    m_options = new QButtonGroup(this);
    // Adds each radio button to both the exclusive group and the frame's layout, so the layout
    // order is the order of the calls below.
    const auto option = [&](const QString& caption, const QString& name) {
        auto* r = new QRadioButton(caption, selection);
        r->setObjectName(name);
        m_options->addButton(r);
        selectionLayout->addWidget(r);
        return r;
    };
    m_all = option(QStringLiteral("Print All Pages"), QStringLiteral("OptPrintAllPages"));
    // The notes box is placed between "All" and "Current" and indented 20 pixels, so it reads as a
    // sub-option of "Print All Pages".
    m_includeNotes = new QCheckBox(QStringLiteral("Include Prep Notes"), selection);
    m_includeNotes->setObjectName(QStringLiteral("chkIncludeGeneralNotes"));
    auto* notesRow = new QHBoxLayout;
    notesRow->addSpacing(20);
    notesRow->addWidget(m_includeNotes);
    selectionLayout->addLayout(notesRow);
    m_current = option(QStringLiteral("Print Current Page"), QStringLiteral("OptPrintCurrentPage"));
    m_selected = option(QStringLiteral("Print Selected Pages"), QStringLiteral("OptPrintSelectedPages"));

    auto* pages = new QGroupBox(QStringLiteral("Page Selection"), this);
    pages->setObjectName(QStringLiteral("Frame2"));
    auto* pagesLayout = new QVBoxLayout(pages);
    // The order of this table is the order of m_pageBoxes, and so the order of steps in
    // choice().chosen; "step" must be a name that stepEntry and stepFromName know, or the box
    // stays disabled and is never chosen.
    const struct
    {
        const char* name;
        const char* caption;
        const char* step;
        bool lineAfter;
    } boxes[] = {
        {"ChkPrintPage1", "Print Page 1", "page1", false},
        {"ChkPrintPage2", "Print Page 2", "page2", false},
        {"chkPrintSchedules", "Print Schedules", "schedules", false},
        {"chkPrintGeneralNotes", "Print Prep Notes", "notes", true},
        {"ChkPrintExtension", "Print Extensions ", "extension", true},
        {"Chkprintformletter", "Print Form Letter", "letter", false},
        {"chkPrintBillingLetter", "Print Billing Letter", "billing", true},
        {"chkPrintPaymentVoucher", "Print Payment Voucher", "voucher", false},
    };
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.caption), pages);
        box->setObjectName(QString::fromLatin1(b.name));
        pagesLayout->addWidget(box);
        if (b.lineAfter)
            pagesLayout->addWidget(separator(pages));
        m_pageBoxes.append({box, QString::fromLatin1(b.step)});
    }

    auto* copies = new QGroupBox(QStringLiteral("Copies"), this);
    copies->setObjectName(QStringLiteral("Frame4"));
    auto* copiesLayout = new QHBoxLayout(copies);
    m_copies = new QLineEdit(copies);
    m_copies->setObjectName(QStringLiteral("TxtCopies"));
    m_copies->setAccessibleName(QStringLiteral("Copies"));
    m_copies->setAlignment(Qt::AlignCenter);
    // The font is enlarged 1.6 times and made bold; the width is then measured with that font so
    // the field fits three digits with padding.
    QFont big = m_copies->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_copies->setFont(big);
    m_copies->setMaximumWidth(m_copies->fontMetrics().horizontalAdvance(QStringLiteral("  999  ")));
    // Lets eventFilter turn the Up and Down keys in this field into copy steps.
    m_copies->installEventFilter(this);
    copiesLayout->addWidget(m_copies);
    auto* upDown = new QWidget(copies);
    upDown->setObjectName(QStringLiteral("UpDown1"));
    auto* upDownLayout = new QVBoxLayout(upDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    const auto arrow = [&](Qt::ArrowType type, const QString& name, const QString& text) {
        auto* b = new QToolButton(upDown);
        b->setObjectName(name);
        b->setArrowType(type);
        b->setAccessibleName(text);
        b->setToolTip(text);
        // Auto-repeat makes a held arrow button keep stepping the count.
        b->setAutoRepeat(true);
        upDownLayout->addWidget(b);
        return b;
    };
    m_up = arrow(Qt::UpArrow, QStringLiteral("UpDown1Up"), tr("More copies"));
    m_down = arrow(Qt::DownArrow, QStringLiteral("UpDown1Down"), tr("Fewer copies"));
    copiesLayout->addWidget(upDown);
    copiesLayout->addStretch(1);

    auto* print = button(QStringLiteral("Print"), QStringLiteral("cmdPrint"), this);
    auto* preview = button(QStringLiteral("Preview"), QStringLiteral("cmdPreview"), this);
    auto* cancel = button(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    auto* setup = button(QStringLiteral("Setup..."), QStringLiteral("Command1"), this);

    auto* grid = new QGridLayout(this);
    // A fixed size constraint sizes the dialog to its contents and stops resizing, matching the
    // fixed-size window hint.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    left->addWidget(selection);
    left->addWidget(copies);
    left->addStretch(1);
    grid->addLayout(left, 0, 0);
    grid->addWidget(pages, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(preview);
    buttons->addWidget(setup);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 1, 0, 1, 2);

    // An option chosen by a click, the keyboard or a screen reader's toggle.
    connect(m_all, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_includeNotes->setEnabled(true);
        m_includeNotes->setChecked(false);
        setPageBoxes(false, true);
    });
    // "Current" disables and clears the page boxes but leaves the notes box as it was.
    connect(m_current, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setPageBoxes(false, true);
    });
    // "Selected" enables the page boxes and keeps their checks.
    connect(m_selected, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setPageBoxes(true, false);
    });
    connect(m_up, &QToolButton::clicked, this, [this] { m_copies->setText(copiesUp(m_copies->text())); });
    connect(m_down, &QToolButton::clicked, this, [this] { m_copies->setText(copiesDown(m_copies->text())); });
    connect(print, &QPushButton::clicked, this, &PrintDialog::onPrint);
    connect(preview, &QPushButton::clicked, this, &PrintDialog::onPreview);
    connect(cancel, &QPushButton::clicked, this, &PrintDialog::reject);
    // Setup is handled entirely by the runner; its result becomes the printer of later jobs.
    connect(setup, &QPushButton::clicked, this, [this] { m_runner.setup(this); });
}

// m_batch is read afresh on every opening, so a change to the runner's batch flag takes effect
// only at the next openDialog.
void PrintDialog::openDialog()
{
    m_batch = m_runner.batchMode();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // every option is cleared, then restored.
    m_options->setExclusive(false);
    for (QAbstractButton* b : m_options->buttons())
        b->setChecked(false);
    m_options->setExclusive(true);
    m_includeNotes->setEnabled(true);
    m_includeNotes->setChecked(false);
    setPageBoxes(false, true);
    // In batch mode "Print Current Page" cannot be chosen.
    m_current->setEnabled(!m_batch);
    m_copies->setText(QStringLiteral("1"));
    show();
    raise();
    activateWindow();
}

// A box is enabled only when enabling was asked for and the job knows its step; with clear set,
// every box is unchecked whether or not it is enabled.
void PrintDialog::setPageBoxes(bool enabled, bool clear)
{
    for (const PageBox& p : m_pageBoxes) {
        // A box whose step the job does not have stays unusable.
        p.box->setEnabled(enabled && stepEntry(p.step) != nullptr);
        if (clear)
            p.box->setChecked(false);
    }
}

// When no option is checked, selection keeps PrintChoice's default. A checked "Current" counts
// only outside batch mode, and its page tag is filled only when a tag callback was set.
PrintChoice PrintDialog::choice() const
{
    PrintChoice c;
    if (m_all->isChecked())
        c.selection = PrintSelection::AllPages;
    else if (m_current->isChecked() && !m_batch)
        c.selection = PrintSelection::CurrentPage;
    else if (m_selected->isChecked())
        c.selection = PrintSelection::SelectedPages;
    c.includePrepNotes = m_includeNotes->isChecked();
    if (c.selection == PrintSelection::CurrentPage && m_activePageTag)
        c.currentPageTag = m_activePageTag();
    // Checked boxes are taken in table order, whether enabled or not; a name stepFromName does not
    // recognise is skipped.
    for (const PageBox& p : m_pageBoxes) {
        PrintStep step;
        if (p.box->isChecked() && stepFromName(p.step, step))
            c.chosen.append(step);
    }
    c.copies = copiesValue(m_copies->text());
    return c;
}

QString PrintDialog::copiesText() const
{
    return m_copies->text();
}

// Returns true when the parsed count is within MaxCopies; otherwise it tells the user, then
// focuses the field and selects its text so the next keystrokes replace the number.
bool PrintDialog::copiesAllowed()
{
    if (copiesValue(m_copies->text()) <= MaxCopies)
        return true;
    // The dialog stays open for a smaller number.
    m_runner.prompter().tell(QStringLiteral("At most %1 copies can be printed at once.").arg(MaxCopies));
    m_copies->setFocus();
    m_copies->selectAll();
    return false;
}

// The choice is read before hiding. hide() is used instead of reject(), so reject's batchDone is
// not emitted; in batch mode batchDone is emitted once, after printBatch returns. Without a
// batch-files callback an empty list is passed.
void PrintDialog::onPrint()
{
    if (!copiesAllowed())
        return;
    const PrintChoice c = choice();
    const bool batch = m_batch;
    hide();
    if (batch) {
        m_runner.printBatch(m_batchFiles ? m_batchFiles() : QStringList(), c);
        emit batchDone();
    } else {
        m_runner.printOpenReturn(c);
    }
}

// Preview leaves the dialog open; batch paths are passed only in batch mode with a callback set,
// otherwise the preview is of the open return.
void PrintDialog::onPreview()
{
    if (!copiesAllowed())
        return;
    m_runner.preview(choice(), m_batch && m_batchFiles ? m_batchFiles() : QStringList(), this);
}

// Visibility is read before QDialog::reject hides the dialog, so batchDone is emitted only when a
// visible dialog in batch mode is cancelled; a reject on an already hidden dialog emits nothing.
void PrintDialog::reject()
{
    const bool batch = m_batch && isVisible();
    QDialog::reject();
    if (batch)
        emit batchDone();
}

// Up and Down in the copies field step the count and are consumed, so the line edit never sees
// them; every other event goes on to QDialog.
bool PrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_copies && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_copies->setText(key == Qt::Key_Up ? copiesUp(m_copies->text()) : copiesDown(m_copies->text()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korva
