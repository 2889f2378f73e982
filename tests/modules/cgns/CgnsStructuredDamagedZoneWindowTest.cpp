// "Analyze..." > "CGNS" on a structured file of many zones, one of whose
// coordinates is damaged: the file is refused in the gesture's one box,
// naming the node, its zone and base and what is wrong, and nothing of it
// is shown.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "data/grid/IGrid.h"
#include "data/memory/CMemoryManager.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsWriter.h"

#include <QCoreApplication>

#include <hdf5.h>

#include <atomic>
#include <functional>

namespace
{
using Editor = CCgnsNodeEditor;

class CgnsStructuredDamagedZoneWindowTest : public CCgnsAnalyzeWindowFixture
{
};

constexpr int kZones = 10;
const QByteArray kNode = "/Base/z07/GridCoordinates/CoordinateY";

// Zones "z00" .. "z09" of 4 x 4 x 4 nodes side by side, each with a
// "Pressure" field.
bool WriteZones(const QString &path)
{
    std::vector<CCgnsWriter::SZone> zones;
    for (int z = 0; z < kZones; ++z) {
        CCgnsWriter::SZone zone = CCgnsWriter::Named(CCgnsWriter::Lattice({4, 4, 4}, {5.0 * z, 0.0, 0.0}),
                                                     "z" + QByteArray::number(z).rightJustified(2, '0'));
        zone.solutions = {CCgnsWriter::MakeSolution("FlowSolution", 2,
                                                    {{"Pressure", std::vector<double>(zone.nodes.size(), 1.0 + z)}})};
        zones.push_back(zone);
    }
    return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase(zones)});
}

// Damage the scan sees (a coordinate of no data, of integers, of fewer
// values than the zone declares) and damage only its values' read meets (a
// chunk that fails its checksum or does not inflate) refuse the file alike,
// before a block is shown.
TEST_F(CgnsStructuredDamagedZoneWindowTest, AZoneWhoseCoordinatesCannotBeReadRefusesTheFileNamingTheFault)
{
    const QString y = QStringLiteral("CoordinateY of zone 'z07' in base 'Base' ");
    const QString unread = QStringLiteral("zone 'z07' cannot be read: the coordinates of zone 'z07' in base 'Base' "
                                          "cannot be read: ") +
                           y;
    const struct
    {
        const char *name;
        std::function<bool(const QString &)> damage;
        QString reason;
    } cases[] = {
        {"a chunk that fails its checksum",
         [](const QString &path) {
             return Editor::StoreCompressed(path, kNode, Editor::EFilter::Checksum) &&
                    Editor::DamageFirstChunk(path, kNode);
         },
         unread + "is damaged: chunk 1 of its data fails its checksum"},
        {"a compressed chunk of a flipped byte",
         [](const QString &path) {
             return Editor::StoreCompressed(path, kNode, Editor::EFilter::Deflate) &&
                    Editor::DamageFirstChunk(path, kNode);
         },
         unread + "is damaged: chunk 1 of its data does not inflate"},
        {"no data", [](const QString &path) { return Editor::ClearData(path, kNode); },
         y + "holds a scalar, not an array"},
        {"integers",
         [](const QString &path) { return Editor::WriteIntegers(path, kNode, {4, 4, 4}, std::vector<qint32>(64, 1)); },
         y + "holds integers (I4), not the reals (R4 or R8) of a coordinate"},
        {"fewer values than the zone declares",
         [](const QString &path) {
             return Editor::WriteFloats(path, kNode, {3, 4, 4}, std::vector<float>(48, 1.0f));
         },
         "zone 'z07' declares 64 vertices, more than its CoordinateY holds"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("damaged%1").arg(++n));
        const QString path = folder + "/zones.cgns";
        ASSERT_TRUE(WriteZones(path) && c.damage(path));
        CScriptedPromptService prompts;
        EXPECT_EQ(Analyze(folder, prompts), nullptr);
        Render(m_View);
        QCoreApplication::processEvents();
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith("critical CGNS (Structured): Could not read 'zones.cgns' - "))
            << boxes.first().toStdString();
        EXPECT_EQ(boxes.first().count(c.reason), 1) << boxes.first().toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
        EXPECT_EQ(H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL), 0);
    }
    m_View->makeCurrent();
}

// The grids read to check the zones are those the view shows: each zone is
// read once.
TEST_F(CgnsStructuredDamagedZoneWindowTest, AnIntactFileReadsEachZoneOnce)
{
    const QString folder = Folder("intact");
    ASSERT_TRUE(WriteZones(folder + "/zones.cgns"));
    std::atomic<int> grids{0};
    const QMetaObject::Connection counting = QObject::connect(
        &CMemoryManager::Instance(), &CMemoryManager::MemoryItemLoaded, [&grids](IMemoryItem *item, qint64) {
            if (dynamic_cast<IGrid *>(item) != nullptr)
                ++grids;
        });
    CScriptedPromptService prompts;
    ISimulation *simulation = Analyze(folder, prompts);
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    EXPECT_GT(Render(m_View), 0);
    QObject::disconnect(counting);
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    EXPECT_EQ(simulation->GetItemList(0).size(), kZones);
    EXPECT_EQ(grids.load(), kZones);
    m_View->makeCurrent();
}
} // namespace
