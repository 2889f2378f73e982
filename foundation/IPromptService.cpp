/*
 * Routes user prompts to whichever service is installed, or else to the default one. The message
 * helpers all end in ShowMessage, and the file helpers end in ShowFileDialog or
 * ShowSaveFileDialog. On the way, the file helpers settle the start directory through a
 * process-wide first-dialog flag and note the chosen folder for LastChosenFolder.
 */
#include "foundation/IPromptService.h"

#include "foundation/LastChosenFolder.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <atomic>

namespace
{
IPromptService *g_pInstalled = nullptr;
IPromptService *g_pDefault = nullptr;
std::atomic<bool> g_bFirstFileDialogPending{true};
QString g_LastChosenFolder;

// Notes where the chosen paths lie; they pass through unchanged.
QStringList NoteChosen(const QStringList &paths, bool folders)
{
    // A cancelled dialog gives an empty list or an empty first text, and the folder noted earlier
    // then stays.
    if (!paths.isEmpty() && !paths.first().isEmpty()) {
        const QFileInfo chosen(paths.first());
        // Choosing /data/run/a.dat notes /data/run, while choosing the folder /data/run notes that
        // folder itself. Only the first of several paths counts.
        g_LastChosenFolder = folders ? chosen.absoluteFilePath() : chosen.absolutePath();
    }
    return paths;
}
} // namespace

IPromptService &IPromptService::Instance()
{
    // Looked up on each call, so an Install takes effect from the next prompt on.
    IPromptService *service = g_pInstalled ? g_pInstalled : g_pDefault;
    // A reference cannot be null, so having no service at all ends the program.
    if (!service)
        qFatal("IPromptService: no prompt service is installed");
    return *service;
}

void IPromptService::InstallDefault(IPromptService *service)
{
    g_pDefault = service;
}

// Keep the returned pointer and pass it back to Install to undo a temporary replacement; it may be
// null, which again selects the default.
IPromptService *IPromptService::Install(IPromptService *service)
{
    IPromptService *previous = g_pInstalled;
    g_pInstalled = service;
    return previous;
}

void IPromptService::Information(QWidget *parent, const QString &title, const QString &text)
{
    // OK is the only button, so the answer carries nothing and is dropped.
    ShowMessage(MessageKind::Information, parent, title, text, QMessageBox::Ok,
                QMessageBox::NoButton);
}

void IPromptService::Warning(QWidget *parent, const QString &title, const QString &text)
{
    ShowMessage(MessageKind::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void IPromptService::Critical(QWidget *parent, const QString &title, const QString &text)
{
    ShowMessage(MessageKind::Critical, parent, title, text, QMessageBox::Ok,
                QMessageBox::NoButton);
}

int IPromptService::RunDialog(QDialog &dialog)
{
    return dialog.exec();
}

QMessageBox::StandardButton IPromptService::Question(QWidget *parent, const QString &title,
                                                     const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    return ShowMessage(MessageKind::Question, parent, title, text, buttons, defaultButton);
}

QString IPromptService::GetOpenFileName(QWidget *parent, const QString &caption,
                                        const QString &directory, const QString &filter)
{
    // On an empty list value(0) yields an empty string, which callers see as a cancelled dialog;
    // first() would require an element.
    return RunFileDialog(FileDialogKind::OpenFile, parent, caption, directory, filter).value(0);
}

QStringList IPromptService::GetOpenFileNames(QWidget *parent, const QString &caption,
                                             const QString &directory, const QString &filter)
{
    return RunFileDialog(FileDialogKind::OpenFiles, parent, caption, directory, filter);
}

QString IPromptService::GetSaveFileName(QWidget *parent, const QString &caption,
                                        const QString &directory, const QString &filter)
{
    return RunFileDialog(FileDialogKind::SaveFile, parent, caption, directory, filter).value(0);
}

// Does not go through RunFileDialog, since the filter must travel in and out. It therefore repeats
// the start-directory and folder-noting steps, and a change to them belongs in both places.
QString IPromptService::GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                        const QString &filter, QString &selectedFilter,
                                        const QString &defaultSuffix)
{
    // Reads and clears the flag in one step, so only one dialog can find it set.
    const bool first = g_bFirstFileDialogPending.exchange(false);
    const QString start = first && directory.isEmpty() ? QDir::currentPath() : directory;
    return NoteChosen(ShowSaveFileDialog(parent, caption, start, filter, selectedFilter, defaultSuffix), false)
        .value(0);
}

// Ignores the last two arguments, so a service that does not override this neither reports the
// chosen filter nor applies the default suffix.
QStringList IPromptService::ShowSaveFileDialog(QWidget *parent, const QString &caption, const QString &directory,
                                               const QString &filter, QString &, const QString &)
{
    return ShowFileDialog(FileDialogKind::SaveFile, parent, caption, directory, filter);
}

QString IPromptService::GetExistingDirectory(QWidget *parent, const QString &caption,
                                             const QString &directory)
{
    // The Directory kind also makes RunFileDialog note the chosen path itself rather than its
    // parent.
    return RunFileDialog(FileDialogKind::Directory, parent, caption, directory, QString())
        .value(0);
}

void IPromptService::SetFirstFileDialogPending(bool pending)
{
    // Setting it to true lets the next dialog without a directory start in the current one again.
    g_bFirstFileDialogPending = pending;
}

bool IPromptService::IsFirstFileDialogPending()
{
    return g_bFirstFileDialogPending;
}

QStringList IPromptService::RunFileDialog(FileDialogKind kind, QWidget *parent,
                                          const QString &caption, const QString &directory,
                                          const QString &filter)
{
    // The flag is used up even when a directory is given: after a first dialog started in /data, a
    // second with an empty directory passes that empty text on.
    const bool first = g_bFirstFileDialogPending.exchange(false);
    const QString start = first && directory.isEmpty() ? QDir::currentPath() : directory;
    return NoteChosen(ShowFileDialog(kind, parent, caption, start, filter), kind == FileDialogKind::Directory);
}

// Empty until some file or folder dialog has returned a path.
QString LastChosenFolder()
{
    return g_LastChosenFolder;
}

bool IPromptService::EditNames(QWidget *, const QString &, const QString &, QStringList &)
{
    // True with the names untouched counts as acceptance, so callers carry on with the names they
    // proposed.
    return true;
}
