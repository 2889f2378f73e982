// The data-set dialog's file sets and checks, and the loader that makes
// blocks, variables and times of them, on PLOT3D files the tests write.
#include "modules/structured/dialog/CPlot3DDialog.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "core/items/ISelectable.h"
#include "io/fieldview/FvbndFile.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kViewId = 1;

// Fixture for tests that load through process-wide managers. Its tests leave their simulations
// open, so TearDown clears the simulations, variables, grids and solutions together.
class CPlot3DDataSetTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ResetSimulationManager();
        ResetVariableManager();
        // Grids of the files this test wrote stay registered otherwise.
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
    }

    // Writes one block for each entry of dims and returns the path. The same options go to the
    // block maker and to the writer, so both work with the same kind of file.
    QString Write(const QString &name, CPlot3DWriter::Kind_e kind, const std::vector<IVector3D> &dims,
                  int functionArrays = 2)
    {
        CPlot3DWriter::SOptions options;
        options.kind = kind;
        return m_Files.Write(name, options, CPlot3DWriter::MakeBlocks(dims, options, functionArrays));
    }

    CPlot3DSimulation *NewSimulation()
    {
        auto *simulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        return simulation;
    }

    // ProbeFileSet describes the file, and the index list then picks the blocks to load, counted
    // from 0. An index may lie outside the file; the loader has to cope with that.
    static CDataPack GridSet(const QString &path, const QVector<qint64> &blocks)
    {
        CDataPack set = ProbeFileSet(path, FileSetRole_e::Grid);
        set.SetIntList("FileIndexList", blocks, {});
        return set;
    }

    QStringList VariableNames(qint64 simulationId) const
    {
        QStringList names;
        for (const IVariable *variable : CVariableManager::Instance()->GetVariables()) {
            // Variables of other simulations and those that are not primary are left out. The
            // order is that of the manager, and the tests compare it as well.
            if (variable->GetSimulationId() == simulationId && variable->IsPrimary())
                names.append(variable->GetName());
        }
        return names;
    }

    CPlot3DTestDir m_Files;
};

TEST_F(CPlot3DDataSetTest, AGridAndQSeriesOfThreeFilesOffersToReadThreeTransientFiles)
{
    // The names differ only in their number, which is what makes them a series. The dialog gets
    // just the first grid and Q file and has to find the others beside them.
    for (const char *code : {"100", "200", "300"}) {
        Write(QString("wing%1.x").arg(code), CPlot3DWriter::KindGrid, {{3, 3, 2}});
        Write(QString("wing%1.q").arg(code), CPlot3DWriter::KindQ, {{3, 3, 2}});
    }
    CPlot3DDialog dialog;
    dialog.SetSingleFiles(m_Files.Path("wing100.x"), {0}, m_Files.Path("wing100.q"), {}, {}, true);
    EXPECT_EQ(dialog.GetTransientCheckBox()->text(), "Read transient data (3 files)");
    EXPECT_TRUE(dialog.GetTransientCheckBox()->isVisibleTo(&dialog));
    // One of the file's one block is chosen, hence "1 / 1". The number of transient files covers
    // the whole series, including the chosen file.
    EXPECT_EQ(CPlot3DDialog::FileSetSummary(dialog.GetGridFileSets().first(), "Plot3D"),
              m_Files.Path("wing100.x") + "\t(1 / 1 grids, 3 transient files)");
}

TEST_F(CPlot3DDataSetTest, OKRefusesUnusableFileSetsWithTheirMessage)
{
    // The first three blocks have the same dimensions in both files, and those are the ones chosen
    // below. The Q file is still refused, because the grid file has a fourth block.
    const QString four = Write("four.x", CPlot3DWriter::KindGrid, {{3, 3, 2}, {3, 3, 2}, {2, 2, 2}, {4, 2, 2}});
    const QString three = Write("three.q", CPlot3DWriter::KindQ, {{3, 3, 2}, {3, 3, 2}, {2, 2, 2}});
    const QString other = Write("other.x", CPlot3DWriter::KindGrid, {{2, 2, 2}});
    // In the second case the indices leave other.x without chosen blocks, so the message must name
    // that file and not the first one. The last case has no grid at all.
    const struct {
        QStringList grids;
        QStringList qs;
        QString title;
        QString text;
    } cases[] = {
        {{four}, {three}, "Dimensions Mismatch", QString("Q file %1 does not match its grid file").arg(three)},
        {{four, other}, {}, "Grid File", QString("Please select the blocks for %1").arg(other)},
        {{}, {}, "Grid File", "Please select a valid grid file"},
    };
    for (const auto &c : cases) {
        // A new prompt service for each case, so that the count of one below covers a single click
        // on OK.
        CScriptedPromptService prompts;
        CPlot3DDialog dialog;
        dialog.SetFiles(c.grids, {0, 1, 2}, c.qs, {}, {}, false);
        dialog.on_m_pOKB_clicked();
        // Rejected is also the result a QDialog starts with, so this shows that OK did not accept
        // the dialog.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << qPrintable(c.text);
        ASSERT_EQ(prompts.Prompts().size(), 1) << qPrintable(c.text);
        EXPECT_EQ(prompts.Prompts().first().kind, "critical");
        EXPECT_EQ(prompts.Prompts().first().title, c.title);
        EXPECT_EQ(prompts.Prompts().first().text, c.text);
    }
}

TEST_F(CPlot3DDataSetTest, ASeriesGivesItsTimesAndAViewWithoutTimeTheFirst)
{
    // Written out of order, so the ascending times below cannot come from the order in which the
    // files were made.
    for (const char *code : {"300", "100", "200"})
        Write(QString("wing%1.x").arg(code), CPlot3DWriter::KindGrid, {{3, 3, 2}});
    CPlot3DSimulation *simulation = NewSimulation();
    const qint64 id = simulation->GetSimulationId();
    // Before the load the view has no time, which reads as -1. The load must then put it on the
    // first time of the series, 100.
    ASSERT_EQ(CSimulationManager::Instance()->GetSimulationTime(kViewId, id, false), -1.0);
    // The last two arguments choose whether the series is read and whether the blocks are added to
    // those already loaded.
    simulation->LoadDataSet(GridSet(m_Files.Path("wing100.x"), {0}), CDataPack(), {}, true, false);
    ASSERT_EQ(simulation->GetTimeCount(), 3);
    // Steps count from 1, and the number in the file name is taken as the time: step 2 belongs to
    // wing200.x and gives 200.
    EXPECT_EQ(simulation->GetTimeAt(1.0), 100.0);
    EXPECT_EQ(simulation->GetTimeAt(2.0), 200.0);
    EXPECT_EQ(simulation->GetTimeAt(3.0), 300.0);
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationTime(kViewId, id, false), 100.0);
    EXPECT_EQ(simulation->GetGridFileList().size(), 3);

    // Without reading the series the file stands alone, at no time.
    simulation->LoadDataSet(GridSet(m_Files.Path("wing100.x"), {0}), CDataPack(), {}, false, false);
    // The second load does not add, so the three times of the first one must be gone and not just
    // unused.
    EXPECT_EQ(simulation->GetTimeCount(), 0);
    EXPECT_FALSE(simulation->IsReadTransient());
    EXPECT_EQ(simulation->GetGridFileList(), QStringList{m_Files.Path("wing100.x")});
}

TEST_F(CPlot3DDataSetTest, FunctionVariablesWithoutANameAreNumberedByFileAndPosition)
{
    const QString grid = Write("wing.x", CPlot3DWriter::KindGrid, {{3, 3, 2}});
    const QString function = Write("wing.f", CPlot3DWriter::KindFunction, {{3, 3, 2}}, 3);
    CDataPack functionSet = ProbeFileSet(function, FileSetRole_e::Function);
    // Two names for three functions: the third one has to be named by the loader.
    functionSet.SetStringList("VariableNameList", {"p", "t"}, {});
    CPlot3DSimulation *simulation = NewSimulation();
    simulation->LoadDataSet(GridSet(grid, {0}), CDataPack(), {functionSet}, true, false);
    // "F1.3" stands for the third function of the first function file; both numbers count from 1.
    EXPECT_EQ(VariableNames(simulation->GetSimulationId()), QStringList({"X", "Y", "Z", "Hole", "p", "t", "F1.3"}));
    // The stored list holds the names as they were given, without the one the loader made up.
    EXPECT_EQ(simulation->GetFunctionVariableNameLists(), QVector<QStringList>{QStringList({"p", "t"})});
}

TEST_F(CPlot3DDataSetTest, AReloadWithTheSameDimensionsKeepsTheBlocks)
{
    const QString grid = Write("wing.x", CPlot3DWriter::KindGrid, {{5, 4, 3}, {3, 3, 2}});
    const QString q = Write("wing.q", CPlot3DWriter::KindQ, {{5, 4, 3}, {3, 3, 2}});
    CPlot3DSimulation *simulation = NewSimulation();
    simulation->LoadDataSet(GridSet(grid, {0, 1}), ProbeFileSet(q, FileSetRole_e::Q), {}, true, false);
    // Item type 0 is the type of the blocks. The ids are kept to compare them with those after
    // each reload.
    const QVector<qint64> ids = simulation->GetItemIdList(0);
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(VariableNames(simulation->GetSimulationId()),
              QStringList({"X", "Y", "Z", "Hole", "R", "RU", "RV", "RW", "RE"}));

    // The same files again must leave the same block items in place, so that ids held elsewhere
    // still lead to a block.
    simulation->LoadDataSet(GridSet(grid, {0, 1}), ProbeFileSet(q, FileSetRole_e::Q), {}, true, false);
    EXPECT_EQ(simulation->GetItemIdList(0), ids);
    // Now just the second block is loaded, without a Q file. It keeps its former id although it is
    // the first in the list, and the five Q variables disappear with their file.
    simulation->LoadDataSet(GridSet(grid, {1}), CDataPack(), {}, true, false);
    EXPECT_EQ(simulation->GetItemIdList(0), QVector<qint64>{ids[1]});
    EXPECT_EQ(VariableNames(simulation->GetSimulationId()), QStringList({"X", "Y", "Z", "Hole"}));
}

TEST_F(CPlot3DDataSetTest, AddedBlocksAreNumberedOnFromTheLargestFileIndex)
{
    const QString first = Write("first.x", CPlot3DWriter::KindGrid, {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {3, 2, 2}});
    const QString second = Write("second.x", CPlot3DWriter::KindGrid, {{4, 2, 2}, {5, 2, 2}});
    CPlot3DSimulation *simulation = NewSimulation();
    // Blocks 0 and 3 are taken, so the largest file index is 3 although there are only two blocks.
    // Numbering goes on from 3, not from the count.
    simulation->LoadDataSet(GridSet(first, {0, 3}), CDataPack(), {}, true, false);
    // Block 7 is not in the file: skipped.
    simulation->LoadDataSet(GridSet(second, {0, 1, 7}), CDataPack(), {}, true, true);
    QStringList blocks;
    for (const CItem *block : simulation->GetItemList(0))
        blocks.append(QString("%1 %2 %3")
                          .arg(block->GetName(0))
                          .arg(block->GetInt("Grid.FileIndex", -1))
                          .arg(block->GetDescription()));
    // Blocks 0 and 1 of the second file get the file indices 4 and 5. A name shows the file index
    // plus one, so index 4 becomes "Block 5".
    EXPECT_EQ(blocks, QStringList({"Block 1 0 (2 x 2 x 2)", "Block 4 3 (3 x 2 x 2)", "Block 5 4 (4 x 2 x 2)",
                                   "Block 6 5 (5 x 2 x 2)"}));
    EXPECT_EQ(simulation->GetGridFileList(), QStringList({first, second}));
    // Adding a file extends the list, but the main grid file stays the first one.
    EXPECT_EQ(simulation->GetGridFile(), first);
}

TEST_F(CPlot3DDataSetTest, TheNewestBoundaryFileNamesTheFacesOfItsBlocks)
{
    const QString grid = Write("wing.x", CPlot3DWriter::KindGrid, {{5, 4, 3}, {3, 3, 2}});
    // The second number of a boundary line is the grid, counted from 1, and "$" stands for the
    // last index. This file marks the i = 1 face of the second block, the newer one that of the
    // first block.
    const QString older = m_Files.WriteBytes("old.fvbnd", "FVBND 1 4\nWall\nBoundaries\n1 2 1 1 1 $ 1 $ F 1\n");
    const QString newer = m_Files.WriteBytes("new.fvbnd", "FVBND 1 4\nInlet\nBoundaries\n1 1 1 1 1 $ 1 $ F 1\n");
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Both files are written within moments of each other. Moving this one an hour back makes the
    // choice of the newest file certain.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(FindFvbndFile(grid), newer);

    CPlot3DSimulation *simulation = NewSimulation();
    simulation->LoadDataSet(GridSet(grid, {0, 1}), CDataPack(), {}, true, false);
    // Loading the grid attaches nothing by itself, even with boundary files next to it; that takes
    // the call below.
    EXPECT_FALSE(simulation->HasBoundarySurfaces());
    simulation->AttachBoundaryFiles({newer});
    // Grid number 1 in the boundary file is the block with file index 0.
    auto *first = dynamic_cast<CBlock *>(simulation->FindItem(simulation->GetBlockIdByFileIndex(0), -1));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetBoundarySurfaces().size(), 1);
    EXPECT_EQ(first->GetBoundarySurfaces().first().name, "Inlet");
    EXPECT_TRUE(simulation->HasBoundarySurfaces());
    const QVector<ISelectable *> surfaces = CSelectableManager::Instance()->GetItemSelectables(
        kViewId, simulation->GetSimulationId(), first->GetId(), CBlock::kBoundaryMask);
    ASSERT_EQ(surfaces.size(), 1);
    // Just the beginning is compared, up to the dash; what follows it is left open.
    EXPECT_TRUE(surfaces.first()->GetStatusbarString().startsWith(QString::fromUtf8("Boundary 'Inlet' \u2014 ")))
        << qPrintable(surfaces.first()->GetStatusbarString());

    // A replaced list takes the old list's selectables away.
    const QVector<BlockFaceBoundary> kept = first->GetBoundarySurfaces();
    // The list was copied above, so it survives the clearing and can be set again before the block
    // is deleted.
    first->SetBoundarySurfaces({});
    EXPECT_TRUE(CSelectableManager::Instance()
                    ->GetItemSelectables(kViewId, simulation->GetSimulationId(), first->GetId(), CBlock::kBoundaryMask)
                    .isEmpty());
    EXPECT_FALSE(simulation->HasBoundarySurfaces());
    // Nor does a deleted block keep them.
    first->SetBoundarySurfaces(kept);
    EXPECT_TRUE(simulation->HasBoundarySurfaces());
    // The block pointer is not used after this call, since the item it points to has been deleted.
    simulation->DeleteItem(first->GetId(), first->GetSubId());
    EXPECT_FALSE(simulation->HasBoundarySurfaces());
}

} // namespace
