#pragma once

#include "core/simulation/DisplayTransforms.h"

#include <QJsonObject>
#include <QStringList>

// The editable "userCustomSettings" of a display file: flat keys of dotted
// parts ("mirror.X", "coordinateSurface.0.planeValue", "surface.Block 1.0.
// constantValue", ...) that name values of a view display object and of the
// view's mirror and periodic objects. Building lists every such value the
// display holds; applying writes each valid key into its target and gives
// one message per invalid key, in key order. Keys whose first part is
// "dataFiles" belong to the structured simulations and are passed over.
QJsonObject BuildDisplayUserCustomSettings(const QJsonObject &display, const QJsonObject &mirror,
                                           const QJsonObject &periodic);
// Mirror or periodic may be null: their keys are then unknown.
QStringList ApplyDisplayUserCustomSettings(const QJsonObject &overrides, QJsonObject &display, QJsonObject *mirror,
                                           QJsonObject *periodic);

// "mirrorX", "mirrorY", "mirrorZ", "offsetX", "offsetY", "offsetZ"; missing
// or odd values read as false and 0.
QJsonObject MirrorDisplayToJson(const SMirrorSettings &mirror);
SMirrorSettings MirrorDisplayFromJson(const QJsonObject &json);
// "periodicX", "periodicY", "periodicZ", "sectorX", "sectorY", "sectorZ";
// missing or odd values read as false and 4 sectors.
QJsonObject PeriodicMirrorDisplayToJson(const SPeriodicSettings &periodic);
SPeriodicSettings PeriodicMirrorDisplayFromJson(const QJsonObject &json);
