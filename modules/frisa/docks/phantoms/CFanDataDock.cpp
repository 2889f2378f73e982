/*
 * Edits a fan phantom's polygon and span through a form, and keeps a marker of the current polygon
 * point in the views. The base class decides which phantom is bound and calls back here to fill,
 * empty or enable the geometry page. An edit changes the phantom inside a CEditBracket whose scope
 * ends before the form is updated, and the views are redrawn last. Updates made by code hold a
 * CGuardScope, so that their signals are not taken for user input. The form counts points from 1,
 * the phantom from 0.
 */
#include "modules/frisa/docks/phantoms/CFanDataDock.h"

#include "ui_CFanDataDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/phantoms/FanPointsFile.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/points/CPointDrawable.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace
{
// Constructed with the static objects, so the dock's factory is handed over without a call; a dock
// is made only when the lambda runs.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Fan, []() -> CDockWidget * { return new CFanDataDock(); });
// The span box reaches at least this far on both sides of 0.
constexpr double kSpanLimit = 1000.0;
} // namespace

// The marker exists from the start, with ids of -1, so the other methods use it without a null
// test. BindForm comes after setupUi because it looks widgets up by name and ends in
// ResetGeometry, which needs the form and the marker.
CFanDataDock::CFanDataDock(QWidget *parent)
    : CPhantomDataDock(kShapeKind, parent), m_pUi(new Ui::CFanDataDock),
      m_pMarker(std::make_unique<CPointDrawable>(-1, -1, -1))
{
    m_pMarker->SetVisible(false);
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pUi->m_pToolBox->layout()->setSpacing(2);
    BindForm();
}

// Defined here because the header only forward-declares the types the unique_ptrs delete.
CFanDataDock::~CFanDataDock() = default;

// Null when nothing is bound or the bound item is not a fan.
CFanPhantom *CFanDataDock::CurrentFan() const
{
    return dynamic_cast<CFanPhantom *>(CurrentPhantom());
}

void CFanDataDock::Accepting(const ISelectable &selectable)
{
    const qint64 viewId = selectable.GetViewId();
    const qint64 simulationId = selectable.GetSimulationId();
    CDrawableManager *drawables = CDrawableManager::Instance();
    if (m_pMarker->GetSimulationId() != simulationId) {
        // A drawable keeps the simulation it was made for.
        auto marker = std::make_unique<CPointDrawable>(simulationId, viewId, -1);
        marker->SetPoint(m_pMarker->GetPoint());
        marker->SetVisible(m_pMarker->IsVisible());
        m_pMarker = std::move(marker);
        return;
    }
    // The marker leaves the manager under its old view id and is registered again under the new
    // one, so the id changes only in between.
    drawables->Unregister(m_pMarker.get());
    m_pMarker->SetViewId(viewId);
    drawables->Register(viewId, simulationId, m_pMarker.get());
}

void CFanDataDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    CDrawableManager::Instance()->MoveToView(m_pMarker.get(), viewId);
    CPhantomDataDock::SetViewAndSimulation(viewId, simulationId);
}

void CFanDataDock::Close()
{
    // The marker is the dock's own, not part of the phantom, so closing has to hide it.
    m_pMarker->SetVisible(false);
    CPhantomDataDock::Close();
}

void CFanDataDock::RefreshForm()
{
    // The refill may move the marker, so the redraw follows it.
    CPhantomDataDock::RefreshForm();
    if (ISimulation *simulation = CurrentSimulation(); simulation && CurrentFan())
        simulation->RedrawAllViews();
}

// Touches the form and the marker only; storing the point and redrawing are left to the callers.
void CFanDataDock::ShowPoint(const DVector3D &point)
{
    m_pUi->m_pXYZE->setText(PointText(point));
    m_pMarker->SetPoint(point);
}

void CFanDataDock::FollowSpan(double span)
{
    // A step of 0 would leave the arrows without effect, so a zero span keeps the last step. A
    // span of -40 gives a step of 4.
    if (span != 0.0)
        m_pUi->m_pSpanE->setSingleStep(std::fabs(span) * 0.1);
}

void CFanDataDock::FillGeometry(const CPhantom &phantom)
{
    const auto *fan = dynamic_cast<const CFanPhantom *>(&phantom);
    if (!fan)
        return;
    CGuardScope guard(*this);
    // The upper end is at least 1, so the range stays valid even for a count of 0.
    m_pUi->m_pPointSB->setRange(1, int(std::max<qint64>(1, fan->GetPointCount())));
    m_pUi->m_pPointSB->setValue(1);
    // Called directly, since the guard silences the spin box's own handler.
    ShowPoint(fan->GetPoint(0));
    m_pMarker->SetVisible(true);
    // A span stored beyond the form's range widens it rather than being clipped.
    const double span = fan->GetSpan();
    // The range comes before the value, which the box would otherwise clip. A span of 1500 gives
    // -1000 to 1500, one of -2500 gives -2500 to 1000.
    m_pUi->m_pSpanE->setRange(std::min(-kSpanLimit, span), std::max(kSpanLimit, span));
    m_pUi->m_pSpanE->setValue(span);
    FollowSpan(span);
}

void CFanDataDock::ResetGeometry()
{
    CGuardScope guard(*this);
    m_pUi->m_pPointSB->setRange(1, 1);
    m_pUi->m_pXYZE->clear();
    m_pMarker->SetVisible(false);
    m_pUi->m_pSpanE->setValue(0.0);
}

void CFanDataDock::SetGeometryEnabled(bool enabled)
{
    // The import button stays enabled.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_pUi->m_pPointT, m_pUi->m_pPointSB, m_pUi->m_pPointAddB,
                                                            m_pUi->m_pPointRemoveB, m_pUi->m_pXYZT, m_pUi->m_pXYZE,
                                                            m_pUi->m_pXYZB, m_pUi->m_pSpanT, m_pUi->m_pSpanE})
        widget->setEnabled(enabled);
}

void CFanDataDock::ApplyPickedPoint(qint64, const DVector3D &point)
{
    {
        // This guard must end before ChangePoint, which returns at once while one is held.
        CGuardScope guard(*this);
        m_pUi->m_pXYZE->setText(PointText(point));
    }
    ChangePoint(m_pUi->m_pPointSB->value() - 1, point);
}

void CFanDataDock::ChangePoint(qint64 index, const DVector3D &point)
{
    if (IsGuarded())
        return;
    // Done ahead of the checks, so entering the unchanged point still ends a pending pick.
    EndPickOf(0);
    ISimulation *simulation = CurrentSimulation();
    CFanPhantom *fan = CurrentFan();
    if (!simulation || !fan || fan->GetPoint(index).Equals(point))
        return;
    {
        CEditBracket bracket(*simulation);
        fan->SetPointAt(index, point);
    }
    {
        CGuardScope guard(*this);
        // Shows the point read back from the fan, not the argument.
        ShowPoint(fan->GetPoint(index));
    }
    simulation->RedrawAllViews();
}

void CFanDataDock::on_m_pPointSB_valueChanged(int value)
{
    ISimulation *simulation = CurrentSimulation();
    CFanPhantom *fan = CurrentFan();
    if (IsGuarded() || !simulation || !fan)
        return;
    // Choosing another point changes no data, so there is no bracket.
    CGuardScope guard(*this);
    ShowPoint(fan->GetPoint(value - 1));
    simulation->RedrawAllViews();
}

void CFanDataDock::on_m_pPointAddB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    CFanPhantom *fan = CurrentFan();
    if (!simulation || !fan)
        return;
    const qint64 count = fan->GetPointCount();
    {
        CEditBracket bracket(*simulation);
        // The new point starts as a copy of the last. With 4 points the range becomes 1 to 5, 5 is
        // selected and index 4 is shown.
        fan->AddPoint(fan->GetPoint(count - 1));
    }
    {
        CGuardScope guard(*this);
        m_pUi->m_pPointSB->setRange(1, int(count + 1));
        m_pUi->m_pPointSB->setValue(int(count + 1));
        ShowPoint(fan->GetPoint(count));
    }
    simulation->RedrawAllViews();
}

void CFanDataDock::on_m_pPointRemoveB_clicked()
{
    ISimulation *simulation = CurrentSimulation();
    CFanPhantom *fan = CurrentFan();
    if (!simulation || !fan)
        return;
    const qint64 count = fan->GetPointCount();
    if (count < 4)
        return;
    // Read before the range shrinks, which could clip the value. With 5 points and 3 selected,
    // index 2 goes, the range becomes 1 to 4 and point 2 is shown; removing point 1 shows the new
    // point 1.
    const int current = m_pUi->m_pPointSB->value();
    {
        CEditBracket bracket(*simulation);
        fan->RemovePoint(current - 1);
    }
    {
        CGuardScope guard(*this);
        const int shown = current == 1 ? 1 : current - 1;
        m_pUi->m_pPointSB->setRange(1, int(count - 1));
        m_pUi->m_pPointSB->setValue(shown);
        ShowPoint(fan->GetPoint(shown - 1));
    }
    simulation->RedrawAllViews();
}

void CFanDataDock::on_m_pXYZE_editingFinished()
{
    if (IsGuarded())
        return;
    const CFanPhantom *fan = CurrentFan();
    const qint64 index = m_pUi->m_pPointSB->value() - 1;
    const QString text = m_pUi->m_pXYZE->text();
    // A field left as shown stands for the stored point, not its six digits.
    DVector3D point;
    // A stored 1.23456789 is shown as 1.23457; parsing that text would round the point just by
    // leaving the field.
    if (fan && text == PointText(fan->GetPoint(index)))
        point = fan->GetPoint(index);
    else if (!ParsePoint(text, point))
        return;
    ChangePoint(index, point);
}

void CFanDataDock::ApplySpan()
{
    const CPhantom *phantom = CurrentPhantom();
    // Typing and stepping can both raise valueChanged and editingFinished; a signal that finds the
    // stored value already shown stops here.
    if (!phantom || !StoreBoxValue(*m_pUi->m_pSpanE, phantom->GetSpan(),
                                   [](CPhantom &target, double span) { target.SetSpan(span); }))
        return;
    FollowSpan(m_pUi->m_pSpanE->value());
    CurrentSimulation()->RedrawAllViews();
}

void CFanDataDock::on_m_pImportB_clicked()
{
    if (!CurrentSimulation() || !CurrentFan())
        return;
    const QVector<DVector3D> read = ReadPointsFile();
    // Looked up again, so no binding from before the dialog is relied on after it.
    ISimulation *simulation = CurrentSimulation();
    CFanPhantom *fan = CurrentFan();
    if (read.isEmpty() || !simulation || !fan)
        return;
    // The file's points are where the dock shows points.
    QVector<DVector3D> points;
    for (const DVector3D &point : read)
        points.append(fan->ToShape(point));
    {
        CEditBracket bracket(*simulation);
        fan->SetPoints(points);
    }
    RefreshForm();
    simulation->RedrawAllViews();
}

QVector<DVector3D> CFanDataDock::ReadPointsFile()
{
    IPromptService &prompts = IPromptService::Instance();
    const QString name = prompts.GetOpenFileName(nullptr, QStringLiteral("Choose fan points file name"), QString(),
                                                 tr("Data Files (*.dat);; All Files (*)"));
    // A cancelled dialog gives an empty name and ends without a message.
    if (name.isEmpty())
        return {};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        prompts.Critical(nullptr, tr("Read Error"), QStringLiteral("Failed to open file %1").arg(name));
        return {};
    }
    QTextStream in(&file);
    QVector<DVector3D> points;
    if (!ReadFanPoints(in, points)) {
        prompts.Critical(nullptr, tr("Read Error"), QStringLiteral("Unknown points file type"));
        return {};
    }
    return points;
}
