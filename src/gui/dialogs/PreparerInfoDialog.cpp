/*
 * A dialog that edits a caller-owned PreparerProfile. Each field change rebuilds the whole profile
 * from the fields through fieldValues(), except while setFieldValues is filling them under
 * m_filling. Save writes the profile to Settings. Cancel and restoreFromSettings reload the stored
 * profile into the fields, which also puts m_profile back. HourlyRateField keeps the rate as typed
 * and shows it in currency form when it loses the focus. The event filter colours the focused
 * field and turns Enter into moving on.
 */
#include "gui/dialogs/PreparerInfoDialog.h"

#include "core/document/TimeBilling.h"
#include "core/record/Return.h"
#include "core/settings/PreparerProfile.h"
#include "core/settings/Settings.h"
#include "gui/widgets/MaskedField.h"
#include "gui/widgets/StorableText.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace korva {

namespace {

const QColor FocusColour(0, 255, 255);
const QColor FieldColour(255, 255, 255);
constexpr int RateMaxLength = 64;
constexpr int PtinMaxLength = 9;
// The currency text of a rate may be longer than what can be typed.
constexpr int ShownMaxLength = 32767;

void setBackground(QWidget* field, const QColor& colour)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, colour);
    // Base is the colour of a line edit's text area, so this recolours the field behind its text.
    field->setPalette(p);
}

QString shownRate(const QString& typed)
{
    return TimeBilling::shownRateText(typed);
}

} // namespace

// The hourly rate: up to 64 characters as typed while it has the focus, in currency format
// ("$#,##0.00;($#,##0.00)") while it has not.
class HourlyRateField : public QLineEdit
{
public:
    explicit HourlyRateField(QWidget* parent) : QLineEdit(parent) { setMaxLength(ShownMaxLength); }

    // Without the focus the visible text is the currency form, so the kept typed copy is returned
    // instead.
    QString typed() const { return hasFocus() ? text() : m_typed; }
    void setTyped(const QString& value)
    {
        // Longer values are cut to the 64 characters that can be typed.
        m_typed = value.left(RateMaxLength);
        setText(hasFocus() ? m_typed : shownRate(m_typed));
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // The typing limit goes on before the raw text replaces the longer currency text.
        setMaxLength(RateMaxLength);
        setText(m_typed);
        QLineEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // Stored before the currency text is set, so the textChanged this causes reads the typed
        // value through typed().
        m_typed = text();
        QLineEdit::focusOutEvent(event);
        // The limit is raised first so the currency text is not cut to 64 characters.
        setMaxLength(ShownMaxLength);
        setText(shownRate(m_typed));
    }

private:
    QString m_typed;
};

PreparerInfoDialog::PreparerInfoDialog(Settings& settings, PreparerProfile& profile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_settings(settings),
      m_profile(profile)
{
    setWindowTitle(QStringLiteral("Preparer's Information"));

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& caption, QWidget* field, const QString& name) {
        field->setObjectName(name);
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("lbl") + name);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        // Each call takes the next grid row. The label is named after its field, so
        // "mskHourlyRate" gets "lblmskHourlyRate".
        ++row;
        return label;
    };

    const QString setupCaptions[] = {
        QStringLiteral("Preparer's Name:"),     QStringLiteral("Company Name:"),
        QStringLiteral("Company Address:"),     QStringLiteral("Company Address:  "),
        QStringLiteral("City, State and Zip:"),
    };
    for (int i = 0; i < 5; ++i) {
        m_setup[i] = new QLineEdit(this);
        addRow(setupCaptions[i], m_setup[i], QStringLiteral("txtSetup%1").arg(i));
        keepTextStorable(m_setup[i]);
    }

    m_phone = new MaskedField(QStringLiteral("(###) ###-####"), this);
    addRow(QStringLiteral("Phone:"), m_phone, QStringLiteral("mskPreparerPhone"));
    auto* phoneHint = new QLabel(QStringLiteral("(nnn) nnn-nnnn <-- Phone Number Format"), this);
    phoneHint->setObjectName(QStringLiteral("lblPhoneFormat"));
    // The format hint gets its own row, in the field column under the phone field.
    grid->addWidget(phoneHint, row++, 1);

    m_ptin = new QLineEdit(this);
    m_ptin->setMaxLength(PtinMaxLength);
    addRow(QStringLiteral("FEIN, SSN or PTIN"), m_ptin, QStringLiteral("txtPreparerPTIN"));

    m_rate = new HourlyRateField(this);
    addRow(QStringLiteral("Hourly Rate:"), m_rate, QStringLiteral("mskHourlyRate"));
    keepTextStorable(m_rate);

    // The preparer's SSN and FEIN are kept and stored, but not shown.
    m_ssn = new MaskedField(QStringLiteral("###-##-####"), this);
    // Both label and field are hidden, but their values still pass through fieldValues and
    // setFieldValues.
    addRow(QStringLiteral("SSN"), m_ssn, QStringLiteral("mskPreparerSSN"))->hide();
    m_ssn->hide();
    m_fein = new MaskedField(QStringLiteral("##-#######"), this);
    addRow(QStringLiteral("FEIN"), m_fein, QStringLiteral("mskPreparerFEIN"))->hide();
    m_fein->hide();

    for (QWidget* w : {static_cast<QWidget*>(m_phone), static_cast<QWidget*>(m_ptin), static_cast<QWidget*>(m_rate)})
        w->setMaximumWidth(160);
    grid->setColumnStretch(1, 1);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    connect(cancel, &QPushButton::clicked, this, &PreparerInfoDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &PreparerInfoDialog::save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton);
    buttons->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addStretch();
    outer->addLayout(buttons);

    // The focus follows the layout: the five texts, telephone, PTIN, hourly rate.
    QList<QWidget*> order(m_setup.begin(), m_setup.end());
    // The hidden SSN and FEIN fields are in the chain, but Tab does not reach them while they are
    // hidden.
    order << m_phone << m_ptin << m_rate << m_ssn << m_fein << cancel << saveButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    QList<QLineEdit*> fields(m_setup.begin(), m_setup.end());
    fields << m_phone << m_ptin << m_rate << m_ssn << m_fein;
    for (QLineEdit* field : fields) {
        setBackground(field, FieldColour);
        field->installEventFilter(this);
        // An edit in any field rewrites all of m_profile through takeFieldsIntoProfile.
        connect(field, &QLineEdit::textChanged, this, &PreparerInfoDialog::takeFieldsIntoProfile);
    }

    resize(525, 450);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    showProfile();
}

bool PreparerInfoDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        setBackground(field, FocusColour);
        break;
    case QEvent::FocusOut:
        setBackground(field, FieldColour);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        // Enter moves on and is not inserted; from the hourly rate it goes three fields on.
        const int steps = field == m_rate ? 3 : 1;
        for (int i = 0; i < steps; ++i)
            focusNextPrevChild(true);
        // Consuming the key also keeps it from pressing the dialog's default button.
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

PreparerProfile PreparerInfoDialog::fieldValues() const
{
    PreparerProfile v;
    v.preparer = m_setup[0]->text();
    v.company = m_setup[1]->text();
    v.address1 = m_setup[2]->text();
    v.address2 = m_setup[3]->text();
    v.cityStateZip = m_setup[4]->text();
    // The masked fields report value(), and the rate reports its typed text, not the currency text
    // shown.
    v.phone = m_phone->value();
    v.ptin = m_ptin->text();
    v.billingRate = m_rate->typed();
    v.ssn = m_ssn->value();
    v.fein = m_fein->value();
    return v;
}

void PreparerInfoDialog::setFieldValues(const PreparerProfile& values)
{
    const PreparerProfile v = values; // values may be the profile, which the fields update
    // Without the flag, each setText would fire textChanged and store a half-filled profile. The
    // one write-back at the end stores every field at once.
    m_filling = true;
    m_setup[0]->setText(v.preparer);
    m_setup[1]->setText(v.company);
    m_setup[2]->setText(v.address1);
    m_setup[3]->setText(v.address2);
    m_setup[4]->setText(v.cityStateZip);
    m_phone->setValue(v.phone);
    m_ptin->setText(v.ptin);
    m_rate->setTyped(v.billingRate);
    m_ssn->setValue(v.ssn);
    m_fein->setValue(v.fein);
    m_filling = false;
    takeFieldsIntoProfile();
}

void PreparerInfoDialog::takeFieldsIntoProfile()
{
    if (!m_filling)
        m_profile = fieldValues();
}

void PreparerInfoDialog::showProfile()
{
    setFieldValues(m_profile);
}

void PreparerInfoDialog::showFromSettings()
{
    // loadProfile receives the current field values as its starting point.
    PreparerProfile v = fieldValues();
    loadProfile(m_settings, section::Profile, v);
    // The PTIN becomes whatever PreparerIdFallback makes of the PTIN, FEIN and SSN just loaded.
    v.ptin = PreparerIdFallback(v.ptin, v.fein, v.ssn);
    setFieldValues(v);
    // Shown without waiting; raise and activateWindow bring an already open dialog to the front.
    show();
    raise();
    activateWindow();
}

void PreparerInfoDialog::save()
{
    // Read from the fields directly rather than relying on the last textChanged.
    m_profile = fieldValues();
    saveProfile(m_settings, m_profile);
    accept();
}

void PreparerInfoDialog::restoreFromSettings()
{
    PreparerProfile v = fieldValues();
    loadProfile(m_settings, section::Profile, v);
    // Unlike showFromSettings, this applies no PTIN fallback.
    setFieldValues(v);
}

void PreparerInfoDialog::reject()
{
    // The dialog hides first. The refill then also restores m_profile through
    // takeFieldsIntoProfile.
    QDialog::reject();
    restoreFromSettings();
}

} // namespace korva
