/*
 * Carries out the Help menu's external commands. Each command asks ProgramStarter to start a
 * program or open a URL, trying alternatives in order through startFirst. If nothing starts, it
 * tells the user through the Prompter and returns false. The help file is searched for first, in
 * the program's directories and then along PATH. Only a found path is passed to a viewer, and
 * m_helpFile keeps the last one found.
 */
#include "gui/dialogs/HelpLinks.h"

#include "core/platform/ProgramPaths.h"
#include "core/platform/ProgramStarter.h"
#include "core/platform/Prompter.h"

#include <QUrl>

namespace korva {

const QString HelpLinks::HomePage = QStringLiteral(KORVA_HOME_PAGE);
const QString HelpLinks::HelpFileName = QStringLiteral("DC.CHM");
const QString HelpLinks::DefaultHelpFile = QStringLiteral("dc.chm");
const QString HelpLinks::UpdaterName = QStringLiteral("Update.exe");

HelpLinks::HelpLinks(Prompter& prompter, ProgramStarter& starter, QString programDirectory,
                     std::function<QString()> searchPath)
    : m_prompter(prompter), m_starter(starter), m_programDirectory(std::move(programDirectory)),
      m_searchPath(std::move(searchPath)), m_helpFile(DefaultHelpFile)
{
}

QString HelpLinks::defaultSearchPath()
{
    // Read from the environment on every call, so a PATH changed while the program runs is seen.
    return qEnvironmentVariable("PATH");
}

QString HelpLinks::findHelpFile() const
{
    // Shipped as "DC.CHM"; a copy unpacked on this system may have come out in lower case.
    const QStringList names{HelpFileName, DefaultHelpFile};
    // Both spellings are tried in each directory, and the program's directories take precedence
    // over PATH.
    const QString beside = findFileIn(names, resourceDirectoriesOf(m_programDirectory));
    if (!beside.isEmpty())
        return beside;
    // An empty search-path function counts as an empty PATH.
    return findFileIn(names, searchPathDirectories(m_searchPath ? m_searchPath() : QString()));
}

bool HelpLinks::startFirst(const QList<QPair<QString, QStringList>>& programs)
{
    // Programs are tried in order until one starts; an empty list gives false.
    for (const auto& [program, arguments] : programs) {
        if (m_starter.start(program, arguments))
            return true;
    }
    return false;
}

QString HelpLinks::shownProgramDirectory() const
{
    QString dir = m_programDirectory;
    // One trailing separator is dropped for messages, so "/opt/app/" shows as "/opt/app", while a
    // lone "/" is kept.
    if (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return dir;
}

bool HelpLinks::openHelpIndex()
{
    const QString found = findHelpFile();
    if (found.isEmpty()) {
        // A viewer started on a name that is nowhere would fail out of sight.
        m_prompter.tell(tr("The help file %1 was not found in %2 or in any directory of PATH.")
                            .arg(HelpFileName, shownProgramDirectory()));
        return false;
    }
    // Stored only on success, so a failed search keeps the previous path.
    m_helpFile = found;
    // A viewer of compiled help files when one is installed, else whatever the desktop opens them with.
    if (startFirst({{QStringLiteral("xchm"), {m_helpFile}},
                    {QStringLiteral("kchmviewer"), {m_helpFile}},
                    {QStringLiteral("xdg-open"), {m_helpFile}}}))
        return true;
    m_prompter.tell(QStringLiteral("HH.exe not found!"));
    return false;
}

bool HelpLinks::openHomePage()
{
    if (m_starter.openUrl(QUrl(HomePage)))
        return true;
    m_prompter.tell(tr("No web browser could be started for %1").arg(HomePage));
    return false;
}

bool HelpLinks::checkForUpdates()
{
    // Started by its full path in the program directory with no arguments; PATH is not searched.
    if (m_starter.start(joinPath(m_programDirectory, UpdaterName), {}))
        return true;
    m_prompter.tell(QStringLiteral("Update.exe not found at ") + shownProgramDirectory());
    return false;
}

bool HelpLinks::startSystemInformation()
{
    // The system profilers of the common desktops, the first one installed.
    if (startFirst({{QStringLiteral("hardinfo"), {}},
                    {QStringLiteral("kinfocenter"), {}},
                    {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}}}))
        return true;
    m_prompter.tell(QStringLiteral("System Information Is Unavailable At This Time"));
    return false;
}

} // namespace korva
