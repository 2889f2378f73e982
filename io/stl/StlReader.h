#pragma once

#include "io/stl/StlMesh.h"

#include <QString>
#include <QVector>

class QIODevice;

// The outcome of reading one STL file. On failure the mesh holds no
// geometry and the error is one readable sentence.
struct StlReadResult
{
    QString Path;
    StlMesh Mesh;
    QString Error;
};

// Reads an ASCII or binary STL file and merges corners that coincide within
// a millionth of the largest extent. Files with coordinates that are not
// finite numbers are refused. Touches no shared state.
bool ReadStl(StlReadResult &result, const QString &path);

// True when the file is to be read as binary STL.
bool IsBinaryStl(const QString &path);

// Both readers append three corners per triangle in file order. With collect
// false the ASCII reader only validates the grammar and appends nothing; a
// failed ASCII read leaves the list as it was. ASCII lines longer than 2^20
// characters are refused.
bool ReadAsciiStl(QIODevice &device, QVector<DVector3D> &corners, QString &solidName,
                  QString &error, bool collect);
bool ReadBinaryStl(QIODevice &device, QVector<DVector3D> &corners, QString &solidName,
                   QString &error);

// Turns a flat corner list (three per triangle) into the merged mesh: bounds,
// vertices, indices and normals. False with the error set when the corners
// span more than a double can hold.
bool BuildStlMesh(const QVector<DVector3D> &corners, StlMesh &mesh, QString &error);
