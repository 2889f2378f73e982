/*
 * Keeps a formation's reference values and stages as entries of its data pack and writes them as a
 * "-formation" block. Unset values are recognised by the default that the reads return, so the
 * same default has to be used throughout. UnifyFrom and GetUnifyData cover the same values and
 * leave the stages out. WriteInput opens the block, lets the base class write in the middle and
 * then closes it.
 */
#include "modules/frisa/model/chimera/CFormation.h"

#include <QDataStream>
#include <QTextStream>

namespace
{
constexpr double kUnset = 999999.0;
const DVector3D kUnsetVector{kUnset, kUnset, kUnset};
const QString kRefArea = QStringLiteral("1D.RefArea");
const QString kRefLength = QStringLiteral("1D.RefLength");
const QString kRefPoint = QStringLiteral("1D.RefPoint");
const QString kRefPointInside = QStringLiteral("1D.RefPointInside");
const QString kStage = QStringLiteral("Stage");

// Ten significant digits without trailing zeros: 2.50 gives "2.5".
QString Number(double value)
{
    return QString::number(value, 'g', 10);
}
} // namespace

CFormation::CFormation()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
    SetIsContainer(true);
    SetDescription(QStringLiteral("0 Item(s)"));
}

// Refuses a null source or another item type before changing anything. A value unset in the source
// becomes unset here too.
bool CFormation::UnifyFrom(const CItem *source)
{
    if (!source || source->GetItemType() != GetItemType())
        return false;
    SetDouble(kRefArea, source->GetDouble(kRefArea, kUnset), kUnset);
    SetDVector3D(kRefLength, source->GetDVector3D(kRefLength, kUnsetVector), kUnsetVector);
    SetDVector3D(kRefPoint, source->GetDVector3D(kRefPoint, kUnsetVector), kUnsetVector);
    SetBool(kRefPointInside, source->GetBool(kRefPointInside, false), false);
    SetName(source->GetName(0), 0);
    return true;
}

// The stream order is fixed, so formations with equal reference values and name give equal bytes
// even when their stages differ. A value added to UnifyFrom belongs here as well.
QByteArray CFormation::GetUnifyData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const DVector3D length = GetRefLength();
    const DVector3D point = GetRefPoint();
    out << GetDouble(kRefArea, kUnset) << length.x << length.y << length.z << point.x << point.y << point.z
        << GetBool(kRefPointInside, false) << GetName(0);
    return bytes;
}

qint64 CFormation::AddStage()
{
    const QVector<qint64> ids = GetStageIds();
    const qint64 id = ids.isEmpty() ? 1 : ids.last() + 1;
    // Storing a value under the new id is what makes GetStageIds list it. Ids 1, 2 and 5 give 6;
    // once 5 is removed, the next is 3, so an id can come back.
    SetDouble(QStringLiteral("Stage.%1.Junk").arg(id), 1.0, kUnset);
    return id;
}

void CFormation::RemoveStage(qint64 stageId)
{
    // An unknown id changes nothing.
    if (GetStageIds().contains(stageId))
        CDataPack::RemoveChild(QStringLiteral("Stage.%1").arg(stageId));
}

QVector<qint64> CFormation::GetStageIds() const
{
    return GetChildIds(kStage);
}

qint64 CFormation::GetStageId(int position) const
{
    const QVector<qint64> ids = GetStageIds();
    return position >= 0 && position < ids.size() ? ids.at(position) : -1;
}
DVector3D CFormation::GetRefLength() const
{
    return GetDVector3D(kRefLength, kUnsetVector);
}
DVector3D CFormation::GetRefPoint() const
{
    return GetDVector3D(kRefPoint, kUnsetVector);
}

bool CFormation::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    const QString name = GetSolverName(-1);
    out << "-formation new " << name << '\n';
    const double area = GetDouble(kRefArea, kUnset);
    if (area != kUnset)
        out << "-formation refarea " << Number(area) << '\n';
    const DVector3D length = GetRefLength();
    // The x component alone decides whether the vector counts as set; the same holds for the
    // reference point.
    if (length.x != kUnset)
        out << "-formation reflen " << Number(length.x) << ' ' << Number(length.y) << ' ' << Number(length.z) << '\n';
    const DVector3D point = GetRefPoint();
    const bool hasPoint = point.x != kUnset;
    const bool inside = GetBool(kRefPointInside, false);
    // Built even for an unset point, but written only under hasPoint, at one of two places: inside
    // the block ahead of the line that names it, or after the block is cleared.
    const QString vertex =
        QStringLiteral("-vertex %1.vertex %2 %3 %4\n").arg(name, Number(point.x), Number(point.y), Number(point.z));
    if (hasPoint) {
        if (inside)
            out << vertex;
        out << "-formation refpoint " << name << ".vertex\n";
    }
    const QVector<qint64> stages = GetStageIds();
    // The "-dof" heading appears only when at least one span line follows.
    if (!stages.isEmpty()) {
        out << "-dof\n";
        for (const qint64 id : stages) {
            out << "span start " << Number(GetDouble(QStringLiteral("Stage.%1.SpanMin").arg(id), kUnset)) << " end "
                << Number(GetDouble(QStringLiteral("Stage.%1.SpanMax").arg(id), kUnset)) << '\n';
        }
    }
    // The result is held back rather than returned at once, so that the closing line is written
    // even when the base class reports false.
    const bool written = CFrisaItem::WriteInput(out, excludedIds);
    out << "-formation clear\n";
    if (hasPoint && !inside)
        out << vertex;
    return written;
}
