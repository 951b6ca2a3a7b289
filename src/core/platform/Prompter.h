#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// Title of every message box that has no title of its own.
inline const QString ProgramTitle = QStringLiteral("Personal Property Tax - 2018");

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };
enum class Icon { None, Information, Question, Exclamation, Stop };

struct Message
{
    QString text;
    QString title = ProgramTitle;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
    Icon icon = Icon::None;
    // What the message is about ("location 1, Schedule A row 3") where the text alone does not say: a
    // list of many messages names it; a message box shows the text alone.
    QString where = {};
};

// Every message box and question of the program goes through one Prompter: message boxes in the
// desktop program, a scripted double in tests, standard error in the command-line companion.
class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Message& message) = 0;

    void tell(const QString& text, const QString& title = ProgramTitle);
    Answer question(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer,
                    Icon icon = Icon::Question);
};

// Keeps every message and answers each question with its default button. Used where nobody can be
// asked: the command-line companion and the fuzzer.
class CollectingPrompter : public Prompter
{
public:
    Answer ask(const Message& message) override;
    const QList<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
};

} // namespace korva
