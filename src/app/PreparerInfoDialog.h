#pragma once

#include <QDialog>

class QLineEdit;

namespace korva {

class MaskedField;
class Settings;
struct PreparerProfile;

// "Preparer's Information": the preparer's profile, kept in the settings file. Its fields are the
// program's profile in memory (page 2, the extension, the letters and the clock read it), so they
// are kept while the dialog is hidden. Widgets are named txtSetup0..txtSetup4, mskPreparerPhone,
// txtPreparerPTIN, mskHourlyRate, mskPreparerSSN, mskPreparerFEIN, cmdSave, cmdCancel.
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

private:
    Settings& m_settings;
    PreparerProfile& m_profile;
};

} // namespace korva
