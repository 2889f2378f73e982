#include "core/items/CItem.h"
#include "core/simulation/IZoneCellSearch.h"
#include "support/core/CTestSimulation.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace
{
// Records every range asked for, as "zone:i0-i1,j0-j1,k0-k1", and finds the
// point only in the zone and range the test names.
class CRecordingSearch : public IZoneCellSearch
{
public:
    // Install() hands back the search that was active before, and the destructor puts it back, so
    // several of these objects must be destroyed in reverse order of creation.
    CRecordingSearch() { m_pPrevious = Install(this); }
    ~CRecordingSearch() override { Install(m_pPrevious); }

    qint64 FindCell(qint64, const CItem &zone, const DVector3D &, const qint64 lo[3], const qint64 hi[3],
                    double time) override
    {
        const QString range = QStringLiteral("%1:%2-%3,%4-%5,%6-%7")
                                  .arg(zone.GetId())
                                  .arg(lo[0])
                                  .arg(hi[0])
                                  .arg(lo[1])
                                  .arg(hi[1])
                                  .arg(lo[2])
                                  .arg(hi[2]);
        asked << range;
        lastTime = time;
        // With an empty answerRange no range matches, so the point is found nowhere.
        return range == answerRange ? answerCell : kNoCell;
    }

    QStringList asked;
    QString answerRange;
    qint64 answerCell = kNoCell;
    double lastTime = 0.0;

private:
    IZoneCellSearch *m_pPrevious = nullptr;
};

// The item type and the dimensions set here are what separate a zone from the plain block 3, which
// the search has to skip.
CItem *Zone(CTestSimulation &simulation, qint64 id, const IVector3D &dims)
{
    CItem *zone = simulation.Add(TestModule::kBlockType, id);
    zone->SetItemType(0);
    zone->SetDimensions(dims);
    return zone;
}
} // namespace

TEST(LocatePointInZonesTest, TheHintCellThenItsWindowThenItsZoneThenTheOtherZonesAreSearched)
{
    CTestSimulation simulation;
    CItem *first = Zone(simulation, 1, {20, 20, 1});
    CItem *second = Zone(simulation, 2, {4, 4, 4});
    simulation.Add(TestModule::kBlockType, 3); // not a zone
    CRecordingSearch search;
    search.answerRange = "2:0-3,0-3,0-3";
    search.answerCell = 5;
    // Cell (2, 10, 0) of the first zone, window 5.
    qint64 cell = 2 + 20 * 10;
    EXPECT_EQ(simulation.LocatePointInZones(5, 0, 0, 0, first, cell, 2.5), second);
    EXPECT_EQ(cell, 5);
    // The first range runs from the cell to one further, 2-3 and 10-11. The window adds 5 on both
    // sides: 2-5 is cut to 0 and 3+5 gives 8, while j gives 5-16. The whole zone ends at dimension
    // minus one, 19, and k stays 0-0 because there is one layer.
    EXPECT_EQ(search.asked,
              (QStringList{"1:2-3,10-11,0-0", "1:0-8,5-16,0-0", "1:0-19,0-19,0-0", "2:0-3,0-3,0-3"}));
    EXPECT_EQ(search.lastTime, 2.5);

    // Without a valid hint cell the hint zone is searched whole first.
    search.asked.clear();
    search.answerRange = "1:0-19,0-19,0-0";
    search.answerCell = 7;
    cell = IZoneCellSearch::kNoCell;
    EXPECT_EQ(simulation.LocatePointInZones(5, 0, 0, 0, first, cell, -1.0), first);
    EXPECT_EQ(cell, 7);
    EXPECT_EQ(search.asked, QStringList{"1:0-19,0-19,0-0"});

    // Nowhere: no zone and no cell.
    search.asked.clear();
    search.answerRange.clear();
    cell = 3;
    // Without a hint zone the cell 3 means nothing: the zones are searched whole in their order,
    // and the cell is reset when none holds the point.
    EXPECT_EQ(simulation.LocatePointInZones(5, 0, 0, 0, nullptr, cell, -1.0), nullptr);
    EXPECT_EQ(cell, IZoneCellSearch::kNoCell);
    EXPECT_EQ(search.asked, (QStringList{"1:0-19,0-19,0-0", "2:0-3,0-3,0-3"}));
}
