#pragma once

#include "QtPrinters.h"
#include "core/platform/Prompter.h"

#include <QList>

namespace korva::test {

// Records every message box; answers questions from a queue and fails the test on a question
// that nobody scripted. Plain OK messages need no answer.
class ScriptedPrompter : public Prompter
{
public:
    Answer ask(const Message& message) override;

    void answer(Answer a) { m_answers.append(a); }
    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    bool allAnswersUsed() const { return m_answers.isEmpty(); }
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    QList<Answer> m_answers;
};

} // namespace korva::test
