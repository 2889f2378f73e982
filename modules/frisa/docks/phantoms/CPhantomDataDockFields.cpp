/*
 * Carries values typed or picked in the form into the current phantom. Each store is skipped while
 * the dock is guarded or when the value already matches, and runs inside an edit bracket. Point
 * text is resolved first and then takes the same path as a picked point.
 */
#include "modules/frisa/docks/phantoms/CPhantomDataDock.h"

#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/phantoms/CPhantom.h"

#include <QDoubleSpinBox>
#include <QString>

#include <cmath>

// With two decimals a stored 0.126 counts as shown when the box holds 0.13, so leaving the box
// does not round the model. NaN never counts as shown, which lets a first value through.
bool CPhantomDataDock::BoxShows(const QDoubleSpinBox &box, double stored)
{
    // The box keeps its value rounded this way.
    return !std::isnan(stored) && box.value() == QString::number(stored, 'f', box.decimals()).toDouble();
}

bool CPhantomDataDock::StoreBoxValue(const QDoubleSpinBox &box, double stored,
                                     const std::function<void(CPhantom &, double)> &store)
{
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    if (IsGuarded() || !simulation || !phantom || BoxShows(box, stored))
        return false;
    CEditBracket bracket(*simulation);
    store(*phantom, box.value());
    return true;
}

void CPhantomDataDock::ApplyPointText(const QString &text, qint64 target)
{
    if (IsGuarded())
        return;
    // A field left as the dock showed it stands for the stored point, not
    // for its six digits.
    const CPhantom *phantom = CurrentPhantom();
    DVector3D point;
    if (phantom && text == PointText(FieldPoint(*phantom, target)))
        point = FieldPoint(*phantom, target);
    else if (!ParsePoint(text, point))
        return;
    ApplyPoint(point, target);
}

void CPhantomDataDock::ApplyPoint(const DVector3D &point, qint64 target)
{
    if (IsGuarded())
        return;
    // Comes before the comparison, so the pick ends even when the point is unchanged.
    EndPickOf(target);
    ISimulation *simulation = CurrentSimulation();
    CPhantom *phantom = CurrentPhantom();
    if (!simulation || !phantom || FieldPoint(*phantom, target).Equals(point))
        return;
    {
        CEditBracket bracket(*simulation);
        StoreFieldPoint(*phantom, target, point);
    }
    simulation->RedrawAllViews();
}
