#pragma once

#include <QColor>
#include <QtGlobal>

class CAeroPointsItem;

// The look of a structural points item as one value: the five "Display."
// keys of the item, with their defaults.
struct SPointMarkerStyle {
    double PointSize = 8.0;
    double SphereScale = 1.0;
    bool DrawAsSpheres = true;
    QColor PointColor = QColor(255, 255, 0, 255);
    qint64 TransparencyPercent = 0;

    void SetDefaults();
    void ReadFrom(const CAeroPointsItem &item);
    // Writes the keys (the transparency within 0 to 100) and restyles the
    // item's points; a caller recording an undo step brackets it.
    void ApplyTo(CAeroPointsItem &item) const;
};
