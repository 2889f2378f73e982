// The block item: its boundary-condition ids, its grid file across saves
// and moves, its face selectables and its display record.
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include "core/items/ISelectableRegistry.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "selection/selectables/CSelectable.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDataStream>
#include <QDir>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Gives a test one fresh block, and shows what the shared grid manager and the selectable registry
// hold for it.
class CUnsBlockTest : public CKelvoSourceScene
{
protected:
    void SetUp() override
    {
        CKelvoSourceScene::SetUp();
        const qint64 blockId = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, 0);
        m_pBlock = dynamic_cast<CUnsBlock *>(m_pSimulation->FindItem(blockId, 0));
        ASSERT_NE(m_pBlock, nullptr);
    }

    bool HasGrid() const
    {
        return bool(TDisposeHandle<IGrid>(
            CGridManager::Instance().getGrid(m_nSimulationId, m_pBlock->GetId(), m_pBlock->GetSubId(), -1.0)));
    }
    // Drops the block's grids from the manager, so that a later HasGrid tells what the calls after
    // this one loaded and not what was there before.
    void ForgetGrid() const
    {
        CGridManager::Instance().RemoveGrids(m_nSimulationId, m_pBlock->GetId(), m_pBlock->GetSubId());
    }
    // Asks the registry and not the block, so it also shows faces whose condition has already left
    // the block's data.
    QVector<ISelectable *> Faces() const
    {
        return ISelectableRegistry::Instance()->GetItemSelectables(kViewId, m_nSimulationId, m_pBlock->GetId(),
                                                                   CUnsBlock::kBCMask);
    }

    CUnsBlock *m_pBlock = nullptr;
};
} // namespace

TEST_F(CUnsBlockTest, ANewBlockIsAnUnstructuredGridNamedNoname)
{
    EXPECT_EQ(m_pBlock->GetName(0), "NONAME");
    EXPECT_EQ(m_pBlock->GetGridType(), 2);
    EXPECT_EQ(m_pBlock->GetGridScale(), CUnsBlock::kNotSet);
    m_pBlock->SetGridScale(2);
    // Setting kNotSet takes the entry away: the read after it gets its own fallback of -1.
    m_pBlock->SetGridScale(CUnsBlock::kNotSet);
    EXPECT_EQ(m_pBlock->GetDouble("Grid.Scale", -1), -1);
}

TEST_F(CUnsBlockTest, ANewConditionTakesTheIdAfterTheLast)
{
    EXPECT_EQ(m_pBlock->AddBC("a", 0, false), 1);
    EXPECT_EQ(m_pBlock->AddBC("b", 1, false), 2);
    EXPECT_EQ(m_pBlock->AddBC("c", 1, false), 3);
    // Leaves a gap at 2. The next id is one more than the last, which is 3, so it becomes 4 and
    // the gap is not filled.
    m_pBlock->CDataPack::RemoveChild(QStringLiteral("BC.2"));
    EXPECT_EQ(m_pBlock->AddBC("d", 0, false), 4);
    EXPECT_EQ(m_pBlock->GetBCIds(), (QVector<qint64>{1, 3, 4}));
    EXPECT_EQ(m_pBlock->GetInt("BC.4.BCSubType", 0), 1);
}

TEST_F(CUnsBlockTest, AnUnnamedWallKeepsItsId)
{
    // A condition with an empty name must still be listed. If it were passed over, the second one
    // would be given the same id.
    const qint64 first = m_pBlock->AddBC(QString(), 0, false);
    EXPECT_EQ(m_pBlock->GetBCIds(), QVector<qint64>{first});
    EXPECT_EQ(m_pBlock->AddBC(QString(), 0, false), first + 1);
}

TEST_F(CUnsBlockTest, WithoutSimulationFileTheAbsoluteGridPathIsSaved)
{
    m_pBlock->SetGridFile("/data/grids/wing.cgns");
    const QByteArray bytes = m_pBlock->Save();
    // Emptied before the load, so the path checked after it comes from the saved bytes.
    m_pBlock->SetGridFile(QString());
    ASSERT_TRUE(m_pBlock->Load(bytes, 1.0));
    // There is no simulation file to be relative to, so the relative name holds the absolute path.
    EXPECT_EQ(m_pBlock->GetString("Grid.RelativeFileName", QString()), "/data/grids/wing.cgns");
    EXPECT_FALSE(m_pBlock->Load(bytes.left(bytes.size() - 3), 1.0));
}

TEST_F(CUnsBlockTest, AFolderMovedWithItsGridFindsIt)
{
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("case/my grids"));
    const QString grid = WriteCgns("case/my grids/wing.cgns", {Writer::FlowZone("wing", {"body"})});
    m_pSimulation->SetFilePath(Path("case/wing.kelvo"));
    m_pBlock->SetGridFile(grid);
    // The save comes before the rename, while the grid still lies below the folder of the
    // simulation file. The new file path must then be set before the grid is looked for, because
    // the saved relative path is resolved against it: "moved" plus "my grids/wing.cgns".
    const QByteArray bytes = m_pBlock->Save();
    ASSERT_TRUE(QDir(m_Folder.path()).rename("case", "moved"));
    ForgetGrid();
    m_pSimulation->SetFilePath(Path("moved/wing.kelvo"));
    ASSERT_TRUE(m_pBlock->Load(bytes, 1.0));
    m_pBlock->UpdateGridFileNames();
    EXPECT_EQ(m_pBlock->GetGridFile(), Path("moved/my grids/wing.cgns"));
    EXPECT_TRUE(HasGrid());
    EXPECT_GT(m_pBlock->GetNodeCount(), 0);
}

TEST_F(CUnsBlockTest, GridsThatAreNoUnstructuredFileAreMissing)
{
    const QString plot3d = Path("wing.x");
    CPlot3DWriter::SOptions options;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(plot3d, options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options)));
    const struct {
        const char *name;
        QString file;
    } cases[] = {{"a PLOT3D grid", plot3d}, {"no name at all", QString()}, {"a file that is gone", Path("gone.cgns")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ForgetGrid();
        // Starts from 1, so that the 0 checked below can be told from a status nobody touched.
        m_pBlock->SetGridStatus(1);
        m_pBlock->SetGridFile(c.file);
        m_pBlock->UpdateGridFileNames();
        EXPECT_EQ(m_pBlock->GetGridStatus(), 0);
        EXPECT_FALSE(HasGrid());
        EXPECT_EQ(m_pBlock->GetNodeCount(), 0);
    }
}

TEST_F(CUnsBlockTest, ARemovedConditionLosesItsFaceAtTheNextSelectables)
{
    m_pBlock->CreateSelectables(kViewId);
    // With true the face is made at once, so two faces are there without another
    // CreateSelectables.
    m_pBlock->AddBC("body", 0, true);
    m_pBlock->AddBC("farfield", 1, true);
    ASSERT_EQ(Faces().size(), 2);
    EXPECT_EQ(m_pBlock->GetBCSelectables(kViewId, 1).first()->GetParent(), m_pBlock->GetMainSelectable(kViewId));
    // Removing the data does not touch the registry. Both faces stay until the next
    // CreateSelectables, which drops the one without a condition.
    m_pBlock->CDataPack::RemoveChild(QStringLiteral("BC.1"));
    EXPECT_EQ(Faces().size(), 2);
    m_pBlock->CreateSelectables(kViewId);
    ASSERT_EQ(Faces().size(), 1);
    EXPECT_TRUE(m_pBlock->GetBCSelectables(kViewId, 1).isEmpty());
}

TEST_F(CUnsBlockTest, ABrokenDisplayRecordChangesNothing)
{
    m_pBlock->CreateSelectables(kViewId);
    const qint64 bcId = m_pBlock->AddBC("body", 0, true);
    ISelectable *face = m_pBlock->GetBCSelectables(kViewId, bcId).first();
    const QByteArray record = m_pBlock->SaveDisplayRecord(kViewId);
    QByteArray huge;
    {
        QDataStream out(&huge, QIODevice::WriteOnly);
        // A count of 2^40, about 10^12, followed by one valid entry. The restore has to refuse the
        // record as a whole, neither reserving room for that many entries nor applying the one
        // that is there.
        out << (qint64(1) << 40) << bcId << dynamic_cast<CSelectable *>(face)->SaveDisplaySettings();
    }
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"cut mid-entry", record.left(record.size() - 5)}, {"counting 2^40 entries", huge}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_pBlock->RestoreDisplayRecord(c.bytes, kViewId, 1.0));
        // Compares the pointer and not just the number of faces, so a refused record must leave
        // the face object itself in place.
        EXPECT_EQ(Faces(), QVector<ISelectable *>{face});
    }
    EXPECT_TRUE(m_pBlock->RestoreDisplayRecord(record, kViewId, 1.0));
    EXPECT_EQ(Faces(), QVector<ISelectable *>{face});
}

TEST_F(CUnsBlockTest, ALinkedBlockTakesTheSharedPackAndTheName)
{
    CUnsBlock source;
    source.SetName("tail", 0);
    source.SetDouble("1D.Length", 3.0, 0.0);
    // "fin" and "body" both have the id 1 in their own blocks. Finding "body" under it afterwards
    // shows that conditions stay with their block, while the name and the length come over.
    source.AddBC("fin", 0, false);
    m_pBlock->AddBC("body", 0, false);
    ASSERT_TRUE(m_pBlock->UnifyFrom(&source));
    EXPECT_EQ(m_pBlock->GetName(0), "tail");
    EXPECT_EQ(m_pBlock->GetDouble("1D.Length", 0.0), 3.0);
    EXPECT_EQ(m_pBlock->GetString("BC.1.Name", QString()), "body");
    EXPECT_EQ(m_pBlock->GetUnifyData(), source.GetUnifyData());
    EXPECT_FALSE(m_pBlock->UnifyFrom(nullptr));
}

TEST_F(CUnsBlockTest, AFileIsRefusedAsItsGridWhenItLacksItsZoneOrEveryCondition)
{
    // "Fin" (zone 1) with tip only, "Hull" (zone 2) with wall and far: a
    // file numbers its zones in the order of their names.
    const QString file = Path("other.cgns");
    ASSERT_TRUE(
        Writer::WriteZones(file, {Writer::FlowZone("Fin", {"tip"}), Writer::FlowZone("Hull", {"wall", "far"})}));
    // One condition found is enough, so "tip" with "gone" is taken. "wall" lies in Hull: a block
    // of zone 1 is refused for it, while a block of the whole file is taken even with the zone
    // name "Fin", since its conditions are looked for across the zones. An empty zone name leaves
    // the name unchecked.
    const struct
    {
        const char *name;
        // 0 stands for a block of the whole file, another number for the zone of that number.
        qint64 subId;
        const char *zoneName; // as saved; empty for a case saved before zones were named
        QStringList conditions;
        const char *fault; // empty: taken
    } cases[] = {
        {"a zone block of its zone", 1, "Fin", {"tip", "gone"}, ""},
        {"a zone block saved without its zone's name", 1, "", {"tip"}, ""},
        {"a zone block without conditions", 2, "Hull", {}, ""},
        {"a zone number the file lacks", 3, "Fin", {"tip"}, "it has no zone 3"},
        {"another zone at the number", 2, "Fin", {"tip"}, "its zone 2 is \"Hull\", not \"Fin\""},
        {"none of its conditions in its zone", 1, "Fin", {"wall", "far"},
         "it holds none of its boundary conditions (wall, far)"},
        {"a block of the whole file", 0, "Fin", {"wall"}, ""},
        {"a block of the whole file whose zone is not there", 0, "Keel", {"wall"}, "it has no zone \"Keel\""},
        {"a block of the whole file with none of its conditions", 0, "", {"keel"},
         "it holds none of its boundary conditions (keel)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, c.subId);
        auto *block = dynamic_cast<CUnsBlock *>(m_pSimulation->FindItem(id, -1));
        ASSERT_NE(block, nullptr);
        block->SetName("B", 0);
        block->SetGridZoneName(QString::fromLatin1(c.zoneName));
        for (const QString &name : c.conditions)
            block->AddBC(name, 4, false);
        const QString fault = QString::fromLatin1(c.fault);
        // Compared as std::string, which gtest prints readably on a failure.
        EXPECT_EQ(block->GridFileRefusal(file).toStdString(),
                  (fault.isEmpty() ? QString() : QString("%1 is not the grid of block \"B\": %2").arg(file, fault))
                      .toStdString());
    }
    const QString missing = Path("missing.cgns");
    // A file that is not there counts as one without zones, so it is refused even for a block that
    // names no zone and has no conditions.
    EXPECT_EQ(m_pBlock->GridFileRefusal(missing).toStdString(),
              QString("%1 is not the grid of block \"NONAME\": it holds no zone").arg(missing).toStdString());
}
