#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

namespace korva {

class ProgramStarter;
class Prompter;

// The Help menu's ways out of the program: the help file in a help viewer, the maker's home page
// in the web browser, the updater beside the program and a system-information tool. Each starts
// its program with an argument list, says plainly when nothing could be started, and otherwise
// leaves the program as it was. What the main window does after a start (minimise itself) is the
// caller's: each command returns whether something was started.
class HelpLinks
{
    Q_DECLARE_TR_FUNCTIONS(HelpLinks)

public:
    // The maker's home page.
    static const QString HomePage;
    // The help file's name as it is shipped, and as it is known until it has been found.
    static const QString HelpFileName;
    static const QString DefaultHelpFile;
    static const QString UpdaterName;

    // `programDirectory` holds the help file and the updater; `searchPath` gives the PATH to look
    // along for the help file when it is not there (read each time the help is opened).
    HelpLinks(Prompter& prompter, ProgramStarter& starter, QString programDirectory,
              std::function<QString()> searchPath = defaultSearchPath);

    // The help file: "DC.CHM" in the program's directory (or the installed data directory beside
    // it), else in the first directory of PATH that holds it, opened in a help viewer.
    bool openHelpIndex();
    bool openHomePage();
    bool checkForUpdates();
    bool startSystemInformation();

    // The help file as last found ("dc.chm" until then).
    const QString& helpFile() const { return m_helpFile; }
    // Where the help file would be found now; empty when nowhere.
    QString findHelpFile() const;

    static QString defaultSearchPath();

private:
    // Starts the first of the programs that can be started.
    bool startFirst(const QList<QPair<QString, QStringList>>& programs);
    QString shownProgramDirectory() const;

    Prompter& m_prompter;
    ProgramStarter& m_starter;
    QString m_programDirectory;
    std::function<QString()> m_searchPath;
    QString m_helpFile;
};

} // namespace korva
