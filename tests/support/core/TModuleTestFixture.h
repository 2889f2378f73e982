#pragma once

#include "CTestSimulation.h"
#include "ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/io/CTextTestDir.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"

#include <gtest/gtest.h>

// A main window showing view 1, an unstructured test module with its
// interface built and a folder for files; every simulation is closed
// afterwards.
template <typename Module>
class TModuleTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window.m_nActiveViewId = 1;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_Module.CreateUi();
        m_Module.m_Calls.clear();
    }

    void TearDown() override
    {
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    // A new simulation of the module, made active in the window.
    CTestSimulation *NewActiveSimulation()
    {
        m_Window.m_nActiveSimulationId = m_Module.CreateSimulation();
        return m_Module.m_pLastCreated;
    }

    CRecordingMainWindow m_Window;
    Module m_Module;
    CTextTestDir m_Dir;
};
