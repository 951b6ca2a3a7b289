#pragma once

#include "core/platform/Prompter.h"

#include <QString>

class QWidget;

namespace korva {

// The most lines a message box shows of its text.
constexpr int MostLinesShown = 30;
// What a message box shows of a text: the text, or for a longer one its first lines and how many more
// there are under Show Details..., which holds the whole text.
QString shownPartOf(const QString& text);

// Message boxes and questions as QMessageBox, over the given window.
class QtPrompter : public Prompter
{
public:
    explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    Answer ask(const Message& message) override;

private:
    QWidget* m_parent;
};

} // namespace korva
