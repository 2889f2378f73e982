#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// Rewrites single nodes of a CGNS file through the library's node-level
// interface, below what the mid-level writer allows, to make damaged and
// hostile files for reader tests. Node paths are absolute, such as
// "/Base/Zone/Cells/ElementConnectivity".
class CCgnsNodeEditor
{
public:
    // Gives the node new dimensions and 32-bit integer data ("I4"), which
    // holds the product of the dimensions.
    static bool WriteIntegers(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                              const std::vector<qint32> &values);
    // The same with 64-bit integers ("I8").
    static bool WriteLongs(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                           const std::vector<qint64> &values);
    // Gives the node new dimensions of 64-bit reals ("R8") without writing
    // any data: the file declares the array but does not store it.
    static bool DeclareReals(const QString &path, const QByteArray &node, const std::vector<qint64> &dims);
    // Replaces the node by a link of the same name to node `target` of the
    // file at `targetPath`.
    static bool LinkToFile(const QString &path, const QByteArray &node, const QString &targetPath,
                           const QByteArray &target);
};
