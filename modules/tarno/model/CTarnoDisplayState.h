#pragma once

#include <QByteArray>

class CTarnoSimulation;

// The binary display state of one view of a Tarno simulation: the blocks'
// identities with their display records, the coordinate surfaces, ISO
// surfaces and extreme points, then the STL geometry (the JSON text of an
// array). A record may end before the geometry, and what follows it is
// passed over. Applying reads the whole record first: a damaged one changes
// nothing.
class CTarnoDisplayState
{
public:
    // For view -1 the saved display snapshot.
    static QByteArray Save(const CTarnoSimulation &simulation, qint64 viewId);
    static bool Apply(CTarnoSimulation &simulation, const QByteArray &record, qint64 viewId, double version);
};
