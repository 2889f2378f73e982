// Kelvo's and Tarno's "Import" -> "CGNS..." in the real window on CGNS files
// as other software writes them: readable layouts give the block with its
// boundary conditions; files that cannot be read are refused with their
// reason and leave the simulation as it was.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "data/memory/CMemoryManager.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/CScriptedPromptService.h"
#include "view/panes/COglViewer.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsLinks.h"
#include "support/io/CSolverLayoutCgnsFiles.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/io/CStandInHdf5Plugin.h"
#include "support/WaitUntil.h"
#include "support/modules/kelvo/shared/ExpectLayoutBlocks.h"
#include "support/modules/kelvo/shared/ExpectLibraryGrid.h"
#include "support/modules/kelvo/shared/ExpectLibraryValues.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <hdf5.h>

namespace
{

class KelvoCgnsImportWindowTest : public CModuleWindowFixture
{
protected:
    // Imports the file into a new simulation of the module through the
    // menu; the simulation.
    CKelvoSimulation *Import(const QString &module, const QString &path, CScriptedPromptService &prompts)
    {
        auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation(module));
        EXPECT_NE(simulation, nullptr);
        if (!simulation)
            return nullptr;
        prompts.Answer(path);
        QAction *import = ShownMenuAction("CGNS...");
        EXPECT_NE(import, nullptr);
        if (!import)
            return nullptr;
        import->trigger();
        QCoreApplication::processEvents();
        return simulation;
    }

    // Writes each case's file and imports it into a new simulation of each
    // module in turn, the simulation discarded after the check.
    template <typename Case, typename Check>
    void ImportEach(const std::vector<Case> &cases, const Check &check)
    {
        int n = 0;
        for (const QString module : {"Kelvo", "Tarno"}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(testing::Message() << module.toStdString() << ": " << c.name);
                const QString path = m_Files.filePath(QStringLiteral("file%1.cgns").arg(++n));
                ASSERT_TRUE(c.write(path));
                m_Imported = path;
                CScriptedPromptService prompts;
                CKelvoSimulation *simulation = Import(module, path, prompts);
                ASSERT_NE(simulation, nullptr);
                check(c, *simulation, prompts);
                Discard(simulation->GetSimulationId());
            }
        }
    }
    // The import's one box after its file dialog refuses the file with the
    // reason; no block was made.
    static void ExpectRefused(const CScriptedPromptService &prompts, const CKelvoSimulation &simulation,
                              const QString &reason)
    {
        ASSERT_EQ(prompts.Prompts().size(), 2);
        const CScriptedPromptService::SPrompt &box = prompts.Prompts().last();
        EXPECT_EQ(box.kind, "critical");
        EXPECT_EQ(box.title, "Import CGNS Files Error");
        EXPECT_TRUE(box.text.contains(reason)) << box.text.toStdString();
        EXPECT_TRUE(simulation.GetItemList(CUnsBlock::kItemType).isEmpty());
    }

    QTemporaryDir m_Files;
    // The file ImportEach imports.
    QString m_Imported;
};

} // namespace

TEST_F(KelvoCgnsImportWindowTest, LayoutsOfOtherWritersGiveTheBlockWithItsConditions)
{
    // With ADF link chains as deep as the library follows them.
    std::vector<CForeignCgnsFiles::SReadable> cases = CForeignCgnsFiles::Readable();
    for (const CForeignCgnsFiles::SReadable &c : CHostileCgnsLinks::Chains())
        cases.push_back(c);
    ImportEach(cases, [](const CForeignCgnsFiles::SReadable &c, CKelvoSimulation &simulation,
                         const CScriptedPromptService &prompts) {
        EXPECT_EQ(prompts.Titles(), QStringList{"Select CGNS File"});
        CUnsBlock *block = OnlyUnsBlock(simulation);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(SortedBCNames(*block), c.boundaries);
        EXPECT_EQ(block->GetNodeCount(), c.nodes);
        EXPECT_EQ(block->GetCellCount(), c.cells);
    });
}

// Grids in the stored forms other writers use (chunks never written, read
// as their fill value; filters in any order; many small chunks; one chunk
// larger than its data; compact data) give the values the library reads.
TEST_F(KelvoCgnsImportWindowTest, StoredFormsOfOtherWritersGiveTheValuesTheLibraryReads)
{
    ImportEach(CHostileCgnsStorage::Readable(), [this](const CHostileCgnsStorage::SReadable &,
                                                       CKelvoSimulation &simulation,
                                                       const CScriptedPromptService &prompts) {
        EXPECT_EQ(prompts.Titles(), QStringList{"Select CGNS File"});
        // The import reads the grid, not its fields.
        ExpectLibraryValues(simulation, m_Imported, false);
    });
}

// No file makes the import load a library: imported while HDF5's plugin
// folder holds a stand-in library, grids whose coordinates name filters
// HDF5 does not have are refused naming the filter where a chunk applied
// it, and read as the library reads them where every chunk skipped it (or
// where only a field names one: the import reads no field); the stand-in
// is never loaded.
TEST_F(KelvoCgnsImportWindowTest, FilesNamingFiltersHdf5DoesNotHaveMakeItLoadNoLibrary)
{
    if (!CStandInHdf5Plugin::InRun()) {
        const QString failure = CStandInHdf5Plugin::RunThisTest();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return;
    }
    ImportEach(CHostileCgnsStorage::UnknownFilters(), [this](const CHostileCgnsStorage::SUnknownFilter &c,
                                                             CKelvoSimulation &simulation,
                                                             const CScriptedPromptService &prompts) {
        if (!c.reason.isEmpty() && !c.field) {
            ExpectRefused(prompts, simulation, c.reason);
            return;
        }
        EXPECT_EQ(prompts.Titles(), QStringList{"Select CGNS File"});
        // The library reads no field its file refuses.
        if (c.reason.isEmpty())
            ExpectLibraryValues(simulation, m_Imported, false);
        else
            EXPECT_NE(OnlyUnsBlock(simulation), nullptr);
    });
    CStandInHdf5Plugin::ExpectNoneLoaded();
}

TEST_F(KelvoCgnsImportWindowTest, FilesThatCannotBeReadAreRefusedAndAddNothing)
{
    // In a process of its own, whose end tells what HDF5 could not close.
    if (CHostileCgnsFiles::RanAloneLeavingHdf5Closed())
        return;
    // Damaged and foreign files, and files made to go past what the CGNS
    // library checks.
    const std::vector<CHostileCgnsFiles::SCase> cases = CHostileCgnsFiles::AllRefused();
    int n = 0;
    for (const QString module : {"Kelvo", "Tarno"}) {
        for (const CForeignCgnsFiles::SRefused &c : cases) {
            SCOPED_TRACE(testing::Message() << module.toStdString() << ": " << c.name);
            const QString path = m_Files.filePath(QStringLiteral("refused%1.cgns").arg(++n));
            ASSERT_TRUE(c.write(path));
            CScriptedPromptService prompts;
            auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation(module));
            ASSERT_NE(simulation, nullptr);
            const QString name = simulation->GetName();
            prompts.Answer(path);
            QAction *import = ShownMenuAction("CGNS...");
            ASSERT_NE(import, nullptr);
            import->trigger();
            QCoreApplication::processEvents();
            ExpectRefused(prompts, *simulation, c.reason);
            EXPECT_EQ(simulation->GetName(), name);
            // Nor is the file left open.
            EXPECT_EQ(H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL), 0);
            Discard(simulation->GetSimulationId());
        }
    }
}

// The layouts of other writers: each zone a block with the counts, the
// conditions and the coordinates its file holds, drawn; or the file refused
// with its reason, the simulation left as it was.
TEST_F(KelvoCgnsImportWindowTest, LayoutsOfOtherWritersGiveTheirBlocksOrAreRefusedWithTheReason)
{
    ImportEach(CForeignCgnsLayouts::Layouts(), [this](const CForeignCgnsLayouts::SLayout &c,
                                                      CKelvoSimulation &simulation,
                                                      const CScriptedPromptService &prompts) {
        if (!c.importRefusal.isEmpty()) {
            ExpectRefused(prompts, simulation, c.importRefusal);
            return;
        }
        EXPECT_EQ(prompts.Titles(), QStringList{"Select CGNS File"});
        ExpectLayoutBlocks(simulation, c.blocks);
        EXPECT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    });
}

// Files as finite-volume solvers write them (MIXED face sections after a
// MIXED cell section, coordinates with rind planes): each gives the block
// the CGNS library reads of it, drawn; a Rind its coordinates do not hold
// is refused with the reason.
TEST_F(KelvoCgnsImportWindowTest, SolverLayoutsGiveTheBlockTheLibraryReads)
{
    ImportEach(CSolverLayoutCgnsFiles::Readable(), [this](const CSolverLayoutCgnsFiles::SReadable &,
                                                          CKelvoSimulation &simulation,
                                                          const CScriptedPromptService &prompts) {
        EXPECT_EQ(prompts.Titles(), QStringList{"Select CGNS File"});
        ExpectLibraryGrid(simulation, m_Imported);
        // The conditions' faces lie in the planes x = 0 and y = 0.
        LookAtUnitCubeObliquely(*m_Window->findChild<COglViewer *>()->m_pDrawer);
        EXPECT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    });
    ImportEach(CSolverLayoutCgnsFiles::Refused(), [](const CForeignCgnsFiles::SRefused &c,
                                                     CKelvoSimulation &simulation,
                                                     const CScriptedPromptService &prompts) {
        ExpectRefused(prompts, simulation, c.reason);
    });
}

TEST_F(KelvoCgnsImportWindowTest, DamagedZonesAreRefusedWithTheirReasonAndAddNothing)
{
    // The files' folder is the working one, as when the program was started
    // there: HDF5 would find external storage named relatively in it.
    const struct SWorking
    {
        QString folder = QDir::currentPath();
        ~SWorking() { QDir::setCurrent(folder); }
    } working;
    ASSERT_TRUE(QDir::setCurrent(m_Files.path()));
    int n = 0;
    for (const QString module : {"Kelvo", "Tarno"}) {
        for (const CDamagedCgnsZones::SDamaged &c : CDamagedCgnsZones::Zones()) {
            SCOPED_TRACE(testing::Message() << module.toStdString() << ": " << c.name);
            const QString path = m_Files.filePath(QStringLiteral("damaged%1.cgns").arg(++n));
            ASSERT_TRUE(c.write(path));
            CScriptedPromptService prompts;
            CKelvoSimulation *simulation = Import(module, path, prompts);
            ASSERT_NE(simulation, nullptr);
            ASSERT_EQ(prompts.Prompts().size(), 2);
            const CScriptedPromptService::SPrompt &box = prompts.Prompts().last();
            EXPECT_EQ(box.kind, "critical");
            EXPECT_EQ(box.title, "Import CGNS Files Error");
            const QString refusal =
                c.probeRefusal.isEmpty() ? QStringLiteral("zone 'Box' cannot be read: ") : c.probeRefusal;
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("Could not read 'damaged%1.cgns' - ").arg(n) + refusal))
                << box.text.toStdString();
            if (c.probeRefusal.isEmpty()) {
                EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
            }
            EXPECT_TRUE(simulation->GetItemList(CUnsBlock::kItemType).isEmpty());
            Discard(simulation->GetSimulationId());
        }
    }
}

// A zone whose load takes more than the Memory Limit leaves is refused
// saying what it asks for and why, not by a bare number.
TEST_F(KelvoCgnsImportWindowTest, AZoneBeyondTheMemoryLimitIsRefusedSayingWhatItAsksFor)
{
    const QString path = m_Files.filePath("box.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges));
    const qint64 limit = CMemoryManager::Instance().GetMemoryLimit();
    CMemoryManager::Instance().SetMemoryLimit(100);
    CScriptedPromptService prompts;
    CKelvoSimulation *simulation = Import("Kelvo", path, prompts);
    CMemoryManager::Instance().SetMemoryLimit(limit);
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts().last().text.toStdString(),
              "Could not read 'box.cgns' - zone 'Box' cannot be read: failed to assign memory of the zone's 12 "
              "vertices, 2 cells and 16 node numbers: they take 464 bytes, more than the 100 bytes the Memory Limit "
              "leaves.");
    EXPECT_TRUE(simulation->GetItemList(CUnsBlock::kItemType).isEmpty());
    Discard(simulation->GetSimulationId());
}
