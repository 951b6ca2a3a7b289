#pragma once

#include "core/platform/Prompter.h"

class QWidget;

namespace korva {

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
