/*
 * Stores an axis-aligned box as two corners and turns it into one "region" command and a box
 * drawable. Each coordinate can be left unset on its own, and both corners are stored and returned
 * as given, without the ToShape and ToWorld mapping that the axis points go through. Setting a
 * corner refreshes the selectables at once.
 */
#include "modules/frisa/model/phantoms/CRegionPhantom.h"

#include "modules/frisa/selection/CRegionSelectable.h"
#include "view/drawables/shapes/CRegionDrawable.h"

#include <QTextStream>

#include <utility>

namespace
{
const DVector3D kUnset{CPhantom::kNotSet, CPhantom::kNotSet, CPhantom::kNotSet};

// " x > lo x < hi" for the set bounds, the two in ascending order.
QString BoundText(const char *axis, double lo, double hi)
{
    // Swapping only when both are set keeps an open side open: lo unset with hi 3 must give " x <
    // 3", but a plain swap would turn it into " x > 3". With lo 5 and hi 2 the text is " x > 2 x <
    // 5".
    if (lo > hi && lo != CPhantom::kNotSet && hi != CPhantom::kNotSet)
        std::swap(lo, hi);
    QString text;
    if (lo != CPhantom::kNotSet)
        text = QStringLiteral(" %1 > %2").arg(QLatin1String(axis), QString::number(lo, 'g', 6));
    if (hi != CPhantom::kNotSet)
        text += QStringLiteral(" %1 < %2").arg(QLatin1String(axis), QString::number(hi, 'g', 6));
    return text;
}
} // namespace

CRegionPhantom::CRegionPhantom() : CPhantom(RegionShape) {}

DVector3D CRegionPhantom::GetStart() const
{
    return GetDVector3D(QStringLiteral("Start"), kUnset);
}

DVector3D CRegionPhantom::GetEnd() const
{
    return GetDVector3D(QStringLiteral("End"), kUnset);
}

void CRegionPhantom::SetStart(const DVector3D &point)
{
    SetDVector3D(QStringLiteral("Start"), point, kUnset);
    UpdateSelectables();
}

void CRegionPhantom::SetEnd(const DVector3D &point)
{
    SetDVector3D(QStringLiteral("End"), point, kUnset);
    UpdateSelectables();
}

bool CRegionPhantom::WriteShapeCommand(QTextStream &out, int kind)
{
    const DVector3D start = GetStart();
    const DVector3D end = GetEnd();
    // An axis with neither bound set adds no text. A kill region named Box, bounded only in x,
    // reads "-phantom kill_Box region x > 2 x < 5 inside".
    out << QStringLiteral("%1 %2 region%3%4%5 %6\n")
               .arg(CommandWord(kind), ShapeLabel(kind), BoundText("x", start.x, end.x), BoundText("y", start.y, end.y),
                    BoundText("z", start.z, end.z), SideWord(IsExternal()));
    EndCommand(out, kind);
    return true;
}

ISelectable *CRegionPhantom::MakeShapeSelectable(qint64 viewId)
{
    return new CRegionSelectable(GetCategory(), GetSimulationId(), viewId, GetId(), GetStart(), GetEnd());
}

void CRegionPhantom::PushShape(ISelectable *selectable)
{
    // UpdateSelectables passes in every selectable of the item, so other kinds must be ignored
    // here.
    if (auto *region = dynamic_cast<CRegionSelectable *>(selectable))
        region->GetDrawable()->SetBox(GetStart(), GetEnd());
}
