/*
 * Stores one named point, shows it through a vertex selectable and declares it to the solver in a
 * single line. The pack entry is the source of the position; selectables hold a copy that is
 * refreshed by UpdateSelectables or when a view's selectables are created.
 */
#include "modules/frisa/model/phantoms/CVertex.h"

#include "selection/CSelectableManager.h"
#include "selection/selectables/CVertexSelectable.h"

#include <QTextStream>

namespace
{
const QString kXYZ = QStringLiteral("1D.XYZ");
} // namespace

CVertex::CVertex()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

CVertex::~CVertex() = default;

DVector3D CVertex::GetXYZ() const
{
    return GetDVector3D(kXYZ, DVector3D{});
}

void CVertex::SetXYZ(const DVector3D &point)
{
    SetDVector3D(kXYZ, point, DVector3D{});
}

void CVertex::UpdateSelectables()
{
    // An id of -1 acts as a wildcard in the lookup, so without this test a vertex that has no ids
    // would move the points of other items.
    if (GetId() == -1 || GetSimulationId() == -1)
        return;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetItemSelectables(-1, GetSimulationId(), GetId(), kCategory)) {
        if (auto *vertex = dynamic_cast<CVertexSelectable *>(selectable))
            vertex->SetXYZ(GetXYZ());
    }
}

ISelectable *CVertex::MakeMainSelectable(qint64 viewId)
{
    auto *vertex = new CVertexSelectable(GetCategory(), GetSimulationId(), viewId, GetId(), true);
    vertex->SetXYZ(GetXYZ());
    return vertex;
}

void CVertex::CreateSelectables(qint64 viewId)
{
    if (viewId != -1) {
        // The main selectable may already exist with an older position, so it is set again here.
        if (auto *vertex = dynamic_cast<CVertexSelectable *>(GetMainSelectable(viewId)))
            vertex->SetXYZ(GetXYZ());
    }
    CFrisaItem::CreateSelectables(viewId);
}

bool CVertex::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    // An excluded vertex counts as success, so the caller does not take the missing line for a
    // write error.
    if (excludedIds.contains(GetId()))
        return true;
    const DVector3D p = GetXYZ();
    // Six significant digits are written, so 1234.5678 becomes 1234.57.
    out << QStringLiteral("-vertex %1 %2 %3 %4\n")
               .arg(GetSolverName(-1), QString::number(p.x, 'g', 6), QString::number(p.y, 'g', 6),
                    QString::number(p.z, 'g', 6));
    return true;
}
