// The "Simulations' Items" tabs of the active view in the running window,
// the active simulation and the commands and toolbar fields that follow it.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/selection/CDrawingTestSelectable.h"
#include "support/view/CGLViewFixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QToolBar>
#include <QWindow>

namespace
{
// Opens test simulations in the main window's first view and checks that the tabs, the active
// simulation, the actions and the toolbar fields stay in step as tabs are chosen and closed or the
// selection changes. Open() creates a simulation, activates it and tells the window, which then
// shows its tab. The tests close a tab by emitting the tab widget's own signal, with the answers
// to the prompts queued beforehand, because the prompts come up while the signal is handled.
class SimulationTabsTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        CGLViewFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is asked for here
        // before a window is built. TearDown still runs then, and resetting the empty pointer does
        // nothing.
        if (IsSkipped())
            return;
        m_pWindow = std::make_unique<CMainWindow>();
        m_pWindow->resize(900, 700);
        m_pWindow->show();
        // Found by object name, null if there is none. The window owns the widget, so the pointer
        // is valid only until TearDown resets the window.
        m_pTabs = m_pWindow->findChild<CTabWidget *>("m_pSimulationTabList");
    }
    void TearDown() override
    {
        // The window goes while the base fixture is still set up, not later with the members.
        m_pWindow.reset();
        CGLViewFixture::TearDown();
    }
    qint64 Open(const QString &name)
    {
        CTestSimulation *simulation = nullptr;
        const qint64 id = OpenTestSimulation(CMainWindow::kFirstViewId, &simulation);
        simulation->SetName(name);
        CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, id);
        // Called by hand once the name and the active simulation are set, so that the window reads
        // both in their final state.
        m_pWindow->SlotActiveSimulationChanged();
        return id;
    }
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < m_pTabs->count(); ++i)
            texts.append(m_pTabs->tabText(i));
        return texts;
    }
    // Takes the first action whose whole text matches, or null.
    QAction *WindowAction(const QString &text) const
    {
        for (QAction *action : m_pWindow->GetWindowActions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_pWindow;
    CTabWidget *m_pTabs = nullptr;
};
} // namespace

TEST_F(SimulationTabsTest, EachSimulationOfTheActiveViewHasATabAndClosingOneActivatesTheOneBefore)
{
    ASSERT_NE(m_pTabs, nullptr);
    // With nothing open a single placeholder tab stands in, which cannot be closed and, as checked
    // at the end, carries the id -1.
    EXPECT_EQ(TabTexts(), QStringList{"No Simulation"});
    EXPECT_FALSE(m_pTabs->tabsClosable());

    const qint64 first = Open("first");
    const qint64 second = Open("second");
    EXPECT_EQ(TabTexts(), (QStringList{"first", "second"}));
    EXPECT_EQ(m_pTabs->currentIndex(), 1);
    EXPECT_TRUE(m_pTabs->tabsClosable());
    // The tab bar's ids run parallel to the tabs: index 0 is the first simulation and index 1 the
    // second.
    EXPECT_EQ(m_pTabs->GetTabBar()->m_SimulationIds, (QList<qint64>{first, second}));

    // Choosing a tab makes its simulation the view's active one.
    m_pTabs->setCurrentIndex(0);
    EXPECT_EQ(m_pWindow->GetSimulationIdOfView(-1), first);
    m_pTabs->setCurrentIndex(1);

    CScriptedPromptService prompts;
    // Cancel is answered with the message box's button value, while 0 and 1 stand for the prompt's
    // own buttons "Save As..." and "Close".
    prompts.Answer(int(QMessageBox::Cancel));
    emit m_pTabs->tabCloseRequested(1);
    EXPECT_EQ(TabTexts(), (QStringList{"first", "second"}));
    prompts.Answer(1); // "Close"
    emit m_pTabs->tabCloseRequested(1);
    EXPECT_EQ(TabTexts(), QStringList{"first"});
    EXPECT_EQ(m_pWindow->GetSimulationIdOfView(-1), first);
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(second), nullptr);
    // The cancelled attempt and the confirmed one each asked once.
    EXPECT_EQ(prompts.Titles(), (QStringList{"Close Simulation", "Close Simulation"}));

    prompts.Answer(1);
    // Closing the last simulation brings the placeholder back, with -1 as the view's simulation
    // id.
    emit m_pTabs->tabCloseRequested(0);
    EXPECT_EQ(TabTexts(), QStringList{"No Simulation"});
    EXPECT_FALSE(m_pTabs->tabsClosable());
    EXPECT_EQ(m_pWindow->GetSimulationIdOfView(-1), -1);
    EXPECT_EQ(m_pTabs->GetTabBar()->m_SimulationIds, QList<qint64>{-1});
}

// "Save As..." writes this simulation's own display of the view, not the
// directory's newest file, and replaces the file the user agreed to replace.
TEST_F(SimulationTabsTest, SaveAsOnATabWritesThisSimulationsDisplayFileBeforeItCloses)
{
    QTemporaryDir directory;
    // True only if every byte was accepted; the file closes when the lambda returns, so the
    // content is on disk before the next step.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QString other = directory.filePath("other.disp");
    const QString target = directory.filePath("chosen.disp");
    ASSERT_TRUE(write(target, "old"));
    // Written after the target, so that a search for the newest display file in the folder would
    // pick this one.
    ASSERT_TRUE(write(other, "another simulation's display"));
    const qint64 id = Open("saved");
    CSimulationManager::Instance()->FindSimulation(id)->SetString("Directory", directory.path(), QString());

    CScriptedPromptService prompts;
    prompts.Answer(0); // "Save As..."
    // The folder "missing" does not exist, so the file cannot be created and a warning follows the
    // save prompt.
    prompts.Answer(QStringList{directory.filePath("missing/none.disp")});
    emit m_pTabs->tabCloseRequested(0);
    EXPECT_EQ(prompts.Kinds(), (QStringList{"question", "save", "warning"}));
    ASSERT_NE(CSimulationManager::Instance()->FindSimulation(id), nullptr); // a failed write keeps it open

    prompts.Answer(0);
    prompts.Answer(QStringList{target});
    emit m_pTabs->tabCloseRequested(0);
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The whole content is compared, so a remnant of "old" would fail too.
    EXPECT_EQ(written.readAll(), QByteArray("display of view 1"));
    QFile untouched(other);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), QByteArray("another simulation's display"));
}

TEST_F(SimulationTabsTest, WithoutAnActiveSimulationTheCommandsAreDisabledAndTheFieldsEmpty)
{
    const qint64 id = Open("only");
    // Enabled while a simulation is open, which shows that the disabled state below comes from
    // closing it.
    EXPECT_TRUE(WindowAction("Select All")->isEnabled());
    CScriptedPromptService prompts;
    prompts.Answer(1);
    emit m_pTabs->tabCloseRequested(0);
    ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    for (const char *text : {"Undo", "Redo", "Save", "Save As...", "Delete", "Duplicate", "Translate...",
                             "Rotate...", "Scale...", "Mirror...", "Reset Transform", "Select All", "Deselect All",
                             "Toggle Selection", "Select Adjacent", "Simulation", "Colormap Dialog"}) {
        QAction *action = WindowAction(text);
        ASSERT_NE(action, nullptr) << text;
        EXPECT_FALSE(action->isEnabled()) << text;
    }
    // The Analyze and Threshold fields; the Mirror offsets keep their numbers.
    for (QLineEdit *field : m_pWindow->findChildren<QLineEdit *>()) {
        // Counts only fields placed directly in a toolbar; a line edit inside a spin box or panel
        // has another parent.
        if (qobject_cast<QToolBar *>(field->parentWidget()) && field->text() != "0") {
            EXPECT_EQ(field->text(), QString()) << field->x();
        }
    }
}

TEST_F(SimulationTabsTest, TheThresholdFieldsShowTheSelectionsCommonRange)
{
    const qint64 id = Open("ranges");
    CDrawingTestSelectable a(1, id, CMainWindow::kFirstViewId, 1, 1);
    CDrawingTestSelectable b(1, id, CMainWindow::kFirstViewId, 2, 1);
    // The two ranges differ at both ends, so neither field has a common value to show when both
    // are selected.
    a.SetThresholdRange({0.5, 2.0}, false);
    b.SetThresholdRange({-1.0, 3.0}, false);
    auto *slider = m_pWindow->findChild<CRangeSlider *>();
    ASSERT_NE(slider, nullptr);
    const struct
    {
        QVector<ISelectable *> selected;
        QString min, max;
        double sliderMin, sliderMax;
    } cases[] = {
        {{&a, &b}, "-Multiple-", "-Multiple-", 0.0, 1.0},
        {{&a}, "0.5", "2", 0.5, 2.0},
    };
    for (const auto &c : cases) {
        a.SetSelected(c.selected.contains(&a));
        b.SetSelected(c.selected.contains(&b));
        // The selection changed without the window being told; this call brings the fields and the
        // slider up to date.
        m_pWindow->UpdateViews(CMainWindow::kFirstViewId, false, true);
        QStringList texts;
        for (QLineEdit *field : m_pWindow->findChildren<QLineEdit *>())
            texts.append(field->text());
        EXPECT_TRUE(texts.contains(c.min)) << qPrintable(texts.join("|"));
        // The fields are searched among all line edits of the window. With both selected, minimum
        // and maximum read the same, so "-Multiple-" must occur twice; with a alone, "2" must
        // occur once beside "0.5".
        EXPECT_EQ(texts.count(c.max), c.min == c.max ? 2 : 1) << qPrintable(texts.join("|"));
        EXPECT_EQ(slider->GetMinimum(), c.sliderMin);
        EXPECT_EQ(slider->GetMaximum(), c.sliderMax);
        // Handle 0 sits at the lower end and handle 1 at the upper: 0 and 1 for the mixed
        // selection, 0.5 and 2 for a alone.
        EXPECT_EQ(slider->GetHandleValue(0), c.sliderMin);
        EXPECT_EQ(slider->GetHandleValue(1), c.sliderMax);
    }
    // Both are locals that end before TearDown destroys the window, so they leave the selection
    // first.
    a.SetSelected(false);
    b.SetSelected(false);
}
