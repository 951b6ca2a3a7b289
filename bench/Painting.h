#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// What the benchmarks of windows need to draw what they say they draw.
namespace korva::bench {

// Counts the paint events of a widget, to make sure the benchmark draws what it says.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What the window system does after an event: draws the parts of the window marked for drawing.
inline void drawPendingUpdates(QWidget* window)
{
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

} // namespace korva::bench
