#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// The display attributes of a coordinate surface, computational surface or
// rake of a FieldView restart.
struct SFieldViewSurfaceDisplay {
    bool visible = false;
    bool showMesh = false;
    qint32 displayType = 0;
    qint32 colorIndex = 0;
    double transparency = 0.0;
    double lineThickness = 0.0;
    QString scalarFunction;
    double scalarMin = 0.0;
    double scalarMax = 0.0;
    QString thresholdFunction;
    double thresholdMin = 0.0;
    double thresholdMax = 0.0;
    bool thresholdEnabled = false;
    QString vectorFunction;
    qint32 vectorSkip = 0;
    double vectorLengthScale = 0.0;
    double vectorHeadScale = 0.0;
    // 0 or less: not given.
    qint32 contourCount = 0;
    qint32 vectorDisplayType = 0;
    bool useLocalScalarRange = false;
};

// A plane of constant x (active axis 4), y (5) or z (6).
struct SFieldViewCoordinateSurface {
    qint32 activeAxis = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    SFieldViewSurfaceDisplay display;
};

// A block face of constant I, J or K (direction plane 1, 2, 3); indices
// 1-based, -1 for the whole range.
struct SFieldViewComputationalSurface {
    qint32 grid = -1;
    qint32 current[3] = {1, 1, 1};
    qint32 minimum[3] = {-1, -1, -1};
    qint32 maximum[3] = {-1, -1, -1};
    qint32 directionPlane = 0;
    SFieldViewSurfaceDisplay display;
};

// A grid number (1-based) and node coordinates I, J, K (1-based, possibly
// fractional) or, with xyz, X, Y, Z.
struct SFieldViewSeed {
    qint32 grid = 0;
    double position[3] = {0.0, 0.0, 0.0};
    bool xyz = false;
};

struct SFieldViewRake {
    QVector<SFieldViewSeed> seeds;
    qint32 integrationDirection = 2;
    SFieldViewSurfaceDisplay display;
};

// A FieldView restart set: the ".dat" restart and its companions of the
// same base name (".map", ".gvc" or else ".vct", ".crd", ".cmp", ".stl"),
// read into one record that becomes a structured display file.
class CFieldViewRestart
{
public:
    // Reads the set of the path; always true (missing companions are
    // passed over).
    bool Load(const QString &path);
    // Each adds what its file holds; false when the file does not open.
    bool ReadDataFile(const QString &path);
    bool ReadColorFile(const QString &path);
    bool ReadViewFile(const QString &path);
    bool ReadCoordinateSurfaces(const QString &path);
    bool ReadComputationalSurfaces(const QString &path);
    bool ReadRakes(const QString &path);

    // Replaces the first grid file (appends it to an empty list).
    void SetGridFile(const QString &path);
    // Places the seeds given in I, J, K on the first grid file's blocks.
    void ResolveSeedPositions();

    // The structured display-file object: camera, mirror, coordinate
    // surfaces, block faces by block (named from the names given, else
    // "Grid<n>") and streamlines of placed seeds.
    QJsonObject BuildDisplayJson(double version, const QStringList &blockNames) const;
    QJsonObject BuildDrawableJson(const SFieldViewSurfaceDisplay &display) const;
    // Light grey for an index the colour table lacks.
    QColor GetColor(qint32 index) const;
    static QJsonArray ColorToJson(const QColor &color);
    static QJsonArray PlaneNormalForAxis(qint32 activeAxis);

    QString directory;
    QMap<qint32, QColor> colors;
    qint32 geometryColorIndex = 0;
    qint32 backgroundColorIndex = 0;
    qint32 colorMapType = 1;
    qint32 contourCount = 0;
    double zoom = 1.0;
    double rotationAngle = 0.0;
    double rotationAxis[3] = {0.0, 0.0, 1.0};
    double translation[3] = {0.0, 0.0, 0.0};
    double scale = 1.0;
    bool perspective = true;
    double perspectiveAngle = 40.0;
    qint32 duplicationMode = 0;
    qint32 mirrorAxis = 0;
    QVector<SFieldViewCoordinateSurface> coordinateSurfaces;
    QVector<SFieldViewComputationalSurface> computationalSurfaces;
    QVector<SFieldViewRake> rakes;
    qint32 gridCount = 0;
    QStringList gridFiles;
    QStringList solutionFiles;
};

// Whether one of the first 100 lines starts with
// "data_file_restart_version:" and one with "data_type:".
bool IsFieldViewRestartFile(const QString &path);
// The colour-map preset of a FieldView colour-map type ("RGB LINEAR" for
// any code not known).
QString FieldViewColormapName(qint32 code);
// The variable of a FieldView function name (letter case ignored); a name
// not known comes back as given.
QString FieldViewFunctionToVariable(const QString &name);
