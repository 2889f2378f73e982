/*
 * Puts two CGNS files in a scratch folder, the top one without histories and the nested one with
 * them, then lets an unstructured simulation load the folder. Loading comes first and syncing
 * second, and the resulting convergence item is checked against the nested file.
 */
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "io/cgns/history/CCgnsConvergenceItem.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "support/core/ManagerReset.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(CCgnsUnstructSimulationTest, TheFirstFileWithHistoriesGivesTheItems)
{
    ClearCgnsMetadataCache();
    CCgnsTestDir files;
    CCgnsWriter::SBase plain = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
    CCgnsWriter::SBase history = plain;
    // Two residual values give one history of two rows, the row count expected at the end.
    history.flow.historyArrays = {CCgnsWriter::Array("Residual", {1.0, 0.5})};
    files.Write("a.cgns", {plain});
    ASSERT_TRUE(QDir(files.Path(QString())).mkpath("later"));
    files.Write("later/b.cgns", {history});

    auto *simulation = new CCgnsUnstructSimulation();
    // The simulation manager takes the raw pointer, so the test never deletes it itself.
    const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, 1);
    EXPECT_EQ(simulation->GetSolverSettings().GetInt("#SimulationId", -1), id);
    simulation->LoadConvergenceHistories(files.Path(QString()));
    EXPECT_TRUE(simulation->HasConvergenceHistories());
    simulation->SyncConvergenceItems();
    const QVector<CItem *> items = simulation->GetItemList(CCgnsUnstructSimulation::kConvergenceItemType);
    ASSERT_EQ(items.size(), 1);
    auto *item = dynamic_cast<CCgnsConvergenceItem *>(items[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCategory(), 32);
    // The path of the nested file shows that the search went past a.cgns and down into the
    // subfolder.
    EXPECT_EQ(item->GetFileName(), QDir(files.Path(QString())).absoluteFilePath("later/b.cgns"));
    ASSERT_NE(item->GetMainSelectable(1), nullptr);
    EXPECT_EQ(item->GetMainSelectable(1)->GetMask(), 32);
    EXPECT_EQ(item->GetHistoryRowCount(), 2);
    ResetSimulationManager();
    ClearCgnsMetadataCache();
}

} // namespace
