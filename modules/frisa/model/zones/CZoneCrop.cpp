/*
 * Cuts a zone's index box into smaller boxes by point count, and carries stored ranges over when
 * an axis is reversed. CropBySize starts SplitCropRange on the whole zone, and the recursion hands
 * finished boxes to AppendCropPiece, which fills parallel lists of starts, ends and boards. These
 * lists must keep equal lengths, since one index addresses a piece in all of them.
 */
#include "modules/frisa/model/zones/CZone.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

void CZone::CropBySize(qint64 maxPoints)
{
    m_CropStarts.clear();
    m_CropEnds.clear();
    m_CropBoards.clear();
    static const QString enabledKeys[3] = {QStringLiteral("EnableCropDirection0"),
                                           QStringLiteral("EnableCropDirection1"),
                                           QStringLiteral("EnableCropDirection2")};
    static const QString limitKeys[3] = {QStringLiteral("CropLimit0"), QStringLiteral("CropLimit1"),
                                         QStringLiteral("CropLimit2")};
    // Read from the option pack itself: this runs for every zone of every export.
    const int at = IndexOfChild(QStringLiteral("1D"));
    const CDataPack *options = at < 0 ? nullptr : &Children.at(at);
    bool enabled[3];
    qint64 limits[3];
    for (int d = 0; d < 3; ++d) {
        enabled[d] = options ? options->GetBool(enabledKeys[d], true) : true;
        limits[d] = options ? options->GetInt(limitKeys[d], 2) : 2;
    }
    SplitCropRange(IVector3D{1, 1, 1}, GetDimensions(), maxPoints, enabled, limits);
    // A single piece is the whole zone, which is kept as empty lists instead of a crop.
    if (m_CropStarts.size() == 1) {
        m_CropStarts.clear();
        m_CropEnds.clear();
        m_CropBoards.clear();
    }
}

void CZone::SetCropPieces(const QVector<IVector3D> &starts, const QVector<IVector3D> &ends,
                          const QVector<qint64> &boards)
{
    const bool parallel = starts.size() == ends.size() && starts.size() == boards.size();
    m_CropStarts = parallel ? starts : QVector<IVector3D>();
    m_CropEnds = parallel ? ends : QVector<IVector3D>();
    m_CropBoards = parallel ? boards : QVector<qint64>();
}

void CZone::AppendCropPiece(const IVector3D &start, const IVector3D &end)
{
    m_CropStarts.append(start);
    m_CropEnds.append(end);
    // Board -1 stands for no assignment; the input writer skips the board line for it.
    m_CropBoards.append(-1);
}

void CZone::SplitCropRange(const IVector3D &start, const IVector3D &end, qint64 maxPoints, const bool enabled[3],
                           const qint64 limits[3])
{
    const IVector3D n = end.Sub(start).Add(IVector3D{1, 1, 1});
    int axis = -1;
    // A range of exactly maxPoints is still split, so finished pieces lie below the limit unless
    // no enabled axis can be cut.
    if (n.i * n.j * n.k >= maxPoints) {
        for (int d = 0; d < 3; ++d) {
            const qint64 half = n.At(d) / 2;
            // Both halves [s, s + half] and [s + half, e] must be smaller than the range.
            const bool halves = half + 1 < n.At(d);
            // The limit is compared with the point count of the first half: n = 10 gives half = 5
            // and a first piece of 6. The longest usable axis wins, and a tie keeps the lower
            // axis.
            if (enabled[d] && halves && limits[d] <= half + 1 && (axis < 0 || n.At(d) > n.At(axis)))
                axis = d;
        }
    }
    if (axis < 0) {
        AppendCropPiece(start, end);
        return;
    }
    // The cut plane belongs to both pieces: 1 to 9 has n = 9 and cut = 5, giving 1 to 5 and 5 to
    // 9.
    const qint64 cut = start.At(axis) + n.At(axis) / 2;
    IVector3D firstEnd = end;
    firstEnd.At(axis) = cut;
    IVector3D secondStart = start;
    secondStart.At(axis) = cut;
    SplitCropRange(start, firstEnd, maxPoints, enabled, limits);
    SplitCropRange(secondStart, end, maxPoints, enabled, limits);
}

void CZone::ApplyAxisReversal()
{
    auto *simulation =
        dynamic_cast<CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(GetSimulationId()));
    if (!simulation)
        return;
    const IVector3D dims = GetDimensions();
    const IVector3D convert = GetConvert();
    const auto mirror = [&dims](IVector3D &start, IVector3D &end, int axis) {
        // The old start is saved because the next line overwrites it. Swapping the ends keeps
        // start <= end: with dimension 10, the range 2 to 4 becomes 7 to 9.
        const qint64 s = start.At(axis);
        start.At(axis) = dims.At(axis) - end.At(axis) + 1;
        end.At(axis) = dims.At(axis) - s + 1;
    };
    for (int axis = 0; axis < 3; ++axis) {
        if (!convert.At(axis))
            continue;
        for (const qint64 id : GetBCIds()) {
            const qint32 face = GetBCFace(id);
            IVector3D start = GetBCStart(id);
            IVector3D end = GetBCEnd(id);
            // Faces pair up by axis as 0/1, 2/3 and 4/5. A patch on the reversed axis moves to the
            // opposite face, such as 2 to 3, and keeps its range.
            if (face / 2 == axis)
                SetBCFace(id, face % 2 == 0 ? face + 1 : face - 1);
            else
                mirror(start, end, axis);
            SetBCRange(id, start, end);
        }
        for (const qint64 id : GetEnvelopeIds()) {
            IVector3D start = GetEnvelopeStart(id);
            IVector3D end = GetEnvelopeEnd(id);
            mirror(start, end, axis);
            SetEnvelopeRange(id, start, end);
        }
        for (CItem *item : simulation->GetItemList(CForcing::kItemType)) {
            if (auto *forcing = dynamic_cast<CForcing *>(item))
                forcing->FlipZoneAxis(GetId(), axis);
        }
        simulation->GetSolver().MirrorOutputRanges(GetId(), axis);
    }
}
