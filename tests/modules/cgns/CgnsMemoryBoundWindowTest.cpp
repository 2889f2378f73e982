// "Analyze..." > "CGNS" in the real window on files of a few kilobytes whose
// zone takes gigabytes, in a process of its own whose address space may grow
// by less: each is refused in the gesture's one box, which says what the
// zone's whole load asks for and what the limit leaves, before any of it is
// allocated (the process's resident memory hardly grows), and no simulation
// is made. A file whose later chunks take more to undo than its first is
// refused by the chunk that does not fit.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "gui/docks/CTerminalDockWidget.h"
#include "support/CAddressSpaceRoom.h"
#include "support/RunThisTestAgain.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CLargeDeclaredCgnsFiles.h"

#include <QPlainTextEdit>

namespace
{
class CgnsMemoryBoundWindowTest : public CCgnsAnalyzeWindowFixture
{
};
} // namespace

// Among them the 23 KB file of 2^26 hexahedra whose connectivity was never
// written, where the address space may grow by 2.5 GiB: its cell table
// (1.5 GiB) and its connectivity as read (2 GiB) would each fit.
TEST_F(CgnsMemoryBoundWindowTest, ZonesOfGigabytesAreRefusedWholeBeforeAnyOfThemIsResident)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    if (RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS"))
        return;
    int n = 0;
    for (const CLargeDeclaredCgnsFiles::SRefused &c : CLargeDeclaredCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("large%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/large.cgns"));
        EXPECT_LT(QFileInfo(folder + "/large.cgns").size(), 64 << 10);
        CScriptedPromptService prompts;
        qint64 added = -1;
        {
            const CAddressSpaceRoom room(c.room);
            ASSERT_TRUE(room.IsActive());
            EXPECT_EQ(Analyze(folder, prompts), nullptr);
            added = room.AddedResidentPeak();
        }
        EXPECT_LT(added, qint64(64) << 20);
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith(
            "critical CGNS: Could not read 'large.cgns' - zone 'Box' cannot be read: "))
            << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(c.reason)) << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains("this process's address-space limit (ulimit -v) leaves"))
            << boxes.first().toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
    }
    m_View->makeCurrent();
}

// Files whose coordinate chunks after the first take more to undo than the
// first one stored, where the address space leaves room for the zone's
// arrays and the first chunk's undoing but not for the second's: each is
// refused in the gesture's one box, naming chunk 2 of CoordinateX, what its
// undoing adds and what the limit leaves (memory cannot hold it: the file
// is not called damaged), instead of an allocation failing in the read; no
// simulation is made, and the next file is read.
TEST_F(CgnsMemoryBoundWindowTest, ChunksTakingMoreToUndoThanTheFirstAreRefusedByNameWhereTheyDoNotFit)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    if (RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS"))
        return;
    // The zone's arrays take 192 MiB, the first chunk's undoing 56 MiB; the
    // second chunk's adds 56 MiB behind a shuffle, 112 MiB behind two
    // deflates.
    constexpr qint64 kRoom = qint64(280) << 20;
    int n = 0;
    for (const CHostileCgnsChunks::SOutgrown &c : CHostileCgnsChunks::Outgrown()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("outgrown%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/outgrown.cgns"));
        // Read whole where the address space leaves room, which also starts
        // the threads and heaps a read uses.
        {
            CScriptedPromptService prompts;
            ISimulation *simulation = Analyze(folder, prompts);
            ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
            EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
            CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
            QCoreApplication::processEvents();
        }
        CScriptedPromptService prompts;
        {
            const CAddressSpaceRoom limit(kRoom);
            ASSERT_TRUE(limit.IsActive());
            EXPECT_EQ(Analyze(folder, prompts), nullptr);
        }
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        // In the node's own words: memory, not the file, is at fault.
        EXPECT_TRUE(boxes.first().startsWith(
            "critical CGNS: Could not read 'outgrown.cgns' - zone 'Box' cannot be read: the coordinates of zone "
            "'Box' in base 'Base' cannot be read: CoordinateX of zone 'Box' in base 'Base' " +
            c.reason))
            << boxes.first().toStdString();
        EXPECT_FALSE(boxes.first().contains("damaged")) << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains("this process's address-space limit (ulimit -v) leaves"))
            << boxes.first().toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
    }
    m_View->makeCurrent();
}

// The 25 KB file whose GlobalConvergenceHistory declares 5 * 10^7 values in
// chunks never written (400 MB once read): where the address space may grow
// by 256 MiB the box is analysed without the history, and Terminal Output
// names it, its size and the bound, before any of it is allocated; where it
// may grow by 3 GiB the history is read, its values held once, column by
// column.
TEST_F(CgnsMemoryBoundWindowTest, AConvergenceHistoryIsHeldWithinTheMemoryBudget)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    if (RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS"))
        return;
    constexpr qint32 kValues = 50000000;
    const QString folder = Folder(QStringLiteral("history"));
    ASSERT_TRUE(CLargeDeclaredCgnsFiles::WriteUnwrittenHistory(folder + "/history.cgns", kValues));
    EXPECT_LT(QFileInfo(folder + "/history.cgns").size(), 64 << 10);
    struct SCase
    {
        qint64 room;
        bool read;
    };
    for (const SCase &c : {SCase{qint64(256) << 20, false}, SCase{qint64(3) << 30, true}}) {
        SCOPED_TRACE(c.room);
        CScriptedPromptService prompts;
        qint64 simulationId = -1;
        {
            const CAddressSpaceRoom room(c.room);
            ASSERT_TRUE(room.IsActive());
            auto *cgns = dynamic_cast<CCgnsUnstructSimulation *>(Analyze(folder, prompts));
            ASSERT_NE(cgns, nullptr) << Boxes(prompts).join('\n').toStdString();
            simulationId = cgns->GetSimulationId();
            const qint64 added = room.AddedResidentPeak();
            if (c.read) {
                ASSERT_EQ(cgns->GetConvergenceHistories().size(), 1);
                EXPECT_EQ(cgns->GetConvergenceHistories()[0].rowCount, kValues);
                EXPECT_EQ(cgns->GetItemList(cgns->GetConvergenceItemType()).size(), 1);
                EXPECT_LT(added, qint64(400) << 20);
            } else {
                EXPECT_TRUE(cgns->GetConvergenceHistories().isEmpty());
                EXPECT_LT(added, qint64(128) << 20);
            }
        }
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        const QString refusal = "The convergence history of base 'Base' in 'history.cgns' is not read: its array "
                                "'Residual' declares 50000000 values: they take 381.5 MB, more than the ";
        const QString output = CSimulationManager::Instance()->GetProcessOutput(simulationId).join('\n');
        EXPECT_EQ(output.count(refusal), c.read ? 0 : 1) << output.toStdString();
        if (!c.read) {
            auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
            ASSERT_NE(terminal, nullptr);
            const QString told = terminal->m_pTextBox->toPlainText();
            EXPECT_EQ(told.count(refusal), 1) << told.toStdString();
            EXPECT_TRUE(told.contains("this process's address-space limit (ulimit -v) leaves")) << told.toStdString();
        }
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}
