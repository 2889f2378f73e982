#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <vector>

#include <QByteArray>

// Writes the global log of Frisa runs as the solver does: per run a banner,
// the "# Execution H-hour:" line, the echoed set-up (the zones with their
// sizes, grid files and BC lines, then further sections, each closed by a
// run of "#"), and residual lines that are no comment.
class CFrisaRunWriter
{
public:
    // A zone header, its size line and, with a grid file, its grid line
    // ("<file>:<block>", 1-based).
    CFrisaRunWriter &Zone(const QString &name, const IVector3D &dims, const QString &gridFile = QString(),
                          qint64 block = 1);
    // A line of the last zone (a BC line, or any other topology line).
    CFrisaRunWriter &Line(const QString &line);
    // A section of the echo: the header line, the lines, the end marker.
    CFrisaRunWriter &Section(const QString &header, const QStringList &lines);
    CFrisaRunWriter &Residuals(int count);

    // The run's lines, banner first.
    QStringList Run() const;
    static QStringList Banner();
    // The runs one after another, then the banner of a run that stopped
    // before its echo when asked.
    static bool WriteLog(const QString &path, const QVector<QStringList> &runs, bool stoppedRunAfter = false);
    // A PLOT3D grid of lattice blocks of the sizes.
    static bool WriteGrid(const QString &path, const std::vector<IVector3D> &dims);
    // A PLOT3D q file (five variables) of blocks of the sizes.
    static bool WriteSolution(const QString &path, const std::vector<IVector3D> &dims);
    // "<stem>.nam" with one name a line and "<stem>.f" with as many
    // function values per point.
    static bool WriteFunctions(const QString &stem, const QStringList &names, const std::vector<IVector3D> &dims);
    // "<stem>.nam" naming the error words ("MORVA.err") and "<stem>.f"
    // holding, as the solver does, the word's bits in each value: the word
    // at the linear cell index, 0 elsewhere.
    static bool WriteErrorWords(const QString &stem, const IVector3D &cells, qint64 flagged, quint64 word);
    // A solver log table of the columns (a "#!" header, the titles, the
    // dash groups) and rows of one number per column.
    static QStringList LogTable(const QStringList &columns, const QVector<QVector<double>> &rows);
    // One record of a binary force file: face, I, J, K, the polygon count,
    // S, Sq, then each polygon's point count and points; counts can be
    // given apart from the polygons to write records that lie.
    struct SForcePolygon {
        quint32 count;
        QVector<std::array<double, 3>> points;
    };
    static QByteArray ForceRecord(quint32 face, const IVector3D &ijk, quint32 polygonCount, double s, double sq,
                                  const QVector<SForcePolygon> &polygons);
    // A polygon of the points, counted as many.
    static SForcePolygon ForcePolygon(const QVector<std::array<double, 3>> &points);

private:
    QStringList m_Topology;
    QStringList m_Sections;
    int m_nResiduals = 0;
};
