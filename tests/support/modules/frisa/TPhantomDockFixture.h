#pragma once

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/CFrisaModule.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

#include <gtest/gtest.h>

// A phantom dock of the type over a Frisa simulation in view 1 of a
// recording main window: items are added with their selectables, opened by
// a double-click on their main selectable and edited through the form's
// widgets by name.
template <class Dock> class TPhantomDockFixture : public ::testing::Test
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

    template <class Item> Item *AddItem(const QString &name)
    {
        auto *item = new Item();
        m_pSimulation->Add(item, name);
        item->CreateSelectables(-1);
        return item;
    }
    void Open(CItem *item) { Open(m_Dock, item); }
    static void Open(CDockWidget &dock, CItem *item)
    {
        dock.SlotSelectableDoubleClicked(item->GetMainSelectable(kViewId));
    }

    template <class T> T &Child(const char *name) { return *m_Dock.template findChild<T *>(QLatin1String(name)); }
    QLineEdit &Edit(const char *name) { return Child<QLineEdit>(name); }
    QDoubleSpinBox &Box(const char *name) { return Child<QDoubleSpinBox>(name); }
    void Type(const char *name, const QString &text)
    {
        Edit(name).setText(text);
        emit Edit(name).editingFinished();
    }
    int Undos() const { return m_pSimulation->GetUndoCount(); }

    CRecordingMainWindow m_Window;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    Dock m_Dock;
};
