/*
 * Models an elliptic cylinder from the stored axis points A1 and A2, the semi-axis B, an angle and
 * a span. The setters check their value, store it and call UpdateSelectables; UpdateShapeTransform
 * places the frame along the axis, turned by the angle. SignedSpan gives the span its direction,
 * and the solver command, a new selectable and the drawable all take it from there, so that they
 * agree under a mirroring transform.
 */
#include "modules/frisa/model/phantoms/CEllipsePhantom.h"

#include "modules/frisa/selection/CEllipseSelectable.h"
#include "view/drawables/shapes/CEllipseDrawable.h"

#include <QTextStream>

#include <cmath>

namespace
{
const QString kAngle = QStringLiteral("AngleDeg");
constexpr double kPi = 3.14159265358979323846;

// Positive when a, b and c form a right-handed set, negative for a left-handed one and 0 when they
// lie in one plane.
double TripleProduct(const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    return a.Dot(b.Cross(c));
}
} // namespace

CEllipsePhantom::CEllipsePhantom() : CPhantom(EllipseShape)
{
    UpdateShapeTransform();
}

double CEllipsePhantom::GetAngleDeg() const
{
    return GetDouble(kAngle, 0.0);
}

void CEllipsePhantom::SetB(double b)
{
    // An unchanged value returns before any check, message or update.
    if (b == GetB())
        return;
    if (b < 0.0) {
        ShowInputError(QStringLiteral("Ellipse semi-axis must be positive"));
        return;
    }
    SetDouble(QStringLiteral("B"), b, 0.25);
    UpdateSelectables();
}

void CEllipsePhantom::SetAngleDeg(double degrees)
{
    // Both limits are accepted, and the angle is stored as given, not reduced to one turn.
    if (degrees < -360.0 || degrees > 360.0) {
        ShowInputError(QStringLiteral("Ellipse angle outside range [-360, 360]"));
        return;
    }
    SetDouble(kAngle, degrees, 0.0);
    UpdateSelectables();
}

bool CEllipsePhantom::AppliedTransformKeepsOrientation() const
{
    const DMatrix4x4 &m = GetAppliedTransform().matrix;
    // Subtracting the image of the origin removes the translation, so only the directions of the
    // mapped axes count.
    const DVector3D o = m.MapPoint(DVector3D{0.0, 0.0, 0.0});
    const double before = TripleProduct(DVector3D{1.0, 0.0, 0.0}, DVector3D{0.0, 1.0, 0.0}, DVector3D{0.0, 0.0, 1.0});
    const double after =
        TripleProduct(m.MapPoint(DVector3D{1.0, 0.0, 0.0}).Sub(o), m.MapPoint(DVector3D{0.0, 1.0, 0.0}).Sub(o),
                      m.MapPoint(DVector3D{0.0, 0.0, 1.0}).Sub(o));
    // The unit axes give 1 before the transform. A mirror in x gives -1 after it, so the result is
    // false; a transform that flattens space gives 0 and counts as keeping the orientation.
    return (before < 0.0) == (after < 0.0);
}

double CEllipsePhantom::SignedSpan() const
{
    // A span of 2 becomes -2 under a mirroring transform.
    return AppliedTransformKeepsOrientation() ? GetSpan() : -GetSpan();
}

void CEllipsePhantom::UpdateShapeTransform()
{
    // The angle is stored in degrees and passed on in radians: 90 becomes about 1.5708. The
    // default ends must match those in WriteShapeVertices, or an unedited shape would be placed
    // and written differently.
    PlaceAlong(GetDVector3D(QStringLiteral("A1"), DVector3D{0.0, 0.0, 0.0}),
               GetDVector3D(QStringLiteral("A2"), DVector3D{1.0, 0.0, 0.0}), GetAngleDeg() * kPi / 180.0);
}

bool CEllipsePhantom::WriteShapeCommand(QTextStream &out, int kind)
{
    const QString name = GetSolverName(-1);
    // The b argument is the name of a vertex, not a length; WriteShapeVertices must write a vertex
    // for each of the three names.
    out << QStringLiteral("%1 %2 ellipse a1 %3 a2 %4 b %5 span %6 %7\n")
               .arg(CommandWord(kind), ShapeLabel(kind), name + QStringLiteral(".a1"), name + QStringLiteral(".a2"),
                    name + QStringLiteral(".b"), QString::number(SignedSpan(), 'g', 6), SideWord(IsExternal()));
    EndCommand(out, kind);
    return true;
}

bool CEllipsePhantom::WriteShapeVertices(QTextStream &out)
{
    const QString name = GetSolverName(-1);
    WriteVertexLine(out, name + QStringLiteral(".a1"), ToVertexWorld(GetDVector3D(QStringLiteral("A1"), {})));
    WriteVertexLine(out, name + QStringLiteral(".a2"),
                    ToVertexWorld(GetDVector3D(QStringLiteral("A2"), DVector3D{1.0, 0.0, 0.0})));
    // The point B along the frame's y axis, placed by the total transform.
    DVector3D b = GetTransform().MapPoint(DVector3D{0.0, GetB(), 0.0});
    // The order matters: the point is first placed by the shape's own transform, and the recorded
    // matrix then acts on the result.
    if (!GetTransformRecord().IsIdentity())
        b = GetTransformRecord().matrix.MapPoint(b);
    // The blank after "b" makes this name as long as those of a1 and a2.
    WriteVertexLine(out, name + QStringLiteral(".b "), b);
    return true;
}

ISelectable *CEllipsePhantom::MakeShapeSelectable(qint64 viewId)
{
    return new CEllipseSelectable(GetCategory(), GetSimulationId(), viewId, GetId(), GetSemiAxisA(), GetB(),
                                  SignedSpan());
}

void CEllipsePhantom::PushShape(ISelectable *selectable)
{
    auto *ellipse = dynamic_cast<CEllipseSelectable *>(selectable);
    if (!ellipse)
        return;
    ellipse->GetDrawable()->SetRadiusA(GetSemiAxisA());
    ellipse->GetDrawable()->SetRadiusB(GetB());
    // Uses the signed span, as MakeShapeSelectable does; the plain span would turn the drawing
    // round under a mirror.
    ellipse->GetDrawable()->SetSpan(SignedSpan());
}
