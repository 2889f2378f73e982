#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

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
