/*
 * Models an ellipsoid from the stored axis points A1 and A2 and one further semi-axis B. SetB
 * checks, stores and calls UpdateSelectables, and UpdateShapeTransform places the frame along the
 * axis. The solver command refers to three vertices by name, which WriteShapeVertices writes,
 * while the drawable gets the two semi-axis lengths.
 */
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"

#include "modules/frisa/selection/CEllipsoidSelectable.h"
#include "view/drawables/shapes/CEllipsoidDrawable.h"

#include <QTextStream>

namespace
{
const DVector3D kA2Default{1.0, 0.0, 0.0};
} // namespace

CEllipsoidPhantom::CEllipsoidPhantom() : CPhantom(EllipsoidShape)
{
    UpdateShapeTransform();
}

void CEllipsoidPhantom::SetB(double b)
{
    // An unchanged value returns before any check or update.
    if (b == GetB())
        return;
    if (b < 0.0) {
        ShowInputError(QStringLiteral("Ellipsoid semi-axis must be positive"));
        return;
    }
    SetDouble(QStringLiteral("B"), b, 0.25);
    UpdateSelectables();
}

void CEllipsoidPhantom::UpdateShapeTransform()
{
    // The turn about the axis is 0: with one semi-axis B for every direction across it, a turn
    // would not change the shape.
    PlaceAlong(GetDVector3D(QStringLiteral("A1"), DVector3D{}), GetDVector3D(QStringLiteral("A2"), kA2Default), 0.0);
}

bool CEllipsoidPhantom::WriteShapeCommand(QTextStream &out, int kind)
{
    const QString name = GetSolverName(-1);
    out << QStringLiteral("%1 %2 ellipsoid a1 %3 a2 %4 b %5 %6\n")
               .arg(CommandWord(kind), ShapeLabel(kind), name + QStringLiteral(".a1"), name + QStringLiteral(".a2"),
                    name + QStringLiteral(".b"), SideWord(IsExternal()));
    EndCommand(out, kind);
    return true;
}

bool CEllipsoidPhantom::WriteShapeVertices(QTextStream &out)
{
    const QString name = GetSolverName(-1);
    // Both ends are mapped before the point of B is derived from them, so that it lies across the
    // axis as written.
    const DVector3D a1 = ToVertexWorld(GetDVector3D(QStringLiteral("A1"), DVector3D{}));
    const DVector3D a2 = ToVertexWorld(GetDVector3D(QStringLiteral("A2"), kA2Default));
    WriteVertexLine(out, name + QStringLiteral(".a1"), a1);
    WriteVertexLine(out, name + QStringLiteral(".a2"), a2);
    // Any direction across the axis will do for the point of B.
    const DVector3D across = a2.Sub(a1).Cross(DVector3D{3.4, 19.7, 23.12}).Normalized();
    // The point lies B away from the middle of the axis. For ends (0, 0, 0) and (1, 0, 0) and B =
    // 0.25, the middle is (0.5, 0, 0) and the point is about (0.5, -0.19, 0.162).
    WriteVertexLine(out, name + QStringLiteral(".b "), a1.Add(a2).Scale(0.5).Add(across.Scale(GetB())));
    return true;
}

ISelectable *CEllipsoidPhantom::MakeShapeSelectable(qint64 viewId)
{
    return new CEllipsoidSelectable(GetCategory(), GetSimulationId(), viewId, GetId(), GetSemiAxisA(), GetB());
}

void CEllipsoidPhantom::PushShape(ISelectable *selectable)
{
    // A null selectable or one of another type is left alone.
    auto *ellipsoid = dynamic_cast<CEllipsoidSelectable *>(selectable);
    if (!ellipsoid)
        return;
    ellipsoid->GetDrawable()->SetRadiusA(GetSemiAxisA());
    ellipsoid->GetDrawable()->SetRadiusB(GetB());
}
