#pragma once

#include <QString>

namespace korva {

// The program's version, set by the build from the project's version.
struct ProgramVersion
{
    int major;
    int minor;
    int revision;
};

inline constexpr ProgramVersion Version{KORVA_VERSION_MAJOR, KORVA_VERSION_MINOR, KORVA_VERSION_REVISION};

// "1.0.11" for major 1, minor 0 and revision 11.
inline QString versionText(const ProgramVersion& v = Version)
{
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

// "Version 1.0.11", the About box's line.
inline QString versionLine(const ProgramVersion& v = Version)
{
    return QStringLiteral("Version ") + versionText(v);
}

} // namespace korva
