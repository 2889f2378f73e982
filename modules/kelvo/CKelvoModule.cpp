/*
 * Connects the general solver module to Kelvo simulations: commands cast the simulation they are
 * given and pass the work on, so a null pointer or another class ends in no action or false. The
 * user interface is built in stages. CreateDataDocks makes the docks and keeps the solver dock for
 * ShowSolverDock, and FinishUi extends the category lists that the bases have filled. The
 * Structural Points entry is then offered per simulation, through the item type and action
 * queries.
 */
#include "modules/kelvo/CKelvoModule.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/dialogs/CKelvoCgnsImportDialog.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/docks/CKelvoAeroPointsDataDock.h"
#include "modules/kelvo/docks/CKelvoBCDataDock.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/ReadAnalyzed.h"

#include <QAction>

CKelvoModule::CKelvoModule() : CUnstructuredSolverModule(kType, QStringLiteral("Kelvo"))
{
    // Hands the dialog's Browse function to the import code as a callback. Doing it in the
    // constructor means it is in place before this module can receive an import command.
    SetKelvoImportBrowser(&CKelvoCgnsImportDialog::Browse);
}

IModuleInterface *CKelvoModule::Create()
{
    return new CKelvoModule();
}

bool CKelvoModule::HasStructuralPoints(qint64 simulationId) const
{
    const ISimulation *simulation = FindOwnSimulation(simulationId);
    // The item type asked for here belongs to the simulation class and is separate from the
    // category bit kStructuralPointsCategory.
    return simulation && simulation->HasItemsOfType(CKelvoSimulation::StructuralPointsItemType);
}

QVector<qint64> CKelvoModule::GetItemTypes(qint64 simulationId) const
{
    QVector<qint64> types = CUnstructuredSolverModule::GetItemTypes(simulationId);
    // A simulation for which the base lists no types gets none here either.
    if (!types.isEmpty() && HasStructuralPoints(simulationId))
        types.append(kStructuralPointsCategory);
    return types;
}

QList<QAction *> CKelvoModule::GetCategoryActionsFor(qint64 simulationId) const
{
    QList<QAction *> actions = CUnstructuredSolverModule::GetCategoryActionsFor(simulationId);
    // The action can still be null, either before FinishUi has run or when
    // AddStructuralPointsCategory found no free slot, and a null entry must not reach the list.
    if (!actions.isEmpty() && m_pStructuralPointsAction && HasStructuralPoints(simulationId))
        actions.append(m_pStructuralPointsAction);
    return actions;
}

ISimulation *CKelvoModule::NewSimulationObject()
{
    return new CKelvoSimulation();
}

void CKelvoModule::SetSimulationMode(ISimulation *simulation, qint32 mode)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        kelvo->SetSimulationMode(mode);
}

qint32 CKelvoModule::GetSimulationMode(const ISimulation *simulation) const
{
    const auto *kelvo = dynamic_cast<const CKelvoSimulation *>(simulation);
    // The fallback covers null and other simulation classes with the mode of a new simulation.
    return kelvo ? kelvo->GetSimulationMode() : NewSimulationMode();
}

void CKelvoModule::LoadVocabulary()
{
    LoadKelvoHelpText();
    LoadKelvoComponents();
}

void CKelvoModule::CreateDataDocks()
{
    auto *blockDock = new CKelvoUnsBlockDataDock();
    // The value 2 equals kType. The CGNS module creates the same two dock classes with its own
    // type, so this call keeps each instance to its module's simulations.
    blockDock->ServeOnly(2);
    AddWidget(blockDock);
    auto *bcDock = new CKelvoBCDataDock();
    bcDock->ServeOnly(2);
    AddWidget(bcDock);
    AddWidget(new CKelvoAeroPointsDataDock());
    // Kept as a member because ShowSolverDock and GetSolverDock need it later; the other docks are
    // just handed to AddWidget.
    m_pSolverDock = new CKelvoSolverDataDock();
    AddWidget(m_pSolverDock);
}

void CKelvoModule::FinishUi()
{
    // The base has to run first: the next step appends behind the base's categories and needs
    // their final number.
    CUnstructuredSolverModule::FinishUi();
    AddStructuralPointsCategory();
}

void CKelvoModule::AddStructuralPointsCategory()
{
    if (m_pStructuralPointsAction)
        return;
    // A category's position follows from its bit. Bit 256 is the ninth category, so its index is 8
    // and slots 0 to 7 must be filled before it.
    const int index = GetCategoryIndex(kStructuralPointsCategory);
    // These are local copies, so nothing changes for the module until SetCategories at the end.
    QList<QAction *> actions = GetCategoryActions();
    QStringList names = GetCategoryNames();
    QList<QIcon> icons = GetCategoryIcons();
    // Stops if the slot is already occupied or if the three lists differ in length, since entries
    // are matched by position. The member then stays null, and GetCategoryActionsFor leaves the
    // action out.
    if (actions.size() > index || actions.size() != names.size() || actions.size() != icons.size())
        return;
    // Fills the gap up to the index. If the bases supply 6 categories, two placeholders take slots
    // 6 and 7 and the real action lands at 8. They are hidden, as they exist just to hold the
    // position.
    while (actions.size() < index) {
        QAction *placeholder = AddAction(QString(), QString(), QString());
        placeholder->setToolTip(QString());
        placeholder->setVisible(false);
        actions.append(placeholder);
        names.append(QString());
        icons.append(QIcon());
    }
    m_pStructuralPointsAction =
        AddAction(QStringLiteral(":/Icons/nodes.png"), QStringLiteral("Structural Points"), QString());
    // Checkable has to be set first, because Qt ignores setChecked on an action that is not
    // checkable. The category starts switched on.
    m_pStructuralPointsAction->setCheckable(true);
    m_pStructuralPointsAction->setChecked(true);
    actions.append(m_pStructuralPointsAction);
    names.append(QStringLiteral("Structural Points"));
    icons.append(m_pStructuralPointsAction->icon());
    // All three lists go in together, each having grown by the same number of entries.
    SetCategories(actions, names, icons);
}

void CKelvoModule::CreateCoordinateSurface(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        kelvo->CreateCoordinateSurface(viewId, interactive);
}

void CKelvoModule::CreateISOSurface(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        kelvo->CreateISOSurface(viewId, interactive);
}

void CKelvoModule::CreateExtremePoint(ISimulation *simulation, qint64 viewId, bool interactive)
{
    // No cast is needed, since this command is part of the general simulation interface.
    if (simulation)
        simulation->CreateExtremePoint(viewId, interactive);
}

void CKelvoModule::CreateStreamline(ISimulation *simulation, qint64 viewId, bool interactive)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        kelvo->CreateStreamline(viewId, interactive);
}

void CKelvoModule::ImportCgns(ISimulation *simulation)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        kelvo->ImportCgns();
}

bool CKelvoModule::AnalyzeSources(ISimulation *simulation)
{
    auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation);
    // The short circuit protects the pointer, which is already used to fetch the directory. The
    // result is that of the wrapped read, and unlike in the CGNS module no renaming follows.
    return kelvo && ReadAnalyzed(kelvo->GetDirectory(), [kelvo] { return kelvo->AnalyzeSources(true, true); });
}

void CKelvoModule::RefreshSimulation(ISimulation *simulation)
{
    // The lambda captures the raw pointer, so the simulation has to stay alive until ReadRefreshed
    // is done with it.
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        ReadRefreshed([kelvo] { return kelvo->Refresh(); });
}

void CKelvoModule::SelectSourceFiles(ISimulation *simulation)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        ReadRefreshed([kelvo] { return kelvo->LoadAdditionalTransientData(); });
}

bool CKelvoModule::OpenCgnsInput(ISimulation *simulation)
{
    auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation);
    return kelvo && kelvo->OpenCgnsInput(true);
}

bool CKelvoModule::ExecRunDialog(qint64 simulationId)
{
    return CKelvoRunDialog::Run(simulationId);
}

void CKelvoModule::ShowSolverDock(qint64 simulationId)
{
    // There is no dock before CreateDataDocks has run, and the request is then dropped.
    if (!m_pSolverDock)
        return;
    // show() makes a hidden dock visible, and raise() brings it to the front when it is stacked
    // behind others.
    m_pSolverDock->show();
    m_pSolverDock->raise();
    m_pSolverDock->ShowForSimulation(simulationId);
}

void CKelvoModule::ImportStarCD(ISimulation *simulation)
{
    if (auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation))
        kelvo->ImportStarCD();
}

bool CKelvoModule::RefusesInputFile(const ISimulation *simulation) const
{
    const auto *own = dynamic_cast<const CKelvoSimulation *>(simulation);
    // A simulation that is null or of another class counts as not refusing; ExportInputFile and
    // StartRun return false for it instead.
    return own && own->RefusesInputFile();
}

bool CKelvoModule::ExportInputFile(ISimulation *simulation, const QString &path)
{
    auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation);
    return kelvo && kelvo->ExportInputFile(path, true);
}

bool CKelvoModule::StartRun(ISimulation *simulation)
{
    auto *kelvo = dynamic_cast<CKelvoSimulation *>(simulation);
    return kelvo && kelvo->StartRun();
}
