#pragma once

#include "foundation/geometry/IVector3D.h"
#include "support/io/CPlot3DWriter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class CMainWindow;
class CScriptedPromptService;
class QAction;

// The "wing" data set of the window tests, a two-block grid (5 x 4 x 3 and
// 3 x 3 x 2, the second shifted along x) with its q file, and the
// "Analyze..." entry that opens it through the PLOT3D data-set dialog.
class CPlot3DWindowScene
{
public:
    // Writes <root>/wing/wing.x and wing.q; false when they cannot be written.
    bool WriteWing(const QString &root);
    // Writes <root>/block.x and block.q: one 5 x 4 x 3 block with node
    // (i, j, k) at (i², j, k) and the density i + 10 j + 100 k (1-based), so
    // that a line along I has the arc lengths 0, 3, 8, 15, 24.
    bool WriteStretchedBlock(const QString &root);

    // Writes <root>/slab.x and slab.q: one 6 x 3 x 4 block over x 0 to 16.5,
    // y 0 to 2 and z from zLow to zHigh whose R and RU rise along x as given.
    bool WriteSlab(const QString &root, double zLow, double zHigh, const std::function<double(double)> &density,
                   const std::function<double(double)> &momentumX);

    // Writes <root>/comb.x and comb.q: a comb lying in z 0 to 1, its back a
    // 42 x 3 x 2 block over x 0 to 41 and y 0 to 2, and kCombTeeth teeth of
    // 2 x 11 x 2 nodes, each 1 wide, from y 2 to 12, one every 5 along x
    // from x = 0: the comb fills the box (0, 0, 0) to (41, 12, 1).
    bool WriteComb(const QString &root);
    static constexpr int kCombTeeth = 9;

    // The entry of the module under the window's "Analyze..." button.
    static QAction *AnalyzeEntry(CMainWindow &window, const QString &moduleName);
    // Triggers the entry and drives the dialog as a user would: the grid
    // with both blocks, the q file, OK. The prompts are scripted first;
    // the rows' summaries are kept; the later answers are scripted after
    // the dialog's. False when no dialog opened.
    bool AnalyzeWing(QAction *entry, CScriptedPromptService &prompts, const QVariantList &later = {});
    // The same with the grid's blocks chosen by their rows.
    bool AnalyzeBlocks(QAction *entry, CScriptedPromptService &prompts, const QVariantList &rows,
                       const QVariantList &later = {});

    QString grid;
    QString q;
    QStringList summaries;
};
