#pragma once

#include "core/modules/CModuleInterface.h"
#include "core/simulation/CSimulationFileCommands.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class ISimulation;

// The module base of everything that works on unstructured data: the
// post-processing create actions, the imports (CGNS, analysis display files,
// STL geometry), the eight item categories with their checkable actions,
// and new, open, save, analyse and reload of simulations, including the
// simulation file. Derived modules supply the simulation class, the
// vocabulary, the docks and the module-specific steps.
//
// Categories by position and bit: 0/1 blocks, 1/2 boundary conditions,
// 2/4 coordinate surfaces, 3/8 ISO surfaces, 4/16 extreme points, 5/32 log
// files (a hidden stand-by action in modules without them), 6/64
// streamlines, 7/128 geometry.
class CUnstructuredModule : public QObject, public CModuleInterface
{
    Q_OBJECT

public:
    // The STL geometry import command, which the readers install.
    using StlGeometryImporter = void (*)(ISimulation *simulation, qint64 itemType, qint64 viewId);
    static void InstallStlGeometryImporter(StlGeometryImporter importer);
    // The installed import command on the simulation (any module's); nothing
    // without a simulation or an importer.
    static void RunStlGeometryImporter(ISimulation *simulation, qint64 itemType, qint64 viewId);

    CUnstructuredModule(qint32 type, const QString &name);

    void CreateUi() override;
    void UpdateUi(qint64 simulationId) override;

    bool CanCreateSimulation() const override { return true; }
    qint64 CreateSimulation() override;
    bool CanSave(qint64 simulationId) const override { return FindOwnSimulation(simulationId); }
    bool CanSaveAs(qint64 simulationId) const override { return FindOwnSimulation(simulationId); }
    // Writes the simulation file; the simulation counts as saved only once
    // the file has replaced the one on disk.
    bool SaveSimulation(const QString &path, qint64 simulationId) override;
    bool CanOpen() const override { return true; }
    // View -1 opens into the active view with the saved display state and
    // camera; any other view gets the simulation without them.
    qint64 OpenSimulation(const QString &path, qint64 viewId) override;
    bool CanAnalyze() const override { return true; }
    qint64 AnalyzeResults(const QString &path, qint64 viewId) override;
    // No simulation is rebuilt from restart data: the refusal names the
    // simulation file to open instead, or that it was never saved.
    QString RestoreRefusal(const QByteArray &restartData) const override;
    bool CanReload(qint64 simulationId) const override;
    bool Reload(qint64 simulationId) override;

    void UpdateActions(qint64 viewId, qint64 simulationId) override;
    void FillContextMenu(QMenu *menu, qint64 simulationId) override;
    QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const override;
    QVector<qint64> GetItemTypes(qint64 simulationId) const override;
    QString GetItemTypeName(qint64 itemType) const override;

    // The module's simulation object, not yet registered.
    virtual ISimulation *NewSimulationObject() = 0;
    virtual void SetSimulationMode(ISimulation *simulation, qint32 mode) = 0;
    virtual qint32 GetSimulationMode(const ISimulation *simulation) const = 0;
    // Made by New or opened from a file; made by analysing results.
    virtual qint32 NewSimulationMode() const { return 0; }
    virtual qint32 AnalysisSimulationMode() const { return 2; }
    // The two numbers of the simulation file.
    virtual double GetFileVersion() const { return 1.0; }
    virtual double GetFileSubVersion() const { return 1.0; }
    virtual void LoadVocabulary() = 0;
    // Creates the module's docks and adds them to its widgets.
    virtual void CreateDataDocks() = 0;
    virtual void CreateCoordinateSurface(ISimulation *simulation, qint64 viewId,
                                         bool registerObject) = 0;
    virtual void CreateISOSurface(ISimulation *simulation, qint64 viewId,
                                  bool registerObject) = 0;
    virtual void CreateExtremePoint(ISimulation *simulation, qint64 viewId,
                                    bool registerObject) = 0;
    virtual void CreateStreamline(ISimulation *simulation, qint64 viewId, bool registerObject) = 0;
    virtual void ImportCgns(ISimulation *simulation) = 0;
    virtual bool AnalyzeSources(ISimulation *simulation) = 0;
    virtual void RefreshSimulation(ISimulation *simulation) = 0;
    // Adds further transient sources.
    virtual void SelectSourceFiles(ISimulation *simulation) = 0;
    // Lets the user choose the results to analyse; false when none were.
    virtual bool OpenCgnsInput(ISimulation *simulation) = 0;
    virtual qint64 GetUnstructuredBlockCategory() const { return 1; }
    virtual qint64 GetBoundaryConditionCategory() const { return 2; }
    virtual qint64 GetCoordinateSurfaceCategory() const { return 4; }
    virtual qint64 GetISOSurfaceCategory() const { return 8; }
    virtual qint64 GetExtremePointCategory() const { return 16; }
    virtual qint64 GetStreamlineCategory() const { return 64; }
    virtual qint64 GetGeometryCategory() const { return 128; }
    virtual qint64 GetBlockItemType() const { return 0; }
    virtual qint64 GetStlGeometryItemType() const { return 2; }
    // Steps of CreateUi for the derived modules.
    virtual void CreateActions() {}
    virtual void CreateMenus() {}
    virtual void CreateToolBars() {}
    virtual void FinishUi() {}
    // The category action of log files, or null in a module without them.
    virtual QAction *GetLogFilesAction() const { return nullptr; }
    // Last step of UpdateUi for a simulation of this module, after all of
    // its actions are shown.
    virtual void AdjustActionsForSimulation(ISimulation *) {}

    // The simulation with the id when it is one of this module's, else null.
    ISimulation *FindOwnSimulation(qint64 simulationId) const;

public slots:
    void SlotCreateCoordinateSurface();
    void SlotCreateISOSurface();
    void SlotCreateExtremePoint();
    void SlotCreateStreamline();
    void SlotModify();
    void SlotImportCgns();
    void SlotImportAnalyzeDisp();
    void SlotImportStlGeometry();

protected:
    // The active view's simulation when it is one of this module's.
    ISimulation *GetOwnActiveSimulation() const;
    // Runs the change on the own active simulation in one edit bracket;
    // nothing without one.
    void EditActiveSimulation(const std::function<void(ISimulation *)> &change);
    // Imports STL files as geometry items of the type into the simulation,
    // shown in the view, through the installed import command; nothing
    // without a simulation.
    virtual void ImportStlGeometry(ISimulation *simulation, qint64 itemType, qint64 viewId);


    QAction *GetModifyAction() const { return m_pModifyAction; }
    QAction *GetCreateCoordinateSurfaceAction() const { return m_pCreateCoordinateSurfaceAction; }
    QAction *GetCreateStreamlineAction() const { return m_pCreateStreamlineAction; }

private:
    void CreateCommonActions();
    void BuildCategoryLists();
    // The create slots: the operation on the active simulation in an edit bracket.
    void CreateInActiveView(void (CUnstructuredModule::*create)(ISimulation *, qint64, bool));
    CSimulationFileCommands::SFormat FileFormat() const;

    QAction *m_pCreateCoordinateSurfaceAction = nullptr;
    QAction *m_pCreateISOSurfaceAction = nullptr;
    QAction *m_pCreateExtremePointAction = nullptr;
    QAction *m_pCreateStreamlineAction = nullptr;
    QAction *m_pModifyAction = nullptr;
    QAction *m_pBlocksAction = nullptr;
    QAction *m_pCoordinateSurfacesAction = nullptr;
    QAction *m_pISOSurfacesAction = nullptr;
    QAction *m_pExtremePointAction = nullptr;
    QAction *m_pBoundaryConditionsAction = nullptr;
    QAction *m_pStreamlinesAction = nullptr;
    QAction *m_pStandByAction = nullptr;
    QAction *m_pGeometryAction = nullptr;
    QAction *m_pImportCgnsAction = nullptr;
    QAction *m_pImportAnalyzeDispAction = nullptr;
    QAction *m_pImportStlGeometryAction = nullptr;
};
