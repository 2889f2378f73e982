/*
 * Writes small PLOT3D grid and q file pairs and opens them through the PLOT3D data-set dialog. The
 * writers store the two paths in grid and q, and AnalyzeBlocks later hands those paths to the file
 * prompts, so a write has to come before an analysis on the same object. A further write replaces
 * the paths, so the object refers to one data set at a time. The dialog run leaves the row texts
 * it saw in summaries.
 */
#include "support/view/CPlot3DWindowScene.h"

#include "gui/mainwindow/CMainWindow.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/gui/TModalDialogDriver.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace
{
// Asks the dialog for its rows on each call, so no row pointer is held across a click. Gives null
// when no row has the id.
CPlot3DRowWidget *Row(CPlot3DDialog *dialog, const QPoint &id)
{
    for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
        if (row->GetRowId() == id)
            return row;
    }
    return nullptr;
}
} // namespace

bool CPlot3DWindowScene::WriteWing(const QString &root)
{
    // The writer is given a path inside this folder, so the folder has to exist first. mkpath also
    // succeeds when it is already there, so the set can be written twice under one root.
    if (!QDir(root).mkpath("wing"))
        return false;
    grid = QDir(root).filePath("wing/wing.x");
    q = QDir(root).filePath("wing/wing.q");
    CPlot3DWriter::SOptions gridOptions;
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    const std::vector<SPlot3DTestBlock> nodes{CPlot3DWriter::Lattice({5, 4, 3}, 0.0),
                                              CPlot3DWriter::Lattice({3, 3, 2}, 7.0)};
    // The q dimensions repeat those of the lattices in the same order, 60 nodes and then 18, so a
    // change to one list needs the same change in the other. When the grid fails, the q file is
    // not attempted.
    return CPlot3DWriter::WriteFile(grid, gridOptions, nodes) &&
           CPlot3DWriter::WriteFile(q, qOptions, CPlot3DWriter::MakeBlocks({{5, 4, 3}, {3, 3, 2}}, qOptions));
}

bool CPlot3DWindowScene::WriteSlab(const QString &root, double zLow, double zHigh,
                                   const std::function<double(double)> &density,
                                   const std::function<double(double)> &momentumX)
{
    grid = QDir(root).filePath("slab.x");
    q = QDir(root).filePath("slab.q");
    const SPlot3DTestBlock nodes = CPlot3DWriter::Box({6, 3, 4}, {0.0, 0.0, zLow}, {16.5, 2.0, zHigh});
    SPlot3DTestBlock flow;
    flow.dims = nodes.dims;
    // The five PLOT3D q arrays, density, three momentum components and energy, must exist before
    // the loop appends to them by index.
    flow.arrays.assign(5, {});
    flow.qHeader = {{0.5, 2.5, 1.0e6, 0.0}};
    // Walking the grid's own x array gives the flow one entry per node in the grid's node order.
    // Both functions see x alone, so nodes that share an x share their density and momentum.
    for (const double x : nodes.arrays[0]) {
        flow.arrays[0].push_back(density(x));
        flow.arrays[1].push_back(momentumX(x));
        flow.arrays[2].push_back(0.0);
        flow.arrays[3].push_back(0.0);
        flow.arrays[4].push_back(2.5);
    }
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(grid, CPlot3DWriter::SOptions(), {nodes}) &&
           CPlot3DWriter::WriteFile(q, qOptions, {flow});
}

bool CPlot3DWindowScene::WriteStretchedBlock(const QString &root)
{
    grid = QDir(root).filePath("block.x");
    q = QDir(root).filePath("block.q");
    const IVector3D dims{5, 4, 3};
    SPlot3DTestBlock nodes;
    nodes.dims = dims;
    nodes.arrays.assign(3, {});
    for (qint64 k = 1; k <= dims.k; ++k)
        for (qint64 j = 1; j <= dims.j; ++j)
            for (qint64 i = 1; i <= dims.i; ++i) {
                nodes.arrays[0].push_back(double(i * i));
                nodes.arrays[1].push_back(double(j));
                nodes.arrays[2].push_back(double(k));
            }
    // The density spells out the node's index: node (2, 3, 1) gets 2 + 30 + 100 = 132. With i up
    // to 5 and j up to 4 no two nodes share a value.
    const SPlot3DTestBlock flow =
        CPlot3DWriter::DensityBlock(dims, [](qint64 i, qint64 j, qint64 k) { return double(i + 10 * j + 100 * k); });
    CPlot3DWriter::SOptions gridOptions;
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(grid, gridOptions, {nodes}) && CPlot3DWriter::WriteFile(q, qOptions, {flow});
}

bool CPlot3DWindowScene::WriteComb(const QString &root)
{
    grid = QDir(root).filePath("comb.x");
    q = QDir(root).filePath("comb.q");
    std::vector<SPlot3DTestBlock> blocks{CPlot3DWriter::Box({42, 3, 2}, {0.0, 0.0, 0.0}, {41.0, 2.0, 1.0})};
    std::vector<IVector3D> dims{{42, 3, 2}};
    // The teeth start at y = 2, where the back ends, and the last one (tooth 8) spans x 40 to 41,
    // flush with the end of the back. Blocks and dims grow together because the q blocks are made
    // from dims and must match the grid's ten blocks in order.
    for (int tooth = 0; tooth < kCombTeeth; ++tooth) {
        const double x = 5.0 * tooth;
        blocks.push_back(CPlot3DWriter::Box({2, 11, 2}, {x, 2.0, 0.0}, {x + 1.0, 12.0, 1.0}));
        dims.push_back({2, 11, 2});
    }
    CPlot3DWriter::SOptions gridOptions;
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(grid, gridOptions, blocks) &&
           CPlot3DWriter::WriteFile(q, qOptions, CPlot3DWriter::MakeBlocks(dims, qOptions));
}

QAction *CPlot3DWindowScene::AnalyzeEntry(CMainWindow &window, const QString &moduleName)
{
    return FindToolButtonEntry(window, "Analyze...", moduleName);
}

bool CPlot3DWindowScene::AnalyzeWing(QAction *entry, CScriptedPromptService &prompts, const QVariantList &later)
{
    return AnalyzeBlocks(entry, prompts, {0, 1}, later);
}

bool CPlot3DWindowScene::AnalyzeBlocks(QAction *entry, CScriptedPromptService &prompts, const QVariantList &rows,
                                       const QVariantList &later)
{
    // The answers are queued in the order the questions come up: grid file, block rows, q file,
    // then whatever follows the dialog. They must be in place before the trigger, because the
    // prompts are met while it runs.
    prompts.Answer(QStringList{grid});
    prompts.Answer(QVariantMap{{"rows", rows}});
    prompts.Answer(QStringList{q});
    for (const QVariant &answer : later)
        prompts.Answer(answer);
    // Cleared so that a second analysis does not append to the texts of the first.
    summaries.clear();
    // The driver has to exist before the entry is triggered: a modal dialog holds up the trigger
    // call until it is closed, so the clicks must come from this callback.
    const TModalDialogDriver<CPlot3DDialog> driver([this](CPlot3DDialog *dialog) {
        QTest::mouseClick(Row(dialog, {0, -1})->GetButton(0), Qt::LeftButton);
        if (CPlot3DRowWidget *qRow = Row(dialog, {1, 1}))
            QTest::mouseClick(qRow->GetButton(1), Qt::LeftButton);
        // Read before OK is clicked, while the dialog is still up. A missing row adds nothing, so
        // a lone text may belong to either row.
        for (const QPoint &id : {QPoint(0, 1), QPoint(1, 1)}) {
            if (CPlot3DRowWidget *row = Row(dialog, id))
                summaries.append(row->GetLineEdit()->text());
        }
        QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
    });
    entry->trigger();
    // Tells whether the dialog was driven, not whether the data set loaded.
    return driver.Driven();
}
