#include "io/detection/Plot3DRefusal.h"

#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/plot3d/Plot3DLayout.h"

#include <QFileInfo>

#include <optional>

namespace {

QString SizeMismatch(const QString &path, const QString &kind, qint64 implied)
{
    return QStringLiteral("%1 is no %2: its header asks for %3 bytes, but the file has %4 bytes")
        .arg(path, kind)
        .arg(implied)
        .arg(QFileInfo(path).size());
}

QString NoHeader(const QString &path, const QString &kind)
{
    if (!QFileInfo(path.trimmed()).isFile())
        return QStringLiteral("%1 does not exist or is no file").arg(path);
    return QStringLiteral("%1 is no %2: no layout reads its header").arg(path, kind);
}

} // namespace

QString DescribeRefusedPlot3DGrid(const QString &path)
{
    const QString kind = QStringLiteral("binary PLOT3D grid file");
    for (quint32 code = GridCodeFirstPlot3D; code <= GridCodeLastPlot3D; ++code) {
        const SGridCodeTraits traits = GridCodeTraits(code);
        if (!traits.plot3D || traits.formatted)
            continue;
        if (const std::optional<qint64> implied = ImpliedPlot3DSize(path, GridCodeLayout(code), traits.recordMarkers))
            return SizeMismatch(path, kind, *implied);
    }
    return NoHeader(path, kind);
}

QString DescribeRefusedPlot3DSolution(const QString &path)
{
    const QString kind = QStringLiteral("binary PLOT3D solution file");
    for (quint32 code = SolutionCodeFirstPlot3D; code <= SolutionCodeLastPlot3D; ++code) {
        const SSolutionCodeTraits traits = SolutionCodeTraits(code);
        if (traits.kind == SolutionKindNone)
            continue;
        if (const std::optional<qint64> implied =
                ImpliedPlot3DSize(path, SolutionLayout(code), traits.recordMarkers))
            return SizeMismatch(path, kind, *implied);
    }
    return NoHeader(path, kind);
}
