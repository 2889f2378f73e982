#pragma once

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/CFrisaModule.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QString>

#include <gtest/gtest.h>

// A Frisa item dock under test beside a recording main window whose active
// view and simulation are the test simulation's.
template <class Dock> class TFrisaDockTest : public ::testing::Test
{
protected:
    static constexpr qint64 kViewId = 1;

    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }

    void SetUp() override
    {
        m_Window.m_nActiveViewId = kViewId;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_Window.m_nActiveSimulationId = m_pSimulation->GetSimulationId();
    }
    void TearDown() override
    {
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    // A new item of the simulation, with its selectables in every view
    // unless told otherwise.
    template <class Item> Item *AddItem(const QString &name, bool withSelectables = true)
    {
        auto *item = new Item();
        m_pSimulation->Add(item, name);
        if (withSelectables)
            item->CreateSelectables(-1);
        return item;
    }
    template <class T> T &Child(const char *name) { return *m_Dock.template findChild<T *>(QLatin1String(name)); }

    CRecordingMainWindow m_Window;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    Dock m_Dock;
};
