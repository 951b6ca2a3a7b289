#pragma once

#include "core/record/Return.h"

#include <QString>

#include <array>

namespace korva {

class Settings;

// The preparer's profile: held in memory for the whole run (the preparer's information dialog
// shows and edits it; page 2, the extension, the letters and the billing clock read it) and kept
// in the settings file's profile section.
struct PreparerProfile
{
    QString preparer;           // PREPARER
    QString company;            // COMPANY
    QString address1;           // ADDRESS1
    QString address2;           // ADDRESS2
    QString cityStateZip;       // CITY_STATE_ZIP
    QString phone = EmptyPhone; // PHONE, as the masked field shows it
    QString billingRate;        // BILLING RATE, as typed
    QString ptin;               // PTIN
    QString ssn = EmptySsn;     // SSN, as the masked field shows it
    QString fein = EmptyFein;   // FEIN, as the masked field shows it

    bool operator==(const PreparerProfile&) const = default;
};

struct ProfileKey
{
    QString key;
    QString PreparerProfile::*field;
};

// The ten profile keys in the order the first-run setup carries them over: PREPARER, COMPANY,
// ADDRESS1, ADDRESS2, CITY_STATE_ZIP, PHONE, PTIN, SSN, FEIN, BILLING RATE.
const std::array<ProfileKey, 10>& profileKeys();

// Puts every key present in the section into its field; missing keys leave their fields as they are.
void loadProfile(const Settings& settings, const QString& sectionName, PreparerProfile& profile);
// Writes all ten keys into this year's profile section.
void saveProfile(Settings& settings, const PreparerProfile& profile);

// The two default directories: this year's company files and last year's.
struct DefaultDirectories
{
    QString thisYear;
    QString lastYear;

    bool operator==(const DefaultDirectories&) const = default;
};

// Fills each directory whose key is present; missing keys leave the field as it is.
void loadDefaultDirectories(const Settings& settings, DefaultDirectories& directories);
void saveDefaultDirectories(Settings& settings, const DefaultDirectories& directories);

} // namespace korva
