/*
 * Wraps an item's base record and its grid file name into one stream and unpacks them in the same
 * order, so the two functions must change together.
 */
#include "core/items/GridBlockStream.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

namespace
{
const QString kAbsoluteFileName = QStringLiteral("Grid.AbsoluteFileName");
const QString kRelativeFileName = QStringLiteral("Grid.RelativeFileName");
} // namespace

void WriteGridBlockContents(const CItem &item, QDataStream &out)
{
    const ISimulation *simulation = item.FindSimulation();
    const QString filePath = simulation ? simulation->GetFilePath() : QString();
    const QString absolute = item.GetString(kAbsoluteFileName, QString());
    QString name = absolute;
    // With simulation file /a/run/s.sim, absolute name /a/grid/m.dat is written as ../grid/m.dat;
    // without a simulation path the absolute name goes out unchanged, even when empty.
    if (!filePath.isEmpty())
        name = absolute.isEmpty() ? item.GetString(kRelativeFileName, QString())
                                  : QFileInfo(filePath).absoluteDir().relativeFilePath(absolute);
    CInlineByteArray record(out);
    // The qualified call bypasses virtual dispatch, so an override of WriteContents can call this
    // function without recursing.
    item.CItem::WriteContents(out);
    record.Close();
    out << name;
}

bool LoadGridBlockContents(CItem &item, const QByteArray &bytes, double version)
{
    CByteArrayReadStream streamReader(bytes);
    CCheckedStreamReader in(streamReader.Stream());
    QByteArray itemBytes;
    QString name;
    // Both reads precede Load, so a stream that ends early never touches the item.
    if (!in.ReadByteArray(itemBytes) || !in.Read(name) || !item.CItem::Load(itemBytes, version))
        return false;
    item.SetGridRelativeFileName(name);
    return true;
}
