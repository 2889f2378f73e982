/*
 * Models a hollow cylinder whose end points and radii are kept as keyed values. The points are
 * stored in shape coordinates: the getters map them to world and the setters map them back.
 * Accepted edits store first and then call UpdateSelectables, while UpdateShapeTransform derives
 * the span and the frame from the two ends. For the solver, one method writes the command and
 * another the vertices it refers to by name.
 */
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"

#include "modules/frisa/selection/CCylinderSelectable.h"
#include "view/drawables/shapes/CCylinderDrawable.h"

#include <QTextStream>

namespace
{
const QString kP0 = QStringLiteral("P0");
const QString kP1 = QStringLiteral("P1");
const QString kR0 = QStringLiteral("R0");
const QString kR1 = QStringLiteral("R1");
const DVector3D kP0Default{0.0, 0.0, 0.0};
const DVector3D kP1Default{1.0, 0.0, 0.0};
const QPointF kRadiiDefault{0.0, 0.5};
} // namespace

CCylinderPhantom::CCylinderPhantom() : CPhantom(CylinderShape)
{
    // Derives the span and frame from the default ends, (0, 0, 0) and (1, 0, 0), which give a span
    // of 1.
    UpdateShapeTransform();
}

DVector3D CCylinderPhantom::GetP0() const
{
    return ToWorld(GetDVector3D(kP0, kP0Default));
}

DVector3D CCylinderPhantom::GetP1() const
{
    return ToWorld(GetDVector3D(kP1, kP1Default));
}

QPointF CCylinderPhantom::GetR0() const
{
    return GetPointF(kR0, kRadiiDefault);
}

QPointF CCylinderPhantom::GetR1() const
{
    return GetPointF(kR1, kRadiiDefault);
}

void CCylinderPhantom::SetP0(const DVector3D &point)
{
    // Stored without the applied transform, because GetP0 adds it on every read; a world point
    // stored as it is would be transformed twice.
    SetDVector3D(kP0, ToShape(point), kP0Default);
    UpdateSelectables();
}

void CCylinderPhantom::SetP1(const DVector3D &point)
{
    SetDVector3D(kP1, ToShape(point), kP1Default);
    UpdateSelectables();
}

bool CCylinderPhantom::SetR0(const QPointF &radii, bool showMessage)
{
    return SetRadii(kR0, radii, showMessage);
}

bool CCylinderPhantom::SetR1(const QPointF &radii, bool showMessage)
{
    return SetRadii(kR1, radii, showMessage);
}

// Shared by both ends; x is the inner and y the outer radius. (0.2, 0.5) and (0.5, 0.5) are
// accepted, (0.6, 0.5) is refused.
bool CCylinderPhantom::SetRadii(const QString &key, const QPointF &radii, bool showMessage)
{
    // An unchanged pair succeeds without a store or an update. Qt compares the coordinates of
    // points approximately, so a tiny difference counts as unchanged.
    if (radii == GetPointF(key, kRadiiDefault))
        return true;
    QString refusal;
    if (radii.x() < 0.0 || radii.y() < 0.0)
        refusal = QStringLiteral("Cylinder radius must be positive");
    else if (radii.x() > radii.y())
        refusal = QStringLiteral("Inner radius must be smaller or equal to outer radius");
    if (!refusal.isEmpty()) {
        if (showMessage)
            ShowInputError(refusal);
        return false;
    }
    SetPointF(key, radii, kRadiiDefault);
    UpdateSelectables();
    return true;
}

void CCylinderPhantom::UpdateShapeTransform()
{
    // Reads the stored points, not GetP0 and GetP1, which would bring the applied transform into
    // the span and the frame.
    const DVector3D p0 = GetDVector3D(kP0, kP0Default);
    const DVector3D p1 = GetDVector3D(kP1, kP1Default);
    SetDouble(QStringLiteral("Span"), p1.Sub(p0).Length(), 1.0);
    PlaceAlong(p0, p1, 0.0);
}

bool CCylinderPhantom::WriteShapeCommand(QTextStream &out, int kind)
{
    const QString name = GetSolverName(-1);
    const QPointF r0 = GetR0();
    const QPointF r1 = GetR1();
    // The maxima come from y and the minima from x of each pair. Numbers are written with six
    // significant digits. The ninth argument ends the line, with "outside" before the line break
    // for an external shape.
    out << QStringLiteral("%1 %2 cylinder c1 %3 c2 %4 rmax1 %5 rmax2 %6 rmin1 %7 rmin2 %8%9")
               .arg(CommandWord(kind), ShapeLabel(kind), name + QStringLiteral(".c1"), name + QStringLiteral(".c2"),
                    QString::number(r0.y(), 'g', 6), QString::number(r1.y(), 'g', 6), QString::number(r0.x(), 'g', 6),
                    QString::number(r1.x(), 'g', 6),
                    IsExternal() ? QStringLiteral(" outside\n") : QStringLiteral("\n"));
    EndCommand(out, kind);
    return true;
}

bool CCylinderPhantom::WriteShapeVertices(QTextStream &out)
{
    const QString name = GetSolverName(-1);
    // The names must match the c1 and c2 arguments of WriteShapeCommand, which refers to the ends
    // by name only.
    WriteVertexLine(out, name + QStringLiteral(".c1"), ToVertexWorld(GetDVector3D(kP0, kP0Default)));
    WriteVertexLine(out, name + QStringLiteral(".c2"), ToVertexWorld(GetDVector3D(kP1, kP1Default)));
    return true;
}

ISelectable *CCylinderPhantom::MakeShapeSelectable(qint64 viewId)
{
    return new CCylinderSelectable(GetCategory(), GetSimulationId(), viewId, GetId(), GetR0(), GetR1(), GetSpan());
}

void CCylinderPhantom::PushShape(ISelectable *selectable)
{
    // A null selectable or one of another type fails the cast and is left alone.
    auto *cylinder = dynamic_cast<CCylinderSelectable *>(selectable);
    if (!cylinder)
        return;
    const QPointF r0 = GetR0();
    const QPointF r1 = GetR1();
    // These are the same radii and span that MakeShapeSelectable passes to a new selectable; a
    // value added to one belongs in the other too.
    cylinder->GetDrawable()->SetRadii0(r0.x(), r0.y());
    cylinder->GetDrawable()->SetRadii1(r1.x(), r1.y());
    cylinder->GetDrawable()->SetSpan(GetSpan());
}
