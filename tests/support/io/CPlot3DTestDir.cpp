/*
 * Encodes blocks with CPlot3DWriter and passes them to the same raw write that takes ready-made
 * bytes, so both report failure alike.
 */
#include "support/io/CPlot3DTestDir.h"

QString CPlot3DTestDir::Write(const QString &name, const CPlot3DWriter::SOptions &options,
                              const std::vector<SPlot3DTestBlock> &blocks) const
{
    return WriteBytes(name, CPlot3DWriter::Write(options, blocks));
}

QString CPlot3DTestDir::WriteBytes(const QString &name, const QByteArray &bytes) const
{
    const QString path = Path(name);
    return CPlot3DWriter::WriteFile(path, bytes) ? path : QString();
}
