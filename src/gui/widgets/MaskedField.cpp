#include "gui/widgets/MaskedField.h"

#include "core/record/Return.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QValidator>

namespace korva {

namespace {

// Qt's input mask for ours: "0" for a digit position, every other character a literal (escaped where Qt
// would read it as a mask character), "_" as the blank.
QString qtInputMask(const QString& mask)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString out;
    out.reserve(mask.size() * 2 + 2);
    for (const QChar c : mask) {
        if (c == QLatin1Char('#')) {
            out += QLatin1Char('0');
        } else {
            if (special.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    out += QStringLiteral(";_");
    return out;
}

// Keeps what the field shows within the mask: Qt's own digit test lets any Unicode digit in, the return
// keeps ASCII digits only.
class MaskValidator : public QValidator
{
public:
    MaskValidator(const QString& mask, QObject* parent) : QValidator(parent), m_mask(mask) {}

    State validate(QString& input, int&) const override { return FitsMask(m_mask, input) ? Acceptable : Invalid; }

private:
    QString m_mask;
};

} // namespace

MaskedField::MaskedField(const QString& mask, QWidget* parent) : QLineEdit(parent), m_mask(mask)
{
    setValidator(new MaskValidator(m_mask, this));
    setInputMask(qtInputMask(m_mask));
    m_value = value();
    // Every change of the text counts, whatever made it, except the program's own: Qt reports a text set
    // through the accessibility interface as a change only, never as an edit.
    connect(this, &QLineEdit::textChanged, this, [this] {
        const QString now = value();
        if (now == m_value)
            return;
        m_value = now;
        if (!m_settingValue)
            emit valueEdited(now);
    });
}

QString MaskedField::value() const
{
    return displayText();
}

void MaskedField::setValue(const QString& value)
{
    const QScopedValueRollback setting(m_settingValue, true);
    if (!FitsMask(m_mask, value)) {
        clearValue();
        return;
    }
    const QString qtMask = qtInputMask(m_mask);
    if (inputMask() != qtMask)
        setInputMask(qtMask);
    setText(value);
    setCursorPosition(0);
}

void MaskedField::clearValue()
{
    const QScopedValueRollback setting(m_settingValue, true);
    setInputMask(QString());
    clear();
    setInputMask(qtInputMask(m_mask));
    // Typing starts at the first position, also when the field already has the focus.
    setCursorPosition(0);
}

int MaskedField::firstBlank() const
{
    const QString shown = value();
    for (qsizetype i = 0; i < shown.size() && i < m_mask.size(); ++i) {
        if (m_mask[i] == QLatin1Char('#') && shown[i] == QLatin1Char('_'))
            return int(i);
    }
    return -1;
}

// Digits go in from the first blank: a click beyond it (anywhere in an empty field) puts the cursor
// there, where Qt would leave it after the last position and drop what is typed next.
void MaskedField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || hasSelectedText())
        return;
    const int blank = firstBlank();
    if (blank >= 0 && cursorPosition() > blank)
        setCursorPosition(blank);
}

} // namespace korva
