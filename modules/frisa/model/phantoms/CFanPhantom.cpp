/*
 * Models a polygon with a thickness, kept as numbered corners in shape coordinates plus their
 * count. Every edit copies the stored corners, changes the copy and hands it to SetPoints, which
 * flattens it onto one plane where it can and rewrites the whole list. For the solver, a convex
 * polygon takes the base class's path with one command. WriteInput cuts any other into triangles
 * and writes commands for each, all referring to one shared set of vertices.
 */
#include "modules/frisa/model/phantoms/CFanPhantom.h"

#include "foundation/CDebugLog.h"
#include "foundation/geometry/PolygonTriangulation.h"
#include "modules/frisa/selection/CFanSelectable.h"
#include "view/drawables/shapes/CFanDrawable.h"

#include <QTextStream>

namespace
{
const QString kPoints = QStringLiteral("Points");
const QString kPoint = QStringLiteral("Points.%1");
const QString kPointCount = QStringLiteral("PointCount");
const DVector3D kUnset{CPhantom::kNotSet, CPhantom::kNotSet, CPhantom::kNotSet};

// The unit normal (c - a) x (b - a), (0, 0, 1) without three corners.
DVector3D Normal(const QVector<DVector3D> &corners, const QVector<qint64> &picked)
{
    if (picked.size() < 3)
        return DVector3D{0.0, 0.0, 1.0};
    // The order of the factors makes corners that run counterclockwise seen from +z point down:
    // (0, 0, 0), (1, 0, 0), (1, 1, 0) give (0, 0, -1). Only the comparison of two such normals
    // matters in WriteFanCommand, so both must come from here.
    const DVector3D &a = corners.value(int(picked[0]));
    const DVector3D &b = corners.value(int(picked[1]));
    const DVector3D &c = corners.value(int(picked[2]));
    return c.Sub(a).Cross(b.Sub(a)).Normalized();
}
} // namespace

QVector<DVector3D> ProjectPolygonToPlane(const QVector<DVector3D> &points)
{
    // Up to three points always share a plane.
    if (points.size() < 4)
        return points;
    const DVector3D u = points[1].Sub(points[0]);
    const DVector3D v = points[2].Sub(points[0]);
    const DVector3D cross = u.Cross(v);
    // Repeated or nearly collinear first points give no plane to keep.
    const double length = cross.Length();
    // The cross product's length is the product of both lengths and the sine of the angle between
    // them, so the limit is on the angle and does not depend on the polygon's size. The negated
    // test also catches NaN and, as 0 > 0 is false, edges of zero length.
    if (!(length > 1e-12 * u.Length() * v.Length()))
        return points;
    const DVector3D n = cross.Scale(1.0 / length);
    QVector<DVector3D> flat = points;
    // The first three points define the plane and stay put. Each later one loses its distance from
    // it: after (0, 0, 0), (1, 0, 0), (1, 1, 0) the point (0, 1, 0.3) has the distance 0.3 and
    // becomes (0, 1, 0).
    for (int i = 3; i < flat.size(); ++i)
        flat[i] = flat[i].Sub(n.Scale(n.Dot(flat[i].Sub(points[0]))));
    return flat;
}

CFanPhantom::CFanPhantom() : CPhantom(FanShape)
{
    // Starts as a unit square in the plane z = 0.
    SetPoints({DVector3D{0.0, 0.0, 0.0}, DVector3D{1.0, 0.0, 0.0}, DVector3D{1.0, 1.0, 0.0}, DVector3D{0.0, 1.0, 0.0}});
}

qint64 CFanPhantom::GetPointCount() const
{
    return GetInt(kPointCount, 0);
}

DVector3D CFanPhantom::GetPoint(qint64 index) const
{
    return ToWorld(GetDVector3D(kPoint.arg(index), kUnset));
}

// Corners in shape coordinates, the form that SetPoints takes back. The edits must start from
// these and not from GetPoints, whose corners already carry the applied transform.
QVector<DVector3D> CFanPhantom::GetStoredPoints() const
{
    QVector<DVector3D> points;
    const qint64 count = GetPointCount();
    for (qint64 n = 0; n < count; ++n)
        points.append(GetDVector3D(kPoint.arg(n), kUnset));
    return points;
}

QVector<DVector3D> CFanPhantom::GetPoints() const
{
    QVector<DVector3D> points = GetStoredPoints();
    if (!GetAppliedTransform().IsIdentity()) {
        for (DVector3D &point : points)
            point = ToWorld(point);
    }
    return points;
}

void CFanPhantom::SetPoints(const QVector<DVector3D> &points)
{
    // Clears the old corners first; going from five corners to four would otherwise leave
    // "Points.4" behind. The count has a key of its own outside this group and is written
    // separately.
    CDataPack::RemoveChild(kPoints);
    const QVector<DVector3D> flat = ProjectPolygonToPlane(points);
    for (int n = 0; n < flat.size(); ++n)
        SetDVector3D(kPoint.arg(n), flat[n], kUnset);
    SetInt(kPointCount, flat.size(), 0);
    // Comes last, when the corners and their count agree again.
    UpdateSelectables();
}

// The edits take world points and store shape points: the applied
// transform is not applied a second time when the fan is drawn or written.
DVector3D CFanPhantom::AddPoint(const DVector3D &point)
{
    QVector<DVector3D> points = GetStoredPoints();
    points.append(ToShape(point));
    SetPoints(points);
    // Read back after the flattening, so the result can differ from the point passed in when that
    // lies off the plane.
    return GetPoint(points.size() - 1);
}

void CFanPhantom::RemovePoint(qint64 index)
{
    if (index < 0 || index >= GetPointCount())
        return;
    QVector<DVector3D> points = GetStoredPoints();
    points.remove(int(index));
    SetPoints(points);
}

void CFanPhantom::SetPointAt(qint64 index, const DVector3D &point)
{
    // An index outside the list or an unchanged point leaves everything as it is.
    if (index < 0 || index >= GetPointCount() || GetPoint(index).Equals(point))
        return;
    QVector<DVector3D> points = GetStoredPoints();
    points[int(index)] = ToShape(point);
    // With four or more corners, moving one of the first three can tilt the plane and shift the
    // later corners with it, while a later corner is itself pulled back onto the plane.
    SetPoints(points);
}

QVector<DVector3D> CFanPhantom::VertexCorners() const
{
    // The corners as written for the solver, through ToVertexWorld; GetPoints uses ToWorld
    // instead.
    QVector<DVector3D> corners = GetStoredPoints();
    for (DVector3D &corner : corners)
        corner = ToVertexWorld(corner);
    return corners;
}

bool CFanPhantom::WriteShapeCommand(QTextStream &out, int kind)
{
    return WriteFanCommand(out, kind, -1, {});
}

// Writes one command for the whole polygon when triangle is -1, ignoring corners, or else for the
// triangle with the given corner indices. Triangles count from 0 here and from 1 in the label, so
// triangle 0 ends in "_Triangle1".
bool CFanPhantom::WriteFanCommand(QTextStream &out, int kind, qint64 triangle, const QVector<qint64> &corners)
{
    const QString name = GetSolverName(-1);
    QString label = ShapeLabel(kind);
    QVector<qint64> picked = corners;
    if (triangle == -1) {
        picked.clear();
        for (qint64 c = 0; c < GetPointCount(); ++c)
            picked.append(c);
    } else {
        label = QStringLiteral("%1_Triangle%2").arg(label).arg(triangle + 1);
    }
    QString list;
    for (const qint64 c : picked) {
        // Corner index 0 is vertex ".p1"; WriteShapeVertices numbers them the same way.
        const QString item = QStringLiteral("np %1.p%2").arg(name).arg(c + 1);
        list = list.isEmpty() ? item : QStringLiteral("%1 %2").arg(list, item);
    }
    const QVector<DVector3D> world = VertexCorners();
    const DVector3D fanNormal = Normal(world, picked.size() < 3 ? picked : QVector<qint64>{0, 1, 2});
    const DVector3D pieceNormal =
        picked.size() < 3 ? fanNormal : Normal(world, triangle == -1 ? QVector<qint64>{0, 0, 0} : picked);
    // A triangle wound against the polygon's first three corners has the opposite normal, and its
    // span changes sign to extend to the same side. With normals (0, 0, -1) and (0, 0, 1) the dot
    // product is -1 and a span of 2 is written as -2.
    const double span = pieceNormal.Dot(fanNormal) < 0.0 ? -GetSpan() : GetSpan();
    out << QStringLiteral("%1 %2 fan.cylinder %3 span %4 %5\n")
               .arg(CommandWord(kind), label, list, QString::number(span, 'g', 6), SideWord(IsExternal()));
    EndCommand(out, kind);
    return true;
}

bool CFanPhantom::WriteShapeVertices(QTextStream &out)
{
    const QString name = GetSolverName(-1);
    const QVector<DVector3D> corners = VertexCorners();
    for (int k = 0; k < corners.size(); ++k)
        WriteVertexLine(out, QStringLiteral("%1.p%2").arg(name).arg(k + 1), corners[k], QStringLiteral("    "));
    return true;
}

bool CFanPhantom::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    // Tests the corners as they will be written. Three corners or fewer, or a convex outline, need
    // no cutting.
    const QVector<DVector3D> flat = FlattenPolygon(VertexCorners());
    if (flat.size() <= 3 || IsConvexPolygon(flat))
        return CPhantom::WriteInput(out, excludedIds);
    if (!WriteHeader(out))
        return false;
    // True when subjects of that kind remain after the exclusions.
    const bool kill = !WrittenSubjects(KillKind, excludedIds).isEmpty();
    const bool revive = !WrittenSubjects(ReviveKind, excludedIds).isEmpty();
    const QString init = InitLine();
    const QVector<qint64> triangles = PolygonTriangulate(flat, {});
    // Without a triangle, or with nothing to kill, revive or initialise, the polygon is written
    // once as a whole with the kill command.
    if (triangles.size() < 3 || (!kill && !revive && init.isEmpty())) {
        return WriteShapeVertices(out) && WriteShapeCommand(out, KillKind) &&
               WriteSubjectLines(out, KillKind, excludedIds);
    }
    bool ok = true;
    bool started = false;
    // Writes the vertices once, just before the first command that refers to them; all the
    // triangles share them.
    const auto start = [&] {
        if (!started) {
            started = true;
            ok = ok && WriteShapeVertices(out);
        }
    };
    // The list holds three corner indices per triangle: six entries give t = 0 and 3, which are
    // triangles 0 and 1.
    for (int t = 0; t + 2 < triangles.size(); t += 3) {
        const QVector<qint64> corners = triangles.mid(t, 3);
        // Each kind gets its own command for the triangle, followed directly by its subject lines.
        for (const int kind : {int(KillKind), int(ReviveKind)}) {
            if (kind == KillKind ? !kill : !revive)
                continue;
            start();
            ok = ok && WriteFanCommand(out, kind, t / 3, corners) && WriteSubjectLines(out, kind, excludedIds);
        }
        // The initial state needs a plain shape command of its own for each triangle, with the
        // init line right after it.
        if (!init.isEmpty()) {
            start();
            ok = ok && WriteFanCommand(out, ShapeKind, t / 3, corners);
            out << init << "\n";
        }
    }
    return ok;
}

ISelectable *CFanPhantom::MakeShapeSelectable(qint64 viewId)
{
    // Passes the stored shape corners, as PushShape does, so that the applied transform is not
    // already in them.
    return new CFanSelectable(GetCategory(), GetSimulationId(), viewId, GetId(), GetStoredPoints(), GetSpan());
}

void CFanPhantom::PushShape(ISelectable *selectable)
{
    auto *fan = dynamic_cast<CFanSelectable *>(selectable);
    // A null selectable or one of another type is logged and left alone.
    if (!fan) {
        DebugLog(QStringLiteral("The selectable is not CFanSelectable"));
        return;
    }
    fan->GetDrawable()->SetPoints(GetStoredPoints());
    fan->GetDrawable()->SetThickness(GetSpan());
}
