#include "core/print/NotesPageRenderer.h"

#include "core/print/NotesBox.h"
#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"
#include "core/record/Return.h"

#include <cmath>

namespace korva {

namespace {

const QString Heading = QStringLiteral("General Preparation Notes");
const QString CompletedLabel = QStringLiteral("Return Completed:  ");
const QString FiledLabel = QStringLiteral("Return Filed:");
const QString ExtensionLabel = QStringLiteral("Extension Filed:");

constexpr double LeftMargin = 1080;  // twips: three quarters of an inch
constexpr double TwipsPerPixel = 15; // at 96 dots per inch
constexpr qsizetype MaxLineLength = 256;

// A date field prints once something was typed into its mask.
bool typed(const QString& maskedDate)
{
    return !maskedDate.isEmpty() && maskedDate != EmptyDate;
}

// The sheets of the notes: the line counter of the current sheet and the number of the last sheet
// closed.
class NotesSheets
{
public:
    NotesSheets(PrintSurface& s, const QString& clientName) : m_s(s), m_clientName(clientName) {}

    int lines() const { return m_lines; }
    void count(int lines) { m_lines += lines; }

    // The heading at the top of a fresh sheet and two empty lines under it. A sheet starts at its
    // top-left corner, wherever the page before left the position.
    void heading()
    {
        m_s.CurrentX = 0;
        m_s.CurrentY = 0;
        centredOnPrinter(m_s, Heading);
        m_s.printLine();
        m_s.printLine();
        m_lines = 3;
    }

    // The foot of the sheet: its number centred and the client's name ending at the right edge.
    void close()
    {
        ++m_sheet;
        const double foot = m_s.ScaleHeight() - m_s.textHeight();
        m_s.CurrentY = foot;
        centredOnPrinter(m_s, QStringLiteral("Page ") + QString::number(m_sheet));
        m_s.CurrentY = foot;
        m_s.CurrentX = m_s.ScaleWidth() - m_s.textWidth(m_clientName);
        m_s.printLine(m_clientName);
    }

private:
    PrintSurface& m_s;
    const QString& m_clientName;
    int m_lines = 0;
    int m_sheet = 0;
};

} // namespace

void RenderNotesPage(PrintSurface& s, const Return& ret)
{
    const GeneralNotes& notes = ret.frmNoteGeneral;
    const ScaleUnit callersUnit = s.scaleUnit();
    s.setScaleTwips();
    s.FontName = Arial;
    s.FontBold = false;
    // A line as wide as the box spans the width from the left margin to the right edge, so that no
    // line of the box runs off the sheet. The box's font is measured as it is drawn there, a size in
    // whole pixels, against the same text on the printer.
    const QString sample = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");
    s.FontSize = NotesBox::FontPointSize;
    const double boxToPrinter = NotesBox::widthPixels(sample) * TwipsPerPixel / s.textWidth(sample);
    s.FontSize = NotesBox::FontPointSize * boxToPrinter * (s.ScaleWidth() - LeftMargin) /
                 (NotesBox::WidthPixels * TwipsPerPixel);
    const int linesPerSheet = int(std::floor(s.ScaleHeight() / s.textHeight())); // whole lines that fit

    NotesSheets sheets(s, ret.frmPage1.txtName);
    sheets.heading();

    // The dates share one column: where the completion label ends, whether or not it is printed.
    // Each date counts for a line more than it takes.
    const double dateColumn = LeftMargin + s.textWidth(CompletedLabel);
    const auto date = [&](const QString& label, const QString& value) {
        s.CurrentX = LeftMargin;
        s.printOn(label);
        s.CurrentX = dateColumn;
        s.printLine(value);
    };
    if (typed(notes.mskDateReturnCompleted)) {
        date(CompletedLabel, notes.mskDateReturnCompleted);
        sheets.count(2);
    }
    if (typed(notes.mskDateReturnFiled)) {
        date(FiledLabel, notes.mskDateReturnFiled);
        sheets.count(2);
    }
    if (typed(notes.mskDateOfExtensionRequest)) {
        date(ExtensionLabel, notes.mskDateOfExtensionRequest);
        s.printLine();
        sheets.count(3);
    }

    // The notes as the box shows them; a sheet takes lines until four of it remain.
    for (const QString& line : NotesBox::visualLines(notes.txtGeneralNotes)) {
        if (sheets.lines() >= linesPerSheet - 4) {
            sheets.close();
            s.newPage();
            sheets.heading();
        }
        s.CurrentX = LeftMargin;
        s.printLine(line.left(MaxLineLength));
        sheets.count(1);
    }
    // The print job breaks the page after the last sheet.
    sheets.close();
    s.setScaleUnit(callersUnit);
}

bool PrintNotesPage(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, NotesPageErrorSentence, [&] { RenderNotesPage(s, ret); });
}

} // namespace korva
