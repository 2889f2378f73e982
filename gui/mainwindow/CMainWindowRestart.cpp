// The restart files and the display-state export of the main window: the
// pane layout, the simulations of every view, the cameras and the analysis
// state, read whole and checked before anything of the window changes.
#include "gui/mainwindow/CMainWindow.h"

#include "core/display/DisplayOverrides.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/IAnalyzeItem.h"
#include "foundation/pack/IAnalyzeItemRegistry.h"
#include "gui/mainwindow/CPaneLayoutRecord.h"
#include "gui/mainwindow/CRestartFileReader.h"
#include "gui/mainwindow/CRestartFileWriter.h"
#include "gui/mainwindow/IAnalysisStateStore.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "gui/mainwindow/RestartRefusals.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSplitter>

namespace
{
constexpr const char *kSimulationRestartTitle = "Simulation Restart File";
constexpr const char *kCompleteRestartTitle = "Complete Restart File";
constexpr const char *kDisplayStateTitle = "Export Display State";

// The suffix test is case-sensitive: "run.srst" stays as it is, "run" becomes "run.srst". Both
// parts go through one arg call, so a "%1" or "%2" inside the path itself is not replaced.
QString WithSuffix(const QString &path, const char *suffix)
{
    return path.endsWith(QLatin1String(suffix)) ? path : QString("%1%2").arg(path, QLatin1String(suffix));
}

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll hands back whatever it got before an error, so the error state decides whether the
    // bytes count as the whole file.
    return file.error() == QFileDevice::NoError;
}
} // namespace

// Puts the bytes at the path as a whole or not at all, and returns false when opening, writing or
// committing fails. The three steps are chained, so commit is reached only after every byte was
// accepted.
bool CMainWindow::WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit. Without a commit the
    // temporary is dropped and a file already at the path keeps its old content.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Turns the live splitter tree into a record by recursion. A splitter with two widgets is an inner
// node and gets children; any other is a leaf and gets at most one pane, so a node made here never
// holds both.
SPaneLayoutNode CMainWindow::LayoutNodeOf(QSplitter *splitter) const
{
    SPaneLayoutNode node;
    node.orientation = splitter->orientation();
    for (int size : splitter->sizes())
        node.sizes.append(size);
    if (splitter->count() == 2) {
        for (int n = 0; n < 2; ++n) {
            if (auto *child = qobject_cast<QSplitter *>(splitter->widget(n)))
                node.children.append(LayoutNodeOf(child));
        }
        return node;
    }
    // widget(0) is null for an empty splitter. The expanded pane is looked up by its flag in that
    // case, so the leaf it came from still records it.
    QWidget *pane = splitter->widget(0);
    if (!pane && splitter == m_pExpandedSplitter) {
        for (COglViewer *viewer : m_oglViewerList)
            pane = viewer->m_bExpanded ? viewer : pane;
        for (IAnalyzeItemViewer *viewer : m_analyzeViewerList)
            pane = viewer->m_bExpanded ? viewer : pane;
        // An empty splitter reports no sizes, so one size is written to go with the one pane.
        node.sizes = {1};
    }
    // The cast alone is not enough: a pane is recorded only while it is in the window's own list.
    // Otherwise the leaf is returned without a pane.
    if (auto *viewer = qobject_cast<COglViewer *>(pane); viewer && m_oglViewerList.contains(viewer)) {
        // The last field depends on the kind: the pane number for a view pane, the analysis item
        // id for an analysis pane.
        node.panes.append({SPaneEntry::kViewPane, viewer->m_nViewIndex, viewer->m_nViewId, viewer->m_nPaneNumber});
    } else if (auto *analysis = qobject_cast<IAnalyzeItemViewer *>(pane);
               analysis && m_analyzeViewerList.contains(analysis)) {
        node.panes.append(
            {SPaneEntry::kAnalysisPane, analysis->m_nViewIndex, analysis->m_nViewId, analysis->m_nAnalyzeItemId});
    }
    return node;
}

QByteArray CMainWindow::SaveSplitterLayout(QSplitter *splitter) const
{
    return splitter ? CPaneLayoutRecord::Write(LayoutNodeOf(splitter)) : QByteArray();
}

// The record is parsed completely before the tree is touched, so false means the splitter is
// unchanged. firstPaneUsed is passed through to RebuildPaneTree and tells the caller whether the
// existing first viewer was taken.
bool CMainWindow::RestoreSplitterLayout(const QByteArray &record, QSplitter *splitter, bool &firstPaneUsed)
{
    SPaneLayoutNode node;
    if (!splitter || !CPaneLayoutRecord::Read(record, node))
        return false;
    RebuildPaneTree(node, splitter, firstPaneUsed);
    return true;
}

// Counterpart of LayoutNodeOf. It goes depth first and appends new panes to the two viewer lists
// in layout order; ApplyCompleteRestart later matches saved cameras and analysis items to those
// lists by index, so the order of this walk must not change.
void CMainWindow::RebuildPaneTree(const SPaneLayoutNode &node, QSplitter *splitter, bool &firstPaneUsed)
{
    splitter->setOrientation(Qt::Orientation(node.orientation));
    for (const SPaneLayoutNode &child : node.children) {
        QSplitter *nested = NewSplitter();
        RebuildPaneTree(child, nested, firstPaneUsed);
        splitter->addWidget(nested);
    }
    for (const SPaneEntry &pane : node.panes) {
        QWidget *widget = nullptr;
        if (pane.kind == SPaneEntry::kViewPane) {
            // The first view pane met in the whole tree takes over the viewer already in the list,
            // if there is one. The flag is shared by all recursion levels, so this happens once.
            COglViewer *viewer = firstPaneUsed ? nullptr : m_oglViewerList.value(0);
            if (viewer) {
                // The reused viewer takes on the ids of the record but is not connected again,
                // because TearDownPanes left its connections in place.
                viewer->SetViewId(pane.viewId);
                viewer->m_nViewIndex = pane.paneId;
                viewer->SetPaneNumber(pane.last);
                firstPaneUsed = true;
            } else {
                viewer = new COglViewer(pane.viewId, pane.paneId, pane.last, false);
                m_oglViewerList.append(viewer);
                ConnectViewer(viewer, true);
            }
            // Asked for every view pane, reused or new, so the view is known to the manager before
            // ApplyViewSimulations fills it.
            CSimulationManager::Instance()->EnsureView(pane.viewId);
            widget = viewer;
        } else if (IAnalyzeItemViewer *analysis = IAnalyzeItemViewer::Make(pane.viewId, pane.paneId, -1)) {
            // The viewer starts with item -1, not with the id in the record. ApplyCompleteRestart
            // assigns the item later through its identity key, once the analysis state is back.
            m_analyzeViewerList.append(analysis);
            ConnectAnalysisViewer(analysis, true);
            widget = analysis;
        }
        if (widget) {
            splitter->addWidget(widget);
            // Qt hides a widget when its parent is changed, as TearDownPanes does with the kept
            // viewer, so it has to be shown explicitly.
            widget->show();
        }
    }
    QList<int> sizes;
    for (qint32 size : node.sizes)
        sizes.append(qMax(size, 0));
    // Sizes apply to the widgets a splitter holds at the time of the call, so this comes after all
    // children and panes were added. Negative values from the record are raised to 0 first.
    splitter->setSizes(sizes);
}

// Ids without a simulation behind them are skipped. SimulationNamesOf walks the same ids and skips
// the same way, so entry n here and name n there belong to one simulation; change both together.
QVector<SViewSimulation> CMainWindow::ViewSimulationsOf(qint64 viewId) const
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    QVector<SViewSimulation> entries;
    for (qint64 simulationId : simulations->GetSimulationIdsOfView(viewId)) {
        if (const ISimulation *simulation = simulations->FindSimulation(simulationId))
            entries.append({simulation->GetModuleType(), simulation->SaveRestartData(),
                            simulation->SaveDisplayState(viewId)});
    }
    return entries;
}

QStringList CMainWindow::SimulationNamesOf(qint64 viewId) const
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    QStringList names;
    for (qint64 simulationId : simulations->GetSimulationIdsOfView(viewId)) {
        if (const ISimulation *simulation = simulations->FindSimulation(simulationId))
            names.append(simulation->GetName());
    }
    return names;
}

QByteArray CMainWindow::SaveViewSimulations(qint64 viewId) const
{
    return CRestartFileWriter::WriteViewSimulations(ViewSimulationsOf(viewId));
}

// False means the record could not be read and the view is untouched. True means it was read and
// applied; the list of entries that did not come back is not passed on.
bool CMainWindow::RestoreViewSimulations(qint64 viewId, const QByteArray &record, double version)
{
    QVector<SViewSimulation> entries;
    if (!CRestartFileReader::ReadViewSimulations(record, entries))
        return false;
    ApplyViewSimulations(viewId, entries, version);
    return true;
}

// Brings each entry into the view, by an already open simulation or by its module, and returns one
// line of text for each entry that did not come back. One failing entry does not stop the others.
QStringList CMainWindow::ApplyViewSimulations(qint64 viewId, const QVector<SViewSimulation> &entries,
                                              double version, const QStringList &names)
{
    int at = -1;
    CSimulationManager *simulations = CSimulationManager::Instance();
    QStringList unrestored;
    QSet<qint64> taken;
    for (const SViewSimulation &entry : entries) {
        // The index advances before any continue, so names stay aligned with entries even after a
        // skipped one. value gives an empty name when the list is shorter or was left out.
        const QString name = names.value(++at);
        IModuleInterface *module = FindModuleByType(m_Registry, entry.moduleType);
        if (!module) {
            unrestored.append(UnrestoredEntryLine(nullptr, entry.moduleType, QString(), name));
            continue;
        }
        // The entries of one record are as many simulations, two analyses
        // of one run too: an open one serves one entry.
        qint64 simulationId = simulations->FindSimulationByRestartData(entry.restartData, taken);
        // A module that says it cannot rebuild the simulation is not asked to.
        const QString refusal = simulationId == -1 ? module->RestoreRefusal(entry.restartData) : QString();
        if (simulationId == -1 && refusal.isEmpty())
            simulationId = module->RestoreSimulation(entry.restartData, viewId);
        // Marks the simulation as used for the next search. With two equal entries and one open
        // simulation 7, the first entry takes 7; the second is searched with 7 excluded and goes
        // to the module.
        taken.insert(simulationId);
        // The id is looked up again instead of being trusted, so a refused entry and a failed
        // rebuild end in the same branch. The refusal text is empty in the second case.
        if (ISimulation *simulation = simulations->FindSimulation(simulationId))
            simulation->RestoreDisplayState(entry.displayState, viewId, version);
        else
            unrestored.append(UnrestoredEntryLine(module, entry.moduleType, refusal, name));
    }
    // The first simulation of the view becomes the active one, or -1 when the view holds none.
    simulations->SetActiveSimulation(viewId, simulations->GetSimulationIdsOfView(viewId).value(0, -1));
    return unrestored;
}

void CMainWindow::SlotExportSimulationRestart()
{
    const qint64 viewId = GetActiveViewId();
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(viewId);
    if (!simulation)
        return;
    QString path = IPromptService::Instance().GetSaveFileName(this, kSimulationRestartTitle, QString(),
                                                              "Simulation Restart Files (*.srst)");
    if (path.isEmpty())
        return;
    path = WithSuffix(path, ".srst");
    SSimulationRestart restart;
    restart.moduleType = simulation->GetModuleType();
    restart.restartData = simulation->SaveRestartData();
    restart.displayState = simulation->SaveDisplayState(viewId);
    // Without an active viewer the view state stays at its default and the file is still written.
    if (const COglViewer *viewer = GetActiveViewer())
        restart.viewState = viewer->SaveViewState();
    if (!WriteWholeFile(path, CRestartFileWriter::WriteSimulationRestart(restart)))
        IPromptService::Instance().Critical(nullptr, kSimulationRestartTitle,
                                            QString("Failed to write simulation restart file %1").arg(path));
}

void CMainWindow::SlotImportSimulationRestart()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    // Two menu actions share this slot and are told apart by their text, so renaming the action
    // means changing this string too. Called directly, sender() is null and the full import runs.
    const bool displayOnly = action && action->text() == QLatin1String("Simulation (Display only)");
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 viewId = GetActiveViewId();
    ISimulation *active = simulations->FindViewSimulation(viewId);
    if (displayOnly && !active)
        return;
    const QString path = IPromptService::Instance().GetOpenFileName(
        this, kSimulationRestartTitle, QString(), "Simulation Restart Files (*.srst);; All Files (*)");
    QByteArray bytes;
    if (path.isEmpty() || !ReadWholeFile(path, bytes))
        return;
    SSimulationRestart restart;
    const CRestartFileReader::Result_e result = CRestartFileReader::ReadSimulationRestart(bytes, restart);
    if (result == CRestartFileReader::Result_e::Newer)
        return;
    if (result == CRestartFileReader::Result_e::Damaged) {
        IPromptService::Instance().Warning(nullptr, kSimulationRestartTitle,
                                           "The selected file is damaged or is no simulation restart file");
        return;
    }
    IModuleInterface *module = FindModuleByType(m_Registry, restart.moduleType);
    if (!module)
        return;
    ISimulation *target = active;
    if (displayOnly) {
        // A display state is handed only to a simulation of the module type it was saved from.
        if (active->GetModuleType() != restart.moduleType) {
            IPromptService::Instance().Warning(nullptr, "Invalid Simulation",
                                               "The selected file contains a simulation of a different module "
                                               "than the current active simulation");
            return;
        }
    } else {
        const QString refusal = module->RestoreRefusal(restart.restartData);
        if (refusal.isEmpty())
            target = simulations->FindSimulation(module->RestoreSimulation(restart.restartData, -1));
        if (!target) {
            QString text = QStringLiteral("Failed to load the data of the selected restart file");
            if (!refusal.isEmpty())
                text += QStringLiteral("\nThe file holds %1.").arg(UnrestoredEntryLine(module, restart.moduleType, refusal));
            IPromptService::Instance().Warning(nullptr, "Invalid Simulation", text);
            return;
        }
    }
    target->RestoreDisplayState(restart.displayState, viewId, restart.version);
    // The camera of the active pane is replaced as well when only the display is imported.
    if (COglViewer *viewer = GetActiveViewer())
        viewer->RestoreViewState(restart.viewState);
    MakeActive(target->GetSimulationId());
}

void CMainWindow::SlotExportCompleteRestart()
{
    QString path = IPromptService::Instance().GetSaveFileName(this, kCompleteRestartTitle, QString(),
                                                              "Complete Restart Files (*.crst)");
    if (path.isEmpty())
        return;
    path = WithSuffix(path, ".crst");
    SCompleteRestart restart;
    if (const IAnalysisStateStore *store = IAnalysisStateStore::Current()) {
        restart.filterState = store->SaveFilterState();
        restart.itemState = store->SaveItemState();
    }
    // Stored with the pane ids of the layout, so that the counter and the ids in use come back
    // together.
    restart.nextPaneId = m_nNextViewIndex;
    restart.layout = LayoutNodeOf(m_pViewSplitter);
    const IAnalyzeItemRegistry *items = IAnalyzeItemRegistry::Current();
    // The leaves fill two lists side by side: one camera per view pane, one key per analysis pane.
    // For two panes of view 10 with an analysis pane between them this gives two cameras, one key,
    // and one entry for view 10.
    for (const SPaneEntry &pane : CPaneLayoutRecord::Leaves(restart.layout)) {
        if (pane.kind == SPaneEntry::kAnalysisPane) {
            const IAnalyzeItem *item = items ? items->FindAnalyzeItem(pane.last) : nullptr;
            // A pane without an item still adds an empty key, otherwise the keys after it would
            // move to the wrong panes.
            restart.analysisItemKeys.append(item ? item->IdentityKey() : QByteArray());
            continue;
        }
        // The result is used without a null check. It relies on LayoutNodeOf recording only
        // viewers that are in the window's list.
        restart.paneStates.append(FindViewerByIndex(pane.paneId)->SaveViewState());
        // Several panes may show one view, whose simulations are saved once. viewIds,
        // viewSimulations and viewSimulationNames grow together and share their index.
        if (!restart.viewIds.contains(pane.viewId)) {
            restart.viewIds.append(pane.viewId);
            restart.viewSimulations.append(ViewSimulationsOf(pane.viewId));
            restart.viewSimulationNames.append(SimulationNamesOf(pane.viewId));
        }
    }
    if (!WriteWholeFile(path, CRestartFileWriter::WriteCompleteRestart(restart)))
        IPromptService::Instance().Critical(nullptr, kCompleteRestartTitle,
                                            QString("Failed to write complete restart file %1").arg(path));
}

void CMainWindow::SlotImportCompleteRestart()
{
    FinishTypedEdits();
    const QString path = IPromptService::Instance().GetOpenFileName(
        this, kCompleteRestartTitle, QString(), "Complete Restart Files (*.crst);; All Files (*)");
    QByteArray bytes;
    if (path.isEmpty() || !ReadWholeFile(path, bytes))
        return;
    SCompleteRestart restart;
    // The file is read and judged before the user is asked to close anything, so a damaged or
    // newer file leaves the session as it was.
    const CRestartFileReader::Result_e result = CRestartFileReader::ReadCompleteRestart(bytes, restart);
    if (result == CRestartFileReader::Result_e::Newer)
        return;
    if (result == CRestartFileReader::Result_e::Damaged) {
        IPromptService::Instance().Warning(nullptr, kCompleteRestartTitle,
                                           "The selected file is damaged or is no complete restart file");
        return;
    }
    CSimulationManager *simulations = CSimulationManager::Instance();
    // Last point at which the import can be called off. The steps below start giving up the open
    // simulations, so they have to stay behind this question.
    if (!simulations->ConfirmClose(-1))
        return;
    simulations->CopyPendingDisplayFiles();
    LeaveClosingSimulations(simulations->GetSimulationIds(), -1, -1);
    const QStringList unrestored = ApplyCompleteRestart(restart);
    // Entries that could not be restored do not undo the import; they are reported together once
    // the window is rebuilt.
    if (!unrestored.isEmpty())
        IPromptService::Instance().Warning(nullptr, kCompleteRestartTitle, UnrestoredImportWarning(path, unrestored));
}

// Empties the window down to one viewer and the root splitter, and returns the distinct view ids
// of the view panes: panes on views 4, 4 and 9 give 4 and 9. The caller removes those views.
QVector<qint64> CMainWindow::TearDownPanes()
{
    // Expanded panes are collapsed first, so the teardown starts from the ordinary layout.
    for (COglViewer *viewer : m_oglViewerList) {
        if (viewer->m_bExpanded)
            SlotViewerExpand(viewer->m_nViewIndex, false);
    }
    for (IAnalyzeItemViewer *viewer : m_analyzeViewerList) {
        if (viewer->m_bExpanded)
            SlotViewerExpand(viewer->m_nViewIndex, false);
    }
    QVector<qint64> viewIds;
    // The first viewer survives, still connected, for RebuildPaneTree to reuse. It is null when
    // the list is empty.
    COglViewer *kept = m_oglViewerList.value(0);
    for (COglViewer *viewer : m_oglViewerList) {
        if (!viewIds.contains(viewer->m_nViewId))
            viewIds.append(viewer->m_nViewId);
        // A Qt parent deletes its children, so the panes are detached before the splitter tree is
        // dismantled.
        viewer->setParent(nullptr);
        if (viewer != kept) {
            // deleteLater acts only when control is back in the event loop. Disconnecting now
            // keeps the dying viewer from signalling the window until then.
            ConnectViewer(viewer, false);
            viewer->deleteLater();
        }
    }
    for (IAnalyzeItemViewer *viewer : m_analyzeViewerList) {
        ConnectAnalysisViewer(viewer, false);
        viewer->setParent(nullptr);
        viewer->deleteLater();
    }
    // The lists must not keep pointers to panes due for deletion, and RebuildPaneTree expects to
    // find the kept viewer at index 0.
    m_oglViewerList.clear();
    if (kept)
        m_oglViewerList.append(kept);
    m_analyzeViewerList.clear();
    DismantleSplitterTree(m_pViewSplitter);
    return viewIds;
}

// Replaces the window's content in dependent steps: old panes and views go, the new tree is built,
// then simulations, cameras, analysis state and analysis panes follow. Returns the lines for
// entries that were not restored.
QStringList CMainWindow::ApplyCompleteRestart(const SCompleteRestart &restart)
{
    m_nNextViewIndex = restart.nextPaneId;
    CSimulationManager *simulations = CSimulationManager::Instance();
    // The range expression is evaluated once, so the panes are torn down a single time and before
    // the first view is removed.
    for (qint64 viewId : TearDownPanes())
        simulations->RemoveView(viewId);
    bool firstPaneUsed = false;
    RebuildPaneTree(restart.layout, m_pViewSplitter, firstPaneUsed);

    QStringList unrestored;
    // at(n) needs one simulation list for each view id. The names are read with value, so a
    // missing list of names only leaves the names empty.
    for (int n = 0; n < restart.viewIds.size(); ++n)
        unrestored += ApplyViewSimulations(restart.viewIds.at(n), restart.viewSimulations.at(n), restart.version,
                                           restart.viewSimulationNames.value(n));
    // Camera n belongs to the nth view pane in layout order. Both bounds are checked, so a surplus
    // on either side is ignored.
    for (int n = 0; n < restart.paneStates.size() && n < m_oglViewerList.size(); ++n)
        m_oglViewerList.at(n)->RestoreViewState(restart.paneStates.at(n));
    if (IAnalysisStateStore *store = IAnalysisStateStore::Current()) {
        // The same ids are given twice because RebuildPaneTree gives the views the ids they have
        // in the file.
        store->RestoreFilterState(restart.filterState, restart.viewIds, restart.viewIds, restart.version);
        store->RestoreItemState(restart.itemState, restart.version);
    }
    const IAnalyzeItemRegistry *items = IAnalyzeItemRegistry::Current();
    for (int n = 0; n < restart.analysisItemKeys.size() && n < m_analyzeViewerList.size(); ++n) {
        const QByteArray &key = restart.analysisItemKeys.at(n);
        // Looked up by identity key after the item state was restored, since the items have to
        // exist by then. A key that finds nothing sets the pane to -1.
        const IAnalyzeItem *item = items ? items->FindAnalyzeItemByIdentityKey(key) : nullptr;
        m_analyzeViewerList.at(n)->SetAnalyzeItem(item ? item->GetId() : -1, true, true);
    }
    // first() needs at least one viewer in the list, either the kept one or one built from the
    // layout.
    SlotViewerActivated(m_oglViewerList.first()->m_nViewIndex, true);
    UpdateViews(-1, true, true);
    return unrestored;
}

void CMainWindow::SlotExportDisplayState()
{
    const qint64 viewId = GetActiveViewId();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const ISimulation *simulation = simulations->FindViewSimulation(viewId);
    if (!simulation)
        return;
    // Without a folder of its own the name stands alone, not at the root.
    const QString directory = simulation->GetString("Directory", QString());
    // The time is written with hyphens because a colon is not allowed in Windows file names.
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd~hh-mm-ss");
    const QString defaultName = directory.isEmpty()
                                    ? QString("%1~display.disp").arg(stamp)
                                    : QString("%1%2%3~display.disp").arg(directory, QDir::separator(), stamp);
    QString path = IPromptService::Instance().GetSaveFileName(this, kDisplayStateTitle, defaultName,
                                                              "Display Files (*.disp);; All Files (*)");
    if (path.isEmpty())
        return;
    // Here the case is ignored, unlike in WithSuffix: "a.DISP" stays as it is, while "a.txt"
    // becomes "a.txt.disp".
    if (QFileInfo(path).suffix().toLower() != QLatin1String("disp"))
        path += ".disp";

    const qint64 simulationId = simulation->GetSimulationId();
    // Exported once and used twice, so the custom settings and "viewportDisp" describe the same
    // state.
    const QJsonObject display = simulation->ExportDisplayJson(viewId);
    QJsonObject state;
    state.insert("userCustomSettings",
                 BuildDisplayUserCustomSettings(
                     display, MirrorDisplayToJson(simulations->GetMirrorSettings(viewId, simulationId)),
                     PeriodicMirrorDisplayToJson(simulations->GetPeriodicSettings(viewId, simulationId))));
    state.insert("version", simulation->GetDisplayFileVersion());
    const COglViewer *viewer = GetActiveViewer();
    // The key is written even without an active viewer, then with an empty object.
    state.insert("viewer", viewer ? viewer->CameraToJson() : QJsonObject());
    state.insert("viewportDisp", display);
    if (!WriteWholeFile(path, QJsonDocument(state).toJson(QJsonDocument::Indented))) {
        IPromptService::Instance().Critical(this, kDisplayStateTitle,
                                            QString("Failed to open file %1 for writing").arg(path));
        return;
    }
    IPromptService::Instance().Information(this, kDisplayStateTitle,
                                           QString("Display state exported successfully to %1").arg(path));
}
