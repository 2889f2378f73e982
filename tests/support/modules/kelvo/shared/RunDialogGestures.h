#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <utility>

// What the user does last in the run dialog of an unstructured solver:
// types the working folder and the solver path, then presses Start.
// Whether the dialog accepted.
inline bool FillFoldersAndStart(QDialog &dialog, const QString &workingDirectory, const QString &solverPath)
{
    for (const auto &field :
         {std::make_pair("m_pWorkingDirectoryE", workingDirectory), std::make_pair("m_pSolverPathE", solverPath)}) {
        auto *edit = dialog.findChild<QLineEdit *>(field.first);
        edit->setText(field.second);
        emit edit->editingFinished();
    }
    dialog.findChild<QPushButton *>("m_pStartB")->click();
    return dialog.result() == QDialog::Accepted;
}

// Until the guard returned goes, each run dialog of the kind opened takes
// the step given, if any, then is filled with the folders and started.
template <class Dialog>
std::shared_ptr<void> StartRunDialogsIn(const QString &workingDirectory, const QString &solverPath,
                                        std::function<void(Dialog &)> before = nullptr)
{
    auto previous = Dialog::SetOpener([=](Dialog &dialog) {
        if (before)
            before(dialog);
        return FillFoldersAndStart(dialog, workingDirectory, solverPath);
    });
    return std::shared_ptr<void>(nullptr, [previous](void *) { Dialog::SetOpener(previous); });
}
