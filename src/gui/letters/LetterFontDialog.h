#pragma once

#include <QColor>
#include <QDialog>
#include <QTextCharFormat>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace korva {

// "Font": face, size, bold, italic, underline, strikethrough and colour for the selection, with a
// sample that follows every choice at once.
class LetterFontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LetterFontDialog(QWidget* parent = nullptr);

    // The colour chooser behind the swatch; tests answer it. An invalid colour means cancelled.
    void setColourChooser(std::function<QColor(const QColor&)> chooser) { m_chooseColour = std::move(chooser); }

    // Shows the selection's face, size and styles; accepted is told the format to apply.
    void open(const QTextCharFormat& selection, std::function<void(const QTextCharFormat&)> accepted);

    // What "Accept" applies: the sample's face, size, styles and text colour (the default colour
    // when none was chosen).
    QTextCharFormat chosenFormat() const;

    QListWidget* faceList() const { return m_faces; }
    QListWidget* sizeList() const { return m_sizes; }
    QLineEdit* sizeBox() const { return m_sizeBox; }
    QCheckBox* bold() const { return m_bold; }
    QCheckBox* italic() const { return m_italic; }
    QCheckBox* underline() const { return m_underline; }
    QCheckBox* strikethru() const { return m_strike; }
    QPushButton* swatch() const { return m_swatch; }
    QLabel* sample() const { return m_sample; }

private:
    void updateSample();
    void chooseColour();

    QListWidget* m_faces = nullptr;
    QListWidget* m_sizes = nullptr;
    QLineEdit* m_sizeBox = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strike = nullptr;
    QPushButton* m_swatch = nullptr;
    QLabel* m_sample = nullptr;
    QColor m_colour; // invalid: none chosen
    std::function<QColor(const QColor&)> m_chooseColour;
    std::function<void(const QTextCharFormat&)> m_accepted;
};

} // namespace korva
