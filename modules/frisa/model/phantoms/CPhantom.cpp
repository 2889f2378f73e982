/*
 * Keeps a phantom's placement, subject lists, defining values and per-view display settings. Three
 * matrices work together: the base comes from the defining points, the applied one from the user's
 * moves, and the total is rebuilt from both when either changes through PlaceAlong,
 * SetAppliedTransform or GridChanged. Points enter through ToShape and leave through ToWorld, so
 * callers deal in world coordinates while the pack holds shape coordinates. Setters store a value
 * and then call UpdateSelectables, which refreshes the placement first and pushes the shape into
 * the selectables afterwards.
 */
#include "modules/frisa/model/phantoms/CPhantom.h"

#include "core/items/ISelectable.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "foundation/geometry/AffineInverse.h"
#include "foundation/geometry/AxisRotation.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace
{
const QString kSubject = QStringLiteral("Subject.%1");
const QString kSubjectEntry = QStringLiteral("Subject.%1.%2");
const QString kSubjectData = QStringLiteral("Subject.%1.%2.Data");
// Getters and setters of the axis points pass the same defaults. With neither point set and no
// applied transform, the axis runs from (0,0,0) to (1,0,0), so GetSemiAxisA gives 0.5.
const DVector3D kA1Default{0.0, 0.0, 0.0};
const DVector3D kA2Default{1.0, 0.0, 0.0};
} // namespace

CPhantom::CPhantom(int shapeType) : m_nShapeType(shapeType)
{
    SetItemType(kItemType);
    SetCategory(kCategory);
    SetAuxValue(shapeType);
    SetDescription(PhantomShapeNames().value(shapeType));
}

CPhantom::~CPhantom() = default;

void CPhantom::Recompose()
{
    // The base acts on a point first and the applied transform second, so swapping the factors
    // would make the user's moves act in the shape's own frame.
    m_Total.Set(m_Applied.matrix.Multiply(m_Base.matrix));
}

void CPhantom::SetAppliedTransform(const STransformMatrix &transform)
{
    m_Applied.Set(transform.matrix);
    Recompose();
}

void CPhantom::PlaceAlong(const DVector3D &from, const DVector3D &to, double angle)
{
    const DVector3D d = to.Sub(from);
    // The direction is reduced to two angles: a turn by t1 about y brings d into the xy plane, and
    // t2 is then its angle from x. For d = (0,2,0), t1 is 0 and t2 is 90 degrees; for d = (0,0,2),
    // t1 is 90 degrees and t2 is 0. Coinciding points give zero for both, since atan2(0,0) is 0.
    const double t1 = std::atan2(d.z, d.x);
    STransformMatrix turn;
    PreRotateAboutAxis(turn, t1, 1);
    const DVector3D turned = turn.matrix.MapPoint(d);
    const double t2 = std::atan2(turned.y, turned.x);
    STransformMatrix base;
    // The base undoes the measurement: t2 about z tilts the local x axis, then -t1 about y takes
    // it back to the direction of d.
    PreRotateAboutAxis(base, t2, 2);
    PreRotateAboutAxis(base, -t1, 1);
    if (angle != 0.0)
        PreRotateAboutAxis(base, -angle, 0);
    // The translation comes after the rotations, so the local origin lands exactly on from and is
    // not itself rotated.
    base.PreTranslate(from);
    m_Base = base;
    Recompose();
}

DMatrix4x4 CPhantom::GetTransform() const
{
    return m_Total.matrix;
}

void CPhantom::SetTransform(const DMatrix4x4 &transform)
{
    // Only the total changes here, so the value lasts until the next Recompose, which overwrites
    // it with applied x base.
    m_Total.Set(transform);
}

void CPhantom::GridChanged(const STransformMatrix &transform, bool compose)
{
    if (compose)
        m_Applied.Set(transform.matrix.Multiply(m_Applied.matrix));
    else
        m_Applied.Set(transform.matrix);
    // The total must be rebuilt before the base class is called, because that call passes the
    // change on and GetTransform has to be current by then.
    Recompose();
    CFrisaItem::GridChanged(transform, compose);
}

DVector3D CPhantom::ToWorld(const DVector3D &stored) const
{
    return m_Applied.IsIdentity() ? stored : m_Applied.matrix.MapPoint(stored);
}

DVector3D CPhantom::ToShape(const DVector3D &world) const
{
    if (m_Applied.IsIdentity())
        return world;
    DMatrix4x4 inverse;
    // The inverse is computed on each call and not cached, so it follows m_Applied without any
    // invalidation.
    InvertAffine(m_Applied.matrix, inverse);
    return inverse.MapPoint(world);
}

DVector3D CPhantom::ToVertexWorld(const DVector3D &stored) const
{
    // Two mappings in a fixed order: the applied transform first, then the item's own transform
    // record. An identity record leaves the plain world point.
    const DVector3D world = ToWorld(stored);
    const STransformMatrix &own = GetTransformRecord();
    return own.IsIdentity() ? world : own.matrix.MapPoint(world);
}

void CPhantom::WriteContents(QDataStream &out) const
{
    // The item's part goes into a nested byte array that must be closed before the matrices
    // follow; Load reads that array as one block and then the matrices in the same order.
    CInlineByteArray record(out);
    CItem::WriteContents(out);
    record.Close();
    out << m_Total.matrix << m_Base.matrix << m_Applied.matrix;
}

bool CPhantom::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream reader(bytes);
    CCheckedStreamReader in(reader.Stream());
    QByteArray itemBytes;
    DMatrix4x4 matrices[3];
    if (!in.ReadByteArray(itemBytes) || !CItem::Load(itemBytes, version))
        return false;
    // All three matrices are read into locals first, so a short stream leaves the members
    // untouched, although the item part has already been loaded by then.
    for (DMatrix4x4 &matrix : matrices) {
        for (double &value : matrix.m) {
            if (!in.Read(value))
                return false;
        }
    }
    // The total is restored as saved and not recomposed, which preserves one that was set through
    // SetTransform and differs from applied x base.
    m_Total.Set(matrices[0]);
    m_Base.Set(matrices[1]);
    m_Applied.Set(matrices[2]);
    return true;
}

QVector<ISelectable *> CPhantom::ShapeSelectables(qint64 viewId, qint64 mask) const
{
    return CSelectableManager::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), mask);
}

QByteArray CPhantom::SaveDisplayRecord(qint64 viewId) const
{
    if (viewId == -1)
        return QByteArray();
    const QVector<ISelectable *> selectables = ShapeSelectables(viewId, kCategory);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint64(selectables.size());
    for (const ISelectable *selectable : selectables) {
        const auto *own = dynamic_cast<const CSelectable *>(selectable);
        // An object that is not a CSelectable still gets an empty entry, so the number of entries
        // matches the count written in front.
        out << (own ? own->SaveDisplaySettings() : QByteArray());
    }
    return bytes;
}

bool CPhantom::RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version)
{
    const QVector<ISelectable *> selectables = ShapeSelectables(viewId, kCategory);
    CByteArrayReadStream reader(record);
    CCheckedStreamReader in(reader.Stream());
    qint64 count = 0;
    // Settings are matched by position alone, so a different number of selectables rejects the
    // record before any of them is changed.
    if (!in.Read(count) || count != selectables.size())
        return false;
    for (ISelectable *selectable : selectables) {
        QByteArray settings;
        auto *own = dynamic_cast<CSelectable *>(selectable);
        if (!in.ReadByteArray(settings) || !own || !own->LoadDisplaySettings(settings, version))
            return false;
    }
    return true;
}

QJsonObject CPhantom::SaveDisplayJson(qint64 viewId) const
{
    if (viewId == -1)
        return QJsonObject();
    QJsonArray arrays;
    for (const ISelectable *selectable : ShapeSelectables(viewId, kCategory))
        arrays.append(selectable->WriteDrawablesJson());
    return QJsonObject{{QStringLiteral("selectables"), arrays}};
}

bool CPhantom::RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version)
{
    if (viewId == -1)
        return false;
    const QVector<ISelectable *> selectables = ShapeSelectables(viewId, kCategory);
    const QJsonArray arrays = json.value(QStringLiteral("selectables")).toArray();
    // A missing or mistyped "selectables" key reads as an empty array, which is accepted only when
    // the view has no selectables either.
    if (arrays.size() != selectables.size())
        return false;
    for (int n = 0; n < selectables.size(); ++n) {
        if (!selectables[n]->ReadDrawablesJson(arrays.at(n).toArray(), version))
            return false;
    }
    return true;
}

ISelectable *CPhantom::MakeMainSelectable(qint64 viewId)
{
    return MakeShapeSelectable(viewId);
}

void CPhantom::CreateSelectables(qint64 viewId)
{
    if (viewId != -1) {
        if (ISelectable *main = GetMainSelectable(viewId))
            PushShape(main);
    }
    CFrisaItem::CreateSelectables(viewId);
}

void CPhantom::UpdateSelectables()
{
    // The placement is refreshed even for a phantom that has no ids yet, so its transform is right
    // before it is ever shown.
    UpdateShapeTransform();
    // Ids of -1 would match every selectable.
    if (GetId() == -1 || GetSimulationId() == -1)
        return;
    for (ISelectable *selectable : ShapeSelectables(-1, -1))
        PushShape(selectable);
}

void CPhantom::ForgetItems(const QVector<qint64> &sortedIds)
{
    for (const qint64 id : sortedIds) {
        // A deleted item may be on either list, so both are cleared; an id left behind would still
        // be returned by GetSubjectIds.
        ClearSubject(1, id);
        ClearSubject(0, id);
    }
    CFrisaItem::ForgetItems(sortedIds);
}

void CPhantom::OffsetIds(qint64 offset)
{
    // The last part of a subject key is an item id, so the keys have to move together with the ids
    // they refer to.
    OffsetChildIds(QStringLiteral("Subject.*.*"), offset);
    CFrisaItem::OffsetIds(offset);
}

QVector<qint64> CPhantom::GetSubjectIds(int list) const
{
    return GetChildIds(kSubject.arg(list));
}

void CPhantom::AddSubject(int list, qint64 itemId)
{
    // Adding item 7 to list 1 sets "Subject.1.7.Data" and then removes "Subject.0.7", since (1 +
    // 1) % 2 is 0.
    SetBool(kSubjectData.arg(list).arg(itemId), true, false);
    // An item is on one list at most.
    ClearSubject((list + 1) % 2, itemId);
}

double CPhantom::GetParameter(const QString &name) const
{
    return GetDouble(QStringLiteral("Parameter.%1").arg(name), kUnsetParameter);
}

void CPhantom::ClearSubject(int list, qint64 itemId)
{
    CDataPack::RemoveChild(kSubjectEntry.arg(list).arg(itemId));
}

QVector<qint64> CPhantom::WrittenSubjects(int list, const QVector<qint64> &excludedIds) const
{
    QVector<qint64> ids;
    for (const qint64 id : GetSubjectIds(list)) {
        if (!excludedIds.contains(id))
            ids.append(id);
    }
    return ids;
}

DVector3D CPhantom::GetA1() const
{
    return ToWorld(GetDVector3D(QStringLiteral("A1"), kA1Default));
}

DVector3D CPhantom::GetA2() const
{
    return ToWorld(GetDVector3D(QStringLiteral("A2"), kA2Default));
}

double CPhantom::GetSemiAxisA() const
{
    // Measured between world points, so a scaling in the applied transform changes the result.
    return GetA2().Sub(GetA1()).Length() / 2.0;
}

double CPhantom::GetB() const
{
    return GetDouble(QStringLiteral("B"), 0.25);
}

void CPhantom::SetA1(const DVector3D &point)
{
    SetDVector3D(QStringLiteral("A1"), ToShape(point), kA1Default);
    UpdateSelectables();
}

void CPhantom::SetA2(const DVector3D &point)
{
    SetDVector3D(QStringLiteral("A2"), ToShape(point), kA2Default);
    UpdateSelectables();
}

void CPhantom::SetA1IfChanged(const DVector3D &point)
{
    // Both points compared are in world coordinates. An equal point skips the store and the
    // refresh of the selectables in every view.
    if (!GetA1().Equals(point))
        SetA1(point);
}

void CPhantom::SetA2IfChanged(const DVector3D &point)
{
    if (!GetA2().Equals(point))
        SetA2(point);
}

void CPhantom::SetSpan(double span)
{
    SetDouble(QStringLiteral("Span"), span, 1.0);
    UpdateSelectables();
}

double CPhantom::GetSpan() const
{
    return GetDouble(QStringLiteral("Span"), 1.0);
}

bool CPhantom::IsExternal() const
{
    return GetBool(QStringLiteral("External"), false);
}

void CPhantom::ShowInputError(const QString &text) const
{
    IPromptService::Instance().Critical(nullptr, QCoreApplication::translate("CPhantom", "Input Error"), text);
}
