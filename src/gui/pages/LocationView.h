#pragma once

#include "gui/pages/EntryPage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace korva {

// The location page (frmLocation, "Location Form"): the location number with its spin, the chosen
// location's two address lines, the instructions for returns with several locations, and OK, which
// makes the number the current location and shows its schedules.
//
// The address fields always belong to the number whose addresses they show: their text goes into
// that location's LocationAddress as it changes, when a field is left and before the number changes.
// The number is read as a number and kept within 1 to 10, whatever is typed into its field.
class LocationView : public EntryPage
{
    Q_OBJECT
public:
    explicit LocationView(ReturnDocument& doc, QWidget* parent = nullptr);

    // The instructions, their lines joined by carriage return and line feed.
    static QString instructions();
    // The number as the spin writes it: one leading blank for 1 to 9 (" 3"), none for 10.
    static QString numberText(int number);

    // The number shown, read as a number and kept within 1 to 10 (no number: 1).
    int number() const;
    // Stores the address fields for the number they belong to, then shows another number with its
    // address lines (the spin, a typed number, a location selected elsewhere).
    void setNumber(int number);
    // The spin: one up (step 1) or down (step -1), never past 10 or below 1.
    void spin(int step);
    // OK: the number becomes the current location (through locationChosen).
    void ok();

    // A new or opened return: number 1 with location 1's address lines.
    void refresh() override;
    // A review finding on a location's address: that location's lines, the first with the focus.
    bool focusPlace(const Place& place) override;
    QWidget* firstField() const override;

signals:
    // OK was pressed: the schedules show this location and come to the front.
    void locationChosen(int location);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeAddresses();
    void loadAddresses();
    QString& address(int line);

    QLineEdit* m_number = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QLineEdit* m_address[2] = {nullptr, nullptr};
    QPlainTextEdit* m_instructions = nullptr;
    QPushButton* m_ok = nullptr;
    int m_shown = 1; // the location whose address lines the fields show
    bool m_refreshing = false;
};

} // namespace korva
