#pragma once

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/CFrisaModule.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QString>
#include <QTest>
#include <QVector>

#include <gtest/gtest.h>

class ISelectable;

// A Frisa item dock beside a recording main window whose active view and
// simulation are a registered Frisa test simulation.
template <class Dock> class TFrisaDockTest : public ::testing::Test
{
protected:
    static constexpr qint64 kViewId = 1;

    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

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

    // A new item of the simulation, with its selectables unless told not.
    template <class Item> Item *AddItem(const QString &name, bool withSelectables = true)
    {
        auto *item = new Item();
        m_pSimulation->Add(item, name);
        if (withSelectables)
            item->CreateSelectables(-1);
        return item;
    }
    // The items' main selectables double-clicked together.
    void Open(const QVector<CItem *> &items)
    {
        QVector<ISelectable *> selectables;
        for (CItem *item : items)
            selectables.append(item->GetMainSelectable(kViewId));
        m_Dock.SlotSelectableDoubleClicked(selectables);
    }
    // The rows selected alone, then Delete pressed on the table.
    static void DeleteRows(CTableWidget &table, const QVector<int> &rows)
    {
        table.clearSelection();
        for (int row : rows)
            table.item(row, 0)->setSelected(true);
        QTest::keyClick(&table, Qt::Key_Delete);
    }
    // Delete on the first two of the parent's three children's rows removes
    // them and the right-click menu opens only while the simulation is set
    // up; in an analysis simulation both change nothing.
    void ExpectRowsDeletedOnlyWhileSettingUp(CItem &parent, CTableWidget &table)
    {
        CScriptedPromptService prompts;
        const struct {
            qint64 analysisKind;
            int remaining;
            int prompts;
        } cases[] = {{2, 3, 0}, {0, 1, 1}};
        for (const auto &c : cases) {
            m_pSimulation->SetAnalysisKind(c.analysisKind);
            m_Dock.SlotRefreshAll();
            Open({&parent});
            DeleteRows(table, {0, 1});
            EXPECT_EQ(parent.GetChildIds(-1, false).size(), c.remaining) << c.analysisKind;
            EXPECT_EQ(table.rowCount(), c.remaining) << c.analysisKind;
            emit table.SignalMouseRelease(Qt::RightButton, 0);
            EXPECT_EQ(prompts.Prompts().size(), c.prompts) << c.analysisKind;
        }
    }
    qint64 SimulationId() const { return m_pSimulation->GetSimulationId(); }
    template <class T> T &Child(const char *name) { return *m_Dock.template findChild<T *>(QLatin1String(name)); }

    CRecordingMainWindow m_Window;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    Dock m_Dock;
};
