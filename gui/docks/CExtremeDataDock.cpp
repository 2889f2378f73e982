/*
 * Shows the extreme point the dock is bound to and writes the user's changes back to it. Refresh
 * fills the widgets while m_bUpdating is set, so that the size and show handlers do not store what
 * was just read. The handlers of the editors look the point up anew through FindExtreme instead of
 * keeping a pointer, change it inside an edit of its simulation and then call UpdateViews. The
 * table of examined items is mirrored by m_RowItems and m_RowSerials, two lists sharing one index,
 * which turn a table item back into a subject's serial.
 */
#include "gui/docks/CExtremeDataDock.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CCommandScope.h"
#include "foundation/IPromptService.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/ScalarVariableChoice.h"
#include "gui/widgets/CTableWidget.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CExtremePointSelectable.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// This object is built during static initialisation, when no window exists yet; the lambda makes
// the dock when it is called, with the window it is given as parent.
const SCommonDockInstallation kInstallation(CommonDock_e::Extreme, [](QWidget *window) -> CDockWidget * {
    return new CExtremeDataDock(window);
});

QString Number(double value)
{
    // Six significant digits: 0.5 stays 0.5 and 1234567 becomes 1.23457e+06, so a shown number may
    // be rounded.
    return QString::number(value, 'g', 6);
}

// Whether any item of the simulation lies on a structured grid.
bool HasStructuredItems(qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // An unknown simulation counts as having no structured items, which hides the IJK fields.
    if (!simulation)
        return false;
    for (const CItem *item : simulation->GetItemList(-1)) {
        if (item->GetGridType() == 1)
            return true;
    }
    return false;
}

// Null for an unknown simulation; SlotRefreshRelativeLists then shows an empty table.
IModuleInterface *ModuleOf(qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    return simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
}
} // namespace

CExtremeDataDock::CExtremeDataDock(QWidget *parent) : CDataDock(parent, 4)
{
    // The form comes first, because the connections below dereference the widgets it creates.
    BuildForm();
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pItemList->m_pDropHandler = this;
    connect(m_pItemList, &CTableWidget::SignalDeleteItem, this, &CExtremeDataDock::SlotDeleteItem);
    connect(m_pItemList, &CTableWidget::SignalMouseRelease, this, &CExtremeDataDock::SlotMouseRelease);
    connect(m_pVariableB, &QPushButton::clicked, this, &CExtremeDataDock::ChooseVariable);
    connect(m_pMinColorB, &QPushButton::clicked, this, [this] { ChooseColor(0); });
    connect(m_pMaxColorB, &QPushButton::clicked, this, [this] { ChooseColor(1); });
    connect(m_pSizeSB, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CExtremeDataDock::SizeChanged);
    // The three boxes share one handler, which tells them apart by the captured pointer.
    for (QCheckBox *box : {m_pShowMinCB, m_pShowMaxCB, m_pShowLabelCB})
        connect(box, &QCheckBox::toggled, this, [this, box](bool show) { ShowToggled(box, show); });
    connect(m_pAddPointB, &QPushButton::clicked, this, &CExtremeDataDock::AddPoint);
    connect(m_pCloseB, &QPushButton::clicked, this, [this] { Close(); });
    // ResetForm lowers this flag again at its end, so the constructor leaves the dock ready for
    // input, with its editors disabled until Refresh finds a point.
    m_bUpdating = true;
    ResetForm();
    SetEditorsEnabled(false);
}

// The cast also gives null when the bound selectable is of another type, so callers need a single
// check.
CExtremePointSelectable *CExtremeDataDock::FindExtreme() const
{
    return dynamic_cast<CExtremePointSelectable *>(FindBound());
}

void CExtremeDataDock::SetColorButton(QPushButton *button, const QColor &color)
{
    // name() gives #rrggbb without the alpha: pure red becomes background-color: #ff0000.
    button->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(color.name()));
}

// Writes to labels and read-only fields that have no change handler connected, so it may run while
// m_bUpdating is false, as it does from SubjectsChanged and ChooseVariable.
void CExtremeDataDock::ShowExtremes()
{
    const CExtremePointSelectable *extreme = FindExtreme();
    if (!extreme)
        return;
    m_pVariableE->setText(VariableNameOf(extreme->GetExtremeVariable()));
    const bool structured = HasStructuredItems(GetSimulationId());
    for (int k = 0; k < 2; ++k) {
        // This is a position in GetSubjectExtremes(), not a serial; -1 means that no subject
        // supplies this extreme, and the fields are then left blank. The serial to look up is the
        // owner in the record.
        const qint64 subject = extreme->FindExtremeSubject(k);
        const SScalarExtreme record =
            subject == -1 ? InitScalarExtreme(-1) : extreme->GetSubjectExtremes().at(int(subject));
        const qint64 owner = k == 0 ? record.minOwner : record.maxOwner;
        const ISelectable *holder =
            owner == -1 ? nullptr
                        : CSelectableManager::Instance()->FindSelectable(GetViewId(), GetSimulationId(), owner);
        // When no selectable is found for the owner, the item field falls back to its placeholder
        // while place and value are still shown.
        m_pItemE[k]->setText(holder ? holder->GetStatusbarString() : QString());
        const DVector3D &point = k == 0 ? record.minPoint : record.maxPoint;
        const double xyz[3] = {point.x, point.y, point.z};
        for (int c = 0; c < 3; ++c)
            m_pXYZE[k][c]->setText(subject == -1 ? QString() : Number(xyz[c]));
        m_pIJKLabel[k]->setVisible(structured);
        const IVector3D &ijk = k == 0 ? record.minIJK : record.maxIJK;
        const qint64 index[3] = {ijk.i, ijk.j, ijk.k};
        // Hidden index fields keep their old text; it is rewritten whenever the row is made
        // visible.
        for (int c = 0; c < 3; ++c) {
            m_pIJKE[k][c]->setVisible(structured);
            if (structured)
                m_pIJKE[k][c]->setText(subject == -1 ? QString() : QString::number(index[c]));
        }
        m_pValueE[k]->setText(subject == -1 ? QString() : Number(extreme->GetExtremeValue(k)));
    }
}

void CExtremeDataDock::SlotRefreshRelativeLists()
{
    const CExtremePointSelectable *extreme = FindExtreme();
    CSelectableManager *selectables = CSelectableManager::Instance();
    const QVector<qint64> subjects =
        extreme && selectables->IsRegistered(extreme) ? extreme->GetSubjects() : QVector<qint64>();
    // Rows are reserved for the full subject list, filled without gaps and then cut to the number
    // used: with 5 subjects of which 2 are no longer registered, 5 rows are made, 3 are filled and
    // the last setRowCount leaves 3.
    m_pItemList->setRowCount(subjects.size());
    // Emptied before the loop refills the table: setItem deletes the item a cell held before, so
    // old pointers would dangle.
    m_RowItems.clear();
    m_RowSerials.clear();
    const IModuleInterface *module = ModuleOf(GetSimulationId());
    int rows = 0;
    // The module supplies the icons; without one the loop runs over an empty list and the table
    // ends with no rows.
    for (qint64 serial : module ? subjects : QVector<qint64>()) {
        const auto *subject =
            dynamic_cast<const CSelectable *>(selectables->FindSelectable(GetViewId(), GetSimulationId(), serial));
        if (!subject || !selectables->IsRegistered(subject))
            continue;
        auto *row = new QTableWidgetItem(QString("%1 %2").arg(subject->GetColumnText(0), subject->GetColumnText(1)));
        row->setIcon(module->GetCategoryIcon(subject->GetMask()));
        // ItemIsEditable is left out, so a double click opens no cell editor over the subject's
        // text.
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_pItemList->setItem(rows++, 0, row);
        // Both lists grow together and only for filled rows, so index n in either is table row n.
        m_RowItems.append(row);
        m_RowSerials.append(serial);
    }
    m_pItemList->setRowCount(rows);
}

void CExtremeDataDock::SubjectsChanged()
{
    ShowExtremes();
    SlotRefreshRelativeLists();
}

// Returns false and changes nothing for a null or unsuited subject and for one already examined.
// The candidate test stands before GetSerial, so a null subject is not dereferenced.
bool CExtremeDataDock::AddSubject(ISelectable *bound, ISelectable *subject)
{
    auto *extreme = dynamic_cast<CExtremePointSelectable *>(bound);
    const auto *candidate = dynamic_cast<const CSelectable *>(subject);
    if (!extreme || !candidate || !candidate->SupportsScalarExtreme() ||
        extreme->GetSubjects().contains(subject->GetSerial()))
        return false;
    extreme->AddSubject(subject->GetSerial());
    return true;
}

void CExtremeDataDock::SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64)
{
    m_pItemList->clearSelection();
    CExtremePointSelectable *extreme = FindExtreme();
    if (!extreme)
        return;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(extreme->GetSimulationId());
    // Without a simulation the removal still happens, just outside an edit step.
    if (simulation)
        simulation->BeginEdit();
    // The items are turned into serials before SubjectsChanged rebuilds the table, which deletes
    // them. An item not in m_RowItems gives row -1 and is passed over, and a serial is taken once
    // even if it turns up twice.
    QVector<qint64> serials;
    for (QTableWidgetItem *item : pTableWidgetItemList) {
        const int row = m_RowItems.indexOf(item);
        const qint64 serial = row < 0 ? -1 : m_RowSerials.at(row);
        if (serial != -1 && !serials.contains(serial))
            serials.append(serial);
    }
    extreme->RemoveSubjects(serials);
    if (simulation)
        simulation->EndEdit(false);
    SubjectsChanged();
    UpdateViews();
}

void CExtremeDataDock::Refresh()
{
    const CExtremePointSelectable *extreme = FindExtreme();
    if (!extreme) {
        ResetForm();
        SetEditorsEnabled(false);
        return;
    }
    setWindowTitle(tr("Modify Extreme Point"));
    SetEditorsEnabled(true);
    // Holds off SizeChanged and ShowToggled, which setValue and setChecked trigger and which would
    // store the shown values as edits.
    m_bUpdating = true;
    ShowExtremes();
    SlotRefreshRelativeLists();
    // A size of 0 is shown as 10, and one of 80 as 50, the top of the spin box's range; neither
    // number is written to the point here.
    m_pSizeSB->setValue(extreme->GetPointSize() > 0.0 ? extreme->GetPointSize() : 10.0);
    SetColorButton(m_pMinColorB, extreme->GetMinimumColor());
    SetColorButton(m_pMaxColorB, extreme->GetMaximumColor());
    m_pShowLabelCB->setChecked(extreme->GetShowLabel());
    m_pShowMinCB->setChecked(extreme->GetShowMinimum());
    m_pShowMaxCB->setChecked(extreme->GetShowMaximum());
    m_bUpdating = false;
    update();
}

// Size, colours and check boxes keep their last state; Refresh sets them for the next point.
void CExtremeDataDock::ResetForm()
{
    m_bUpdating = true;
    m_pVariableE->clear();
    for (int k = 0; k < 2; ++k) {
        m_pItemE[k]->clear();
        m_pValueE[k]->clear();
        m_pIJKLabel[k]->hide();
        for (int c = 0; c < 3; ++c) {
            m_pXYZE[k][c]->clear();
            m_pIJKE[k][c]->clear();
            m_pIJKE[k][c]->hide();
        }
    }
    // Removing the rows deletes their items, so both row lists have to be emptied along with them.
    m_pItemList->setRowCount(0);
    m_RowItems.clear();
    m_RowSerials.clear();
    setWindowTitle(tr("Extreme Point: Not Selected"));
    m_bUpdating = false;
    update();
}

// Add Point goes with the editors, while Close is left out and stays usable when no point is
// bound.
void CExtremeDataDock::SetEditorsEnabled(bool enabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_pVariableT, m_pVariableE, m_pVariableB, m_pGroupBox[0], m_pGroupBox[1], m_pItemList, m_pSizeSB,
             m_pMinColorB, m_pMaxColorB, m_pShowLabelCB, m_pAddPointB})
        widget->setEnabled(enabled);
}

void CExtremeDataDock::ChooseVariable()
{
    CExtremePointSelectable *extreme = FindExtreme();
    qint64 variableId = -1;
    if (!extreme || !ChooseScalarVariable(GetSimulationId(), variableId))
        return;
    // The dialog ran the event loop: the extreme point may have gone.
    extreme = FindExtreme();
    if (!extreme)
        return;
    {
        // The braces end the scope, and with it the edit, before the fields and views are
        // refreshed.
        const CCommandScope edit(FindSimulation(), false);
        extreme->SetExtremeVariable(variableId);
    }
    m_pVariableE->setText(VariableNameOf(variableId));
    ShowExtremes();
    UpdateViews();
}

void CExtremeDataDock::ChooseColor(int which)
{
    CExtremePointSelectable *extreme = FindExtreme();
    if (!extreme)
        return;
    // The colour goes in as the current one and comes back as the picked one; a false answer or an
    // invalid colour leaves the point as it was.
    QColor color = which == 0 ? extreme->GetMinimumColor() : extreme->GetMaximumColor();
    if (!IPromptService::Instance().AskColor(this, which == 0 ? tr("Min Point Color") : tr("Max Point Color"), color,
                                             false) ||
        !color.isValid())
        return;
    // Looked up again, since the point may have been deleted while the dialog was open.
    extreme = FindExtreme();
    if (!extreme)
        return;
    {
        const CCommandScope edit(FindSimulation(), false);
        if (which == 0)
            extreme->SetMinPointColor(color);
        else
            extreme->SetMaxPointColor(color);
    }
    SetColorButton(which == 0 ? m_pMinColorB : m_pMaxColorB, color);
    UpdateViews();
}

void CExtremeDataDock::SizeChanged(double size)
{
    // The form leaves keyboard tracking on, so typing 25 over the old number arrives here as 2 and
    // then as 25, with an edit for each.
    CExtremePointSelectable *extreme = m_bUpdating ? nullptr : FindExtreme();
    if (!extreme)
        return;
    {
        const CCommandScope edit(FindSimulation(), false);
        extreme->SetPointSize(size);
    }
    UpdateViews();
}

void CExtremeDataDock::ShowToggled(QCheckBox *box, bool show)
{
    CExtremePointSelectable *extreme = m_bUpdating ? nullptr : FindExtreme();
    if (!extreme)
        return;
    {
        const CCommandScope edit(FindSimulation(), false);
        // Two boxes are matched by pointer and the last branch stands for Labels, so another box
        // connected to this handler would need its own test.
        if (box == m_pShowMinCB)
            extreme->SetShowMin(show);
        else if (box == m_pShowMaxCB)
            extreme->SetShowMax(show);
        else
            extreme->SetShowLabel(show);
    }
    UpdateViews();
}

void CExtremeDataDock::AddPoint()
{
    // Works from the dock's own simulation and view, so the bound point is not looked up.
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    if (!simulation)
        return;
    simulation->BeginEdit();
    simulation->CreateExtremePoint(GetViewId(), true);
    simulation->EndEdit(false);
}
