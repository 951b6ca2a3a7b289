#pragma once

#include "core/letters/LetterCommands.h"

#include <QMainWindow>
#include <QTextCharFormat>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QTextEdit;
class QTimer;

namespace korva {

class LetterFontDialog;
class PageSetupDialog;
class PrintTarget;
class Prompter;

// The letter editor (frmedit): a small word processor for one letter at a time, with menus, a
// tool bar, font and size boxes, a ruler, the text laid out at the printed line width, and a
// status bar. What it shows and where it comes from is decided by the letter commands.
class LetterEditor : public QMainWindow, public LetterEditorView
{
    Q_OBJECT
public:
    LetterEditor(LetterCommands& commands, Prompter& prompter, QWidget* parent = nullptr);
    ~LetterEditor() override;

    // The letter editor's view for the commands.
    QString richText() const override;
    void showRichText(const QString& rtf) override;
    void setCaption(const QString& caption) override;
    void applyMargins(const LetterMargins& margins) override;
    void placeWindow() override;
    void showWindow() override;
    void hideWindow() override;
    void showResolvedLook(bool resolved) override;
    bool printText(const LetterMargins& margins) override;

    // The print dialog and the printer behind it: runs print on the chosen printer, false when the
    // dialog was cancelled. Tests print into a file instead.
    using PrintRoute = std::function<bool(bool hasSelection, const std::function<void(PrintTarget&)>& print)>;
    void setPrintRoute(PrintRoute route) { m_printRoute = std::move(route); }

    // Editing commands of the menus and the tool bar.
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void align(Qt::Alignment alignment);
    void toggleBullets();
    void cut();
    void copy();
    void paste();
    void undo();
    void selectAll();
    void insertField(const QString& name);
    void applyFontFamily(const QString& family);
    void applyFontSize(double points);
    void openFontDialog();
    void openPageSetup();

    QTextEdit* textArea() const { return m_text; }
    QWidget* ruler() const { return m_ruler; }
    QComboBox* fontBox() const { return m_fonts; }
    QComboBox* sizeBox() const { return m_sizes; }
    LetterFontDialog* fontDialog() const { return m_fontDialog; }
    PageSetupDialog* pageSetupDialog() const { return m_pageSetup; }
    const QString& undoCopy() const { return m_undoCopy; }
    // The width the text is laid out at, in twips.
    int lineWidth() const { return m_lineWidth; }

    // Twips of the window at 15 to the screen pixel, the measure the layout is given in.
    static int pixels(double twips);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createMenus();
    void createToolBars();
    void layoutWindow();
    void layOut();
    void showSelectionState();
    void mergeFormat(const QTextCharFormat& format);
    // Whether every character of the selection (or the caret's format) has the property.
    bool selectionHas(const std::function<bool(const QTextCharFormat&)>& property) const;
    void updateStatus();

    LetterCommands& m_commands;
    Prompter& m_prompter;
    QTextEdit* m_text = nullptr;
    QWidget* m_ruler = nullptr;
    QScrollBar* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QComboBox* m_fonts = nullptr;
    QComboBox* m_sizes = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_caps = nullptr;
    QLabel* m_insert = nullptr;
    QTimer* m_clock = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QAction* m_boldButton = nullptr;
    QAction* m_italicButton = nullptr;
    QAction* m_underlineButton = nullptr;
    QAction* m_assign = nullptr;
    QAction* m_saveButton = nullptr;
    QAction* m_view = nullptr;
    QMenu* m_insertMenu = nullptr;
    LetterFontDialog* m_fontDialog = nullptr;
    PageSetupDialog* m_pageSetup = nullptr;
    PrintRoute m_printRoute;
    QString m_undoCopy;
    int m_lineWidth = 9360;
    bool m_capsLock = false;
    bool m_layingOut = false;
};

} // namespace korva
