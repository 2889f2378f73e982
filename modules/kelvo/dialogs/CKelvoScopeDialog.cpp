/*
 * Builds a checkable tree of parameters for one entry of a Kelvo solver and gathers the checked
 * ones on OK. SetData must run before the dialog is shown: it walks the scope kinds, decides which
 * blocks and boundary conditions each one offers, and adds parameter rows below them.
 * m_ParameterRows and m_RowScopes are filled along the way and read again on OK, so they live and
 * are cleared together with the tree. CScopeTree does the work on the rows, and the slots only
 * forward to it.
 */
#include "modules/kelvo/dialogs/CKelvoScopeDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include "ui_CKelvoScopeDialog.h"

namespace
{
// Gives the names the entry already holds in this scope, which become the checked rows. The entry
// index is read against the list the mode stands for.
QStringList Selected(const CKelvoSolver &solver, int mode, int entry, const IVector3D &scope)
{
    if (mode == 1)
        return solver.GetOutputParametersInScope(entry, scope);
    if (mode == 5)
        return solver.GetTableParametersInScope(entry, scope);
    return solver.GetLogParametersInScope(entry, scope);
}

// The block ids the restriction keeps: component 1 of the triples of the
// kind, unset ones aside; an empty restriction keeps every block.
QVector<qint64> Restriction(const QVector<IVector3D> &scopes, qint64 kind)
{
    QVector<qint64> ids;
    // For kind 0 the triples (0, 7, any) and (1, 9, 3) give just 7: the second is of another kind.
    for (const IVector3D &scope : scopes) {
        if (scope.i == kind && scope.j != kKelvoAnyScope)
            ids.append(scope.j);
    }
    return ids;
}
} // namespace

CKelvoScopeDialog::CKelvoScopeDialog(QWidget *parent) : QDialog(parent), m_pForm(new Ui::CKelvoScopeDialog)
{
    m_pForm->setupUi(this);
}

CKelvoScopeDialog::~CKelvoScopeDialog()
{
    delete m_pForm;
}

QTreeWidgetItem *CKelvoScopeDialog::AddGroup(QTreeWidgetItem *parent, const QString &text, const QIcon &icon)
{
    return CScopeTree::AddGroup(m_pForm->m_pDataTree, parent, text, icon);
}

void CKelvoScopeDialog::AddParameters(QTreeWidgetItem *parent, const QStringList &names,
                                      const QStringList &descriptions, const QStringList &selected,
                                      const IVector3D &scope)
{
    CScopeTree::AddParameters(m_pForm->m_pDataTree, parent, names, descriptions, selected, scope, m_ParameterRows,
                              m_RowScopes);
}

void CKelvoScopeDialog::SetData(qint64 simulationId, int entryIndex, int mode, const QVector<IVector3D> &scopes)
{
    // An unknown id or a simulation of another type leaves the dialog as it is.
    auto *simulation = dynamic_cast<CKelvoSimulation *>(CSimulationManager::Instance()->FindSimulation(simulationId));
    if (!simulation)
        return;
    const CKelvoSolver &solver = simulation->GetSolverSettings();
    setWindowIcon(QIcon(mode == 1 ? ":/Icons/save.png" : ":/Icons/log.png"));
    // The busy state must be ended again below, so the rebuild has no return between the two
    // calls.
    m_Tree.SetBusy(true);
    m_pForm->m_pDataTree->clear();
    // clear() has deleted the rows these pointers refer to, so the lists must be emptied before
    // new rows are added.
    m_ParameterRows.clear();
    m_RowScopes.clear();

    const bool plot = mode == 1 || mode == 5;
    // The first triple alone fixes the kind; triples of other kinds after it have no effect.
    // Without a fixed kind each offered kind gets a row of its own, otherwise its contents start
    // at the top level.
    const qint64 fixedKind = scopes.isEmpty() ? kKelvoAnyScope : scopes.first().i;
    const bool scopeRows = fixedKind == kKelvoAnyScope;
    const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
    for (qint64 kind = 0; kind < kKelvoScopeCount; ++kind) {
        if (!scopeRows && fixedKind != kind)
            continue;
        const QStringList names = plot ? KelvoPlotParameterNames(kind) : KelvoLogParameterNames(kind);
        const QStringList descriptions =
            plot ? KelvoPlotParameterDescriptions(kind) : KelvoLogParameterDescriptions(kind);
        if (names.isEmpty())
            continue;
        if (kind == 0 && blocks.isEmpty())
            continue;
        // Boundary conditions are offered only if at least one block has some, which avoids an
        // empty group.
        if (kind == 1) {
            bool anyBC = false;
            for (const CItem *block : blocks)
                anyBC = anyBC || !block->GetChildIds("BC").isEmpty();
            if (!anyBC)
                continue;
        }
        // The blocks the kind offers.
        QVector<CItem *> offered;
        if (kind <= 1) {
            const QVector<qint64> restriction = Restriction(scopes, kind);
            for (CItem *block : blocks) {
                if (!restriction.isEmpty() && !restriction.contains(block->GetId()))
                    continue;
                if (kind == 1 && block->GetChildIds("BC").isEmpty())
                    continue;
                offered.append(block);
            }
            // Happens when the restriction names only blocks that are no longer there or that have
            // no boundary conditions.
            if (offered.isEmpty())
                continue;
        }
        QTreeWidgetItem *scopeRow = nullptr;
        if (scopeRows) {
            // With a single block the top row takes the block's name and its parameters hang
            // directly below. With two blocks the top row has the scope's name and the blocks form
            // a level of their own.
            const QString text =
                kind == 0 && blocks.size() == 1 ? blocks.first()->GetDisplayName() : KelvoScopeNames().value(int(kind));
            scopeRow = AddGroup(nullptr, text, KelvoScopeIcon(kind));
        }
        // Kinds from 2 on are not split by block: one triple covers the whole scope.
        if (kind >= 2) {
            const IVector3D scope = KelvoWholeScope(kind);
            AddParameters(scopeRow, names, descriptions, Selected(solver, mode, entryIndex, scope), scope);
            continue;
        }
        for (CItem *block : offered) {
            QTreeWidgetItem *parent = scopeRow;
            // The icon goes to the scope row if there is one, else to the rows below it.
            if (offered.size() > 1)
                parent = AddGroup(scopeRow, block->GetDisplayName(), scopeRow ? QIcon() : KelvoScopeIcon(kind));
            if (kind == 0) {
                const IVector3D scope = IVector3D::Set(0, block->GetId(), kKelvoAnyScope);
                AddParameters(parent, names, descriptions, Selected(solver, mode, entryIndex, scope), scope);
                continue;
            }
            for (qint64 bc : block->GetChildIds("BC")) {
                // Boundary condition 3 of block 7 gets the triple (1, 7, 3), while a block's own
                // parameters leave the third component open.
                const IVector3D scope = IVector3D::Set(1, block->GetId(), bc);
                QTreeWidgetItem *bcRow =
                    AddGroup(parent, GetBCName(*block, bc), scopeRow ? QIcon() : KelvoScopeIcon(1));
                AddParameters(bcRow, names, descriptions, Selected(solver, mode, entryIndex, scope), scope);
            }
        }
    }
    // Group states depend on the children, so they are set once the tree is complete. The filter
    // is applied here too, because text left in the field sends no change signal for the new rows.
    for (int i = 0; i < m_pForm->m_pDataTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_pForm->m_pDataTree->topLevelItem(i);
        m_Tree.UpdateGroupState(top);
        CScopeTree::FilterItem(top, m_pForm->m_pFilterE->text());
    }
    m_pForm->m_pDataTree->expandAll();
    m_pForm->m_pDataTree->resizeColumnToContents(0);
    m_Tree.SetBusy(false);
}

void CKelvoScopeDialog::on_m_pOKB_clicked()
{
    // The lists are filled before the dialog closes, so the caller can read them after exec().
    // Cancel does not touch them.
    CScopeTree::CollectChecked(m_ParameterRows, m_RowScopes, m_ParameterList, m_ScopeInfoList);
    accept();
}

void CKelvoScopeDialog::on_m_pCancelB_clicked()
{
    reject();
}

void CKelvoScopeDialog::on_m_pDataTree_itemClicked(QTreeWidgetItem *row, int column)
{
    m_Tree.RowClicked(row, column);
}

void CKelvoScopeDialog::on_m_pFilterE_textChanged(const QString &text)
{
    CScopeTree::FilterTree(m_pForm->m_pDataTree, text);
}

void CKelvoScopeDialog::on_m_pCheckB_clicked()
{
    m_Tree.SetSelectedCheckState(m_pForm->m_pDataTree, Qt::Checked);
}

void CKelvoScopeDialog::on_m_pUncheckB_clicked()
{
    m_Tree.SetSelectedCheckState(m_pForm->m_pDataTree, Qt::Unchecked);
}
