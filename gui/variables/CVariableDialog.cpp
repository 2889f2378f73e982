/*
 * Shows one simulation's variables in a tree and lets the user pick, filter, create, edit or
 * delete them. SetSimulation runs FillTree, which rebuilds the rows together with two parallel
 * lists, m_ListedIds and m_ListedItems. SelectedListedId maps the selected row back to an id
 * through these lists, and the Edit, Delete and OK buttons work on that id. Choosing a row copies
 * its id to m_nSelectedId, which the caller reads after the dialog was accepted. An accepted
 * expression dialog and a confirmed delete both end in FillTree, so row pointers taken before are
 * dead afterwards.
 */
#include "gui/variables/CVariableDialog.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CustomVariableLists.h"
#include "data/variables/IVariable.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "gui/variables/CExpressionDialog.h"
#include "gui/variables/CVariableTreeItem.h"
#include "gui/variables/VariableTreeRows.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QTreeWidget>

namespace {

// The "Compare" row sorts after every group of the simulation's own rows.
constexpr int CompareRowGroup = 5;
// Dependents named in the delete question; the rest are counted.
constexpr int NamedDependents = 12;

// One opener shared by all dialogs, built on first use. While it is empty, OpenExpressionDialog
// falls back to exec().
CVariableDialog::ExpressionDialogOpener &Opener()
{
    static CVariableDialog::ExpressionDialogOpener opener;
    return opener;
}

// The id -1 stands for no variable and is answered with null without asking the manager, so
// callers can pass SelectedListedId() straight in and test the pointer alone.
IVariable *Find(qint64 id)
{
    return id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
}

// A user formula or a constant: edited, not only shown.
bool IsEditable(const IVariable &variable)
{
    // Being an expression is not enough: a gradient variable falls in group 3 and stays read-only,
    // while a formula named "gamma" that is neither primary nor a gradient falls in group 1 and
    // can be edited.
    const int group = VariableGroup(&variable);
    return variable.IsExpressionVariable() && (group == 4 || group == 1);
}

QPushButton *MakeButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The variables of one part of the tree: the top level or the "Compare" row.
struct STreeSection
{
    // Null means the tree's top level. For the "Compare" section it stays null until the first
    // such variable turns up.
    QTreeWidgetItem *parent = nullptr;
    QSet<int> groups;
};

} // namespace

CVariableDialog::ExpressionDialogOpener CVariableDialog::SetExpressionDialogOpener(ExpressionDialogOpener opener)
{
    // The old opener is copied before it is overwritten, so a caller can put it back later by
    // passing it in again.
    ExpressionDialogOpener previous = Opener();
    Opener() = std::move(opener);
    return previous;
}

CVariableDialog::CVariableDialog(QWidget *parent) : QDialog(parent)
{
    // The form has to exist before the calls below: connectSlotsByName looks up existing children
    // by object name, and a widget made later is not connected. The None button is such a widget,
    // which is why ShowNoneButton connects it and enlarges its font itself.
    BuildForm();
    CPreferences::Instance().ApplyFontIncrease(this, false);
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    QMetaObject::connectSlotsByName(this);
}

void CVariableDialog::BuildForm()
{
    setObjectName(QStringLiteral("CVariableDialog"));
    resize(417, 562);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/fx.png")));
    setWindowTitle(QStringLiteral("Variables"));

    // OpenExpressionDialog takes the entries of its popup menu from the texts of these three
    // actions.
    m_pConstantA = new QAction(QIcon(QStringLiteral(":/Icons/const.png")), QStringLiteral("Constant Variable"), this);
    m_pConstantA->setObjectName(QStringLiteral("actionConstant_Variable"));
    m_pCellCenterA =
        new QAction(QIcon(QStringLiteral(":/Icons/cellcenter.png")), QStringLiteral("Cell Center Variable"), this);
    m_pCellCenterA->setObjectName(QStringLiteral("actionCell_Center_Variable"));
    m_pVertexA = new QAction(QIcon(QStringLiteral(":/Icons/nodes.png")), QStringLiteral("Vertex Variable"), this);
    m_pVertexA->setObjectName(QStringLiteral("actionVertex_Variable"));

    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout_3"));
    m_pFilterE = new QLineEdit(this);
    // The object names of the filter, the tree and the buttons are part of the slot names, as in
    // on_m_pFilterE_textChanged. Renaming one without the other cuts the connection.
    m_pFilterE->setObjectName(QStringLiteral("m_pFilterE"));
    m_pFilterE->setPlaceholderText(QStringLiteral("Filter"));
    layout->addWidget(m_pFilterE, 0, 0);

    m_pVariableTree = new QTreeWidget(this);
    m_pVariableTree->setObjectName(QStringLiteral("m_pVariableTree"));
    m_pVariableTree->setColumnCount(2);
    m_pVariableTree->setHeaderLabels({QStringLiteral("Variables"), QStringLiteral("Type")});
    m_pVariableTree->header()->setDefaultSectionSize(220);
    m_pVariableTree->setSortingEnabled(true);
    layout->addWidget(m_pVariableTree, 1, 0);

    m_pButtonsL = new QGridLayout();
    m_pButtonsL->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(m_pButtonsL, 2, 0);
    m_pDeleteB = MakeButton(this, "m_pDeleteB", "Delete");
    m_pEditB = MakeButton(this, "m_pEditB", "Edit");
    m_pCreateB = MakeButton(this, "m_pCreateB", "Create");
    for (QPushButton *button : {m_pDeleteB, m_pEditB, m_pCreateB})
        button->setFixedWidth(93);
    // Column 0 is left free for the None button that ShowNoneButton may add.
    m_pButtonsL->addWidget(m_pDeleteB, 0, 1);
    m_pButtonsL->addWidget(m_pEditB, 0, 2);
    m_pButtonsL->addWidget(m_pCreateB, 0, 3);

    auto *closing = new QGridLayout();
    closing->setObjectName(QStringLiteral("gridLayout_2"));
    layout->addLayout(closing, 3, 0);
    closing->addItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pCloseB = MakeButton(this, "m_pCloseB", "Close");
    closing->addWidget(m_pCloseB, 0, 1);
    closing->addItem(new QSpacerItem(38, 25, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    m_pCancelB = MakeButton(this, "m_pCancelB", "Cancel");
    closing->addWidget(m_pCancelB, 0, 3);
    m_pOKB = MakeButton(this, "m_pOKB", "OK");
    closing->addWidget(m_pOKB, 0, 4);

    // Return chooses or closes; only a click deletes, edits or creates.
    for (QPushButton *button : {m_pDeleteB, m_pEditB, m_pCreateB, m_pCancelB})
        button->setAutoDefault(false);
    m_pOKB->setDefault(true);

    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(m_pFilterE, m_pVariableTree);
    setTabOrder(m_pVariableTree, m_pDeleteB);
    setTabOrder(m_pDeleteB, m_pEditB);
    setTabOrder(m_pEditB, m_pCreateB);
    setTabOrder(m_pCreateB, m_pCancelB);
    setTabOrder(m_pCancelB, m_pOKB);
}

void CVariableDialog::SetSimulation(qint64 simulationId)
{
    // The value kind filter is read during the fill, so changing it later has no effect until the
    // next one. m_nSelectedId is not reset here; an id chosen earlier survives the change.
    m_nSimulationId = simulationId;
    FillTree();
}

void CVariableDialog::SetBrowseMode(bool browse)
{
    // The default button moves along with the visibility, so that Return does not act on a hidden
    // button.
    m_pCloseB->setVisible(browse);
    m_pOKB->setVisible(!browse);
    m_pCancelB->setVisible(!browse);
    (browse ? m_pCloseB : m_pOKB)->setDefault(true);
}

void CVariableDialog::ShowNoneButton(bool show)
{
    // The button is made once, on the first call that shows it; later calls switch its visibility.
    // Hiding it before it was ever shown creates nothing.
    if (show && !m_pNoneB) {
        m_pNoneB = MakeButton(this, "m_pNoneB", "None");
        m_pNoneB->setAutoDefault(false);
        m_pNoneB->setToolTip(QStringLiteral("Clear the variable selection (no scalar coloring)"));
        CPreferences::Instance().ApplyFontIncrease(m_pNoneB, false);
        m_pButtonsL->addWidget(m_pNoneB, 0, 0);
        connect(m_pNoneB, &QPushButton::clicked, this, [this] {
            // Accepting with -1 lets the caller tell a deliberate "none" from a cancelled dialog,
            // which is rejected and leaves the id as it was.
            m_nSelectedId = -1;
            accept();
        });
    }
    if (m_pNoneB)
        m_pNoneB->setVisible(show);
}

void CVariableDialog::SelectItemText(const QString &text)
{
    // The rows are searched in the order they were added, not as sorted on screen, so a variable
    // of the simulation wins over one of the same name under "Compare". The match is stored in
    // m_nSelectedId alone: the tree's own selection, which Edit, Delete and OK read, does not
    // move.
    for (int i = 0; i < m_ListedItems.size(); ++i) {
        if (NamesVariable(text, m_ListedItems.at(i)->text(0))) {
            m_nSelectedId = m_ListedIds.at(i);
            return;
        }
    }
}

void CVariableDialog::SelectItemText(const QTreeWidgetItem *item)
{
    // A null item leaves the selected id unchanged.
    if (item)
        SelectItemText(item->text(0));
}

void CVariableDialog::FillTree()
{
    // Sorting stays off while rows are added, so that the tree does not keep placing them one by
    // one; it is sorted once at the end.
    m_pVariableTree->setSortingEnabled(false);
    // The tree owns its rows and deletes them here, so the pointers in m_ListedItems are dangling
    // until that list is emptied too.
    m_pVariableTree->clear();
    m_ListedIds.clear();
    m_ListedItems.clear();

    const CPreferences &preferences = CPreferences::Instance();
    STreeSection top;
    STreeSection compare;
    for (const SListedVariable &listed : ListedVariables(m_nSimulationId, m_nValueKindFilter)) {
        const IVariable *variable = listed.variable;
        const qint64 id = variable->GetId();
        // This has to be a reference: the parent and the groups set below must still be there for
        // the next variable and for the separators after the loop.
        STreeSection &section = listed.compare ? compare : top;
        // The "Compare" row appears with the first variable that needs it, so a simulation without
        // any shows no empty heading. It is enabled but not selectable, and its group 5 lies above
        // the highest group VariableGroup returns, 4.
        if (listed.compare && !section.parent) {
            section.parent = new CVariableTreeItem(CompareRowGroup);
            section.parent->setFlags(Qt::ItemIsEnabled);
            section.parent->setText(0, QStringLiteral("Compare"));
            preferences.ApplyFontIncreaseToTreeItem(section.parent, false);
            m_pVariableTree->addTopLevelItem(section.parent);
        }
        const int group = VariableGroup(variable);
        section.groups.insert(group);

        auto *row = new CVariableTreeItem(group);
        preferences.ApplyFontIncreaseToTreeItem(row, false);
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const QIcon icon = DataLocationIcon(variable->GetDataLocation());
        row->setIcon(0, variable->HasToolTip() ? WarningBadgeIcon(icon) : icon);
        row->setText(0, variable->GetName());
        if (variable->HasToolTip())
            row->setToolTip(0, variable->GetToolTip());
        row->setText(1, variable->GetValueKind() != 0 ? QStringLiteral("Vector") : QStringLiteral("Scalar"));
        if (section.parent)
            section.parent->addChild(row);
        else
            m_pVariableTree->addTopLevelItem(row);
        // Both lists grow together, so an index found in one is valid in the other. Separators and
        // the "Compare" row are not entered, which keeps them out of the filter and of
        // SelectedListedId.
        m_ListedIds.append(id);
        m_ListedItems.append(row);
    }
    // The separators wait until the sets of groups are complete, because the lowest group gets
    // none. Top-level groups 0, 2 and 4 give separators for 2 and 4.
    AddGroupSeparators(m_pVariableTree, nullptr, top.groups);
    // Without compared variables the parent is null, which would mean the top level, but the set
    // is then empty too and nothing is added.
    AddGroupSeparators(m_pVariableTree, compare.parent, compare.groups);

    // Each fill goes back to ascending names, whichever column the user had sorted by.
    m_pVariableTree->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_pVariableTree->sortItems(0, Qt::AscendingOrder);
    m_pVariableTree->setSortingEnabled(true);
    m_pVariableTree->expandAll();
    m_pVariableTree->resizeColumnToContents(0);
    m_pVariableTree->resizeColumnToContents(1);
    // The new rows start out visible, so the text still standing in the filter has to be applied
    // to them again.
    on_m_pFilterE_textChanged(m_pFilterE->text());
    // The old selection went with the old rows, so the button must be set anew.
    UpdateEditButton();
}

qint64 CVariableDialog::SelectedListedId() const
{
    const QList<QTreeWidgetItem *> selected = m_pVariableTree->selectedItems();
    // Zero rows and several rows count alike as no choice, so no action has to decide between
    // them.
    if (selected.size() != 1)
        return -1;
    const int index = m_ListedItems.indexOf(selected.first());
    return index < 0 ? -1 : m_ListedIds.at(index);
}

void CVariableDialog::UpdateEditButton()
{
    // Without a single selected row the button is a disabled "Show". A user formula or an
    // expression constant gives "Edit", and other expressions give an enabled "Show". A variable
    // that is no expression can be shown if it has a formula text; a plain field without one
    // leaves the button disabled.
    const IVariable *variable = Find(SelectedListedId());
    bool enabled = false;
    QString text = QStringLiteral("Show");
    if (variable) {
        if (variable->IsExpressionVariable()) {
            enabled = true;
            if (IsEditable(*variable))
                text = QStringLiteral("Edit");
        } else {
            enabled = !variable->GetFormula(false, false).isEmpty();
        }
    }
    m_pEditB->setEnabled(enabled);
    m_pEditB->setText(text);
}

void CVariableDialog::OpenExpressionDialog(qint64 variableId)
{
    qint32 dataLocation = 1;
    bool readOnly = false;
    if (variableId == -1) {
        // The menu entries and the locations below are matched by index and must keep the same
        // order: choosing entry 1, "Cell Center Variable", gives location 2, and entry 2, the
        // constant, gives 0.
        const QVector<QAction *> actions{m_pVertexA, m_pCellCenterA, m_pConstantA};
        const qint32 locations[] = {1, 2, 0};
        QStringList entries;
        for (const QAction *action : actions)
            entries.append(action->text());
        const int choice = IPromptService::Instance().PopupMenu(entries);
        // An answer outside the entries, such as a negative one, ends the creation before a dialog
        // is built.
        if (choice < 0 || choice >= actions.size())
            return;
        dataLocation = locations[choice];
    } else {
        const IVariable *variable = Find(variableId);
        if (!variable)
            return;
        // The Edit button is disabled for such a variable, but this method is public and can be
        // called with its id, so the case is answered here as well.
        if (!variable->IsExpressionVariable() && variable->GetFormula(false, false).isEmpty()) {
            IPromptService::Instance().Information(
                this, QStringLiteral("Edit Variable"),
                QStringLiteral("'%1' is not a calculated variable and cannot be edited.\n"
                               "Use Create to define a new calculated variable.")
                    .arg(variable->GetName()));
            return;
        }
        dataLocation = variable->GetDataLocation();
        // A variable that can be shown but not changed, such as a gradient variable, opens in the
        // same dialog as read-only.
        readOnly = !IsEditable(*variable);
    }

    CExpressionDialog dialog(this);
    dialog.Setup(m_nSimulationId, dataLocation, variableId, readOnly);
    // An installed opener replaces the modal run completely, and its return value alone decides
    // whether the tree is filled again.
    const bool accepted = Opener() ? Opener()(dialog) : dialog.exec() == QDialog::Accepted;
    if (accepted)
        FillTree();
}

void CVariableDialog::on_m_pCreateB_clicked()
{
    OpenExpressionDialog(-1);
}

void CVariableDialog::on_m_pEditB_clicked()
{
    const qint64 id = SelectedListedId();
    // The check is needed because OpenExpressionDialog takes -1 as a request to create a variable.
    if (id != -1)
        OpenExpressionDialog(id);
}

void CVariableDialog::on_m_pDeleteB_clicked()
{
    const IVariable *variable = Find(SelectedListedId());
    // File variables are left alone without a message, as is a click without a single selected
    // row.
    if (!variable || variable->IsPrimary())
        return;
    const qint64 id = variable->GetId();
    const QString name = variable->GetName();
    const qint32 dataLocation = variable->GetDataLocation();

    QStringList names;
    // This list starts with the variable itself and names does not: with 3 dependents it has 4
    // entries and names has 3. Name and location are gathered now, while the variables can still
    // be looked up, since the preferences are cleared by them later.
    QVector<QPair<QString, qint32>> forgotten{{name, dataLocation}};
    for (qint64 dependentId : variable->GetDependentIds(true)) {
        // A dependent the manager no longer finds is neither named nor counted.
        if (const IVariable *dependent = Find(dependentId)) {
            names.append(dependent->GetName());
            forgotten.append({dependent->GetName(), dependent->GetDataLocation()});
        }
    }
    QString text = QStringLiteral("Would you like to delete the variable %1?").arg(name);
    if (!names.isEmpty()) {
        // With 15 dependents the question names 12 and adds ", and 3 more"; with 12 or fewer it
        // names them all and adds nothing.
        const int named = std::min(NamedDependents, int(names.size()));
        QString list = QStringList(names.mid(0, named)).join(QStringLiteral(", "));
        if (names.size() > named)
            list += QStringLiteral(", and %1 more").arg(names.size() - named);
        text += QStringLiteral("\n\nThis will also delete %1 variable(s) derived from it:\n%2")
                    .arg(QString::number(names.size()), list);
    }
    const QMessageBox::StandardButton answer =
        IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Warning, this, tr("Delete Variable"), text,
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Only a clear Yes deletes; a box closed without an answer keeps the variable.
    if (answer != QMessageBox::Yes)
        return;

    CPreferences &preferences = CPreferences::Instance();
    // The entries are struck from a local copy, which reaches the preferences only through
    // SetCustomVariables.
    SCustomVariableLists lists = preferences.CustomVariables();
    for (const auto &entry : forgotten)
        ForgetCustomVariable(lists, entry.first, entry.second);
    preferences.SetCustomVariables(lists);
    CVariableManager::Instance()->Remove(id);
    // Saving comes after the lists were handed back, so that the deleted formulas are missing from
    // the stored settings too.
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    // The rows are read from the manager, so the fill has to follow Remove.
    FillTree();
}

void CVariableDialog::ChooseSelected()
{
    const qint64 id = SelectedListedId();
    // Without exactly one selected variable the dialog stays open and m_nSelectedId keeps its
    // value.
    if (id == -1)
        return;
    m_nSelectedId = id;
    accept();
}

void CVariableDialog::on_m_pOKB_clicked()
{
    ChooseSelected();
}

void CVariableDialog::on_m_pVariableTree_itemDoubleClicked(QTreeWidgetItem *, int)
{
    ChooseSelected();
}

void CVariableDialog::on_m_pCancelB_clicked()
{
    reject();
}

void CVariableDialog::on_m_pCloseB_clicked()
{
    // Closing accepts the dialog without taking over the selected row, so GetSelectedId still
    // returns what was set before.
    accept();
}

void CVariableDialog::on_m_pFilterE_textChanged(const QString &text)
{
    // An empty text shows all variables again, and "rho" also finds "Rhoinf". Separators and the
    // "Compare" row are not in this list and stay visible even if the rows below them are hidden.
    for (QTreeWidgetItem *row : qAsConst(m_ListedItems))
        row->setHidden(!text.isEmpty() && !row->text(0).contains(text, Qt::CaseInsensitive));
}

void CVariableDialog::on_m_pVariableTree_itemSelectionChanged()
{
    UpdateEditButton();
}
