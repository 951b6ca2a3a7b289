#pragma once

#include "FakeClock.h"
#include "Fixtures.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"
#include "gui/app/MainWindow.h"
#include "gui/app/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace korva::test {

// The program started as main() starts it, with scripted questions and file dialogs, a settings
// file and program folder of its own, and no second of waiting.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.filePath("program"));
        // The default letter templates, as the build puts them beside the program.
        for (const char* name : {"FORMLET1.ctp", "BILLLET1.ctb"})
            QFile::copy(QCoreApplication::applicationDirPath() + "/" + name, dir.filePath("program/") + name);
        options.settingsPath = dir.filePath("KORVA.INI");
        options.programDirectory = dir.filePath("program") + "/";
        options.lockPath = dir.filePath("korva.lock");
        options.wait = [](int) {};
        options.prompter = &prompter;
        options.files = &files;
        options.clock = &clock;
    }

    void start()
    {
        app = std::make_unique<Application>(options);
        ASSERT_TRUE(app->start());
        window = app->mainWindow();
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    // Pages share the record's field names (the extension has its own txtName, TaxpayerIDNo...): a
    // name is looked for on page 1, then page 2, then anywhere in the window.
    template <typename T> T* widget(const char* name) const
    {
        for (const char* page : {"frmPage1", "frmPage2"}) {
            if (const QWidget* p = window->findChild<QWidget*>(QLatin1String(page)))
                if (T* w = p->findChild<T*>(QLatin1String(name)))
                    return w;
        }
        return window->findChild<T*>(QLatin1String(name));
    }
    QString put(const QString& name, const QByteArray& bytes) const
    {
        writeBytes(dir.filePath(name), bytes);
        return dir.filePath(name);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    FakeClock clock;
    Application::Options options;
    std::unique_ptr<Application> app;
    MainWindow* window = nullptr;
};

} // namespace korva::test
