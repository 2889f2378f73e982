/*
 * Edits one integrator: its name, type and subtype, and a table of subjects, each a zone face with
 * an index range. The table is the centre: m_RowSubjects maps each row to a subject id, and the
 * current row decides which subject the face box and the two range rows show and change.
 * RefreshSubjectTable therefore has to run before RefreshLimits, which looks up the current row in
 * that map. Handlers store inside an edit bracket and then rebuild what depends on the change,
 * with guard scopes keeping programmatic updates from being stored as user input.
 */
#include "modules/frisa/docks/chimera/CIntegratorDataDock.h"

#include "ui_CIntegratorDataDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CCheckList.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/zones/CFaceRangeRows.h"
#include "modules/frisa/model/chimera/CIntegrator.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
// A static object that passes on a factory; the dock itself is created when the lambda is called.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Integrator,
                                           []() -> CDockWidget * { return new CIntegratorDataDock(); });

// The order carries meaning: two faces for each axis, the minimum first, so face / 2 is the axis
// the face is normal to. Face 4 is "Kmin" and 4 / 2 = 2 is the K axis. The face box uses the same
// numbers as its index.
const char *const kFaceNames[] = {"Imin", "Imax", "Jmin", "Jmax", "Kmin", "Kmax"};

// "Kmin i = 5, 65 ": the face, then each range along M and N that is not the whole zone.
QString SubjectText(const CIntegrator &integrator, qint64 subject, const IVector3D &dims)
{
    const qint32 face = integrator.GetSubjectFace(subject);
    QString text = face >= 0 && face < 6 ? QLatin1String(kFaceNames[face]) : QString();
    text += QLatin1Char(' ');
    const IVector3D min = integrator.GetSubjectIJKMin(subject);
    const IVector3D max = integrator.GetSubjectIJKMax(subject);
    for (int axis = 0; axis < 3; ++axis) {
        // Skips the axis normal to the face and each axis covered in full, where ranges count from
        // 1 and include both ends. For face 4 with the dimensions 129, 65, 33 and the ranges i 5
        // to 65 and j 1 to 65, K is skipped as the normal axis and j as complete, which leaves
        // "Kmin i = 5, 65 ".
        if (axis == face / 2 || (min.At(axis) == 1 && max.At(axis) == dims.At(axis)))
            continue;
        text += QStringLiteral("%1 = %2, %3 ")
                    .arg(CFaceRangeRows::AxisName(axis).toLower())
                    .arg(min.At(axis))
                    .arg(max.At(axis));
    }
    return text;
}
} // namespace

CIntegratorDataDock::CIntegratorDataDock(QWidget *parent) : CFrisaItemDock(parent), m_pUi(new Ui::CIntegratorDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    Ui::CIntegratorDataDock &ui = *m_pUi;
    // The rows are generic: which grid axis M and N stand for depends on the face, so it is
    // settled when a subject is shown or changed.
    m_pRows = std::make_unique<CFaceRangeRows>(
        CFaceRangeRows::SRow{ui.m_pMDirectionT, ui.m_pMDirectionStartE, ui.m_pMDirectionSlider, ui.m_pMDirectionEndE},
        CFaceRangeRows::SRow{ui.m_pNDirectionT, ui.m_pNDirectionStartE, ui.m_pNDirectionSlider, ui.m_pNDirectionEndE});
    ui.m_pSubjectTable->setHorizontalHeaderLabels({QStringLiteral("Zone"), QStringLiteral("Face")});
    // Connected by hand, as these slot names do not follow the on_<object>_<signal> pattern that
    // setupUi connects.
    connect(ui.m_pMDirectionSlider, &CRangeSlider::MinValueChanged, this, &CIntegratorDataDock::SlotMMinChanged);
    connect(ui.m_pMDirectionSlider, &CRangeSlider::MaxValueChanged, this, &CIntegratorDataDock::SlotMMaxChanged);
    connect(ui.m_pNDirectionSlider, &CRangeSlider::MinValueChanged, this, &CIntegratorDataDock::SlotNMinChanged);
    connect(ui.m_pNDirectionSlider, &CRangeSlider::MaxValueChanged, this, &CIntegratorDataDock::SlotNMaxChanged);
    connect(ui.m_pSubjectTable, &CTableWidget::SignalDeleteItem, this, &CIntegratorDataDock::SlotDeleteItem);
    connect(ui.m_pSubjectTable, &CTableWidget::SignalMouseRelease, this, &CIntegratorDataDock::SlotMouseRelease);
    {
        CGuardScope guard(*this);
        // The face and limit widgets describe the current row, so they stay hidden until
        // on_m_pSubjectTable_currentCellChanged reports one.
        for (QWidget *widget : {static_cast<QWidget *>(ui.m_pFaceCB), static_cast<QWidget *>(ui.m_pFaceT),
                                static_cast<QWidget *>(ui.m_pLimitW)})
            widget->hide();
    }
    ResetForm();
    hide();
}

CIntegratorDataDock::~CIntegratorDataDock() = default;

ISimulation *CIntegratorDataDock::CurrentSimulation() const
{
    return FindSimulation(m_Selection.GetSimulationId());
}

// Null for an empty selection, for several integrators and for an id that leads to no integrator.
// RefreshForm treats these alike and resets the form.
CIntegrator *CIntegratorDataDock::SingleIntegrator() const
{
    ISimulation *simulation = CurrentSimulation();
    return simulation && m_Selection.Get().size() == 1
               ? dynamic_cast<CIntegrator *>(simulation->FindItem(m_Selection.Get().first(), -1))
               : nullptr;
}

// False without a simulation too, so callers need no separate test for that.
bool CIntegratorDataDock::IsEditable() const
{
    const ISimulation *simulation = CurrentSimulation();
    return simulation && !IsReadOnly(*simulation);
}

void CIntegratorDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    if (pSelectable && pSelectable->GetMask() == CIntegrator::kCategory)
        SlotSelectableDoubleClicked(QVector<ISelectable *>{pSelectable});
}

void CIntegratorDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    if (!IsAvailable() || pSelectableList.isEmpty())
        return;
    // The first item decides which simulation the whole list is read for.
    const qint64 simulationId = pSelectableList.first()->GetSimulationId();
    if (SimulationType(simulationId) != kFrisaType)
        return;
    const QVector<qint64> ids = ItemIdsOfMask(pSelectableList, simulationId, CIntegrator::kCategory);
    if (ids.isEmpty())
        return;
    // Sent only once there are integrators to show, so a double click on other items does not
    // close the other docks.
    emit SignalCloseExcept(this);
    // Drops the current row before another integrator is bound; its number would otherwise point
    // at an unrelated subject. Losing the row also hides the face and limit widgets.
    m_pUi->m_pSubjectTable->setCurrentCell(-1, -1);
    // The form is rebuilt only when Bind reports true, but the dock is shown and raised either
    // way.
    if (m_Selection.Bind(simulationId, ids))
        RefreshForm();
    show();
    raise();
}

void CIntegratorDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable || SimulationType(pSelectable->GetSimulationId()) != kFrisaType ||
        pSelectable->GetSimulationId() != m_Selection.GetSimulationId())
        return;
    if (pSelectable->GetMask() == CIntegrator::kCategory) {
        // Remove tells whether the integrator was part of the selection, so deleting another one
        // leaves the form untouched.
        if (m_Selection.Remove(m_Selection.GetSimulationId(), pSelectable->GetItemId()))
            RefreshForm();
        return;
    }
    // The integrator drops the subjects of a deleted zone; the table follows.
    if (SingleIntegrator())
        RefreshSubjectTable();
}

void CIntegratorDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    m_Selection.Follow(simulationId);
    RefreshForm();
    ServeFrisaSimulation(simulationId);
}

void CIntegratorDataDock::Close()
{
    m_Selection.Forget();
    CDockWidget::Close();
}

void CIntegratorDataDock::SlotRefreshAll()
{
    if (isVisible())
        RefreshForm();
}

void CIntegratorDataDock::ResetForm()
{
    CGuardScope guard(*this);
    m_pUi->m_pNameE->setText(QStringLiteral("None"));
    m_pUi->m_pSubjectTable->setRowCount(0);
    // Emptied together with the table rows, so that no row number leads to a subject of an
    // integrator that is no longer shown.
    m_RowSubjects.clear();
    UpdateTitle();
    update();
}

void CIntegratorDataDock::SetFormEnabled(bool enabled)
{
    // A read-only simulation is still displayed, but its widgets stay disabled even when the
    // caller asks for true.
    const bool on = enabled && IsEditable();
    Ui::CIntegratorDataDock &ui = *m_pUi;
    for (QWidget *widget : std::initializer_list<QWidget *>{ui.m_pNameT, ui.m_pNameE, ui.m_pTypeT, ui.m_pTypeCB,
                                                            ui.m_pSubTypeT, ui.m_pSubTypeCB, ui.m_pSubjectTable})
        widget->setEnabled(on);
    m_pRows->SetEnabled(on);
}

void CIntegratorDataDock::UpdateTitle()
{
    ISimulation *simulation = CurrentSimulation();
    const CItem *first =
        simulation && !m_Selection.Get().isEmpty() ? simulation->FindItem(m_Selection.Get().first(), -1) : nullptr;
    setWindowTitle(first ? Title(QStringLiteral("Integrator"), first->GetDisplayName())
                         : NotSelectedTitle(QStringLiteral("Integrator")));
}

void CIntegratorDataDock::ShowSubType(bool shown)
{
    m_pUi->m_pSubTypeT->setVisible(shown);
    m_pUi->m_pSubTypeCB->setVisible(shown);
    // Visibility follows the type alone, while enabling also needs an editable simulation.
    // SetFormEnabled touches the same box, so RefreshForm calls this after it.
    m_pUi->m_pSubTypeCB->setEnabled(shown && IsEditable());
}

void CIntegratorDataDock::RefreshForm()
{
    const CIntegrator *integrator = SingleIntegrator();
    if (!integrator) {
        ResetForm();
        SetFormEnabled(false);
        return;
    }
    {
        // Setting the combo boxes emits currentIndexChanged; under the guard their handlers return
        // before storing anything.
        CGuardScope guard(*this);
        SetFormEnabled(true);
        m_pUi->m_pNameE->setText(integrator->GetName(0));
        // The fallbacks are 0 for the type and 2 for the subtype, so an integrator with neither
        // value shows index 0 and index 2. The two combo box handlers must use the same fallbacks,
        // or they would misjudge whether a choice is new.
        const qint64 type = integrator->GetInt(QStringLiteral("IntegratorType"), 0);
        m_pUi->m_pTypeCB->setCurrentIndex(int(type));
        ShowSubType(type == 0);
        if (type == 0)
            m_pUi->m_pSubTypeCB->setCurrentIndex(int(integrator->GetInt(QStringLiteral("IntegratorSubType"), 2)));
        RefreshSubjectTable();
        RefreshLimits();
    }
    UpdateTitle();
    update();
}

void CIntegratorDataDock::RefreshSubjectTable()
{
    CGuardScope guard(*this);
    CTableWidget *table = m_pUi->m_pSubjectTable;
    m_RowSubjects.clear();
    const CIntegrator *integrator = SingleIntegrator();
    const QVector<qint64> subjects = integrator ? integrator->GetSubjectIds() : QVector<qint64>();
    // Sorting would move rows while they are filled and break the match between row number and
    // m_RowSubjects.
    table->setSortingEnabled(false);
    const CPreferences &preferences = CPreferences::Instance();
    // Only subjects whose zone exists get a row; each row knows its subject.
    for (qint64 subject : subjects) {
        const CItem *zone = integrator->FindSubjectItem(subject);
        if (zone)
            m_RowSubjects.append(subject);
    }
    // Sized from the filtered list and not from all subjects: with 4 subjects of which one has no
    // zone, there are 3 rows and no gap. The loop below can use the zone without a null test for
    // the same reason.
    table->setRowCount(m_RowSubjects.size());
    for (int row = 0; row < m_RowSubjects.size(); ++row) {
        const CItem *zone = integrator->FindSubjectItem(m_RowSubjects[row]);
        auto *name = new QTableWidgetItem(zone->GetDisplayName());
        auto *face = new QTableWidgetItem(SubjectText(*integrator, m_RowSubjects[row], zone->GetDimensions()));
        preferences.ApplyFontIncreaseToTableItem(name, false);
        preferences.ApplyFontIncreaseToTableItem(face, false);
        // The table takes ownership of the item and deletes the one that was in the cell, so
        // rebuilding over existing rows does not leak.
        table->setItem(row, 0, name);
        table->setItem(row, 1, face);
    }
}

// Gives -1 both for "no current row", which the table reports as row -1, and for a row past the
// end of the map. Callers treat -1 as no subject.
qint64 CIntegratorDataDock::SubjectAtRow(int row) const
{
    return row >= 0 && row < m_RowSubjects.size() ? m_RowSubjects[row] : -1;
}

void CIntegratorDataDock::on_m_pSubjectTable_currentCellChanged(int row, int, int, int)
{
    Ui::CIntegratorDataDock &ui = *m_pUi;
    // Not guarded, so that the widgets also appear and disappear when code sets the current cell.
    const bool shown = row != -1;
    ui.m_pFaceCB->setVisible(shown);
    ui.m_pFaceT->setVisible(shown);
    ui.m_pLimitW->setVisible(shown);
    const CIntegrator *integrator = SingleIntegrator();
    if (!shown || !integrator)
        return;
    {
        // Without the guard, showing the subject's face would run on_m_pFaceCB_currentIndexChanged
        // as if the user had chosen it.
        CGuardScope guard(*this);
        ui.m_pFaceCB->setCurrentIndex(integrator->GetSubjectFace(SubjectAtRow(row)));
    }
    RefreshLimits();
}

void CIntegratorDataDock::RefreshLimits()
{
    const CIntegrator *integrator = SingleIntegrator();
    const qint64 subject = SubjectAtRow(m_pUi->m_pSubjectTable->currentRow());
    const CItem *zone = integrator && subject != -1 ? integrator->FindSubjectItem(subject) : nullptr;
    // With no usable row the range rows keep their contents.
    if (!zone)
        return;
    CGuardScope guard(*this);
    m_pRows->Show(integrator->GetSubjectFace(subject), zone->GetDimensions(), integrator->GetSubjectIJKMin(subject),
                  integrator->GetSubjectIJKMax(subject), true);
}

void CIntegratorDataDock::SetSubjectLimit(bool mRow, bool start, int value)
{
    ISimulation *simulation = CurrentSimulation();
    CIntegrator *integrator = SingleIntegrator();
    const qint64 subject = SubjectAtRow(m_pUi->m_pSubjectTable->currentRow());
    // The guard test matters here because RefreshLimits sets the same rows from the model, and
    // such changes must not be written back.
    if (IsGuarded() || !simulation || !integrator || subject == -1)
        return;
    const qint32 face = integrator->GetSubjectFace(subject);
    // The face decides which grid axis the edited row stands for, so the same slider changes a
    // different index on another face.
    const int axis = mRow ? CFaceRangeRows::MAxis(face) : CFaceRangeRows::NAxis(face);
    // Both corners are read in full and one coordinate of one corner is replaced, so the other
    // five numbers go back unchanged.
    IVector3D min = integrator->GetSubjectIJKMin(subject);
    IVector3D max = integrator->GetSubjectIJKMax(subject);
    (start ? min : max).At(axis) = value;
    {
        CGuardScope guard(*this);
        // Brings the rest of the edited row in line with the new bound, guarded so that this does
        // not count as another edit.
        m_pRows->FollowBound(mRow, start, value);
    }
    {
        CEditBracket bracket(*simulation);
        integrator->SetSubjectRange(subject, min, max);
    }
    // Remembered before the table is rebuilt, so the same subject can be made current again and
    // the next slider step still finds it.
    const int row = m_pUi->m_pSubjectTable->currentRow();
    RefreshSubjectTable();
    CGuardScope guard(*this);
    m_pUi->m_pSubjectTable->setCurrentCell(row, 0);
}

void CIntegratorDataDock::on_m_pNameE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    CIntegrator *integrator = SingleIntegrator();
    // An empty or unchanged name is not stored, so merely leaving the field makes no edit.
    if (IsGuarded() || m_pUi->m_pNameE->text().isEmpty() || !simulation || !integrator ||
        m_pUi->m_pNameE->text() == integrator->GetName(0))
        return;
    StoreItemName(*m_pUi->m_pNameE, *simulation, *integrator, 0);
    UpdateTitle();
}

void CIntegratorDataDock::on_m_pTypeCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    CIntegrator *integrator = SingleIntegrator();
    // An index of -1 means that the box has no choice. Comparing with the stored type avoids an
    // edit when the same entry is picked again.
    if (IsGuarded() || !simulation || !integrator || index < 0 ||
        index == integrator->GetInt(QStringLiteral("IntegratorType"), 0))
        return;
    CEditBracket bracket(*simulation);
    integrator->SetInt(QStringLiteral("IntegratorType"), index, 0);
    CGuardScope guard(*this);
    ShowSubType(index == 0);
    // Type 0 is the one with a subtype. Going back to it shows the subtype that is stored, or
    // index 2 without one, and the guard keeps this from being stored as a new choice.
    if (index == 0)
        m_pUi->m_pSubTypeCB->setCurrentIndex(int(integrator->GetInt(QStringLiteral("IntegratorSubType"), 2)));
}

void CIntegratorDataDock::on_m_pSubTypeCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    CIntegrator *integrator = SingleIntegrator();
    if (IsGuarded() || !simulation || !integrator || index < 0 ||
        index == integrator->GetInt(QStringLiteral("IntegratorSubType"), 2))
        return;
    CEditBracket bracket(*simulation);
    // The last argument repeats the fallback of the read above, so reading and storing agree on
    // what a missing subtype means.
    integrator->SetInt(QStringLiteral("IntegratorSubType"), index, 2);
}

void CIntegratorDataDock::on_m_pFaceCB_currentIndexChanged(int index)
{
    ISimulation *simulation = CurrentSimulation();
    CIntegrator *integrator = SingleIntegrator();
    const int row = m_pUi->m_pSubjectTable->currentRow();
    const qint64 subject = SubjectAtRow(row);
    if (IsGuarded() || !simulation || !integrator || subject == -1 || index < 0 ||
        index == integrator->GetSubjectFace(subject))
        return;
    {
        CEditBracket bracket(*simulation);
        integrator->SetSubjectFace(subject, index);
    }
    // The order matters: the table is rebuilt with the new face text, the row is made current
    // again, and then RefreshLimits reads that row to set up the axes belonging to the new face.
    RefreshSubjectTable();
    {
        CGuardScope guard(*this);
        m_pUi->m_pSubjectTable->setCurrentCell(row, 0);
    }
    RefreshLimits();
}

void CIntegratorDataDock::on_actionAdd_Zones_triggered()
{
    ISimulation *simulation = CurrentSimulation();
    CIntegrator *integrator = SingleIntegrator();
    if (!simulation || !integrator)
        return;
    const qint64 viewId = CWidgetManager::Instance()->GetActiveViewId();
    CCheckList list;
    list.FillWithSimulationSelectables(true, m_Selection.GetSimulationId(), viewId,
                                       QStringLiteral("Check zones to add to integrator"), {CZone::kCategory}, {}, {});
    // Looks the integrator up again once the dialog is accepted, because the selection may have
    // changed while it was open; the pointer from before must not be used for the additions.
    if (list.exec() != QDialog::Accepted || !(integrator = SingleIntegrator()))
        return;
    const QVector<qint64> zones = simulation->GetItemIdsOfSelectables(list.GetResult(), viewId);
    m_pUi->m_pSubjectTable->clearSelection();
    {
        CEditBracket bracket(*simulation);
        // Adds one subject for each checked zone and binds the zone through the id that AddSubject
        // returns. Three checked zones give three subjects inside one bracket.
        for (qint64 zone : zones)
            integrator->SetSubjectZone(integrator->AddSubject(), zone);
    }
    RefreshSubjectTable();
}

void CIntegratorDataDock::SlotDeleteItem(QList<QTableWidgetItem *> items, qint64)
{
    ISimulation *simulation = CurrentSimulation();
    CIntegrator *integrator = SingleIntegrator();
    if (!simulation || !integrator || !IsEditable())
        return;
    // Subjects are gathered before the first one is removed. The list holds cells and not rows, so
    // a row marked in both columns arrives twice, and the contains test keeps its subject from
    // being removed twice.
    QVector<qint64> subjects;
    for (const QTableWidgetItem *item : items) {
        const qint64 subject = SubjectAtRow(item ? item->row() : -1);
        if (subject != -1 && !subjects.contains(subject))
            subjects.append(subject);
    }
    m_pUi->m_pSubjectTable->clearSelection();
    {
        CEditBracket bracket(*simulation);
        for (qint64 subject : subjects)
            integrator->RemoveSubject(subject);
    }
    RefreshSubjectTable();
}

void CIntegratorDataDock::SlotMouseRelease(Qt::MouseButton button, qint64)
{
    if (button != Qt::RightButton)
        return;
    // The menu has a single entry, so 0 is the index of "add zones" and other results do nothing.
    // Triggering the action leads to on_actionAdd_Zones_triggered.
    if (IPromptService::Instance().PopupMenu({m_pUi->actionAdd_Zones->text()}) == 0)
        m_pUi->actionAdd_Zones->trigger();
}
