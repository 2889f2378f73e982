#pragma once

#include "foundation/geometry/DVector3D.h"
#include "view/annotations/CAnnotationColormap.h"

#include <QByteArray>
#include <QColor>
#include <QJsonObject>

#include <utility>

// The stored display settings of a drawable: the binary record of the
// selectables' display records and the object of the display files.
// Variables travel by signature in the binary form and by name in JSON.
// Readers fill a record that the drawable applies only when it is sound.
struct SDrawableRecord
{
    // Levels the contour dialogs offer at most; more is damage.
    static constexpr qint64 kMaxContourCount = 512;

    qint64 changeCounter = 1;
    bool visible = true;
    bool forceInvisible = false;
    bool nodeVisible = false;
    bool displayOnNodes = true;
    qint32 displayType = 0;
    bool drawWireframe = false;
    bool drawShaded = false;
    bool drawNodes = false;
    bool drawOutlines = true;
    bool showHoles = true;
    bool drawContours = false;
    qint64 contourCount = 16;
    bool geometricColor = true;
    bool thresholdEnable = false;
    std::pair<double, double> thresholdRange{1.0, 0.0};
    QColor shadeColor;
    double lineThickness = 2.0;
    QColor wireframeColor;
    double alphaValue = 1.0;
    qint64 vectorPlane = 0;
    qint64 vectorSkip = 0;
    double vectorHeadScale = 1.0;
    double vectorBodyScale = 1.0;
    qint32 colormapPreset = 17;
    std::pair<double, double> colormapRange{0.0, 1.0};
    bool colormapBindToLocal = false;
    CAnnotationColormap legend;
    qint64 scalarVariable = -1;
    qint64 vectorVariable = -1;
    qint64 thresholdVariable = -1;
    double timeCode = -1.0;
    double minValue = 0.0;
    DVector3D minPoint;
    double maxValue = 0.0;
    DVector3D maxPoint;

    QByteArray ToBinary() const;
    // Parses the record over this one; the older form has no line thickness.
    // False for a damaged, short or overlong record; this record is then
    // partly overwritten and must be dropped. Variables are found by their
    // signatures, those of the simulation also when it was saved under
    // other data sources.
    bool ReadBinary(const QByteArray &bytes, bool withLineThickness, double version, qint64 simulationId = -1);

    QJsonObject ToJson() const;
    // Takes every key found with the right type over the values held;
    // variable names are looked up in the simulation.
    void ReadJson(const QJsonObject &object, double version, qint64 simulationId);
};
