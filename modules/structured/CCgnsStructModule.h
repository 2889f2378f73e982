#pragma once

#include "modules/structured/CPlot3DModule.h"

// The module of structured CGNS simulations ("CGNS Structured", type 7):
// the structured data module without its PLOT3D entries and surfaces, with
// a Convergence History category (bit 256) for simulations that have
// histories. Its simulations come only from the CGNS module's analysis.
class CCgnsStructModule : public CPlot3DModule
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 7;
    static constexpr qint64 kConvergenceCategory = 256;

    CCgnsStructModule();
    static IModuleInterface *Create();

    void CreateUi() override;
    void HideUi() override { CModuleInterface::HideUi(); }
    void UpdateUi(qint64 simulationId) override;
    void UpdateActions(qint64 viewId, qint64 simulationId) override;
    void FillContextMenu(QMenu *menu, qint64 simulationId) override;

    bool CanCreateSimulation() const override { return false; }
    qint64 CreateSimulation() override { return -1; }
    bool CanSave(qint64) const override { return false; }
    bool CanSaveAs(qint64) const override { return false; }
    bool CanOpen() const override { return false; }
    bool CanAnalyze() const override { return false; }

    QVector<qint64> GetItemTypes(qint64 simulationId) const override;
    QList<QAction *> GetCategoryActionsFor(qint64 simulationId) const override;
    QString GetCategoryName(qint64 categoryBit) const override;

    bool HasConvergenceHistories(qint64 simulationId) const;
    QAction *GetConvergenceHistoryAction() const { return m_pConvergenceAction; }

private:
    void HideCreateSurface();

    QAction *m_pConvergenceAction = nullptr;
};
