/*
 * Splits zones into crop pieces, either by a maximum size or by spreading the cells over the
 * boards, and estimates how evenly the boards would be loaded. ApplyCropSettings clears the old
 * pieces and then runs the chosen method. CropByBoards works greedily from a pool sorted by size
 * and stores pieces and board numbers in the zones. ComputeBoardBalance applies the settings,
 * reads the result back from the zones and clears the pieces again, so crops that must last have
 * to be applied after it.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/zones/CZone.h"

#include <algorithm>
#include <cmath>

namespace
{
const QString kCropMethod = QStringLiteral("Run.CropMethod");
const QString kCropMaximumPoints = QStringLiteral("Run.CropMaximumPoints");

// A piece of a zone in the board pool.
struct SPoolEntry {
    // Start and end are 1-based node indexes, both inclusive, so two pieces cut from one zone
    // share the node plane at the cut.
    qint64 zoneId = -1;
    IVector3D start;
    IVector3D end;
    // The fewest planes a cut must leave on either side, per axis.
    qint64 limits[3] = {};
    qint64 size = 0;
};

qint64 Cells(const IVector3D &start, const IVector3D &end, int axis)
{
    // Between nodes 1 and 11 lie 10 cells. A flat axis, with start equal to end, counts as 1 so
    // that the product over the axes does not drop to 0: nodes (1,1,1) to (11,6,1) give 10 * 5 * 1
    // = 50 cells.
    return std::max<qint64>(end.At(axis) - start.At(axis), 1);
}

qint64 CellCount(const IVector3D &start, const IVector3D &end)
{
    return Cells(start, end, 0) * Cells(start, end, 1) * Cells(start, end, 2);
}

// Kept in descending size: in front of the first entry not larger.
void InsertSorted(QVector<SPoolEntry> &pool, const SPoolEntry &entry)
{
    const auto at =
        std::find_if(pool.begin(), pool.end(), [&entry](const SPoolEntry &other) { return other.size <= entry.size; });
    pool.insert(at, entry);
}

QVector<CZone *> Zones(const ISimulation &simulation)
{
    QVector<CZone *> zones;
    for (CItem *item : simulation.GetItemList(CZone::kItemType)) {
        if (auto *zone = dynamic_cast<CZone *>(item))
            zones.append(zone);
    }
    return zones;
}

// The axis along which the entry takes the excess, or -1.
int CutAxis(const SPoolEntry &entry, qint64 excess)
{
    // Node counts, one more than the cells along an axis that is not flat.
    const IVector3D n = entry.end.Sub(entry.start).Add(IVector3D{1, 1, 1});
    const auto feasible = [&](int a) {
        const qint64 others = Cells(entry.start, entry.end, (a + 1) % 3) * Cells(entry.start, entry.end, (a + 2) % 3);
        const qint64 q = qint64(std::llround(double(excess) / double(others)));
        // Both the part cut off and the part kept must reach the limit. For nodes (1,1,1) to
        // (41,21,11) and an excess of 1000, axis 0 has 20 * 10 = 200 cells per plane, so q is 5
        // and min(5, 36) passes a limit of 2.
        return std::min(q, n.At(a) - q) >= entry.limits[a];
    };
    int choice = -1;
    if (feasible(0)) {
        choice = 0;
        if (n.j >= n.i && feasible(1))
            choice = 1;
    } else if (feasible(1)) {
        choice = 1;
    }
    // The feasible axis with the most nodes wins, and a tie goes to the later axis. The test for a
    // negative choice comes first because At(choice) needs a valid axis.
    if ((choice < 0 || n.k >= n.At(choice)) && feasible(2))
        choice = 2;
    return choice;
}
} // namespace

qint64 CFrisaSimulation::GetCropMethod() const
{
    return GetInt(kCropMethod, 0);
}
void CFrisaSimulation::SetCropMethod(qint64 method)
{
    SetInt(kCropMethod, method, 0);
}
qint64 CFrisaSimulation::GetCropMaximumPoints() const
{
    return GetInt(kCropMaximumPoints, 0);
}
void CFrisaSimulation::SetCropMaximumPoints(qint64 points)
{
    SetInt(kCropMaximumPoints, points, 0);
}

void CFrisaSimulation::ResetCrops()
{
    for (CZone *zone : Zones(*this))
        zone->SetCropPieces({}, {}, {});
}

void CFrisaSimulation::ApplyCropSettings()
{
    // Old pieces go first, so a method other than 1 or 2, or a maximum of 0, leaves the zones
    // uncropped.
    ResetCrops();
    const qint64 method = GetCropMethod();
    if (method == 1) {
        const qint64 maximum = GetCropMaximumPoints();
        if (maximum > 0) {
            for (CZone *zone : Zones(*this))
                zone->CropBySize(maximum);
        }
    } else if (method == 2) {
        CropByBoards();
    }
}

void CFrisaSimulation::CropByBoards()
{
    const qint64 boardCount = std::max<qint64>(GetBoardCount(), 1);
    const QVector<CZone *> zones = Zones(*this);
    if (boardCount == 1 || zones.isEmpty())
        return;
    // Integer division: with fewer cells than boards the target is 0, no board takes anything in
    // the loop, and the whole pool ends on the last board.
    const qint64 target = GetTotalCellCount() / boardCount;
    QVector<SPoolEntry> pool;
    for (const CZone *zone : zones) {
        SPoolEntry entry;
        entry.zoneId = zone->GetId();
        entry.start = IVector3D{1, 1, 1};
        entry.end = zone->GetDimensions();
        for (int d = 0; d < 3; ++d) {
            // A direction closed to cropping gets the full node count as its limit. No cut can
            // leave that many planes on both sides, so CutAxis never picks it.
            entry.limits[d] = zone->GetBool(QStringLiteral("1D.EnableCropDirection%1").arg(d), true)
                                  ? zone->GetInt(QStringLiteral("1D.CropLimit%1").arg(d), 2)
                                  : entry.end.At(d);
        }
        entry.size = zone->GetCellCount();
        InsertSorted(pool, entry);
    }

    QVector<QVector<SPoolEntry>> boards;
    boards.resize(int(boardCount));
    qint64 carry = 0;
    for (QVector<SPoolEntry> &board : boards) {
        qint64 sum = 0;
        bool filled = false;
        if (target > 0) {
            // Largest entries are taken first, until the board reaches the target or the pool runs
            // dry.
            while (sum < target && !pool.isEmpty()) {
                sum += pool.first().size;
                board.append(pool.takeFirst());
            }
            filled = sum >= target;
        }
        // The carry passes on what earlier boards have too much or too little, so a board after an
        // overfull one gives more back to the pool.
        const qint64 excess = sum - target + carry;
        // A cut of no planes would leave an empty piece.
        for (int n = 0; filled && excess > 0 && n < board.size(); ++n) {
            SPoolEntry &entry = board[n];
            const int axis = CutAxis(entry, excess);
            if (axis < 0)
                continue;
            const qint64 others =
                Cells(entry.start, entry.end, (axis + 1) % 3) * Cells(entry.start, entry.end, (axis + 2) % 3);
            // Rounded up, so the part given back holds at least the excess. With two boards and
            // one zone of nodes (1,1,1) to (41,21,11), the target is 4000 of 8000 cells: 4000 /
            // 200 gives 20 planes, the cut is at i = 21, board 0 keeps 21 to 41, and 1 to 21
            // returns to the pool for board 1.
            const qint64 planes = (excess + others - 1) / others;
            const qint64 cut = entry.start.At(axis) + planes;
            SPoolEntry rest = entry;
            rest.end.At(axis) = cut;
            rest.size = planes * others;
            entry.start.At(axis) = cut;
            entry.size = CellCount(entry.start, entry.end);
            InsertSorted(pool, rest);
            break;
        }
        qint64 load = 0;
        for (const SPoolEntry &entry : std::as_const(board))
            load += CellCount(entry.start, entry.end);
        carry += load - target;
    }
    // No part of a zone may vanish: what is left goes to the last board.
    boards.last() += pool;

    for (CZone *zone : zones) {
        QVector<IVector3D> starts;
        QVector<IVector3D> ends;
        QVector<qint64> owners;
        for (int b = 0; b < boards.size(); ++b) {
            for (int n = boards[b].size() - 1; n >= 0; --n) {
                const SPoolEntry &entry = boards[b][n];
                if (entry.zoneId != zone->GetId())
                    continue;
                starts.append(entry.start);
                ends.append(entry.end);
                owners.append(b);
            }
        }
        // A zone that was not cut still gets one piece, which carries its board number to
        // ComputeBoardBalance.
        zone->SetCropPieces(starts, ends, owners);
    }
}

std::pair<double, double> CFrisaSimulation::ComputeBoardBalance()
{
    const qint64 boardCount = GetBoardCount();
    const QVector<CZone *> zones = Zones(*this);
    if (boardCount <= 1 || zones.isEmpty())
        return {1.0, double(zones.size())};
    ApplyCropSettings();
    QVector<qint64> loads(int(boardCount), 0);
    QVector<qint64> unassigned;
    for (const CZone *zone : zones) {
        QVector<qint64> sizes;
        if (zone->GetCropCount() > 1) {
            for (int n = 0; n < zone->GetCropCount(); ++n)
                sizes.append(CellCount(zone->GetCropStarts().at(n), zone->GetCropEnds().at(n)));
        } else {
            sizes.append(zone->GetCellCount());
        }
        for (int n = 0; n < sizes.size(); ++n) {
            // Without a board list, as when no method has run, the value is -1 and the piece is
            // spread below.
            const qint64 board = zone->GetCropBoards().value(n, -1);
            if (board == -1)
                unassigned.append(sizes[n]);
            else if (board >= 0 && board < boardCount)
                loads[int(board)] += sizes[n];
        }
    }
    ResetCrops();
    std::sort(unassigned.begin(), unassigned.end());
    const int first = int(std::min<qint64>(boardCount, unassigned.size()));
    // The smallest unassigned pieces go one to a board; the larger ones follow in the next loop.
    for (int n = 0; n < first; ++n)
        loads[n] += unassigned[n];
    int current = int(boardCount) - 1;
    for (int n = first; n < unassigned.size(); ++n) {
        loads[current] += unassigned[n];
        // The next board is the one below, or the last one from board 0. With two boards and sizes
        // 10, 20, 30, 40 the loads start at 10 and 20, 30 makes board 1 hold 50, which is more
        // than 10, so 40 goes to board 0 and the balance is 50 / 50 = 1. Index 1 exists because a
        // single board returned early.
        const int lower = current == 0 ? 1 : current - 1;
        if (loads[current] > loads[lower])
            current = current == 0 ? int(boardCount) - 1 : current - 1;
    }
    const auto [smallest, largest] = std::minmax_element(loads.begin(), loads.end());
    // An idle board means a balance of 0, and this test also avoids 0 / 0 when no board has a
    // load.
    const double balance = *smallest == 0 ? 0.0 : double(*smallest) / double(*largest);
    return {balance, double(zones.size())};
}
