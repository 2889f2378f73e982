// The zone's grid services and the import of grid blocks into zones.
#include "modules/frisa/model/zones/CZone.h"

#include "data/managers/CGridManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace
{
// Runs the import of grid files into zones and the grid questions a zone answers: its status
// against the file, its keys and the text of its transform. Each fixture test writes small grid
// files, queues the answers the import's prompts will receive, and then inspects the zones found
// in the simulation. Answers must be queued before the import is called and in the order in which
// it asks.
constexpr qint64 kViewId = 1;

// The same options go to MakeBlocks and to the writer, so the blocks and the file agree. The
// blocks are written in the order of dims, which gives the zero-based indices the tests expect.
QString WriteGrid(const CPlot3DTestDir &files, const QString &name, const std::vector<IVector3D> &dims)
{
    const CPlot3DWriter::SOptions options;
    return files.Write(name, options, CPlot3DWriter::MakeBlocks(dims, options));
}

class CZoneGridTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    QVector<CZone *> Zones() const
    {
        QVector<CZone *> zones;
        for (CItem *item : m_pSimulation->GetItemList(CZone::kItemType))
            zones.append(dynamic_cast<CZone *>(item));
        return zones;
    }

    CScriptedPromptService m_Prompts;
    CPlot3DTestDir m_Files;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

// The expected texts for the first two cases also rely on a default-made matrix being the
// identity.
TEST(FormatZoneTransformTest, WritesTheRotationAndAnOffsetThatIsNotZero)
{
    DMatrix4x4 tiny;
    // Column 3 holds the offset. A value this small counts as zero, so no offset line is expected.
    tiny.At(2, 3) = 1e-21;
    DMatrix4x4 moved;
    moved.At(0, 3) = 2.5;
    // The added 1e-22 is far below the spacing of doubles near 1, so the sum is exactly -1 and
    // prints without a fraction.
    moved.At(1, 1) = -1.0 + 1e-22;
    struct Case
    {
        DMatrix4x4 matrix;
        const char *text;
    };
    const Case cases[] = {
        {DMatrix4x4::Identity(), "-zone matrix 1 0 0 0 1 0 0 0 1\n"},
        {tiny, "-zone matrix 1 0 0 0 1 0 0 0 1\n"},
        {moved, "-zone matrix 1 0 0 0 -1 0 0 0 1\n-zone offset 2.5 0 0\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatZoneTransform(c.matrix), c.text);
}

TEST_F(CZoneGridTest, SeveralFilesGiveEveryBlockFirstFileFirst)
{
    const QString two = WriteGrid(m_Files, QStringLiteral("two.xyz"), {IVector3D{3, 3, 3}, IVector3D{4, 3, 2}});
    const QString three =
        WriteGrid(m_Files, QStringLiteral("three.xyz"), {IVector3D{2, 2, 2}, IVector3D{3, 2, 2}, IVector3D{2, 3, 2}});
    // One answer is queued, the list of files. With two files all blocks are taken, 2 + 3 = 5
    // zones, without an answer for choosing blocks.
    m_Prompts.Answer(QStringList{two, three});
    ASSERT_TRUE(m_pSimulation->ImportGridZones());
    const QVector<CZone *> zones = Zones();
    ASSERT_EQ(zones.size(), 5);
    const QString files[] = {two, two, three, three, three};
    // Block indices start again at 0 for each file, so a zone is identified by path and index
    // together.
    const qint64 blocks[] = {0, 1, 0, 1, 2};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(zones[n]->GetGridAbsoluteFileName(), files[n]);
        EXPECT_EQ(zones[n]->GetGridFileIndex(), blocks[n]);
    }
    EXPECT_TRUE(zones[1]->GetDimensions().Equals(IVector3D{4, 3, 2}));
    EXPECT_EQ(zones[1]->GetDescription(), "(4 x 3 x 2)");
    EXPECT_EQ(m_Prompts.Prompts().at(0).title, "Select grid file(s)");
}

TEST_F(CZoneGridTest, OneFileImportsTheChosenBlocks)
{
    const QString path = WriteGrid(m_Files, QStringLiteral("four.xyz"),
                                   {IVector3D{2, 2, 2}, IVector3D{3, 2, 2}, IVector3D{2, 3, 2}, IVector3D{2, 2, 3}});
    m_Prompts.Answer(QStringList{path});
    // The second answer chooses blocks by zero-based row. Rows 1 and 3 become file indices 1 and
    // 3, and row 3 is the 2 x 2 x 3 block.
    m_Prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{1, 3}}});
    ASSERT_TRUE(m_pSimulation->ImportGridZones());
    const QVector<CZone *> zones = Zones();
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones[0]->GetGridFileIndex(), 1);
    EXPECT_EQ(zones[1]->GetGridFileIndex(), 3);
    EXPECT_TRUE(zones[1]->GetDimensions().Equals(IVector3D{2, 2, 3}));
}

TEST_F(CZoneGridTest, NothingIsImportedWhenAFileHasNoBlockOrNoneIsChosen)
{
    const QString grid = WriteGrid(m_Files, QStringLiteral("one.xyz"), {IVector3D{2, 2, 2}});
    const QString junk = m_Files.WriteBytes(QStringLiteral("junk.xyz"), QByteArray("not a grid"));
    // One unreadable file stops the whole import: the valid file beside it must not leave a zone
    // behind.
    m_Prompts.Answer(QStringList{grid, junk});
    EXPECT_FALSE(m_pSimulation->ImportGridZones());
    // An invalid QVariant plays the part of a prompt closed without a choice.
    m_Prompts.Answer(QVariant());
    EXPECT_FALSE(m_pSimulation->ImportGridZones());
    // Checked once after both attempts, so a zone left by either would show.
    EXPECT_TRUE(Zones().isEmpty());
}

TEST_F(CZoneGridTest, TheGridFileDecidesTheGridStatus)
{
    const QString path = WriteGrid(m_Files, QStringLiteral("two.xyz"), {IVector3D{3, 3, 3}, IVector3D{4, 3, 2}});
    struct Case
    {
        qint64 index;
        IVector3D dims;
        qint64 status;
    };
    // The file has blocks 0 and 1. Index 2 lies past them and gives 0. Index 1 exists, but its 4 x
    // 3 x 2 differs from the zone's 3 x 3 x 3 and gives 1, as does index -1.
    const Case cases[] = {{2, {3, 3, 3}, 0}, {1, {3, 3, 3}, 1}, {-1, {3, 3, 3}, 1}};
    for (const Case &c : cases) {
        const qint64 id = m_pSimulation->CreateItem(CZone::kItemType, -1, false, -1, -1, 0);
        auto *zone = dynamic_cast<CZone *>(m_pSimulation->FindItem(id, -1));
        zone->SetGridAbsoluteFileName(path);
        zone->SetGridFileIndex(c.index);
        zone->SetDimensions(c.dims);
        // Called after path, index and dimensions are set, since the status depends on all three.
        // Each case has a new zone, so no status carries over.
        zone->UpdateGridFileNames();
        EXPECT_EQ(zone->GetGridStatus(), c.status) << c.index;
    }
    const qint64 id = m_pSimulation->CreateItem(CZone::kItemType, -1, false, -1, -1, 0);
    auto *zone = dynamic_cast<CZone *>(m_pSimulation->FindItem(id, -1));
    zone->SetGridAbsoluteFileName(path);
    zone->SetGridFileIndex(1);
    // These are the dimensions of block 1 in the file, so index and size both agree. The status is
    // then -1, and the zone has a key.
    zone->SetDimensions(IVector3D{4, 3, 2});
    zone->UpdateGridFileNames();
    EXPECT_EQ(zone->GetGridStatus(), -1);
    EXPECT_FALSE(zone->GetGridKey().isEmpty());
}

TEST_F(CZoneGridTest, EqualGridsGiveEqualKeysAndNoGridNone)
{
    const QString path = WriteGrid(m_Files, QStringLiteral("same.xyz"), {IVector3D{3, 3, 3}, IVector3D{3, 3, 3}});
    const qint64 first = m_pSimulation->AddGridZone(path, 0, IVector3D{3, 3, 3});
    const qint64 second = m_pSimulation->AddGridZone(path, 0, IVector3D{3, 3, 3});
    // The path and dimensions are those of the first two zones. The block index is the one
    // difference, so it alone must change the key.
    const qint64 other = m_pSimulation->AddGridZone(path, 1, IVector3D{3, 3, 3});
    auto zone = [this](qint64 id) { return dynamic_cast<CZone *>(m_pSimulation->FindItem(id, -1)); };
    EXPECT_FALSE(zone(first)->GetGridKey().isEmpty());
    EXPECT_EQ(zone(first)->GetGridKey(), zone(second)->GetGridKey());
    EXPECT_EQ(zone(first)->GetCompositeGridKey(), zone(second)->GetCompositeGridKey());
    EXPECT_NE(zone(first)->GetGridKey(), zone(other)->GetGridKey());
    // This zone has no grid file and belongs to no simulation, and asking it for either key must
    // still work.
    CZone bare;
    EXPECT_TRUE(bare.GetGridKey().isEmpty());
    EXPECT_TRUE(bare.GetCompositeGridKey().isEmpty());
}
} // namespace
