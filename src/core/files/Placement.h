#pragma once

#include "core/files/FileErrors.h"
#include "core/record/Return.h"

namespace korva {

// Puts values read from a file into the open return, group by group, the way the entry fields
// take them: a masked field takes only a text its mask can show (an empty text is its empty
// mask), a check box only 0 or 1, and of an option pair the later option wins. The first value
// that does not fit stops the placing; the values placed before it stay.
class Placer
{
public:
    bool failed() const { return m_error.isError(); }
    const FileError& error() const { return m_error; }

    void text(QString& dst, QString& src);
    void masked(QString& dst, QString& src, const QString& mask);
    void check(int& dst, int src);
    void options(bool& first, bool& second, bool srcFirst, bool srcSecond);

    void page1(Page1& dst, Page1& src);
    // Page 2 without its grid.
    void page2(Page2& dst, Page2& src);
    // The computation grid; the exclusion and the tax rate keep their fixed texts.
    void computationGrid(ComputationGrid& dst, ComputationGrid& src);
    void extension(Extension& dst, Extension& src);
    void notes(GeneralNotes& dst, GeneralNotes& src);

private:
    FileError m_error;
};

} // namespace korva
