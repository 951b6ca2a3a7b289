/*
 * Shows open, save and folder dialogs through QFileDialog over the window given, and returns the
 * chosen path, or nothing when the dialog is cancelled or nothing is selected. Open and save share
 * one setup step that applies the name filters, start folder, proposed name and default suffix
 * from the options. The folder dialog uses only the start folder. Saving checks the chosen path
 * against the options; when it is refused, it warns and opens the dialog again at that name, until
 * a path passes or the user cancels.
 */
#include "gui/widgets/QtFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace korva {

// Reads the text as caption and pattern pairs, so "Company|*.D18|All|*" gives "Company (*.D18)"
// and "All (*)". An odd last part has no pattern and is dropped, and an empty filter gives an
// empty list.
QStringList QtFileChooser::nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out.append(parts[i].trimmed() + QStringLiteral(" (") + parts[i + 1].trimmed() + QLatin1Char(')'));
    return out;
}

static void prepare(QFileDialog& dialog, const FileDialogOptions& o)
{
    dialog.setNameFilters(QtFileChooser::nameFilters(o.filter));
    if (!o.directory.isEmpty())
        dialog.setDirectory(o.directory);
    if (!o.proposedName.isEmpty())
        dialog.selectFile(o.proposedName);
    if (!o.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(o.defaultSuffix);
}

std::optional<QString> QtFileChooser::openFile(const FileDialogOptions& options)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without mustExist, a name not yet on disk is accepted too.
    dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    prepare(dialog, options);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtFileChooser::chooseFolder(const FileDialogOptions& options)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!options.directory.isEmpty())
        dialog.setDirectory(options.directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtFileChooser::saveFile(const FileDialogOptions& options)
{
    FileDialogOptions o = options;
    // Each pass opens a new dialog, and only an accepted path that passes both checks, or a
    // cancel, ends the loop.
    for (;;) {
        QFileDialog dialog(m_parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!o.overwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        prepare(dialog, o);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString chosen = dialog.selectedFiles().first();
        const QFileInfo info(chosen);
        if (o.folderMustExist && !info.absoluteDir().exists()) {
            QMessageBox::warning(m_parent, dialog.windowTitle(),
                                 QObject::tr("The folder %1 does not exist.").arg(info.absolutePath()));
        } else if (o.refuseReadOnly && info.exists() && !info.isWritable()) {
            QMessageBox::warning(m_parent, dialog.windowTitle(),
                                 QObject::tr("%1 is read-only. Choose another file name.").arg(info.fileName()));
        } else {
            return chosen;
        }
        // The next dialog opens in the refused path's folder with its name already typed, so the
        // user only has to change it.
        o.directory = info.absolutePath();
        o.proposedName = info.fileName();
    }
}

} // namespace korva
