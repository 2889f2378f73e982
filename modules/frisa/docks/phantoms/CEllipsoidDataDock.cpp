/*
 * Supplies what the shared axis dock leaves open for an ellipsoid phantom: the form itself and the
 * setters for B and the two axis ends. The constructor builds the form and then binds it, while
 * filling the axis fields and handling picks stay in the base classes.
 */
#include "modules/frisa/docks/phantoms/CEllipsoidDataDock.h"

#include "ui_CEllipsoidDataDock.h"

#include "core/preferences/CPreferences.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"

namespace
{
const SFrisaDockInstallation kInstallation(FrisaDock_e::Ellipsoid,
                                           []() -> CDockWidget * { return new CEllipsoidDataDock(); });
} // namespace

CEllipsoidDataDock::CEllipsoidDataDock(QWidget *parent)
    : CAxisPhantomDataDock(kShapeKind, parent), m_pUi(new Ui::CEllipsoidDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pUi->m_pToolBox->layout()->setSpacing(2);
    BindAxisForm();
}

CEllipsoidDataDock::~CEllipsoidDataDock() = default;

void CEllipsoidDataDock::StoreB(CPhantom &phantom, double b)
{
    // A phantom of another class is left as it is, without any report.
    if (auto *ellipsoid = dynamic_cast<CEllipsoidPhantom *>(&phantom))
        ellipsoid->SetB(b);
}

void CEllipsoidDataDock::StoreFieldPoint(CPhantom &phantom, qint64 target, const DVector3D &point)
{
    // Target 0 is A1 and any other target is A2, matching FieldPoint in the axis dock.
    if (target == 0)
        phantom.SetA1IfChanged(point);
    else
        phantom.SetA2IfChanged(point);
}

void CEllipsoidDataDock::EnableInitialParameters(bool enabled)
{
    CAxisPhantomDataDock::EnableInitialParameters(enabled);
    for (QWidget *widget :
         {static_cast<QWidget *>(m_pUi->m_pGasFractionT), static_cast<QWidget *>(m_pUi->m_pGasFractionE),
          static_cast<QWidget *>(m_pUi->m_pVaporFractionT), static_cast<QWidget *>(m_pUi->m_pVaporFractionE)})
        widget->setEnabled(true);
}
