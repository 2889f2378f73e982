#pragma once

#include "selection/display/SViewDisplayKinds.h"

#include <QByteArray>

class CFrisaSimulation;

// The binary display state of one view of a Frisa simulation: the zones',
// phantoms', forcings' and vertices' identities with their display records,
// then the coordinate surfaces (plane and settings), streamlines, ISO
// surfaces (subject item identities and settings) and extreme points, each
// section counted. Applying reads the whole record first: a damaged one
// changes nothing and says why on the warning channel.
class CFrisaDisplayState
{
public:
    static constexpr qint64 kCoordinateSurfaceMask = 2;
    static constexpr qint64 kISOSurfaceMask = 4;
    static constexpr qint64 kExtremePointMask = 8192;
    static constexpr qint64 kStreamlineMask = 524288;

    // The masks and item types; Kinds adds the view's creators.
    static SViewDisplayKinds Masks();
    static SViewDisplayKinds Kinds(CFrisaSimulation &simulation, qint64 viewId);
    // View -1: the display bytes kept from the simulation file.
    static QByteArray Save(const CFrisaSimulation &simulation, qint64 viewId);
    static bool Apply(CFrisaSimulation &simulation, const QByteArray &record, qint64 viewId, double version);
};
