/*
 * Each dialog kind bumps its own counter, then shares next(), which records the options and hands
 * back the oldest scripted answer.
 */
#include "ScriptedFileChooser.h"

#include <gtest/gtest.h>

namespace korva::test {

std::optional<QString> ScriptedFileChooser::next(const FileDialogOptions& options)
{
    m_shown.append(options);
    // An empty queue fails the test but still returns nullopt, so the code under test carries on
    // as if Cancel was pressed.
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
    return m_answers.takeFirst();
}

std::optional<QString> ScriptedFileChooser::openFile(const FileDialogOptions& options)
{
    ++openDialogs;
    return next(options);
}

std::optional<QString> ScriptedFileChooser::saveFile(const FileDialogOptions& options)
{
    ++saveDialogs;
    return next(options);
}

std::optional<QString> ScriptedFileChooser::chooseFolder(const FileDialogOptions& options)
{
    ++folderDialogs;
    return next(options);
}

} // namespace korva::test
