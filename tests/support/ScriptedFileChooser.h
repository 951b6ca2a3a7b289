#pragma once

#include "core/platform/FileChooser.h"

#include <QList>

namespace korva::test {

// Answers file dialogs from a queue (a path, or nullopt for Cancel) and keeps the options it was shown.
class ScriptedFileChooser : public FileChooser
{
public:
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> chooseFolder(const FileDialogOptions& options) override;

    void choose(const QString& path) { m_answers.append(path); }
    void cancel() { m_answers.append(std::nullopt); }
    const QList<FileDialogOptions>& shown() const { return m_shown; }
    int saveDialogs = 0;
    int openDialogs = 0;
    int folderDialogs = 0;

private:
    std::optional<QString> next(const FileDialogOptions& options);
    QList<std::optional<QString>> m_answers;
    QList<FileDialogOptions> m_shown;
};

} // namespace korva::test
