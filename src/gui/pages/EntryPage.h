#pragma once

#include <QColor>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;

namespace korva {

class Grid;
class MaskedField;
class ReturnDocument;
struct Place;

// The colours of the entry pages: the field with the focus, the other fields, the page itself.
inline const QColor FocusColor(0, 255, 255);
inline const QColor FieldColor(255, 255, 255);
inline const QColor PageColor(192, 192, 192);

// How the entry rules apply to one field of a page.
struct FieldRules
{
    bool enterMovesOn = true;      // Enter moves to the next field and is not inserted
    bool quoteToApostrophe = true; // a double quote, typed or pasted, arrives as an apostrophe
    bool xMarks = false;           // check box: typing x or X marks it (never clears it)
    bool grayWhenLeft = false;     // option buttons turn back to the page's gray, not white
};

// An entry page of the return: a content surface larger than the window that scrolls inside it,
// with the entry rules every page shares (Enter moves on, quotes become apostrophes, the field with
// the focus is cyan, the page scrolls the focused field into view, characters that a company file
// cannot hold are refused) and the page's watch for the first key that changes the return.
class EntryPage : public QScrollArea
{
    Q_OBJECT
public:
    // contentTwips: the size of the page's content surface in twips (15 twips to a pixel).
    EntryPage(ReturnDocument& doc, const QString& tag, const QSize& contentTwips, QWidget* parent = nullptr);

    ReturnDocument& document() const { return m_doc; }
    // The page's name for "Print Current Page" ("page1", "page2", "schedules", "general notes",
    // "extension").
    const QString& tag() const { return m_tag; }
    QWidget* content() const { return m_content; }

    // Puts a field under the page's entry rules; fields take the focus in the order they are added.
    void addField(QWidget* field, const FieldRules& rules = FieldRules());

    // Binds a text field to its place in the record: every change of its text that the page does not
    // make itself is written through and marks the return changed, whatever its source (keys, paste,
    // undo, an input method, a screen reader or voice input through the accessibility interface).
    void bindText(QLineEdit* field, std::function<void(const QString&)> write);
    void bindText(QPlainTextEdit* field, std::function<void(const QString&)> write);
    // A check box or option button likewise: a click, x, the space bar or assistive technology's
    // Toggle action.
    void bindCheck(QAbstractButton* field, std::function<void(bool)> write);

    // While one lives, the page fills its fields from the record (a new return, a load): those
    // changes of text are the program's own and neither written back nor marked.
    class Filling
    {
    public:
        explicit Filling(EntryPage& page) : m_page(page) { ++m_page.m_filling; }
        ~Filling() { --m_page.m_filling; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        EntryPage& m_page;
    };
    bool filling() const { return m_filling > 0; }

    // The first key that is not Enter or an arrow marks the return changed, once; a new return and
    // a save arm the watch again.
    bool watching() const { return m_watching; }
    void armWatching() { m_watching = true; }

    // Scrolls so that a field (or a rectangle of the content) is in view, the way a field getting
    // the focus does; and back to the top left.
    void scrollToField(QWidget* field);
    void scrollToTop();
    // The main window's inner height and its tab strip's height, which the scrolling rule uses.
    void setWindowMetrics(std::function<int()> innerHeight, std::function<int()> tabStripHeight);

    // Fills the fields from the record (after a new return or a load).
    virtual void refresh() {}
    // The field the page starts at.
    virtual QWidget* firstField() const;

    // Shows the field a review finding points at, the page being in front already: a grid makes the
    // named cell its active cell (a schedule first selecting the place's location as the location
    // page's OK does), and the field gets the focus, which scrolls it into view. Returns false when
    // the page has no such field. By default a field is found by the record's field name, which the
    // page's widgets carry as object names; pages with grids override this for their cells.
    virtual bool focusPlace(const Place& place);

    // The field that last got the focus on any entry page.
    static QWidget* lastHighlighted();

signals:
    // A bound field's change was written into the record (every change, not only the first that marks
    // the return changed).
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Shift+Tab move the focus without the scroll area's own scrolling: the focused field
    // scrolls into view by the page's rule.
    bool focusNextPrevChild(bool next) override;
    // Enter in a field whose rules let Enter move on. The page's last field may do more than that.
    virtual void enterPressed(QWidget* field);
    // Gives the focus to the next field after this one that can take it (after the last, the first).
    void focusNextField(QWidget* field);
    // Fills the fields again when the return is new (the page back at its top) or loaded.
    void followReturn();

    // Puts a grid under the page's entry rules; Enter and double quotes are the grid's own to handle.
    void addGrid(Grid* grid);
    // Whether a focus event of a grid that has the focus only moves the focus between the grid and
    // its own cell editor: the page then keeps its highlight and its scroll position.
    static bool focusStaysInGrid(const Grid* grid, QEvent::Type type);
    // Scrolls the grid's active cell into view.
    void scrollToActiveCell(const Grid* grid);

    // Checks a masked date field when it loses the focus other than to another window or a menu;
    // write keeps the record in step with a field the check emptied.
    void addDateCheck(MaskedField* field, std::function<void(const QString&)> write);
    // The date check of such a field now: whether the date passed (true while a check is under way).
    bool checkDate(MaskedField* field);

private:
    ReturnDocument& m_doc;
    QString m_tag;
    QWidget* m_content;
    bool m_watching = true;
    int m_filling = 0;
    std::function<int()> m_innerHeight;
    std::function<int()> m_tabStripHeight;
    QList<QPointer<QWidget>> m_fields; // in the order added, which is the focus order
    QHash<QWidget*, FieldRules> m_rules;
    QHash<QWidget*, std::function<void(const QString&)>> m_dateWrites; // the date-checked fields
    bool m_checkingDate = false;

    void watchKey(int key);
    // Writes a change the page did not make itself into the record and marks the return changed.
    void changedByUser(const std::function<void()>& write);
    void highlight(QWidget* field, bool focused);
    void guardTextEdit(QWidget* field, bool quotes);
    void updateScrollSteps();
};

} // namespace korva
