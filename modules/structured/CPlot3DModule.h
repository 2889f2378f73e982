#pragma once

#include "core/modules/CModuleInterface.h"
#include "core/simulation/CSimulationFileCommands.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QStringList>


class CPlot3DSimulation;

// The module of multi-block structured data sets ("PLOT3D", type 1): its
// Analyze entry and "Plot3D..." import open the data-set dialog into a
// "Plot3D" simulation of block items. It contributes the "Create" and
// "Tools" menus, the "Create Toolbar", the import and export actions and ten
// item categories (bit 2^p at position p): surfaces, coordinate surfaces,
// ISO surfaces, faces, blocks, extreme points, streamlines, boundary
// surfaces, a hidden placeholder and geometry.
class CPlot3DModule : public QObject, public CModuleInterface
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 1;

    CPlot3DModule();
    CPlot3DModule(qint32 type, const QString &name);
    static IModuleInterface *Create();

    void CreateUi() override;
    void HideUi() override;
    void UpdateUi(qint64 simulationId) override;

    bool CanSave(qint64 simulationId) const override { return FindOwnSimulation(simulationId) != nullptr; }
    bool CanSaveAs(qint64 simulationId) const override { return CanSave(simulationId); }
    // The pack with its items, the display state of the active view and the
    // camera; opening loads the data set again from the files it names.
    bool SaveSimulation(const QString &path, qint64 simulationId) override;
    bool CanOpen() const override { return true; }
    qint64 OpenSimulation(const QString &path, qint64 viewId) override;
    // Opens the simulation file named by a restart record of this module.
    qint64 RestoreSimulation(const QByteArray &restartData, qint64 viewId) override;
    // A simulation never saved (a data set only analysed) has no file to reopen.
    QString RestoreRefusal(const QByteArray &restartData) const override;
    bool CanAnalyze() const override { return true; }
    qint64 AnalyzeResults(const QString &path, qint64 viewId) override;
    bool CanReload(qint64) const override { return true; }
    // Loads the data set again from its files; false for another module's simulation.
    bool Reload(qint64 simulationId) override;

    void UpdateActions(qint64 viewId, qint64 simulationId) override;
    void FillContextMenu(QMenu *menu, qint64 simulationId) override;
    QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const override;
    QVector<qint64> GetItemTypes(qint64 simulationId) const override;
    bool IsBoundaryCategory(qint64 categoryBit) const override { return categoryBit == 128; }
    QString GetItemTypeName(qint64 itemType) const override;

    // The simulation with the id when it is one of this module's, else null.
    CPlot3DSimulation *FindOwnSimulation(qint64 simulationId) const;

public slots:
    void SlotCreateSurface();
    void SlotCreateCoordinateSurface();
    void SlotCreateISOSurface();
    void SlotCreateExtremePoint();
    void SlotCreateStreamline();
    void SlotUnifyData();
    void SlotModify();
    void SlotImportPlot3D();
    void SlotImportAnalyzeDisp();
    void SlotImportFieldViewRestart();
    void SlotImportStlGeometry();
    void SlotExportPlot3D();

protected:
    QAction *GetCreateSurfaceAction() const { return m_pCreateSurfaceAction; }
    QAction *GetSurfacesCategoryAction() const { return m_Categories[0]; }
    QAction *GetImportPlot3DAction() const { return m_pImportPlot3DAction; }
    QAction *GetExportPlot3DAction() const { return m_pExportPlot3DAction; }
    QAction *GetImportFieldViewAction() const { return m_pImportFieldViewAction; }

private:
    void CreateActions();
    void CreateCategories();
    CSimulationFileCommands::SFormat FileFormat() const;
    // Runs the data-set import on the simulation in one edit.
    bool ImportInEdit(CPlot3DSimulation *simulation);

    QList<QAction *> m_CreateActions;
    QAction *m_pCreateSurfaceAction = nullptr;
    QAction *m_pModifyAction = nullptr;
    QAction *m_pUnifyAction = nullptr;
    // Category actions by position; the placeholder (8) and geometry (9)
    // start null.
    QAction *m_Categories[10] = {};
    QAction *m_pImportPlot3DAction = nullptr;
    QAction *m_pImportAnalyzeDispAction = nullptr;
    QAction *m_pImportFieldViewAction = nullptr;
    QAction *m_pImportStlAction = nullptr;
    QAction *m_pExportPlot3DAction = nullptr;
};
