/*
 * Every message is recorded before it is answered, and OK-only messages get Ok without using the
 * queue.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace korva::test {

Answer ScriptedPrompter::ask(const Message& message)
{
    m_messages.append(message);
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    // An unscripted question fails the test and answers Cancel, so the run goes on.
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << message.text.toStdString();
        return Answer::Cancel;
    }
    return m_answers.takeFirst();
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out.append(m.text);
    return out;
}

} // namespace korva::test
