/*
 * Builds a tree of checkable parameters for one output, table or log entry and collects the
 * checked ones on OK. FillDataTree must run first: it creates the rows and records them, with
 * their scopes, in m_ParameterRows and m_RowScopes. The filter, the check buttons and row clicks
 * then work on that tree through CScopeTree. OK turns the two recorded lists into the result lists
 * that the getters return, while Cancel leaves the results alone.
 */
#include "modules/tarno/dialogs/CTarnoScopeDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "modules/tarno/model/TarnoVocabulary.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include "ui_CTarnoScopeDialog.h"

namespace
{
// The names the entry already requests in this scope, which become the pre-checked rows.
QStringList Requested(const CDataPack &pack, int listKind, int entry, const IVector3D &scope)
{
    if (listKind == 1)
        return GetOutputParametersInScope(pack, entry, scope);
    if (listKind == 5)
        return GetTableParametersInScope(pack, entry, scope);
    return GetLogParametersInScope(pack, entry, scope);
}
} // namespace

CTarnoScopeDialog::CTarnoScopeDialog(QWidget *parent) : QDialog(parent), m_pForm(new CTarnoScopeDialogUi)
{
    m_pForm->setupUi(this);
}

CTarnoScopeDialog::~CTarnoScopeDialog()
{
    delete m_pForm;
}

void CTarnoScopeDialog::FillDataTree(qint64 simulationId, int entryIndex, int listKind)
{
    auto *simulation = dynamic_cast<CTarnoSimulation *>(CSimulationManager::Instance()->FindSimulation(simulationId));
    if (!simulation)
        return;
    const CDataPack &pack = simulation->GetTarnoSolver();
    QTreeWidget *tree = m_pForm->m_pDataTree;
    setWindowIcon(QIcon(listKind == 1 ? ":/Icons/save.png" : ":/Icons/log.png"));
    // The busy flag brackets the whole filling and is cleared on the last line; the early return
    // for an unknown simulation comes before it, so the flag is never left set.
    m_Tree.SetBusy(true);
    tree->clear();
    // Clearing the tree deletes its items, so the recorded row pointers must go with them, and the
    // scopes that belong to those rows too.
    m_ParameterRows.clear();
    m_RowScopes.clear();

    // Tables offer the same parameter names as outputs; only the requested names are looked up
    // separately.
    const bool plot = listKind == 1 || listKind == 5;
    const QVector<CItem *> blocks = simulation->GetItemList(CTarnoUnsBlock::kItemType);
    QVector<CItem *> blocksWithBCs;
    for (CItem *block : blocks) {
        if (!block->GetChildIds("BC").isEmpty())
            blocksWithBCs.append(block);
    }
    const QStringList kindNames = TarnoSystemNames();
    // Adds the parameter rows of one system under the parent, all with the same scope, and appends
    // them to the recorded rows.
    auto addLeaves = [&](QTreeWidgetItem *parent, int kind, const IVector3D &scope) {
        const QStringList &names = plot ? TarnoPlotParameterNames(kind) : TarnoLogParameterNames(kind);
        const QStringList &descriptions =
            plot ? TarnoPlotParameterDescriptions(kind) : TarnoLogParameterDescriptions(kind);
        CScopeTree::AddParameters(tree, parent, names, descriptions, Requested(pack, listKind, entryIndex, scope),
                                  scope, m_ParameterRows, m_RowScopes);
    };
    for (int kind = 0; kind < kTarnoSystemCount; ++kind) {
        if ((plot ? TarnoPlotParameterNames(kind) : TarnoLogParameterNames(kind)).isEmpty())
            continue;
        // Without blocks, or without a block that has boundary conditions, the group would have no
        // rows, so it is left out.
        if ((kind == 0 && blocks.isEmpty()) || (kind == 1 && blocksWithBCs.isEmpty()))
            continue;
        // A single block gives the top group its own name and holds the parameters directly; with
        // three blocks the group has the system's name and each block gets a group below it.
        const QString title =
            kind == 0 && blocks.size() == 1 ? blocks.first()->GetDisplayName() : kindNames.value(kind);
        QTreeWidgetItem *top = CScopeTree::AddGroup(tree, nullptr, title, TarnoSystemIcon(kind));
        // Systems from 2 on belong to no block, so their scope names just the system: kind 3 gives
        // (3, any, any).
        if (kind >= 2) {
            addLeaves(top, kind, IVector3D::Set(kind, kAnyScope, kAnyScope));
            continue;
        }
        const QVector<CItem *> &offered = kind == 0 ? blocks : blocksWithBCs;
        for (CItem *block : offered) {
            QTreeWidgetItem *parent =
                offered.size() > 1 ? CScopeTree::AddGroup(tree, top, block->GetDisplayName(), QIcon()) : top;
            if (kind == 0) {
                addLeaves(parent, 0, IVector3D::Set(0, block->GetId(), kAnyScope));
                continue;
            }
            // Each boundary condition gets its own group and a scope of three parts: condition 7
            // of block 4 gives (1, 4, 7).
            for (qint64 bc : block->GetChildIds("BC"))
                addLeaves(CScopeTree::AddGroup(tree, parent, GetBCName(*block, bc), QIcon()), 1,
                          IVector3D::Set(1, block->GetId(), bc));
        }
    }
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        m_Tree.UpdateGroupState(top);
        // The filter box may already hold text when the tree is filled again, so it is applied to
        // the new rows at once.
        CScopeTree::FilterItem(top, m_pForm->m_pFilterE->text());
    }
    tree->expandAll();
    tree->resizeColumnToContents(0);
    m_Tree.SetBusy(false);
}

void CTarnoScopeDialog::on_m_pOKB_clicked()
{
    CScopeTree::CollectChecked(m_ParameterRows, m_RowScopes, m_ParameterList, m_ScopeInfoList);
    accept();
}

void CTarnoScopeDialog::on_m_pCancelB_clicked()
{
    reject();
}

void CTarnoScopeDialog::on_m_pDataTree_itemClicked(QTreeWidgetItem *row, int column)
{
    m_Tree.RowClicked(row, column);
}

void CTarnoScopeDialog::on_m_pFilterE_textChanged(const QString &text)
{
    CScopeTree::FilterTree(m_pForm->m_pDataTree, text);
}

void CTarnoScopeDialog::on_m_pCheckB_clicked()
{
    m_Tree.SetSelectedCheckState(m_pForm->m_pDataTree, Qt::Checked);
}

void CTarnoScopeDialog::on_m_pUncheckB_clicked()
{
    m_Tree.SetSelectedCheckState(m_pForm->m_pDataTree, Qt::Unchecked);
}
