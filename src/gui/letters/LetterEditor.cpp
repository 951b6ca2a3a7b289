/*
 * Implements the letter editor window: a text area with a ruler and a scroll bar beside it, sized
 * from the line width that the margins give. Menus and toolbars either format the text directly or
 * send a named command such as "New", "Open", "Save", "Print" or "Exit" to
 * LetterCommands::ChangeFrmedit. Letters come in and go out as RTF through readRtf and writeRtf.
 * layOut applies the letter layout with m_layingOut set, so the changes it makes are not reported
 * as edits through m_commands.textChanged. showSelectionState rederives the font boxes and the
 * bold, italic and underline checks after every cursor, selection or format change, and cut and
 * paste keep a plain-text snapshot that undo restores in place of the document's own undo.
 */
#include "gui/letters/LetterEditor.h"

#include "core/letters/LetterLayout.h"
#include "core/letters/MergeFields.h"
#include "core/letters/RtfReader.h"
#include "core/letters/RtfWriter.h"
#include "core/platform/Prompter.h"
#include "core/print/PrintSurface.h"
#include "gui/letters/LetterFontDialog.h"
#include "gui/letters/PageSetupDialog.h"
#include "gui/widgets/ThemedIcon.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <cmath>

namespace korva {

namespace {

// pixels() divides by this value: 1500 twips give 100 pixels.
constexpr int TwipsPerPixel = 15;
// Added to a paragraph's left margin when it gets a bullet and taken off again when the bullet is
// removed.
constexpr int BulletIndentUnits = 24; // a quarter inch for the bullet

// Plain text of a selection, paragraphs and line breaks as line feeds.
QString plainOf(QString text)
{
    // QTextCursor::selectedText marks paragraph breaks with U+2029 and line breaks with U+2028;
    // both become '\n' here.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The text area: the clipboard takes and gives plain text only, a typed double quote is an
// apostrophe, and the clipboard keys go to the editor's own commands.
class LetterTextEdit : public QTextEdit
{
public:
    explicit LetterTextEdit(QWidget* parent) : QTextEdit(parent) {}

    // The editor fills in all five callbacks in its constructor. Each one is called without a
    // check, so any other owner must set them before keys arrive.
    std::function<void()> cutCommand, copyCommand, pasteCommand, undoCommand, keysChanged;
    // Flipped by each Caps Lock press this widget receives, starting from false.
    bool capsLock = false;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The clipboard and undo shortcuts go to the editor's commands, so QTextEdit's own
        // handling of these keys never runs.
        if (e->matches(QKeySequence::Cut)) {
            cutCommand();
            return;
        }
        if (e->matches(QKeySequence::Copy)) {
            copyCommand();
            return;
        }
        if (e->matches(QKeySequence::Paste)) {
            pasteCommand();
            return;
        }
        if (e->matches(QKeySequence::Undo)) {
            undoCommand();
            return;
        }
        // Caps Lock still falls through to QTextEdit after the flag flips. Insert with no modifier
        // flips overwrite mode and stops there.
        if (e->key() == Qt::Key_CapsLock) {
            capsLock = !capsLock;
            keysChanged();
        } else if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
            setOverwriteMode(!overwriteMode());
            keysChanged();
            return;
        }
        // Only typed quotes are changed; pasted text is inserted as it stands.
        if (e->text() == QLatin1String("\"")) {
            textCursor().insertText(QStringLiteral("'"));
            ensureCursorVisible();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }

    // QTextEdit uses this for copying and dragging a selection, so only plain text ever leaves the
    // area.
    QMimeData* createMimeDataFromSelection() const override
    {
        auto* data = new QMimeData;
        data->setText(plainOf(textCursor().selectedText()));
        return data;
    }
    // Any source with text is accepted, and only its plain text is inserted, whatever formatting
    // it carries.
    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText())
            textCursor().insertText(source->text());
    }
};

// The ruler over the text: inches from the left margin, eighths marked.
class Ruler : public QWidget
{
public:
    explicit Ruler(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("PicRuler"));
        setAccessibleName(tr("Ruler"));
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawLine(0, height() - 1, width(), height() - 1);
        // An eighth of an inch in layout units. The loop compares units with the widget's width,
        // so the ruler treats one unit as one pixel.
        const double eighth = letter::UnitsPerInch / 8;
        QFont f = font();
        f.setPointSizeF(7);
        p.setFont(f);
        for (int k = 1; k * eighth < width(); ++k) {
            const int x = int(std::lround(k * eighth));
            // Inch marks get a 10-pixel tick, half inches 6 pixels and other eighths 3 pixels. For
            // example, k = 12 is a half inch and k = 16 is inch 2, which also gets the label "2".
            const int tick = k % 8 == 0 ? 10 : (k % 4 == 0 ? 6 : 3);
            p.drawLine(x, height() - 1 - tick, x, height() - 1);
            if (k % 8 == 0)
                p.drawText(x + 2, 9, QString::number(k / 8));
        }
    }
};

// The object name is what the action can be looked up by.
QAction* menuEntry(QMenu* menu, const QString& caption, const QString& name)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

} // namespace

// Rounds to the nearest pixel: 100 twips give 7 (6.67) and 250 twips give 17 (16.67).
int LetterEditor::pixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

LetterEditor::LetterEditor(LetterCommands& commands, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_commands(commands), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmedit"));
    setWindowTitle(LetterCommands::PreparerCaptionPrefix);

    m_body = new QWidget(this);
    m_ruler = new Ruler(m_body);
    auto* text = new LetterTextEdit(m_body);
    m_text = text;
    m_text->setObjectName(QStringLiteral("RichTextBox1"));
    m_text->setAccessibleName(tr("Letter text"));
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    m_text->setAcceptRichText(false);
    m_text->setTabChangesFocus(false);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar stands beside the text area, so that the area itself is the line's width.
    m_scroll = new QScrollBar(Qt::Vertical, m_body);
    m_scroll->setObjectName(QStringLiteral("scrText"));
    m_scroll->setAccessibleName(tr("Scroll the letter"));
    QScrollBar* inner = m_text->verticalScrollBar();
    // The outer scroll bar takes the range and steps of the text area's hidden scroll bar. The two
    // valueChanged links below do not loop, because setValue with an unchanged value emits
    // nothing.
    connect(inner, &QScrollBar::rangeChanged, m_scroll, [this](int min, int max) {
        m_scroll->setRange(min, max);
        m_scroll->setPageStep(m_text->verticalScrollBar()->pageStep());
        m_scroll->setSingleStep(m_text->verticalScrollBar()->singleStep());
    });
    connect(inner, &QScrollBar::valueChanged, m_scroll, &QScrollBar::setValue);
    connect(m_scroll, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    setCentralWidget(m_body);

    text->cutCommand = [this] { cut(); };
    text->copyCommand = [this] { copy(); };
    text->pasteCommand = [this] { paste(); };
    text->undoCommand = [this] { undo(); };
    text->keysChanged = [this] {
        // The Caps Lock state lives in the text widget; it is copied here before the status bar is
        // redrawn.
        m_capsLock = static_cast<LetterTextEdit*>(m_text)->capsLock;
        updateStatus();
    };

    QTextDocument* doc = m_text->document();
    // The rollback keeps m_layingOut true until the constructor returns, so neither the default
    // font nor the first applyMargins is reported as an edit.
    const QScopedValueRollback<bool> quiet(m_layingOut, true);
    doc->setDefaultFont(QFont(QLatin1String(letter::DefaultFontFamily), letter::DefaultFontPoints));
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        if (!m_layingOut)
            m_commands.textChanged();
    });
    connect(m_text, &QTextEdit::cursorPositionChanged, this, &LetterEditor::showSelectionState);
    connect(m_text, &QTextEdit::selectionChanged, this, &LetterEditor::showSelectionState);
    connect(m_text, &QTextEdit::currentCharFormatChanged, this, &LetterEditor::showSelectionState);

    // Both dialogs are made once and reused on each open.
    m_fontDialog = new LetterFontDialog(this);
    m_pageSetup = new PageSetupDialog(m_prompter, this);

    createMenus();
    createToolBars();

    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("lblTime"));
    m_caps = new QLabel(this);
    m_caps->setObjectName(QStringLiteral("lblCaps"));
    m_insert = new QLabel(this);
    m_insert->setObjectName(QStringLiteral("lblInsert"));
    statusBar()->addWidget(m_time, 1);
    statusBar()->addPermanentWidget(m_caps);
    statusBar()->addPermanentWidget(m_insert);
    m_clock = new QTimer(this);
    // Ticks each second to keep the time current. showWindow starts it and hideWindow stops it.
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &LetterEditor::updateStatus);
    updateStatus();

    // applyMargins sets the line width, the wrap width and the window geometry that layoutWindow
    // relies on.
    applyMargins({1, 1, 1, 1});
    showSelectionState();
}

LetterEditor::~LetterEditor() = default;

void LetterEditor::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Builds a slot that sends the named function to ChangeFrmedit with an empty first argument.
    const auto command = [this](const char* function) {
        return [this, function] { m_commands.ChangeFrmedit(QString(), QLatin1String(function)); };
    };
    connect(menuEntry(file, QStringLiteral("&New Template"), QStringLiteral("mnuNewTemplate")), &QAction::triggered,
            this, command("New"));
    connect(menuEntry(file, QStringLiteral("&Open Template..."), QStringLiteral("mnuOpenTemplate")),
            &QAction::triggered, this, command("Open"));
    connect(menuEntry(file, QStringLiteral("Save &As Template..."), QStringLiteral("mnuSaveAsTemplate")),
            &QAction::triggered, this, command("Save As"));
    file->addSeparator();
    m_assign = menuEntry(file, QStringLiteral("&Assign this Template to Current Client"), QStringLiteral("mnuAssign"));
    connect(m_assign, &QAction::triggered, this, command("Save"));
    file->addSeparator();
    connect(menuEntry(file, QStringLiteral("Page &Setup"), QStringLiteral("mnuPageSetup")), &QAction::triggered, this,
            &LetterEditor::openPageSetup);
    connect(menuEntry(file, QStringLiteral("&Print"), QStringLiteral("mnuPrint")), &QAction::triggered, this,
            command("Print"));
    file->addSeparator();
    connect(menuEntry(file, QStringLiteral("&Close and Return to Property Tax Program"), QStringLiteral("mnuClose")),
            &QAction::triggered, this, command("Exit"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    connect(menuEntry(edit, QStringLiteral("Undo"), QStringLiteral("mnuUndo")), &QAction::triggered, this,
            &LetterEditor::undo);
    edit->addSeparator();
    connect(menuEntry(edit, QStringLiteral("&Cut"), QStringLiteral("mnuCut")), &QAction::triggered, this,
            &LetterEditor::cut);
    connect(menuEntry(edit, QStringLiteral("C&opy"), QStringLiteral("mnuCopy")), &QAction::triggered, this,
            &LetterEditor::copy);
    connect(menuEntry(edit, QStringLiteral("&Paste"), QStringLiteral("mnuPaste")), &QAction::triggered, this,
            &LetterEditor::paste);
    edit->addSeparator();
    connect(menuEntry(edit, QStringLiteral("&Select All"), QStringLiteral("mnuSelectAll")), &QAction::triggered, this,
            &LetterEditor::selectAll);

    // Kept so that showResolvedLook can turn the merge fields off in the resolved view.
    m_insertMenu = menuBar()->addMenu(QStringLiteral("Insert"));
    m_insertMenu->setObjectName(QStringLiteral("mnuInsert"));
    QMenu* fields = m_insertMenu->addMenu(QStringLiteral("&Fields"));
    fields->setObjectName(QStringLiteral("mnuFields"));
    // EditorLoadFields: the merge fields in their order.
    const QStringList& names = MergeFieldNames();
    // Actions are numbered from 1 (mnuField1, mnuField2, and so on) in MergeFieldNames order. Each
    // one captures its own copy of the name.
    for (qsizetype i = 0; i < names.size(); ++i) {
        QAction* a = fields->addAction(names[i]);
        a->setObjectName(QStringLiteral("mnuField%1").arg(i + 1));
        const QString name = names[i];
        connect(a, &QAction::triggered, this, [this, name] { insertField(name); });
    }

    // View is a checkable entry on the menu bar itself, not a menu; its check is set back by
    // showResolvedLook.
    m_view = menuBar()->addAction(QStringLiteral("&View"));
    m_view->setObjectName(QStringLiteral("mnuView"));
    m_view->setCheckable(true);
    connect(m_view, &QAction::triggered, this, [this](bool on) { m_commands.setResolved(on); });

    QMenu* format = menuBar()->addMenu(QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("mnuFormat"));
    connect(menuEntry(format, QStringLiteral("&Fonts..."), QStringLiteral("mnuFonts")), &QAction::triggered, this,
            &LetterEditor::openFontDialog);
    format->addSeparator();
    connect(menuEntry(format, QStringLiteral("&Margins..."), QStringLiteral("mnuMargins")), &QAction::triggered, this,
            &LetterEditor::openPageSetup);
    format->addSeparator();
    m_bold = menuEntry(format, QStringLiteral("&Bold"), QStringLiteral("mnuBold"));
    m_italic = menuEntry(format, QStringLiteral("&Italic"), QStringLiteral("mnuItalic"));
    m_underline = menuEntry(format, QStringLiteral("&Underline"), QStringLiteral("mnuUnderline"));
    // The entry's check was turned over by the click already: it is the new state.
    for (QAction* a : {m_bold, m_italic, m_underline}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a](bool on) {
            // Puts the check back to its state before the click, because each toggle function
            // reads that state and flips it itself. Without this, the toggle would undo the
            // click's state.
            a->setChecked(!on);
            if (a == m_bold)
                toggleBold();
            else if (a == m_italic)
                toggleItalic();
            else
                toggleUnderline();
        });
    }
}

void LetterEditor::createToolBars()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    // Each button is named "tb" plus its key, and its tooltip falls back to the key when no tip is
    // given.
    const auto button = [&](const QString& key, const QIcon& icon, const QString& tip,
                            const std::function<void()>& run) {
        QAction* a = bar->addAction(icon, key);
        a->setObjectName(QStringLiteral("tb") + key);
        a->setToolTip(tip.isEmpty() ? key : tip);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    const auto command = [this](const char* function) {
        return [this, function] { m_commands.ChangeFrmedit(QString(), QLatin1String(function)); };
    };
    // Icons by the desktop theme's standard names, with the program's own drawings where it has none.
    button(QStringLiteral("New"), themedIcon(QStringLiteral("document-new")), QStringLiteral("New Letter for Client"),
           command("New"));
    button(QStringLiteral("Open"), themedIcon(QStringLiteral("document-open")), QStringLiteral("Open Client Letter"),
           command("Open"));
    m_saveButton = button(QStringLiteral("Save"), themedIcon(QStringLiteral("document-save")),
                          QStringLiteral("Save Client Letter"), command("Save"));
    button(QStringLiteral("Print"), themedIcon(QStringLiteral("document-print")), {}, command("Print"));
    bar->addSeparator();
    button(QStringLiteral("Cut"), themedIcon(QStringLiteral("edit-cut")), {}, [this] { cut(); });
    button(QStringLiteral("Copy"), themedIcon(QStringLiteral("edit-copy")), {}, [this] { copy(); });
    button(QStringLiteral("Paste"), themedIcon(QStringLiteral("edit-paste")), {}, [this] { paste(); });
    bar->addSeparator();
    button(QStringLiteral("Left"), themedIcon(QStringLiteral("format-justify-left")), {},
           [this] { align(Qt::AlignLeft); });
    button(QStringLiteral("Right"), themedIcon(QStringLiteral("format-justify-right")), {},
           [this] { align(Qt::AlignRight); });
    button(QStringLiteral("Center"), themedIcon(QStringLiteral("format-justify-center")), {},
           [this] { align(Qt::AlignHCenter); });
    bar->addSeparator();
    m_boldButton =
        button(QStringLiteral("Bold"), themedIcon(QStringLiteral("format-text-bold")), {}, [this] { toggleBold(); });
    m_italicButton = button(QStringLiteral("Italic"), themedIcon(QStringLiteral("format-text-italic")), {},
                            [this] { toggleItalic(); });
    m_underlineButton = button(QStringLiteral("Underline"), themedIcon(QStringLiteral("format-text-underline")), {},
                               [this] { toggleUnderline(); });
    // These buttons flip their own check when clicked, but the toggle functions read the menu
    // entries; showSelectionState then sets the entries and the buttons alike.
    for (QAction* a : {m_boldButton, m_italicButton, m_underlineButton})
        a->setCheckable(true);
    bar->addSeparator();
    button(QStringLiteral("Bullets"), themedIcon(QStringLiteral("format-list-unordered")), {},
           [this] { toggleBullets(); });

    addToolBarBreak();
    QToolBar* fonts = addToolBar(QStringLiteral("Fonts"));
    fonts->setObjectName(QStringLiteral("Toolbar2"));
    fonts->setMovable(false);
    m_fonts = new QComboBox(fonts);
    m_fonts->setObjectName(QStringLiteral("cbofonts"));
    m_fonts->setAccessibleName(tr("Font name"));
    m_fonts->setEditable(true);
    m_fonts->setInsertPolicy(QComboBox::NoInsert);
    // Every installed family, sorted without regard to case.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    m_fonts->addItems(families);
    m_fonts->setMinimumContentsLength(20);
    fonts->addWidget(m_fonts);
    m_sizes = new QComboBox(fonts);
    m_sizes->setObjectName(QStringLiteral("cboFontSize"));
    m_sizes->setAccessibleName(tr("Font size"));
    m_sizes->setEditable(true);
    m_sizes->setInsertPolicy(QComboBox::NoInsert);
    // The list offers sizes 5 to 72; a typed size is accepted anywhere from 1 to 1638.
    for (int size = 5; size <= 72; ++size)
        m_sizes->addItem(QString::number(size));
    fonts->addWidget(m_sizes);
    // Fires when a family is chosen or Enter is pressed in the box; blank text is ignored.
    connect(m_fonts, &QComboBox::textActivated, this, [this](const QString& family) {
        if (!family.trimmed().isEmpty())
            applyFontFamily(family.trimmed());
    });
    connect(m_sizes, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        // The C locale fixes the decimal point: "10.5" is read as 10.5, while "10,5" fails and is
        // ignored.
        const double size = QLocale::c().toDouble(text.trimmed(), &ok);
        if (ok && size >= 1 && size <= 1638)
            applyFontSize(size);
    });
}

QString LetterEditor::richText() const
{
    return writeRtf(*m_text->document());
}

void LetterEditor::showRichText(const QString& rtf)
{
    QTextDocument* doc = m_text->document();
    // Undo is off while the RTF is read, so the load is not recorded as an undoable step.
    doc->setUndoRedoEnabled(false);
    readRtf(rtf, *doc);
    doc->setUndoRedoEnabled(true); // what was shown cannot be undone
    // The layout is applied again because reading the RTF replaces the document's contents.
    layOut();
    m_text->moveCursor(QTextCursor::Start);
    showSelectionState();
}

void LetterEditor::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void LetterEditor::layOut()
{
    // Setting the layout up is no edit of the letter.
    const QScopedValueRollback<bool> quiet(m_layingOut, true);
    // The layout is set for the current line width; the flag keeps the changes it causes from
    // reaching m_commands.textChanged.
    setLetterLayout(*m_text->document(), m_lineWidth);
}

void LetterEditor::applyMargins(const LetterMargins& margins)
{
    m_lineWidth = lineWidthTwips(twipsOf(margins));
    layOut();
    m_text->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The wrap width is the line width in layout units, rounded, and stays fixed whatever the
    // widget's width.
    m_text->setLineWrapColumnOrWidth(int(std::lround(m_lineWidth / letter::TwipsPerUnit)));
    layoutWindow();
}

void LetterEditor::layoutWindow()
{
    // The text starts 100 twips (7 pixels) in, and the scroll bar is 250 twips (17 pixels) wide.
    const int left = pixels(100);
    const int width = pixels(m_lineWidth);
    const int scroll = pixels(250);
    const int rulerHeight = m_ruler->height();
    const int height = std::max(0, m_body->height() - rulerHeight);
    m_ruler->setGeometry(left, 0, width, rulerHeight);
    m_text->setGeometry(left, rulerHeight, width, height);
    m_scroll->setGeometry(left + width, rulerHeight, scroll, height);
    // The window is 350 twips wider than the line: a 9360-twip line gives pixels(9710) = 647
    // pixels.
    const int windowWidth = pixels(m_lineWidth + 350);
    // Maximized and full-screen windows keep their size. The width check also ends the chain this
    // starts, because resize calls resizeEvent, which calls this method again, and the width then
    // matches. setMinimumWidth(0) lets the window shrink when the margins grow.
    if (!isMaximized() && !isFullScreen() && this->width() != windowWidth) {
        setMinimumWidth(0);
        resize(windowWidth, this->height());
    }
}

void LetterEditor::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

void LetterEditor::placeWindow()
{
    // A minimized window is only restored. A maximized one is left as it is.
    if (isMinimized()) {
        showNormal();
        return;
    }
    if (isMaximized())
        return;
    // Centres a 640 by 480 window on the primary screen's available area, clamped so that its
    // top-left corner never goes above or left of the screen's origin.
    resize(640, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(std::max(0, area.center().x() - 640 / 2), std::max(0, area.center().y() - 480 / 2));
    }
    layoutWindow();
}

void LetterEditor::showWindow()
{
    show();
    raise();
    activateWindow();
    layoutWindow();
    m_text->setFocus();
    // The clock runs only while the window is shown; hideWindow stops it.
    m_clock->start();
    updateStatus();
}

void LetterEditor::hideWindow()
{
    hide();
    m_clock->stop();
}

void LetterEditor::showResolvedLook(bool resolved)
{
    QPalette p = m_text->palette();
    // The resolved view is told apart by the tooltip background colour. It also disables field
    // insertion, assigning the template and saving, and sets the View check to match.
    p.setColor(QPalette::Base, resolved ? QToolTip::palette().color(QPalette::ToolTipBase)
                                        : QApplication::palette().color(QPalette::Base));
    m_text->setPalette(p);
    m_insertMenu->setEnabled(!resolved);
    m_assign->setEnabled(!resolved);
    m_saveButton->setEnabled(!resolved);
    m_view->setChecked(resolved);
}

bool LetterEditor::printText(const LetterMargins& margins)
{
    // With no print route set, nothing prints and the result is false.
    if (!m_printRoute)
        return false;
    const TwipMargins twips = twipsOf(margins);
    // The route is told whether text is selected and given a callback that draws the document
    // through a PrintSurface. If the printer does not start, the callback tells the preparer and
    // draws nothing. The result is whatever the route returns.
    return m_printRoute(m_text->textCursor().hasSelection(), [&](PrintTarget& target) {
        PrintSurface surface(target);
        if (!surface.isActive()) {
            m_prompter.tell(tr("The letter could not be printed: the printer could not be started."));
            return;
        }
        printLetterContent(surface, *m_text->document(), twips);
    });
}

void LetterEditor::mergeFormat(const QTextCharFormat& format)
{
    m_text->mergeCurrentCharFormat(format);
}

// Checks the property against the current format when nothing is selected. Otherwise it checks
// every fragment that overlaps [start, end): for a selection from 3 to 10 over a bold fragment 0
// to 5 and a plain one 5 to 12, bold gives false.
bool LetterEditor::selectionHas(const std::function<bool(const QTextCharFormat&)>& property) const
{
    const QTextCursor c = m_text->textCursor();
    if (!c.hasSelection())
        return property(m_text->currentCharFormat());
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    for (QTextBlock b = m_text->document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Skips fragments that lie wholly before or after the selection.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            if (!property(f.charFormat()))
                return false;
        }
    }
    return true;
}

void LetterEditor::showSelectionState()
{
    const QTextCharFormat current = m_text->currentCharFormat();
    // True when every selected fragment has the same value as the current format; a mixed
    // selection leaves the box blank.
    const auto sameFor = [&](auto value) {
        const auto first = value(current);
        return selectionHas([&](const QTextCharFormat& f) { return value(f) == first; });
    };
    const auto family = [this](const QTextCharFormat& f) {
        const QStringList families = f.fontFamilies().toStringList();
        // A format without a family of its own uses the document's default font; sizes of 0 or
        // less do the same below.
        return families.isEmpty() ? m_text->document()->defaultFont().family() : families.first();
    };
    const auto size = [this](const QTextCharFormat& f) {
        return f.fontPointSize() > 0 ? f.fontPointSize() : m_text->document()->defaultFont().pointSizeF();
    };
    {
        // Blocks the boxes' signals while their text is set, so updating the display does not
        // apply a font.
        const QSignalBlocker a(m_fonts), b(m_sizes);
        m_fonts->setEditText(sameFor(family) ? family(current) : QString());
        // The C locale formats sizes with a point, so 10.5 shows as "10.5" and 12 as "12".
        m_sizes->setEditText(sameFor(size) ? QLocale::c().toString(size(current)) : QString());
    }
    // A mixed selection counts as off.
    const bool bold = selectionHas([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
    const bool italic = selectionHas([](const QTextCharFormat& f) { return f.fontItalic(); });
    const bool underline = selectionHas([](const QTextCharFormat& f) { return f.fontUnderline(); });
    m_bold->setChecked(bold);
    m_boldButton->setChecked(bold);
    m_italic->setChecked(italic);
    m_italicButton->setChecked(italic);
    m_underline->setChecked(underline);
    m_underlineButton->setChecked(underline);
}

void LetterEditor::toggleBold()
{
    // The new state is the opposite of the menu entry's check. The format is merged into the
    // selection, or into the typing format when nothing is selected.
    const bool on = !m_bold->isChecked();
    m_bold->setChecked(on);
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
    showSelectionState();
}

void LetterEditor::toggleItalic()
{
    const bool on = !m_italic->isChecked();
    m_italic->setChecked(on);
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
    showSelectionState();
}

void LetterEditor::toggleUnderline()
{
    const bool on = !m_underline->isChecked();
    m_underline->setChecked(on);
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
    showSelectionState();
}

void LetterEditor::align(Qt::Alignment alignment)
{
    // Aligns the paragraphs the cursor covers, then gives the focus back to the text after a
    // toolbar click.
    m_text->setAlignment(alignment);
    m_text->setFocus();
}

void LetterEditor::toggleBullets()
{
    QTextCursor c = m_text->textCursor();
    QTextDocument* doc = m_text->document();
    QList<QTextBlock> blocks;
    // Collects every block from the one holding the selection start through the one holding the
    // selection end.
    for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        blocks.append(b);
        if (b.contains(c.selectionEnd()) || b.position() >= c.selectionEnd())
            break;
    }
    // Bullets are removed only when every collected block already has one. Otherwise only the
    // blocks without a list get one, and blocks already in a list stay in it.
    bool allBulleted = true;
    for (const QTextBlock& b : blocks)
        allBulleted = allBulleted && b.textList() != nullptr;
    // The edit block makes the whole change a single undo step.
    c.beginEditBlock();
    if (allBulleted) {
        for (const QTextBlock& b : blocks) {
            b.textList()->remove(b);
            QTextCursor at(b);
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            f.setTextIndent(0);
            // The bullet indent is taken off, never going below a margin of 0.
            f.setLeftMargin(std::max(0.0, f.leftMargin() - BulletIndentUnits));
            at.setBlockFormat(f);
        }
    } else {
        QTextList* list = nullptr;
        for (const QTextBlock& b : blocks) {
            if (b.textList())
                continue;
            QTextCursor at(b);
            QTextBlockFormat f = b.blockFormat();
            f.setTextIndent(0);
            f.setLeftMargin(f.leftMargin() + BulletIndentUnits);
            at.setBlockFormat(f);
            if (!list) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                // The list's own indent is 0, because the indent comes from the left margin added
                // above.
                lf.setIndent(0);
                list = at.createList(lf);
            } else {
                list->add(b);
            }
        }
    }
    c.endEditBlock();
}

void LetterEditor::cut()
{
    // The plain text before the cut is what undo restores.
    m_undoCopy = m_text->toPlainText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is emptied even when nothing is selected.
    clipboard->clear();
    QTextCursor c = m_text->textCursor();
    if (c.hasSelection()) {
        clipboard->setText(plainOf(c.selectedText()));
        c.removeSelectedText();
    }
}

void LetterEditor::copy()
{
    const QTextCursor c = m_text->textCursor();
    if (c.hasSelection())
        QGuiApplication::clipboard()->setText(plainOf(c.selectedText()));
}

void LetterEditor::paste()
{
    // The snapshot is taken first; the clipboard text is inserted unchanged, quotes included.
    m_undoCopy = m_text->toPlainText();
    m_text->textCursor().insertText(QGuiApplication::clipboard()->text());
}

void LetterEditor::undo()
{
    // Without a snapshot, QTextEdit's own undo runs. m_undoCopy stays set after it is used, so
    // each later undo restores the same snapshot.
    if (m_undoCopy.isEmpty()) {
        m_text->undo();
        return;
    }
    // The text as it was, without its formatting.
    m_text->document()->setPlainText(m_undoCopy);
    // The typing format is reset to match the unformatted text, and the layout is applied again.
    m_text->setCurrentCharFormat(QTextCharFormat());
    layOut();
}

void LetterEditor::selectAll()
{
    m_text->selectAll();
}

void LetterEditor::insertField(const QString& name)
{
    // Fields are not inserted in the resolved view. Otherwise the name goes in wrapped in angle
    // brackets, such as "<Name>".
    if (m_commands.resolved())
        return;
    m_text->textCursor().insertText(QLatin1Char('<') + name + QLatin1Char('>'));
    m_text->setFocus();
}

void LetterEditor::applyFontFamily(const QString& family)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeFormat(f);
    m_text->setFocus();
}

void LetterEditor::applyFontSize(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
    m_text->setFocus();
}

void LetterEditor::openFontDialog()
{
    // The dialog starts from the current format; the chosen format is merged into the selection,
    // and the checks are refreshed.
    m_fontDialog->open(m_text->currentCharFormat(), [this](const QTextCharFormat& f) {
        mergeFormat(f);
        showSelectionState();
    });
}

void LetterEditor::openPageSetup()
{
    // The chosen margins go to m_commands.setMargins; this method does not apply them to the
    // editor itself.
    m_pageSetup->open(m_commands.margins(), [this](const LetterMargins& m) { m_commands.setMargins(m); });
}

void LetterEditor::updateStatus()
{
    // The time shows as, for example, "2:05 PM".
    m_time->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP")));
    m_caps->setText(m_capsLock ? QStringLiteral("CAPS") : QString());
    // Shows OVR in overwrite mode and INS otherwise, following the Insert key handled in
    // LetterTextEdit.
    m_insert->setText(m_text->overwriteMode() ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void LetterEditor::closeEvent(QCloseEvent* event)
{
    // The close box closes as the menu's Close does; the window is kept, hidden.
    event->ignore();
    m_commands.ChangeFrmedit(QString(), QStringLiteral("Exit"));
}

} // namespace korva
