/*
 * Moves the points A1 and A2 and the length B between a phantom and three edit widgets found by
 * name. Derived docks build their form and call BindAxisForm before the other methods here are
 * used, as the widget pointers are null until then. Typed or picked points go through the base
 * class with target 0 for A1 and 1 for A2, while B goes through ApplyB to the derived StoreB.
 */
#include "modules/frisa/docks/phantoms/CAxisPhantomDataDock.h"

#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/phantoms/CPhantom.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

#include <limits>

CAxisPhantomDataDock::CAxisPhantomDataDock(int shapeKind, QWidget *parent) : CPhantomDataDock(shapeKind, parent) {}

void CAxisPhantomDataDock::BindAxisForm()
{
    m_pA1 = findChild<QLineEdit *>(QStringLiteral("m_pA1E"));
    m_pA2 = findChild<QLineEdit *>(QStringLiteral("m_pA2E"));
    m_pB = findChild<QDoubleSpinBox *>(QStringLiteral("m_pBE"));
    for (const char *name : {"m_pA1T", "m_pA1E", "m_pA1B", "m_pA2T", "m_pA2E", "m_pA2B", "m_pBT", "m_pBE"})
        m_AxisWidgets.append(findChild<QWidget *>(QLatin1String(name)));
    BindForm();
}

void CAxisPhantomDataDock::StepByTenth(QDoubleSpinBox &box, double value)
{
    box.setSingleStep(value * 0.1);
}

void CAxisPhantomDataDock::FillGeometry(const CPhantom &phantom)
{
    CGuardScope guard(*this);
    m_pA1->setText(PointText(phantom.GetA1()));
    m_pA2->setText(PointText(phantom.GetA2()));
    // The range comes first because setValue clamps to it: under a maximum of 99.99 a stored 250
    // would show as 99.99.
    m_pB->setRange(std::numeric_limits<double>::epsilon(), std::numeric_limits<double>::max());
    m_pB->setValue(phantom.GetB());
    StepByTenth(*m_pB, phantom.GetB());
}

void CAxisPhantomDataDock::ResetGeometry()
{
    CGuardScope guard(*this);
    m_pA1->clear();
    m_pA2->clear();
    m_pB->setValue(1.0);
}

void CAxisPhantomDataDock::SetGeometryEnabled(bool enabled)
{
    for (QWidget *widget : m_AxisWidgets)
        widget->setEnabled(enabled);
}

void CAxisPhantomDataDock::ApplyPickedPoint(qint64 target, const DVector3D &point)
{
    {
        CGuardScope guard(*this);
        AxisEdit(int(target))->setText(PointText(point));
    }
    ApplyPoint(point, target);
}

DVector3D CAxisPhantomDataDock::FieldPoint(const CPhantom &phantom, qint64 target) const
{
    return target == 0 ? phantom.GetA1() : phantom.GetA2();
}

void CAxisPhantomDataDock::on_m_pA1E_editingFinished()
{
    ApplyPointText(m_pA1->text(), 0);
}

void CAxisPhantomDataDock::on_m_pA2E_editingFinished()
{
    ApplyPointText(m_pA2->text(), 1);
}

// Runs on each value change and again when editing ends. When StoreBoxValue reports nothing
// stored, the new step and the redraw are skipped.
void CAxisPhantomDataDock::ApplyB()
{
    const CPhantom *phantom = CurrentPhantom();
    if (!phantom || !StoreBoxValue(*m_pB, phantom->GetB(), [this](CPhantom &target, double b) { StoreB(target, b); }))
        return;
    StepByTenth(*m_pB, m_pB->value());
    CurrentSimulation()->RedrawAllViews();
}
