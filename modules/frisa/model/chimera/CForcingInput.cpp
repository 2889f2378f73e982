/*
 * Writes a force overlap into the solver input as "-chimera" lines. WriteInput first drops the
 * cases that give no line, then FrameOf turns each stored side into an axis, a node position and a
 * face word. PiecesOf splits each zone into the pieces the input declares, and Qualifies keeps
 * those the side reaches. RangeText expresses the range in a piece's own numbering, and each
 * qualifying pair gives one line. Ranges stay in whole-zone indices until RangeText.
 */
#include "modules/frisa/model/chimera/CForcing.h"

#include "foundation/NameLists.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QTextStream>

#include <algorithm>

namespace
{
// Returned when "Lmax" has no stored value; WriteInput compares with it exactly and then writes no
// lmax text.
constexpr double kNoLmax = 999999.0;

// One piece of a side's zone as the input file declares it: a crop piece
// of a cropped zone, else the whole zone (-1).
struct SPiece {
    qint64 index = -1;
    IVector3D first;
    IVector3D last;
    // Both ends belong to the piece, hence the added one: nodes 33 to 65 are 33 nodes.
    IVector3D Size() const { return last.Sub(first).Add(IVector3D{1, 1, 1}); }
};

// The side as it is written: its zone, face axis and position, face word.
struct SSideFrame {
    const CZone *zone = nullptr;
    int axis = 0;
    qint64 position = 1;
    QString faceName;
    IVector3D min;
    IVector3D max;
    bool rightHanded = true;
};

QVector<SPiece> PiecesOf(const CZone &zone)
{
    QVector<SPiece> pieces;
    if (!zone.IsCropped()) {
        pieces.append(SPiece{-1, IVector3D{1, 1, 1}, zone.GetDimensions()});
        return pieces;
    }
    for (qint64 n = 0; n < zone.GetCropCount(); ++n)
        pieces.append(SPiece{n, zone.GetCropStarts().at(int(n)), zone.GetCropEnds().at(int(n))});
    return pieces;
}

SSideFrame FrameOf(const CForcing &forcing, int side, const CZone &zone)
{
    SSideFrame frame;
    frame.zone = &zone;
    // Clamping keeps the name lookup below in range. Even faces are the minimum and odd ones the
    // maximum of axis face / 2, so face 3 is axis j at the zone's last j node.
    const qint32 face = std::clamp<qint32>(forcing.GetSideFace(side), 0, 5);
    frame.axis = face / 2;
    frame.position = face % 2 == 0 ? 1 : zone.GetDimensions().At(frame.axis);
    frame.rightHanded = zone.GetBool(QStringLiteral("Grid.IsRHS"), true);
    // A left-handed grid is written with i reversed, so faces 0 and 1 swap names; RangeText
    // mirrors the i range to match. The axis and position stay in stored indices, which Qualifies
    // needs.
    const qint32 named = !frame.rightHanded && frame.axis == 0 ? (face == 0 ? 1 : 0) : face;
    frame.faceName = StructuredFaceNames().at(named).toLower();
    frame.min = forcing.GetSideMin(side);
    frame.max = forcing.GetSideMax(side);
    return frame;
}

bool Qualifies(const SSideFrame &frame, const SPiece &piece)
{
    // The strict comparison drops a piece that only shares a border node: range 1 to 33 misses the
    // piece 33 to 65. A piece one node thick is let through, since a range 1 to 1 on it could not
    // pass the strict test.
    for (int c : {(frame.axis + 1) % 3, (frame.axis + 2) % 3}) {
        const bool overlaps = frame.min.At(c) < piece.last.At(c) && frame.max.At(c) > piece.first.At(c);
        if (!overlaps && piece.first.At(c) != piece.last.At(c))
            return false;
    }
    // The face itself must lie in the piece: with 65 nodes, the maximum face at 65 is not part of
    // a piece 1 to 33.
    return piece.first.At(frame.axis) <= frame.position && frame.position <= piece.last.At(frame.axis);
}

// The side's range cut to the piece, in the piece's own indices.
QString RangeText(const SSideFrame &frame, const SPiece &piece)
{
    IVector3D lo = frame.min;
    IVector3D hi = frame.max;
    const int axes[2] = {(frame.axis + 1) % 3, (frame.axis + 2) % 3};
    for (int c : axes) {
        // For a range 20 to 50 on the piece 33 to 65, the cut gives 33 to 50 and the shift below
        // gives 1 to 18.
        lo.At(c) = std::max(lo.At(c), piece.first.At(c));
        hi.At(c) = std::min(hi.At(c), piece.last.At(c));
    }
    const IVector3D size = piece.Size();
    for (int c = 0; c < 3; ++c) {
        lo.At(c) = lo.At(c) - piece.first.At(c) + 1;
        hi.At(c) = hi.At(c) - piece.first.At(c) + 1;
    }
    // Mirroring uses the piece's size, so it must follow the shift to piece indices: 1 to 18 of 33
    // nodes becomes 16 to 33. The old low end is kept because lo.i is overwritten before hi.i is
    // computed.
    if (!frame.rightHanded) {
        const qint64 oldLo = lo.i;
        lo.i = size.i - hi.i + 1;
        hi.i = size.i - oldLo + 1;
    }
    QStringList parts;
    for (int c : axes) {
        // A full range is left out, so a side covering its piece gives an empty text.
        if (lo.At(c) != 1 || hi.At(c) != size.At(c))
            parts.append(QStringLiteral("%1 = %2,%3").arg(QLatin1Char("ijk"[c])).arg(lo.At(c)).arg(hi.At(c)));
    }
    return parts.join(QStringLiteral(", "));
}
} // namespace

bool CForcing::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return false;
    const qint64 logi = GetInt(QStringLiteral("Logi"), 0);
    const double lmax = GetDouble(QStringLiteral("Lmax"), kNoLmax);
    const qint64 method = GetInt(QStringLiteral("OverlapMethod"), 2);
    // With neither layers nor a method there is nothing to couple; this counts as success, as does
    // a missing zone below.
    if (logi == 0 && method == 0)
        return true;
    const CZone *zoneA = GetSideZone(0);
    const CZone *zoneB = GetSideZone(1);
    if (!zoneA || !zoneB)
        return true;
    if (excludedIds.contains(zoneA->GetId()) || excludedIds.contains(zoneB->GetId()))
        return false;
    const SSideFrame a = FrameOf(*this, 0, *zoneA);
    const SSideFrame b = FrameOf(*this, 1, *zoneB);
    const QString keyword = FrisaOverlapMethodKeywords().value(int(method));
    const QString lmaxText = lmax == kNoLmax ? QString() : QStringLiteral(" lmax = %1").arg(lmax, 0, 'g', 6);
    const QVector<SPiece> piecesB = PiecesOf(*zoneB);
    for (const SPiece &pieceA : PiecesOf(*zoneA)) {
        if (!Qualifies(a, pieceA))
            continue;
        const QString nameA = zoneA->GetSolverName(pieceA.index);
        const QString rangeA = RangeText(a, pieceA);
        for (const SPiece &pieceB : piecesB) {
            if (!Qualifies(b, pieceB))
                continue;
            // The layer count cannot exceed the nodes of either piece normal to its face: 5
            // requested layers on pieces 3 and 9 nodes thick give 3.
            const qint64 layers = std::min({logi, pieceA.Size().At(a.axis), pieceB.Size().At(b.axis)});
            const QString logiText = layers == 0 ? QString() : QStringLiteral(" logi = %1").arg(layers);
            out << "-chimera " << keyword << ' ' << nameA << ' ' << a.faceName << ' ' << rangeA << ' '
                << zoneB->GetSolverName(pieceB.index) << ' ' << b.faceName << ' ' << RangeText(b, pieceB) << ' '
                << logiText << ' ' << lmaxText << '\n';
        }
    }
    return CFrisaItem::WriteInput(out, excludedIds);
}
