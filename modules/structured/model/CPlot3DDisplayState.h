#pragma once

#include "selection/display/SViewDisplayKinds.h"

#include <QByteArray>

class CPlot3DSimulation;

// The binary display state of one view of a structured simulation: the
// blocks' identities with their display records, the coordinate surfaces
// (plane and settings), ISO surfaces (subject item identities and
// settings), extreme points, streamlines and STL geometry. A record may end
// after the extreme points or after the streamlines. Applying reads the
// whole record first: a damaged one changes nothing.
class CPlot3DDisplayState
{
public:
    static constexpr qint64 kCoordinateSurfaceMask = 2;
    static constexpr qint64 kISOSurfaceMask = 4;
    static constexpr qint64 kExtremePointMask = 32;
    static constexpr qint64 kStreamlineMask = 64;
    static constexpr qint64 kGeometryItemType = 1;

    // The masks of the derived objects; Kinds adds the view's creators.
    static SViewDisplayKinds Masks();
    static SViewDisplayKinds Kinds(CPlot3DSimulation &simulation, qint64 viewId);
    static QByteArray Save(const CPlot3DSimulation &simulation, qint64 viewId);
    // With deleteUnmatchedGeometry the STL items the record does not name
    // are deleted (undo and redo), else kept. `now`, when given, is the
    // record saved just before (CViewDisplayRecord::ApplyHead).
    static bool Apply(CPlot3DSimulation &simulation, const QByteArray &record, qint64 viewId, double version,
                      bool deleteUnmatchedGeometry, const QByteArray &now = QByteArray());
};
