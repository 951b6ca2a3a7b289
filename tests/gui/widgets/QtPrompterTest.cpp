/*
 * Checks how a message too long for the screen is cut for a message box. shownPartOf keeps the
 * first lines and adds a closing note, and QtPrompter shows that part as the box's text with the
 * whole message under its details.
 */
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Builds n lines numbered from 1, joined by single newlines with none after the last.
QString numberedLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("/clients/client%1.D18: no errors").arg(i);
    return lines.join('\n');
}

TEST(QtPrompter, AMessageLongerThanTheScreenShowsItsFirstLinesAndTheRestUnderDetails)
{
    const QString fits = numberedLines(MostLinesShown);
    // A message of exactly MostLinesShown lines comes back unchanged.
    EXPECT_EQ(shownPartOf(fits), fits);
    const QString summary = "300 files were printed. Errors the review found in each:\n\n" + numberedLines(300);
    const QString shown = shownPartOf(summary);
    // The summary has 302 lines: a heading, a blank line and 300 clients. The shown part is
    // MostLinesShown lines, ending in a blank line and the note, and the note counts the lines it
    // leaves out.
    EXPECT_EQ(shown.count('\n'), MostLinesShown - 1);
    EXPECT_TRUE(shown.startsWith("300 files were printed."));
    EXPECT_TRUE(shown.endsWith("\n\n... and 274 more lines: Show Details... shows the whole message."))
        << shown.toStdString();

    // The box itself: the short part as its text, the whole message under Show Details.
    QtPrompter boxes;
    QString text, details;
    // Reads the next box that shows, and closes it.
    const auto readNextBox = [&] {
        // The box's exec blocks question and tell, so the reading is queued to run inside the
        // box's own event loop, and accept ends that loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            details = box->detailedText();
            box->accept();
        });
    };
    readNextBox();
    EXPECT_EQ(boxes.question(summary, "Batch Print", Buttons::Ok, Answer::Ok), Answer::Ok);
    EXPECT_EQ(text, shown);
    EXPECT_EQ(details, summary);

    readNextBox();
    boxes.tell("Short.");
    EXPECT_EQ(text, "Short.");
    EXPECT_EQ(details, "");
}

} // namespace
