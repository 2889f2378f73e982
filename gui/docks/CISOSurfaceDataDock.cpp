/*
 * Shows the bound iso-surface in a form and writes the user's edits back to it. Refresh copies the
 * surface into the widgets; the slots take widget input the other way, change the surface inside a
 * CCommandScope and then call UpdateViews. Filling widgets can emit the same signals as the user
 * does, so m_bUpdating marks changes made by the dock and the value slots return while it is set.
 * UpdateValueRange keeps the stored value, the variable's range, the slider and the three number
 * fields in step. m_RowItems and m_RowItemIds run in parallel and tie table rows to subject item
 * ids.
 */
#include "gui/docks/CISOSurfaceDataDock.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "gui/commands/CCommandScope.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/ScalarVariableChoice.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/CTableWidget.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/colormaps/SColormapSettings.h"
#include "view/drawables/IDrawable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace
{
// Constructed during static initialisation. It pairs the ISOSurface kind with a factory, and the
// window passed to that factory becomes the dock's parent.
const SCommonDockInstallation kInstallation(CommonDock_e::ISOSurface, [](QWidget *window) -> CDockWidget * {
    return new CISOSurfaceDataDock(window);
});

// Keeps six significant digits, so 1234567 becomes 1.23457e+06. The text is for display and may
// not parse back to the exact stored number.
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

QPushButton *VariableButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMaximumSize(22, 22);
    button->setIcon(QIcon(":/Icons/change.png"));
    return button;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A read-only field refuses typing but still accepts setText, which is how the dock shows the
// limits.
CLineEdit *NumberField(QWidget *parent, const QString &name, bool readOnly)
{
    auto *field = new CLineEdit(parent, 2);
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    return field;
}
} // namespace

// BuildForm has to run first, because the lines after it use the widgets it creates. The dock
// starts empty and disabled; Refresh enables it once a surface is bound.
CISOSurfaceDataDock::CISOSurfaceDataDock(QWidget *parent) : CDataDock(parent, 3)
{
    BuildForm();
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pValueSlider->m_bFixedRange = false;
    m_pValueSlider->SetInvertedAppearance(false);
    // Drops on the list go to this dock, and AddSubject decides which selectables become subjects.
    m_pItemList->m_pDropHandler = this;
    connect(m_pValueSlider, &CSingleSlider::Changed, this, &CISOSurfaceDataDock::SlotValueChanged);
    connect(m_pItemList, &CTableWidget::SignalDeleteItem, this, &CISOSurfaceDataDock::SlotDeleteItem);
    connect(m_pItemList, &CTableWidget::SignalMouseRelease, this, &CISOSurfaceDataDock::SlotMouseRelease);
    connect(m_pVariableB, &QPushButton::clicked, this, &CISOSurfaceDataDock::ChooseIsoVariable);
    connect(m_pColorVariableB, &QPushButton::clicked, this, &CISOSurfaceDataDock::ChooseColorVariable);
    connect(m_pColormapB, &QPushButton::clicked, this, &CISOSurfaceDataDock::EditColormap);
    connect(m_pValueCurE, &QLineEdit::editingFinished, this, &CISOSurfaceDataDock::CurrentEdited);
    connect(m_pValueMinE, &QLineEdit::editingFinished, this, [this] { LimitEdited(false); });
    connect(m_pValueMaxE, &QLineEdit::editingFinished, this, [this] { LimitEdited(true); });
    connect(m_pCloseB, &QPushButton::clicked, this, [this] { Close(); });
    m_bUpdating = true;
    ResetForm();
    setEnabled(false);
}

// Stacks the form in one grid column: variables in row 0, slider in row 1, number fields in row 2,
// transparency in row 3, item list with the Close button in row 4. The widgets are children of
// contents, which the dock takes over through setWidget, so Qt deletes them together with the
// dock.
void CISOSurfaceDataDock::BuildForm()
{
    // A name that is already set is kept.
    if (objectName().isEmpty())
        setObjectName("CISOSurfaceDataDock");
    resize(301, 528);
    auto *contents = new QWidget(this);
    contents->setObjectName("dockWidgetContents");
    auto *grid = new QGridLayout(contents);
    grid->setObjectName("gridLayout_4");

    auto *variables = new QGridLayout;
    variables->setObjectName("gridLayout_3");
    m_pVariableE = new QLineEdit(contents);
    m_pVariableE->setObjectName("m_pVariableE");
    m_pVariableE->setReadOnly(true);
    m_pVariableB = VariableButton(contents, "m_pVariableB");
    m_pColorVariableE = new QLineEdit(contents);
    m_pColorVariableE->setObjectName("m_pColorVariableE");
    m_pColorVariableE->setReadOnly(true);
    m_pColorVariableB = VariableButton(contents, "m_pColorVariableB");
    m_pColormapB = new QPushButton(contents);
    m_pColormapB->setObjectName("m_pColormapB");
    m_pColormapB->setFlat(true);
    m_pColormapB->setFixedSize(22, 22);
    m_pColormapB->setToolTip(tr("Colormap"));
    variables->addWidget(Label(contents, "m_pVariableT", tr("ISO Variable")), 0, 0);
    variables->addWidget(m_pVariableE, 0, 1);
    variables->addWidget(m_pVariableB, 0, 2);
    variables->addWidget(Label(contents, "m_pColorVariableT", tr("Color Variable")), 1, 0);
    variables->addWidget(m_pColorVariableE, 1, 1);
    variables->addWidget(m_pColorVariableB, 1, 2);
    variables->addWidget(m_pColormapB, 1, 3);
    grid->addLayout(variables, 0, 0);

    m_pValueSlider = new CSingleSlider(contents);
    m_pValueSlider->setObjectName("m_pValueSlider");
    m_pValueSlider->setOrientation(Qt::Horizontal);
    grid->addWidget(m_pValueSlider, 1, 0);

    auto *values = new QGridLayout;
    values->setObjectName("gridLayout");
    m_pValueMinE = NumberField(contents, "m_pValueMinE", true);
    m_pValueCurE = NumberField(contents, "m_pValueCurE", false);
    m_pValueMaxE = NumberField(contents, "m_pValueMaxE", true);
    values->addWidget(Label(contents, "m_pValueMinT", tr("Minimum")), 0, 0);
    values->addWidget(Label(contents, "m_pValueCurT", tr("Current")), 0, 2);
    values->addWidget(Label(contents, "m_pValueMaxT", tr("Maximum")), 0, 4);
    values->addWidget(m_pValueMinE, 1, 0);
    values->addWidget(m_pValueCurE, 1, 2);
    values->addWidget(m_pValueMaxE, 1, 4);
    values->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    values->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    grid->addLayout(values, 2, 0);

    auto *transparency = new QHBoxLayout;
    transparency->setObjectName("transparencyLayout");
    // Has to come before the addWidget calls below, which place the slider and spin box of the
    // transparency pair.
    CreateTransparencyPair(contents);
    transparency->addWidget(Label(contents, "m_pTransparencyT", tr("Transparency")));
    transparency->addWidget(m_pTransparencyS);
    transparency->addWidget(m_pTransparencySB);
    grid->addLayout(transparency, 3, 0);

    auto *bottom = new QGridLayout;
    bottom->setObjectName("gridLayout_2");
    m_pItemList = new CTableWidget(contents);
    m_pItemList->setObjectName("m_pItemList");
    m_pItemList->setColumnCount(1);
    m_pItemList->setHorizontalHeaderLabels({tr("Items")});
    m_pItemList->horizontalHeader()->setStretchLastSection(true);
    // Rows can be dropped in from elsewhere but not dragged out or reordered.
    m_pItemList->setDragDropMode(QAbstractItemView::DropOnly);
    m_pItemList->setAcceptDrops(true);
    m_pCloseB = new QPushButton(tr("Close"), contents);
    m_pCloseB->setObjectName("m_pCloseB");
    bottom->addWidget(m_pItemList, 0, 0, 1, 3);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    bottom->addWidget(m_pCloseB, 1, 1);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addLayout(bottom, 4, 0);
    setWidget(contents);
}

// The cast gives null both when nothing is bound and when the bound object is of another kind, so
// callers need a single null test.
CISOSurfaceSelectable *CISOSurfaceDataDock::FindIso() const
{
    return dynamic_cast<CISOSurfaceSelectable *>(FindBound());
}

// Works in three steps: clamp the value, perhaps move it to the middle and store it, then fill the
// slider and fields. With a range of 2 to 10, a stored 15 is shown as 10 but stays 15 unless place
// is set. A stored 0 on a first meeting becomes (2 + 10) / 2 = 6 and is stored.
void CISOSurfaceDataDock::UpdateValueRange(bool place)
{
    CISOSurfaceSelectable *iso = FindIso();
    if (!iso)
        return;
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    const double a = iso->GetIsoValue();
    const bool variable = CVariableManager::Instance()->FindVariable(iso->GetIsoVariable()) != nullptr;
    const QPair<double, double> range = VariableRange(*iso);
    const double c = range.first;
    const double d = range.second;
    // The lower limit is applied last, so it wins if the range is ever reversed.
    double e = std::max(std::min(a, d), c);
    // A surface whose variable cannot be found is not counted as met, so it can still be placed
    // once the variable exists.
    const bool first = variable && !m_Placed.contains(iso->GetSerial());
    const bool middle = (first || place) && a == 0.0 && c != 0.0;
    // The serial is recorded before SetIsoValue below, whose notice re-enters this method. For a
    // range of -5 to 5 with place set, the clamped value is 0 again, and the record keeps the
    // nested call from treating the surface as new.
    if (first || place)
        m_Placed.insert(iso->GetSerial());
    if (middle)
        e = (c + d) * 0.5;
    if (middle || place) {
        // Its notice reloads the form, which then keeps the value.
        iso->SetIsoValue(e);
        // The reload ends with m_bUpdating false, so the flag is raised again before the slider
        // and fields are filled. Otherwise the slider's signal could come back as a user edit.
        m_bUpdating = true;
    }
    // The range goes in before the handle, so the value is set against its own limits and not
    // those of the previous variable.
    m_pValueSlider->SetRange(range);
    m_pValueSlider->SetHandleValue(0, e);
    m_pValueMinE->setText(Number(c));
    m_pValueMaxE->setText(Number(d));
    m_pValueCurE->setText(Number(e));
    // Restores the caller's state instead of clearing the flag, because Refresh calls this method
    // while it is still filling the form.
    m_bUpdating = updating;
}

// The fallback range starts at 0, so UpdateValueRange does not move a value of 0 to the middle
// when the variable is missing.
QPair<double, double> CISOSurfaceDataDock::VariableRange(const CISOSurfaceSelectable &iso) const
{
    IVariable *variable = CVariableManager::Instance()->FindVariable(iso.GetIsoVariable());
    return variable ? variable->GetValueRange(GetViewId(), GetSimulationId(), -1) : QPair<double, double>(0.0, 1.0);
}

// Rebuilds the table and both parallel lists from the surface's subject ids. Without a simulation
// or module it returns before clearing anything, so the table and lists still match each other.
void CISOSurfaceDataDock::SlotRefreshRelativeLists()
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    const IModuleInterface *module =
        simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
    if (!module)
        return;
    m_RowItems.clear();
    m_RowItemIds.clear();
    const CISOSurfaceSelectable *iso = FindIso();
    if (!iso) {
        m_pItemList->setRowCount(0);
        return;
    }
    // Sized for the largest possible result; ids without an item in the simulation are skipped
    // below, and the final setRowCount cuts the rows left over. With 5 ids of which 2 have no
    // item, 3 rows remain.
    m_pItemList->setRowCount(iso->GetSubjectItems().size());
    // With sorting on, a row could move as soon as its item is set, and the next setItem would
    // then hit the wrong row.
    m_pItemList->setSortingEnabled(false);
    int rows = 0;
    for (qint64 itemId : iso->GetSubjectItems()) {
        const CItem *item = simulation->FindItem(itemId, -1);
        if (!item)
            continue;
        auto *row = new QTableWidgetItem(item->GetDisplayName());
        CPreferences::Instance().ApplyFontIncreaseToTableItem(row, false);
        row->setIcon(module->GetCategoryIcon(item->GetCategory()));
        m_pItemList->setItem(rows++, 0, row);
        // The item pointer is kept because sorting changes row numbers; SlotDeleteItem finds the
        // id through the pointer, not the row.
        m_RowItems.append(row);
        m_RowItemIds.append(itemId);
    }
    m_pItemList->setSortingEnabled(true);
    m_pItemList->setRowCount(rows);
}

// Leaves the variable names, colormap and transparency as they are and reloads only the range with
// its value and the item rows.
void CISOSurfaceDataDock::SubjectsChanged()
{
    UpdateValueRange();
    SlotRefreshRelativeLists();
}

// Refuses a null or unsuitable selectable and an item that is already a subject, so an id is not
// added twice through here. The return value tells whether the surface changed.
bool CISOSurfaceDataDock::AddSubject(ISelectable *bound, ISelectable *subject)
{
    auto *iso = dynamic_cast<CISOSurfaceSelectable *>(bound);
    const auto *candidate = dynamic_cast<const CSelectable *>(subject);
    if (!iso || !candidate || !candidate->SupportsISOSurface() ||
        iso->GetSubjectItems().contains(subject->GetItemId()))
        return false;
    iso->AddSubjectItem(subject->GetItemId());
    return true;
}

// Matches by item id, so the rows are rebuilt only if the deleted selectable's item is listed. The
// base class handles the deletion in either case.
void CISOSurfaceDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (pSelectable && m_RowItemIds.contains(pSelectable->GetItemId()))
        SlotRefreshRelativeLists();
    CDataDock::SlotSelectableDeleted(pSelectable);
}

// Translates the table items into subject ids, removes them in one edit step and then reloads the
// rows. Table items that are not in m_RowItems are ignored.
void CISOSurfaceDataDock::SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64)
{
    m_pItemList->clearSelection();
    CISOSurfaceSelectable *iso = FindIso();
    if (!iso)
        return;
    // All ids are collected before the first removal, because a change notice reloads the form and
    // replaces the table items these pointers refer to.
    QVector<qint64> itemIds;
    for (QTableWidgetItem *item : pTableWidgetItemList) {
        const int row = m_RowItems.indexOf(item);
        if (row >= 0)
            itemIds.append(m_RowItemIds.at(row));
    }
    {
        const CCommandScope edit(CSimulationManager::Instance()->FindSimulation(iso->GetSimulationId()), false);
        for (qint64 itemId : itemIds)
            iso->RemoveSubjectItem(itemId);
    }
    SubjectsChanged();
    UpdateViews();
}

// Slider moves made by the dock itself are filtered out by m_bUpdating. For a user's move the
// Current field is updated first, then the surface, then the views.
void CISOSurfaceDataDock::SlotValueChanged(double dValue)
{
    if (m_bUpdating)
        return;
    m_pValueCurE->setText(Number(dValue));
    if (CISOSurfaceSelectable *iso = FindIso()) {
        // A drag's values fold into one step (CTypedEditWatcher).
        const CCommandScope edit(FindSimulation(), false);
        iso->SetIsoValue(dValue);
    }
    UpdateViews();
}

// Reloads the whole form from the bound surface, or empties and disables it when there is none. It
// ends with m_bUpdating false whatever the state was before, so code that triggers a reload while
// filling widgets must raise the flag again.
void CISOSurfaceDataDock::Refresh()
{
    CISOSurfaceSelectable *iso = FindIso();
    if (!iso) {
        ResetForm();
        setEnabled(false);
        return;
    }
    setWindowTitle(tr("Modify ISO Surface"));
    setEnabled(true);
    m_bUpdating = true;
    m_pVariableE->setText(VariableNameOf(iso->GetIsoVariable()));
    m_pColorVariableE->setText(VariableNameOf(iso->GetScalarVariable()));
    // The first drawable stands for the surface in both the colormap icon and the transparency.
    // Without drawables the old icon stays and an alpha of 1.0 is shown.
    const QVector<IDrawable *> drawables = iso->GetDrawables(false);
    if (!drawables.isEmpty()) {
        const QPixmap pixmap = ColormapPixmap(drawables.first()->GetColormapSettings(), 18);
        if (!pixmap.isNull())
            m_pColormapB->setIcon(QIcon(pixmap.scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        m_pColormapB->setIconSize(QSize(18, 18));
    }
    ShowTransparency(drawables.isEmpty() ? 1.0 : drawables.first()->GetAlphaValue());
    UpdateValueRange();
    SlotRefreshRelativeLists();
    m_bUpdating = false;
    update();
}

void CISOSurfaceDataDock::ResetForm()
{
    m_bUpdating = true;
    m_pVariableE->clear();
    m_pColorVariableE->clear();
    m_pValueMinE->setText("0");
    m_pValueMaxE->setText("0");
    m_pValueCurE->clear();
    // Dropping the rows deletes their table items, so the pointers in m_RowItems must be cleared
    // along with them.
    m_pItemList->setRowCount(0);
    m_RowItems.clear();
    m_RowItemIds.clear();
    setWindowTitle(tr("ISO Surface: Not Selected"));
    m_bUpdating = false;
    update();
}

// Returns without a change if no surface is bound or no variable is chosen. The new variable and
// the value placed in its range share one command scope.
void CISOSurfaceDataDock::ChooseIsoVariable()
{
    qint64 variableId = -1;
    if (!FindIso() || !ChooseScalarVariable(GetSimulationId(), variableId))
        return;
    // Looked up again after the choice, so no pointer from before it is used on a surface that may
    // have gone meanwhile.
    CISOSurfaceSelectable *iso = FindIso();
    if (!iso)
        return;
    {
        // The value placed in the new variable's range is part of the change.
        const CCommandScope edit(FindSimulation(), false);
        // Compared before the variable is set, since afterwards the two ids would be equal.
        // Choosing the same variable again therefore does not force a new placement.
        const bool changed = variableId != iso->GetIsoVariable();
        iso->SetIsoVariable(variableId);
        UpdateValueRange(changed);
    }
    m_pVariableE->setText(VariableNameOf(variableId));
    UpdateViews();
}

// Follows the same steps as ChooseIsoVariable, but the iso value and its range do not depend on
// the colour variable and are left alone.
void CISOSurfaceDataDock::ChooseColorVariable()
{
    qint64 variableId = -1;
    if (!FindIso() || !ChooseScalarVariable(GetSimulationId(), variableId))
        return;
    CISOSurfaceSelectable *iso = FindIso();
    if (!iso)
        return;
    {
        const CCommandScope edit(FindSimulation(), false);
        iso->SetScalarVariable(variableId, false);
    }
    m_pColorVariableE->setText(VariableNameOf(variableId));
    UpdateViews();
}

void CISOSurfaceDataDock::EditColormap()
{
    if (FindIso())
        EditBoundColormap();
}

// Text that is not a valid number changes nothing and stays in the field. With a range of 2 to 10,
// typing 12 stores 10, and the field is rewritten to show 10.
void CISOSurfaceDataDock::CurrentEdited()
{
    if (m_bUpdating)
        return;
    bool ok = false;
    const double typed = m_pValueCurE->text().trimmed().toDouble(&ok);
    CISOSurfaceSelectable *iso = ok && m_pValueCurE->IsValid() ? FindIso() : nullptr;
    if (!iso)
        return;
    const QPair<double, double> range = VariableRange(*iso);
    const double value = std::max(std::min(typed, range.second), range.first);
    {
        const CCommandScope edit(FindSimulation(), false);
        iso->SetIsoValue(value);
    }
    // Raised only after the value is stored, because the reload caused by that change would clear
    // it.
    m_bUpdating = true;
    m_pValueCurE->setText(Number(value));
    m_pValueSlider->SetHandleValue(0, value);
    // The limits are read back from the slider, so the fields show the range it holds after the
    // handle has moved.
    m_pValueMinE->setText(Number(m_pValueSlider->GetMinimum()));
    m_pValueMaxE->setText(Number(m_pValueSlider->GetMaximum()));
    m_bUpdating = false;
    UpdateViews();
}

// Changes the slider's range only; the surface is touched just when the handle falls outside the
// new range.
void CISOSurfaceDataDock::LimitEdited(bool maximum)
{
    if (m_bUpdating)
        return;
    CLineEdit *field = maximum ? m_pValueMaxE : m_pValueMinE;
    bool ok = false;
    const double x = field->text().trimmed().toDouble(&ok);
    if (!ok)
        return;
    const double lo = m_pValueSlider->GetMinimum();
    const double hi = m_pValueSlider->GetMaximum();
    const double h = m_pValueSlider->GetHandleValue(0);
    // Keeps the limits from crossing: with a range of 2 to 10, a maximum of 1 becomes 2 and a
    // minimum of 12 becomes 10.
    const double limit = maximum ? std::max(lo, x) : std::min(hi, x);
    if (limit == (maximum ? hi : lo))
        return;
    m_bUpdating = true;
    m_pValueSlider->SetRange(maximum ? qMakePair(lo, limit) : qMakePair(limit, hi));
    // With the handle at 8 and a new maximum of 6, the handle moves to 6 and that text is passed
    // on through the Current field.
    if (maximum ? h > limit : h < limit) {
        m_pValueSlider->SetHandleValue(0, limit);
        m_pValueCurE->setText(field->text());
        // Has to be cleared before the call, as CurrentEdited returns at once while the flag is
        // set.
        m_bUpdating = false;
        CurrentEdited();
        return;
    }
    m_bUpdating = false;
}
