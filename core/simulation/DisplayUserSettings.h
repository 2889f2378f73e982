#pragma once

#include "core/simulation/DisplayTransforms.h"

#include <QJsonObject>

// The mirror record as {"mirrorX", "mirrorY", "mirrorZ" (booleans),
// "offsetX", "offsetY", "offsetZ" (numbers)}; reading takes false and 0 for
// missing keys and values of another kind.
QJsonObject MirrorDisplayToJson(const SMirrorSettings &mirror);
SMirrorSettings MirrorDisplayFromJson(const QJsonObject &json);
// The periodic record as {"periodicX", "periodicY", "periodicZ" (booleans),
// "sectorX", "sectorY", "sectorZ" (numbers)}; reading takes false and 4 for
// missing keys and values of another kind, and truncates sector counts.
QJsonObject PeriodicMirrorDisplayToJson(const SPeriodicSettings &periodic);
SPeriodicSettings PeriodicMirrorDisplayFromJson(const QJsonObject &json);

// The flat "userCustomSettings" object of a display file: the values a user
// may change, each under its dotted key ("mirror.X", "periodicMirror.sectorY",
// "coordinateSurface.0.planeValue", "surface.<block>.1.constantValue", ...),
// copied from the view display JSON and the mirror and periodic objects.
QJsonObject BuildDisplayUserCustomSettings(const QJsonObject &display, const QJsonObject &mirror,
                                           const QJsonObject &periodic);
