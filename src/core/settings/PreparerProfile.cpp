/*
 * Maps the ten profile settings keys onto PreparerProfile fields through member pointers. Loading,
 * saving and the first-run copy all walk this one table. It also reads and writes the two default
 * directories.
 */
#include "core/settings/PreparerProfile.h"

#include "core/settings/Settings.h"

namespace korva {

const std::array<ProfileKey, 10>& profileKeys()
{
    // Built once on the first call; this order is the order in which keys are copied and written.
    static const std::array<ProfileKey, 10> keys = {{
        {QStringLiteral("PREPARER"), &PreparerProfile::preparer},
        {QStringLiteral("COMPANY"), &PreparerProfile::company},
        {QStringLiteral("ADDRESS1"), &PreparerProfile::address1},
        {QStringLiteral("ADDRESS2"), &PreparerProfile::address2},
        {QStringLiteral("CITY_STATE_ZIP"), &PreparerProfile::cityStateZip},
        {QStringLiteral("PHONE"), &PreparerProfile::phone},
        {QStringLiteral("PTIN"), &PreparerProfile::ptin},
        {QStringLiteral("SSN"), &PreparerProfile::ssn},
        {QStringLiteral("FEIN"), &PreparerProfile::fein},
        {QStringLiteral("BILLING RATE"), &PreparerProfile::billingRate},
    }};
    return keys;
}

void loadProfile(const Settings& settings, const QString& sectionName, PreparerProfile& profile)
{
    for (const ProfileKey& entry : profileKeys()) {
        const QString value = settings.ReadSetting(sectionName, entry.key);
        // Empty values are skipped, so a missing key keeps the field's default, such as the masked
        // empty phone.
        if (!value.isEmpty())
            profile.*entry.field = value;
    }
}

void saveProfile(Settings& settings, const PreparerProfile& profile)
{
    // Empty fields are written as they are; on the next load they are skipped, and the in-memory
    // field keeps whatever it held.
    for (const ProfileKey& entry : profileKeys())
        settings.WriteSetting(section::Profile, entry.key, profile.*entry.field);
}

void loadDefaultDirectories(const Settings& settings, DefaultDirectories& directories)
{
    const QString thisYear = settings.ReadSetting(section::DefaultDirectories, key::ThisYear);
    if (!thisYear.isEmpty())
        directories.thisYear = thisYear;
    const QString lastYear = settings.ReadSetting(section::DefaultDirectories, key::LastYear);
    if (!lastYear.isEmpty())
        directories.lastYear = lastYear;
}

void saveDefaultDirectories(Settings& settings, const DefaultDirectories& directories)
{
    settings.WriteSetting(section::DefaultDirectories, key::ThisYear, directories.thisYear);
    settings.WriteSetting(section::DefaultDirectories, key::LastYear, directories.lastYear);
}

} // namespace korva
