/*
 * Solver input is built by walking down the item tree: the base writer adds only line breaks and
 * passes the same stream and excluded ids to each direct child, whose override supplies the block
 * text. A failure anywhere below stops the walk and comes back up as false. The names and ids used
 * for this are kept in the item's keyed storage, with -1 or an empty string standing for a value
 * not set.
 */
#include "modules/frisa/model/simulation/CFrisaItem.h"

#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QTextStream>

#include <algorithm>

namespace {

const QString kAnalyzeName = QStringLiteral("#AnalyzeName");
const QString kAppendedId = QStringLiteral("#AppendedId");
// CItem's list of direct child ids, read whole: a child id without an item
// is a failure of the block, not a child to pass over.
const QString kChildIdList = QStringLiteral("#ChildIdList");

} // namespace

CFrisaItem::CFrisaItem()
{
    SetNameCount(2);
    SetName(QStringLiteral("NONAME"), 0);
    SetName(QString(), 1);
}

CFrisaItem::~CFrisaItem() = default;

QString CFrisaItem::GetSolverName(qint64 cropIndex) const
{
    // Simplifying first turns tabs and line breaks into plain spaces, so removing the space
    // character below clears all white space. "Wing-1 @A" with appended id 3 and crop index 0
    // becomes "Wing_1_A_Id3_Crop1".
    QString name = GetDisplayName().simplified();
    name.replace(QLatin1Char('@'), QLatin1Char('_'));
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char('#'));
    const qint64 appendedId = GetAppendedId();
    if (appendedId != -1)
        name = QStringLiteral("%1_Id%2").arg(name).arg(appendedId);
    if (cropIndex != -1)
        name = QStringLiteral("%1_Crop%2").arg(name).arg(cropIndex + 1);
    return name;
}

void CFrisaItem::SetAnalyzeName(const QString &name) { SetString(kAnalyzeName, name, QString()); }
QString CFrisaItem::GetAnalyzeName() const { return GetString(kAnalyzeName, QString()); }
void CFrisaItem::SetAppendedId(qint64 id) { SetInt(kAppendedId, id, -1); }
qint64 CFrisaItem::GetAppendedId() const { return GetInt(kAppendedId, -1); }

bool CFrisaItem::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    ISimulation *simulation = FindSimulation();
    // The flag is still set when a looping child list leads back here, so the inner call fails
    // instead of recursing without end.
    if (!simulation || m_bWritingInput)
        return false;
    m_bWritingInput = true;
    QVector<qint64> childIds = GetIntList(kChildIdList, QVector<qint64>());
    std::sort(childIds.begin(), childIds.end());
    bool written = true;
    for (qint64 childId : childIds) {
        if (excludedIds.contains(childId))
            continue;
        auto *child = dynamic_cast<CFrisaItem *>(simulation->FindItem(childId, -1));
        // The cast also gives null for an item of another class, which fails the block like a
        // missing one.
        if (!child || !child->WriteInput(out, excludedIds)) {
            written = false;
            break;
        }
        out << "\n";
    }
    // Failures leave the loop by break, not return, so that this reset is reached and a later
    // export can write the item.
    m_bWritingInput = false;
    return written;
}

bool CFrisaItem::HasCroppedChild(const QVector<qint64> &excludedIds) const
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return false;
    for (qint64 zoneId : GetChildIds(CZone::kItemType, true)) {
        if (zoneId == GetId() || excludedIds.contains(zoneId))
            continue;
        const auto *zone = dynamic_cast<const CZone *>(simulation->FindItem(zoneId, -1));
        if (zone && zone->IsCropped())
            return true;
    }
    return false;
}

QString CFrisaItem::GetPositionName() const { return GetName(1); }
void CFrisaItem::SetPositionName(const QString &name) { SetName(name, 1); }
