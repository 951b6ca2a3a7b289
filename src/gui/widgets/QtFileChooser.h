#pragma once

#include "core/platform/FileChooser.h"

class QWidget;

namespace korva {

// The file dialogs as QFileDialog.
class QtFileChooser : public FileChooser
{
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> chooseFolder(const FileDialogOptions& options) override;

    // "Caption|pattern|Caption|pattern" as the name filters of a file dialog.
    static QStringList nameFilters(const QString& filter);

private:
    QWidget* m_parent;
};

} // namespace korva
