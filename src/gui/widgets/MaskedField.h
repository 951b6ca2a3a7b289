#pragma once

#include <QLineEdit>
#include <QString>

namespace korva {

// A masked edit field: "#" marks a digit position, shown as "_" until typed; every other mask
// character is a literal. Its value is the text as shown, literals and "_" included, which is
// what the return keeps (an FEIN never typed is "__-_______").
class MaskedField : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskedField(const QString& mask, QWidget* parent = nullptr);

    const QString& fieldMask() const { return m_mask; }
    QString value() const;
    // Shows a stored value; a value the mask cannot show leaves the field empty under its mask.
    void setValue(const QString& value);
    // Empty under the mask: the mask removed, the text emptied, the mask set again.
    void clearValue();

signals:
    // The value changed other than by setValue or clearValue: by keys, paste, undo, an input method or
    // assistive technology (a screen reader or voice input setting the text).
    void valueEdited(const QString& value);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The first digit position not yet typed; -1 when every one is.
    int firstBlank() const;

    QString m_mask;
    QString m_value;             // the value last shown, to report only a new one
    bool m_settingValue = false; // setValue or clearValue at work
};

} // namespace korva
