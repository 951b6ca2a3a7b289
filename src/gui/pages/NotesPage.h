#pragma once

#include "core/record/Return.h"
#include "gui/pages/EntryPage.h"

class QTextEdit;

namespace korva {

class Clock;
class MaskedField;

// The general notes page: three dates of the preparer's own with their "<-Today" buttons and the
// notes text box. The box is the one the printed notes page lays out (NotesBox): its font, width
// and wrapping, so the printed lines are the lines the preparer sees.
class NotesPage : public EntryPage
{
    Q_OBJECT
public:
    // Characters the notes hold, each line break counting as two (carriage return and line feed).
    static constexpr int MaxNotesLength = 4800;

    NotesPage(ReturnDocument& doc, const Clock& clock, QWidget* parent = nullptr);

    void refresh() override;
    QWidget* firstField() const override;
    QTextEdit* notesBox() const { return m_notes; }

private:
    struct DateField
    {
        MaskedField* field;
        QString GeneralNotes::*value;
    };

    GeneralNotes& record();
    // Drops what an insertion brings beyond the notes' length, from its end.
    void limitLength(int position, int added);

    const Clock& m_clock;
    QList<DateField> m_dates;
    QTextEdit* m_notes = nullptr;
    bool m_refreshing = false;
    bool m_limiting = false;
};

} // namespace korva
