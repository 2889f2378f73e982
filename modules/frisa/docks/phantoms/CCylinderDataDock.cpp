/*
 * Edits the two face centres and four radii of a cylinder phantom. Faces count from 1 and pick
 * targets from 0, so face 1 is target 0 and face 2 is target 1. Centres, typed or picked, go
 * through the point methods of the base class, while SetRadius writes the radii to the phantom
 * itself. Filling the form and changing the ranges hold a guard, and SetRadius returns at once
 * while guarded, so radii written by the code are not stored back as edits.
 */
#include "modules/frisa/docks/phantoms/CCylinderDataDock.h"

#include "ui_CCylinderDataDock.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"

#include <limits>

namespace
{
const SFrisaDockInstallation kInstallation(FrisaDock_e::Cylinder,
                                           []() -> CDockWidget * { return new CCylinderDataDock(); });
} // namespace

CCylinderDataDock::CCylinderDataDock(QWidget *parent)
    : CPhantomDataDock(kShapeKind, parent), m_pUi(new Ui::CCylinderDataDock)
{
    // setupUi connects the on_ slots by widget and signal name, so renaming a slot cuts its link
    // without a compile error.
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pUi->m_pToolBox->layout()->setSpacing(2);
    BindForm();
}

// Defined here because the unique_ptr needs the full Ui type to delete it, and the header only
// declares that type.
CCylinderDataDock::~CCylinderDataDock() = default;

CCylinderPhantom *CCylinderDataDock::CurrentCylinder() const
{
    return dynamic_cast<CCylinderPhantom *>(CurrentPhantom());
}

QDoubleSpinBox *CCylinderDataDock::RadiusBox(int face, bool inner) const
{
    if (face == 1)
        return inner ? m_pUi->m_pInner1E : m_pUi->m_pOuter1E;
    return inner ? m_pUi->m_pInner2E : m_pUi->m_pOuter2E;
}

QPointF CCylinderDataDock::Radii(const CCylinderPhantom &cylinder, int face)
{
    return face == 1 ? cylinder.GetR0() : cylinder.GetR1();
}

void CCylinderDataDock::FollowRadii(const QPointF &radii, int face)
{
    QDoubleSpinBox *inner = RadiusBox(face, true);
    QDoubleSpinBox *outer = RadiusBox(face, false);
    // Each box is bounded by the other's value. Radii (0.2, 0.5) give inner 0 to 0.5 in steps of
    // 0.02, and outer from 0.2 up in steps of 0.05.
    inner->setRange(0.0, radii.y());
    outer->setRange(radii.x(), std::numeric_limits<double>::max());
    inner->setSingleStep(radii.x() * 0.1);
    outer->setSingleStep(radii.y() * 0.1);
}

void CCylinderDataDock::FillGeometry(const CPhantom &phantom)
{
    const auto *cylinder = dynamic_cast<const CCylinderPhantom *>(&phantom);
    if (!cylinder)
        return;
    CGuardScope guard(*this);
    m_pUi->m_pCenter1E->setText(PointText(cylinder->GetP0()));
    m_pUi->m_pCenter2E->setText(PointText(cylinder->GetP1()));
    for (int face : {1, 2}) {
        const QPointF radii = Radii(*cylinder, face);
        // Ranges left from the previous phantom could clamp the new values, so they are replaced
        // first.
        FollowRadii(radii, face);
        RadiusBox(face, true)->setValue(radii.x());
        RadiusBox(face, false)->setValue(radii.y());
    }
}

void CCylinderDataDock::ResetGeometry()
{
    CGuardScope guard(*this);
    m_pUi->m_pCenter1E->clear();
    m_pUi->m_pCenter2E->clear();
    for (int face : {1, 2}) {
        RadiusBox(face, true)->setValue(0.0);
        RadiusBox(face, false)->setValue(0.0);
    }
}

void CCylinderDataDock::SetGeometryEnabled(bool enabled)
{
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_pUi->m_pFace1T, m_pUi->m_pCenter1T, m_pUi->m_pCenter1E, m_pUi->m_pCenter1B,
                                          m_pUi->m_pInner1T, m_pUi->m_pInner1E, m_pUi->m_pOuter1T, m_pUi->m_pOuter1E,
                                          m_pUi->m_pFace2T, m_pUi->m_pCenter2T, m_pUi->m_pCenter2E, m_pUi->m_pCenter2B,
                                          m_pUi->m_pInner2T, m_pUi->m_pInner2E, m_pUi->m_pOuter2T, m_pUi->m_pOuter2E})
        widget->setEnabled(enabled);
}

void CCylinderDataDock::ApplyPickedPoint(qint64 target, const DVector3D &point)
{
    // Any target other than 0 means face 2.
    const int face = target == 0 ? 1 : 2;
    {
        CGuardScope guard(*this);
        (face == 1 ? m_pUi->m_pCenter1E : m_pUi->m_pCenter2E)->setText(PointText(point));
    }
    SetCenter(point, face);
}

void CCylinderDataDock::ApplyCenterText(const QString &text, int face)
{
    ApplyPointText(text, face - 1);
}

void CCylinderDataDock::SetCenter(const DVector3D &point, int face)
{
    ApplyPoint(point, face - 1);
}

DVector3D CCylinderDataDock::FieldPoint(const CPhantom &phantom, qint64 target) const
{
    const auto *cylinder = dynamic_cast<const CCylinderPhantom *>(&phantom);
    if (!cylinder)
        return DVector3D{};
    return target == 0 ? cylinder->GetP0() : cylinder->GetP1();
}

void CCylinderDataDock::StoreFieldPoint(CPhantom &phantom, qint64 target, const DVector3D &point)
{
    auto *cylinder = dynamic_cast<CCylinderPhantom *>(&phantom);
    if (!cylinder)
        return;
    if (target == 0)
        cylinder->SetP0(point);
    else
        cylinder->SetP1(point);
}

void CCylinderDataDock::SetRadius(double value, int face, bool inner)
{
    ISimulation *simulation = CurrentSimulation();
    CCylinderPhantom *cylinder = CurrentCylinder();
    if (IsGuarded() || !simulation || !cylinder)
        return;
    // The setters take both radii at once, so the untouched one is carried over from the phantom.
    QPointF radii = Radii(*cylinder, face);
    // A box left as shown keeps the stored radius, not its six decimals.
    const double current = inner ? radii.x() : radii.y();
    // Without BoxShows, merely leaving the box would count as an edit: a stored 0.12345678 shown
    // as 0.123457 would be overwritten by the rounded value.
    if (current == value || BoxShows(*RadiusBox(face, inner), current))
        return;
    if (inner)
        radii.setX(value);
    else
        radii.setY(value);
    bool stored = false;
    {
        // The bracket spans just the store and closes before the boxes and views are updated.
        CEditBracket bracket(*simulation);
        stored = face == 1 ? cylinder->SetR0(radii, true) : cylinder->SetR1(radii, true);
    }
    if (!stored)
        return;
    {
        // New ranges may clamp a box and emit valueChanged, which would call SetRadius again; the
        // guard makes that call return.
        CGuardScope guard(*this);
        FollowRadii(Radii(*cylinder, face), face);
    }
    simulation->RedrawAllViews();
}

void CCylinderDataDock::on_m_pCenter1E_editingFinished()
{
    ApplyCenterText(m_pUi->m_pCenter1E->text(), 1);
}

void CCylinderDataDock::on_m_pCenter2E_editingFinished()
{
    ApplyCenterText(m_pUi->m_pCenter2E->text(), 2);
}

// The valueChanged slot calls this as well, so each step of the box is stored at once and not just
// the finished edit. The other three radius boxes work the same way.
void CCylinderDataDock::on_m_pInner1E_editingFinished()
{
    SetRadius(m_pUi->m_pInner1E->value(), 1, true);
}

void CCylinderDataDock::on_m_pOuter1E_editingFinished()
{
    SetRadius(m_pUi->m_pOuter1E->value(), 1, false);
}

void CCylinderDataDock::on_m_pInner2E_editingFinished()
{
    SetRadius(m_pUi->m_pInner2E->value(), 2, true);
}

void CCylinderDataDock::on_m_pOuter2E_editingFinished()
{
    SetRadius(m_pUi->m_pOuter2E->value(), 2, false);
}
