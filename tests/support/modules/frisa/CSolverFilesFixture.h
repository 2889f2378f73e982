#pragma once

#include "support/modules/frisa/CSolverDockFixture.h"

#include <QStringList>
#include <QVector>

#include <functional>

class COutputDataTypeDialog;
class QIcon;

// The solver dock's "Output" and "Log" pages for a new Frisa simulation,
// with the Frisa module registered for the scope icons and the steps a user
// takes on the pages' tables and the output data type dialog.
class CSolverFilesFixture : public CSolverDockFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Each row of the table as its cells joined by " | ".
    QStringList Rows(const char *table) const;
    // Row 0 is the first row's icon in the column.
    QIcon Icon(const char *table, int row, int column) const;
    // Selects the cells of the rows (all columns when asked) as a user does
    // with Ctrl held, then presses Delete over the table.
    void SelectRows(const char *table, const QVector<int> &rows, bool allColumns = false) const;
    void PressDelete(const char *table) const;
    // The row's text edited in place.
    void Rename(const char *table, int row, const QString &text) const;
    void SelectFile(const char *table, int row) const;
    // Runs the action; the output data type dialog it opens gets the
    // choice (Boundary with the BC type caption, else Entire Grid) and OK,
    // or Cancel when accept is false. False when no dialog opened.
    bool WithTypeDialog(const std::function<void()> &action, const QString &boundaryType, bool accept = true) const;
    // The same, handing the open dialog to the step.
    bool WithTypeDialog(const std::function<void()> &action,
                        const std::function<void(COutputDataTypeDialog *)> &step) const;
    int UndoCount() const;
    qint64 OutputId(int position) const;
};

// The icons show the same image, which is not empty.
bool SameIcon(const QIcon &a, const QIcon &b);
