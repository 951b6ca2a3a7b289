#pragma once

#include "Fixtures.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/RememberedDirectories.h"
#include "core/settings/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace korva::test {

// A document wired as the program wires it, with scripted questions and file dialogs and a
// settings file of its own in a temporary folder.
class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest()
        : settings(dir.filePath(QStringLiteral("KORVA.INI"))), recent(settings),
          directories(&settings, dir.path() + QStringLiteral("/program/")), doc(prompter)
    {
        doc.setFileChooser(&files);
        doc.setRecentFiles(&recent);
        doc.setDirectories(&directories);
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString put(const QString& name, const QByteArray& bytes) const
    {
        writeBytes(path(name), bytes);
        return path(name);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    Settings settings;
    RecentFiles recent;
    RememberedDirectories directories;
    ReturnDocument doc;
};

} // namespace korva::test
