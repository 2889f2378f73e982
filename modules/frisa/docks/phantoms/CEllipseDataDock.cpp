/*
 * Extends the axis dock with an angle and a span for an ellipse phantom. Filling, resetting and
 * enabling run the base class step first and then treat the two extra boxes. Edits go the other
 * way: ApplyAngle and ApplySpan hand the box, the stored value and a setter to StoreBoxValue, and
 * redraw the views only when it reports a store.
 */
#include "modules/frisa/docks/phantoms/CEllipseDataDock.h"

#include "ui_CEllipseDataDock.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/phantoms/CEllipsePhantom.h"

#include <limits>

namespace
{
const SFrisaDockInstallation kInstallation(FrisaDock_e::Ellipse,
                                           []() -> CDockWidget * { return new CEllipseDataDock(); });
} // namespace

CEllipseDataDock::CEllipseDataDock(QWidget *parent)
    : CAxisPhantomDataDock(kShapeKind, parent), m_pUi(new Ui::CEllipseDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pUi->m_pToolBox->layout()->setSpacing(2);
    // Needs the finished form, since the base class finds its widgets in it by name.
    BindAxisForm();
}

CEllipseDataDock::~CEllipseDataDock() = default;

void CEllipseDataDock::StoreB(CPhantom &phantom, double b)
{
    if (auto *ellipse = dynamic_cast<CEllipsePhantom *>(&phantom))
        ellipse->SetB(b);
}

void CEllipseDataDock::StoreFieldPoint(CPhantom &phantom, qint64 target, const DVector3D &point)
{
    if (target == 0)
        phantom.SetA1(point);
    else
        phantom.SetA2(point);
}

void CEllipseDataDock::FillGeometry(const CPhantom &phantom)
{
    CAxisPhantomDataDock::FillGeometry(phantom);
    const auto *ellipse = dynamic_cast<const CEllipsePhantom *>(&phantom);
    if (!ellipse)
        return;
    // The base call released its own guard on return, so these boxes need a new one.
    CGuardScope guard(*this);
    m_pUi->m_pAngleE->setValue(ellipse->GetAngleDeg());
    m_pUi->m_pAngleE->setSingleStep(1.0);
    // Set before the value and open to negative numbers, so that a negative span is not clamped.
    m_pUi->m_pSpanE->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    m_pUi->m_pSpanE->setValue(ellipse->GetSpan());
    StepByTenth(*m_pUi->m_pSpanE, ellipse->GetSpan());
}

void CEllipseDataDock::ResetGeometry()
{
    CAxisPhantomDataDock::ResetGeometry();
    CGuardScope guard(*this);
    m_pUi->m_pAngleE->setValue(0.0);
    m_pUi->m_pSpanE->setValue(1.0);
}

void CEllipseDataDock::SetGeometryEnabled(bool enabled)
{
    CAxisPhantomDataDock::SetGeometryEnabled(enabled);
    for (QWidget *widget : {m_pUi->m_pAngleT, m_pUi->m_pSpanT})
        widget->setEnabled(enabled);
    m_pUi->m_pAngleE->setEnabled(enabled);
    m_pUi->m_pSpanE->setEnabled(enabled);
}

void CEllipseDataDock::ApplyAngle()
{
    const auto *ellipse = dynamic_cast<const CEllipsePhantom *>(CurrentPhantom());
    if (!ellipse || !StoreBoxValue(*m_pUi->m_pAngleE, ellipse->GetAngleDeg(), [](CPhantom &phantom, double angle) {
            // The cast relies on the phantom handed in being the one the dynamic_cast above has
            // checked.
            static_cast<CEllipsePhantom &>(phantom).SetAngleDeg(angle);
        }))
        return;
    CurrentSimulation()->RedrawAllViews();
}

void CEllipseDataDock::ApplySpan()
{
    const CPhantom *phantom = CurrentPhantom();
    if (!phantom || !StoreBoxValue(*m_pUi->m_pSpanE, phantom->GetSpan(),
                                   [](CPhantom &target, double span) { target.SetSpan(span); }))
        return;
    // The step follows the new span: 20 gives steps of 2.
    StepByTenth(*m_pUi->m_pSpanE, m_pUi->m_pSpanE->value());
    CurrentSimulation()->RedrawAllViews();
}
