/*
 * Shows one vertex and stores its name, position name and coordinates as the user edits them.
 * RefreshForm fills the fields from the model under a guard; the edit handlers go the other way
 * and do nothing while that guard is up. Coordinates from the keyboard and from a pick both end in
 * ApplyPosition, which changes the vertex in one bracket and then redraws the views.
 */
#include "modules/frisa/docks/phantoms/CVertexDataDock.h"

#include "ui_CVertexDataDock.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/phantoms/CVertex.h"

namespace
{
const QString kKind = QStringLiteral("Vertex");

const SFrisaDockInstallation kInstallation(FrisaDock_e::Vertex,
                                           []() -> CDockWidget * { return new CVertexDataDock(); });

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}
} // namespace

CVertexDataDock::CVertexDataDock(QWidget *parent) : CFrisaSingleItemDock(parent), m_pUi(new Ui::CVertexDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    ResetForm();
}

// Kept out of the header because deleting the Ui object needs its complete type.
CVertexDataDock::~CVertexDataDock() = default;

qint64 CVertexDataDock::FrisaMask() const
{
    return CVertex::kCategory;
}

void CVertexDataDock::Shown()
{
    m_pUi->m_pNameE->setFocus(Qt::OtherFocusReason);
}

CVertex *CVertexDataDock::CurrentVertex() const
{
    return dynamic_cast<CVertex *>(CurrentItem());
}

void CVertexDataDock::SlotRefreshAll()
{
    // A hidden dock keeps its old contents when this signal arrives.
    if (isVisible())
        RefreshForm();
}

void CVertexDataDock::ResetForm()
{
    {
        CGuardScope guard(*this);
        for (QLineEdit *edit : {static_cast<QLineEdit *>(m_pUi->m_pNameE),
                                static_cast<QLineEdit *>(m_pUi->m_pPositionE), static_cast<QLineEdit *>(m_pUi->m_pXE),
                                static_cast<QLineEdit *>(m_pUi->m_pYE), static_cast<QLineEdit *>(m_pUi->m_pZE)})
            edit->clear();
        setWindowTitle(NotSelectedTitle(kKind));
    }
    // With no vertex to store to, the whole form is locked; RefreshForm unlocks it again unless
    // the simulation is read-only.
    setEnabled(false);
    update();
}

void CVertexDataDock::RefreshForm()
{
    ISimulation *simulation = CurrentSimulation();
    CVertex *vertex = CurrentVertex();
    if (!simulation || !vertex) {
        ResetForm();
        return;
    }
    {
        CGuardScope guard(*this);
        setEnabled(!IsReadOnly(*simulation));
        m_pUi->m_pNameE->setText(vertex->GetName(0));
        m_pUi->m_pPositionE->setText(vertex->GetPositionName());
        const DVector3D point = vertex->GetXYZ();
        // QLineEdit::setText clears the modified flag, so a coordinate filled here is skipped by
        // ApplyPosition(false) until the user types in it.
        m_pUi->m_pXE->setText(Number(point.x));
        m_pUi->m_pYE->setText(Number(point.y));
        m_pUi->m_pZE->setText(Number(point.z));
        setWindowTitle(Title(kKind, vertex->GetDisplayName()));
    }
    update();
}

void CVertexDataDock::ApplyPosition(bool all)
{
    if (IsGuarded())
        return;
    ISimulation *simulation = CurrentSimulation();
    CVertex *vertex = CurrentVertex();
    if (!simulation || !vertex)
        return;
    // Starts from the stored point, so skipped axes keep full precision. If only Y was typed, as
    // "2.5", the point (1.2345678, 0, 3) becomes (1.2345678, 2.5, 3).
    DVector3D point = vertex->GetXYZ();
    double *components[3] = {&point.x, &point.y, &point.z};
    CLineEdit *fields[3] = {m_pUi->m_pXE, m_pUi->m_pYE, m_pUi->m_pZE};
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        // editingFinished comes on every focus loss: a field left as shown
        // would write its rounded text back.
        if (!all && !fields[axis]->isModified())
            continue;
        const QString text = fields[axis]->text().trimmed();
        // Empty text counts as read and gives 0. Text such as "abc" leaves the component alone and
        // the field still marked as modified, so the next focus loss tries it again.
        bool ok = text.isEmpty();
        const double value = ok ? 0.0 : text.toDouble(&ok);
        if (!ok)
            continue;
        *components[axis] = value;
        // Without this the next focus loss would store the same text again as a new edit.
        fields[axis]->setModified(false);
        changed = true;
    }
    // Leaving untouched fields opens no bracket and causes no redraw.
    if (!changed)
        return;
    {
        CEditBracket bracket(*simulation);
        vertex->SetXYZ(point);
        vertex->UpdateSelectables();
    }
    simulation->RedrawAllViews();
}

void CVertexDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    if (GetPickTarget() != 0) {
        emit SignalMouseClickReceiver(nullptr);
        return;
    }
    {
        // The block ends the guard before ApplyPosition, which would otherwise return at once.
        CGuardScope guard(*this);
        m_pUi->m_pXE->setText(Number(point.x));
        m_pUi->m_pYE->setText(Number(point.y));
        m_pUi->m_pZE->setText(Number(point.z));
    }
    // Passes true because setText has left the fields unmodified, and the changed-fields test
    // would skip all three.
    ApplyPosition(true);
}

void CVertexDataDock::on_m_pNameE_editingFinished()
{
    if (IsGuarded())
        return;
    ISimulation *simulation = CurrentSimulation();
    CVertex *vertex = CurrentVertex();
    if (!simulation || !vertex || !StoreItemName(*m_pUi->m_pNameE, *simulation, *vertex, 0))
        return;
    // Reached only after StoreItemName reports success, so an edit that stores nothing refreshes
    // no docks.
    CWidgetManager::Instance()->RefreshDockWidgets();
    setWindowTitle(Title(kKind, vertex->GetDisplayName()));
}

void CVertexDataDock::on_m_pPositionE_editingFinished()
{
    if (IsGuarded())
        return;
    ISimulation *simulation = CurrentSimulation();
    CVertex *vertex = CurrentVertex();
    // Index 1 is the position name, where the name field's handler passes 0.
    if (!simulation || !vertex || !StoreItemName(*m_pUi->m_pPositionE, *simulation, *vertex, 1))
        return;
    CWidgetManager::Instance()->RefreshDockWidgets();
    setWindowTitle(Title(kKind, vertex->GetDisplayName()));
}
