#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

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

private:
    QStringList m_Topology;
    QStringList m_Sections;
    int m_nResiduals = 0;
};
