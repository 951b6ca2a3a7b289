/*
 * Funnels tell() and question() into the single virtual ask(), and provides a recording
 * implementation that answers with each message's default.
 */
#include "core/platform/Prompter.h"

namespace korva {

void Prompter::tell(const QString& text, const QString& title)
{
    ask(Message{text, title, Buttons::Ok, Answer::Ok, Icon::None});
}

Answer Prompter::question(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer, Icon icon)
{
    return ask(Message{text, title, buttons, defaultAnswer, icon});
}

Answer CollectingPrompter::ask(const Message& message)
{
    m_messages.append(message);
    // Scripted runs therefore always take each box's default path.
    return message.defaultAnswer;
}

} // namespace korva
