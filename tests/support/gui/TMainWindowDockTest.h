#pragma once

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/mainwindow/CMainWindow.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CTemporarySettings.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

// Counts the whole-state snapshots its edit brackets take.
class CSnapshotCountingSimulation : public CTestSimulation
{
public:
    QByteArray SaveUndoState() const override
    {
        ++snapshots;
        return CTestSimulation::SaveUndoState();
    }
    mutable int snapshots = 0;
};

// One common dock of a real main window, set on a fresh simulation in the
// window's first view; drops reach the dock as the item panel's drags do.
template <class Dock, CommonDock_e Which>
class TMainWindowDockTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        m_pSimulation = new CSnapshotCountingSimulation;
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, CMainWindow::kFirstViewId);
        m_pDock = dynamic_cast<Dock *>(m_Window->GetCommonDock(Which));
        ASSERT_NE(m_pDock, nullptr);
        m_pDock->SetViewAndSimulation(CMainWindow::kFirstViewId, m_nSimulationId);
    }
    void TearDown() override
    {
        m_Window.reset();
        ResetVariableManager();
        ResetSimulationManager();
    }
    // A drag record of this simulation in the first view, still without selectables.
    SSelectableDragRecord NewRecord() const
    {
        SSelectableDragRecord record;
        record.marker = -1;
        record.viewId = CMainWindow::kFirstViewId;
        record.simulationId = m_nSimulationId;
        return record;
    }
    void DropRecord(const SSelectableDragRecord &record)
    {
        QMimeData data;
        data.setData(SSelectableDragRecord::kMimeType, record.ToBytes());
        m_pDock->DropMimeData(0, &data);
    }
    // Drops the selectables of these serials, each standing for item 1.
    void Drop(const QVector<qint64> &serials)
    {
        SSelectableDragRecord record = NewRecord();
        record.serials = serials;
        record.itemIds = record.masks = QVector<qint64>(serials.size(), 1);
        DropRecord(record);
    }

    CTemporarySettings m_Settings;
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
    CSnapshotCountingSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
    Dock *m_pDock = nullptr;
};
