// The solver dock's output, table and log file lists.
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "core/preferences/CPreferences.h"
#include "modules/kelvo/dialogs/CKelvoScopeDialog.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"
#include "modules/kelvo/shared/docks/CSolverFileLists.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include "ui_CKelvoSolverDataDock.h"

#include <QSet>

#include <algorithm>

namespace
{
// Scans the simulation's block items in order and returns the first whose id matches. An id with
// no matching block gives null, so callers must test the result.
CItem *FindBlock(const ISimulation &simulation, qint64 itemId)
{
    for (CItem *item : simulation.GetItemList(CUnsBlock::kItemType)) {
        if (item->GetId() == itemId)
            return item;
    }
    return nullptr;
}

// Turns a scope triple into display text. The first number is the kind; for kinds 0 and 1 the
// second is a block's item id, and the third matters only for kind 1. For example, (0, 12, 5)
// gives the display name of block 12, while (1, 12, 5) gives GetBCName for that block and 5. Kinds
// 2 to 4 have fixed labels, and a missing block or another kind gives empty text.
QString ScopeText(const ISimulation &simulation, const IVector3D &scope)
{
    switch (scope.i) {
    case 0:
    case 1: {
        const CItem *item = FindBlock(simulation, scope.j);
        if (!item)
            return QString();
        return scope.i == 0 ? item->GetDisplayName() : GetBCName(*item, scope.k);
    }
    case 2:
        return "Solver";
    case 3:
        return "Mean-Flow";
    case 4:
        return "Turbulence";
    default:
        return QString();
    }
}

} // namespace

// Builds m_pLists, which every list method below dereferences without a check, so this must run
// first. It needs m_pForm to exist already.
void CKelvoSolverDataDock::CreateFileLists()
{
    CSolverFileLists::SHooks hooks;
    // The simulation is looked up again on each call instead of being captured, so the hook never
    // holds on to one that has gone. Null means there is no simulation.
    hooks.pack = [this]() -> CDataPack * {
        CKelvoSimulation *simulation = FindKelvoSimulation();
        return simulation ? &simulation->GetSolverSettings() : nullptr;
    };
    hooks.edit = [this](const std::function<void(CDataPack &)> &change) {
        return Edit([&](CKelvoSolver &solver) { change(solver); });
    };
    hooks.scopeText = [this](const IVector3D &scope) {
        CKelvoSimulation *simulation = FindKelvoSimulation();
        return simulation ? ScopeText(*simulation, scope) : QString();
    };
    hooks.scopeIcon = [](qint64 kind) { return KelvoScopeIcon(kind); };
    hooks.names = [](CSolverFileLists::EList list, qint64 kind) {
        // Output and table files share the plot vocabulary; only logs have their own. The
        // descriptions hook must choose in the same way, because names and descriptions are
        // matched by position.
        return list == CSolverFileLists::Log ? KelvoLogParameterNames(kind) : KelvoPlotParameterNames(kind);
    };
    hooks.descriptions = [](CSolverFileLists::EList list, qint64 kind) {
        return list == CSolverFileLists::Log ? KelvoLogParameterDescriptions(kind)
                                             : KelvoPlotParameterDescriptions(kind);
    };
    // Runs the scope dialog modally. On cancel it returns false and leaves names and scopes as the
    // caller passed them.
    hooks.chooseParameters = [this](CSolverFileLists::EList list, qint64 index, QStringList &names,
                                    QVector<IVector3D> &scopes) {
        // Subscripted by the list's enum value, so the order here must follow
        // CSolverFileLists::EList and its values must stay within 0 to 2.
        static const int modes[] = {1, 5, 3};
        CKelvoScopeDialog dialog(nullptr);
        dialog.SetData(m_nSimulationId, int(index), modes[list], {});
        if (dialog.exec() != QDialog::Accepted)
            return false;
        names = dialog.GetParameterList();
        scopes = dialog.GetScopeInfoList();
        return true;
    };
    m_pLists = std::make_unique<CSolverFileLists>(FileListForm(*m_pForm), m_bRefreshing, std::move(hooks));
}

namespace
{
// Translates the dock's own list number by position: 0 is Output, 1 is Table and 2 is Log. Callers
// cast the dock's EList to int, so reordering that enum means reordering this array too.
CSolverFileLists::EList ListOf(int list)
{
    static const CSolverFileLists::EList lists[] = {CSolverFileLists::Output, CSolverFileLists::Table,
                                                    CSolverFileLists::Log};
    return lists[list];
}
} // namespace

qint64 CKelvoSolverDataDock::CurrentEntry(EList list) const
{
    return m_pLists->CurrentEntry(ListOf(int(list)));
}

void CKelvoSolverDataDock::RefreshFiles(EList list)
{
    m_pLists->RefreshFiles(ListOf(int(list)));
}

void CKelvoSolverDataDock::RefreshFileData(EList list)
{
    m_pLists->RefreshFileData(ListOf(int(list)));
}

void CKelvoSolverDataDock::RefreshFileParameters(EList list)
{
    m_pLists->RefreshFileParameters(ListOf(int(list)));
}

void CKelvoSolverDataDock::refreshOutputFiles()
{
    RefreshFiles(EList::Output);
}
void CKelvoSolverDataDock::refreshOutputFileData()
{
    RefreshFileData(EList::Output);
}
void CKelvoSolverDataDock::refreshOutputFileParameters()
{
    RefreshFileParameters(EList::Output);
}
void CKelvoSolverDataDock::refreshLogFiles()
{
    RefreshFiles(EList::Log);
}
void CKelvoSolverDataDock::refreshLogFileData()
{
    RefreshFileData(EList::Log);
}
void CKelvoSolverDataDock::refreshLogFileParameters()
{
    RefreshFileParameters(EList::Log);
}
void CKelvoSolverDataDock::refreshTableFiles()
{
    RefreshFiles(EList::Table);
}
void CKelvoSolverDataDock::refreshTableFileData()
{
    RefreshFileData(EList::Table);
}
void CKelvoSolverDataDock::refreshTableFileParameters()
{
    RefreshFileParameters(EList::Table);
}

void CKelvoSolverDataDock::StoreEntryInt(EList list, const QString &suffix, qint64 value, qint64 defaultValue)
{
    m_pLists->StoreEntryInt(ListOf(int(list)), suffix, value, defaultValue);
}

void CKelvoSolverDataDock::ApplyTableTypeRule(int row)
{
    m_pLists->ApplyTableTypeRule(row);
}

void CKelvoSolverDataDock::SlotDeleteItem(QList<QTableWidgetItem *> items, qint64 tableId)
{
    m_pLists->DeleteItems(items, tableId);
}

void CKelvoSolverDataDock::on_m_pOutputFileFormatCB_currentIndexChanged(int row)
{
    // The fallback -1 marks a row without a code, such as row -1 of a cleared combo box, and then
    // nothing is stored.
    const int code = KelvoCodeAtRow(CodeListZeroOne(), row, -1);
    if (code != -1)
        StoreEntryInt(EList::Output, "Type", code, 0);
}

void CKelvoSolverDataDock::on_m_pTableTypeCB_currentIndexChanged(int row)
{
    // The rule runs before the code check, so it also sees rows that store nothing.
    ApplyTableTypeRule(row);
    const int code = KelvoCodeAtRow(CodeListZeroToTwo(), row, -1);
    if (code != -1)
        StoreEntryInt(EList::Table, "Type", code, 0);
}
