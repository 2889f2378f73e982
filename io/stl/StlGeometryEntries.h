#pragma once

#include "foundation/geometry/DMatrix4x4.h"
#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class ISimulation;

// One saved geometry entry, without its display settings.
struct StlGeometryRecord
{
    QString RelativePath;
    QString AbsolutePath;
    QString DisplayName;
    double Scale = 1.0;
    DMatrix4x4 Transform;
    DVector3D BoundsMin;
    DVector3D BoundsMax;
    qint64 TriangleCount = 0;
};

// The entry of one geometry file: "pathRel" (seen from the directory),
// "pathAbs", "displayName", "scale", "transform" (16 numbers row by row, at
// full precision), "bboxMin", "bboxMax" and "triangleCount".
QJsonObject WriteStlGeometryRecord(const QString &absolutePath, const QString &directory,
                                   const QString &displayName, double scale,
                                   const DMatrix4x4 &transform, const DVector3D &boundsMin,
                                   const DVector3D &boundsMax, qint64 triangleCount);
// Odd values fall back: a scale that is not a positive finite number reads
// as 1, a transform without 16 numbers as the identity.
StlGeometryRecord ReadStlGeometryRecord(const QJsonObject &entry);

// True exactly when the bytes are a JSON document holding an array.
bool ParseJsonArray(const QByteArray &bytes, QJsonArray &array);
QByteArray JsonArrayToBytes(const QJsonArray &array);

// One entry per geometry item of the type, in item order, each with "disp"
// for the view. A null simulation gives an empty array.
QJsonArray SaveStlGeometryItems(const ISimulation *simulation, qint64 itemType, qint64 viewId);
QByteArray SaveStlGeometryBytes(const ISimulation *simulation, qint64 itemType, qint64 viewId);

// What a restore could not do, in entry order.
struct StlRestoreReport
{
    QStringList NotCreated; // paths whose item could not be made
    QStringList Missing;    // paths whose file could not be found or read
};

// Matches the entries with the simulation's geometry items of the type by
// file, creates items for the others (reading their files) and, in mode 1,
// deletes the items no entry names; then applies names, scales, transforms
// and display settings. Shows nothing; returns what went wrong.
StlRestoreReport ApplyStlGeometryEntries(ISimulation *simulation, qint64 itemType,
                                         const QJsonArray &entries, qint64 viewId, double time,
                                         int mode);

// ApplyStlGeometryEntries, then the warnings: "Could not restore geometry
// item: %1" (title "STL Geometry") for each item that could not be made,
// and one box (title "STL Geometry Missing") listing every missing file.
void RestoreStlGeometryItems(ISimulation *simulation, qint64 itemType, const QJsonArray &entries,
                             qint64 viewId, double time, int mode);
