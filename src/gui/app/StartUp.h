#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace korva {

class Clock;
class FileChooser;
class LetterCommands;
class LetterEditor;
class MainWindow;
class ProgramStarter;
class Prompter;
class ReturnDocument;
class SplashWindow;
class TimeBilling;
struct Preferences;

// The running program: the settings, the preferences in memory, the one open return, the billing
// clock and the main window, built by the start-up sequence and kept until the end.
class Application
{
public:
    struct Options
    {
        QString settingsPath;     // empty: the settings file of this run
        QString programDirectory; // empty: the executable's folder (or the per-user data folder)
        QString lockPath;         // empty: the per-user runtime folder
        QString openPath;         // a company file to open once the main window shows (korva FILE)
        // The second before the main window shows, events processed meanwhile; tests pass their own.
        std::function<void(int milliseconds)> wait;
        // Replacements for tests; empty: message boxes, file dialogs, the system clock.
        Prompter* prompter = nullptr;
        FileChooser* files = nullptr;
        const Clock* clock = nullptr;
        // The Help menu's outside programs and the PATH it looks along for the help file; empty:
        // the system's starter and the environment's PATH.
        ProgramStarter* starter = nullptr;
        std::function<QString()> searchPath;
        // Told every step of the splash (status text and progress), for tests.
        std::function<void(const QString& status, int progress)> splashStep;
    };

    Application();
    explicit Application(Options options);
    ~Application();

    // The start-up sequence. False when another copy runs and the user chose not to start a second.
    bool start();

    MainWindow* mainWindow() const;
    ReturnDocument& document() const;
    TimeBilling& timeBilling() const;
    Preferences& preferences() const;
    LetterCommands& letters() const;
    LetterEditor* letterEditor() const;

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};

} // namespace korva
