#pragma once

#include "core/simulation/DisplayTransforms.h"

#include <QJsonObject>
#include <QStringList>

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
// Applies each key of the override object, in key order, to the view display
// JSON and to the mirror and periodic objects (keys of an absent object are
// unknown). A key that fails a check changes nothing and adds one message;
// "dataFiles" keys are passed over. Returns the messages in key order.
QStringList ApplyDisplayUserCustomSettings(const QJsonObject &overrides, QJsonObject &display, QJsonObject *mirror,
                                           QJsonObject *periodic);
