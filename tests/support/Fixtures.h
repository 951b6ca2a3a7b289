#pragma once

#include "QtPrinters.h"
#include "core/record/Return.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korva::test {

// A return with every field filled, locations 1 to 10 included, and quotes kept out of it.
Return filledReturn();

// Company files of the three kinds, written item by item as the program (or last year's program,
// or the oldest one) writes them.
QByteArray currentFile(const Return& ret, double elapsed = 0);
QByteArray priorYearFile(const Return& ret);
QByteArray legacyFile(const Return& ret);

// The items of a file whose strings hold no line breaks: its lines without CR LF.
QStringList fileLines(const QByteArray& bytes);
QByteArray joinLines(const QStringList& lines);

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// Puts a Schedule A row into a location: category, date "MM-YYYY", rate "10.00", cost "1,000.00",
// accumulated depreciation.
void setScheduleARow(Return& ret, int location, int row, const QString& category, const QString& date,
                     const QString& rate, const QString& cost, const QString& accumulated = QString());

} // namespace korva::test
