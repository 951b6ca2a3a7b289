#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

namespace korva {

class HourlyRateField;
class MaskedField;
class Settings;
struct PreparerProfile;

// "Preparer's Information": the preparer's profile, kept in the settings file. Its fields are the
// program's profile in memory (page 2, the extension, the letters and the clock read it), so they
// are kept while the dialog is hidden. Widgets are named txtSetup0..txtSetup4, mskPreparerPhone,
// txtPreparerPTIN, mskHourlyRate, mskPreparerSSN, mskPreparerFEIN, cmdSave, cmdCancel.
//
// The profile follows the fields at all times, typing included, as readers of the profile would
// see the fields themselves.
class PreparerInfoDialog : public QDialog
{
    Q_OBJECT
public:
    PreparerInfoDialog(Settings& settings, PreparerProfile& profile, QWidget* parent = nullptr);

    // Preferences, Preparer's Information: present keys into their fields, the identification
    // fallback, then shown.
    void showFromSettings();
    // Start-up and first run: the fields show the profile as it is in memory.
    void showProfile();

    // Cancel (the button or Escape): hidden, then every key present in the settings back into its field.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();
    // Every key present in the settings into its field, without the identification fallback.
    void restoreFromSettings();
    PreparerProfile fieldValues() const;
    void setFieldValues(const PreparerProfile& values);
    void takeFieldsIntoProfile();

    Settings& m_settings;
    PreparerProfile& m_profile;
    std::array<QLineEdit*, 5> m_setup{};
    MaskedField* m_phone = nullptr;
    QLineEdit* m_ptin = nullptr;
    HourlyRateField* m_rate = nullptr;
    MaskedField* m_ssn = nullptr;
    MaskedField* m_fein = nullptr;
    bool m_filling = false;
};

} // namespace korva
