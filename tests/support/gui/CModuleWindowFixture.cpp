/*
 * Runs the real main window for a test and works it through its menus, tool buttons and tabs.
 * SetUp refills the shared module registry, shows the window and waits for its OpenGL view, whose
 * id the other methods use to find the active simulation. Gestures trigger the window's own
 * actions and then process events, so that results can be read straight afterwards. Questions
 * raised on the way are answered by a scripted prompt service, which has to be in place before the
 * action is triggered. TearDown takes things down in the opposite order, window first and modules
 * later.
 */
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/ModuleTable.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/data/CScriptedTaskProgress.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <algorithm>

void CModuleWindowFixture::SetUp()
{
    CGLViewFixture::SetUp();
    m_WorkingFolder = QDir::currentPath();
    // A skip inside the base SetUp only leaves that function, so it has to be checked here before
    // a window is made.
    if (IsSkipped())
        return;
    PrepareSettings();
    // A fatal assertion in the override likewise returns only from the override.
    if (HasFatalFailure())
        return;
    // The registry is shared between tests, so it is emptied before the table's modules go in.
    UnregisterModules(GetModuleRegistry());
    RegisterModules(GetModuleRegistry(), ModuleTable());
    m_Window = std::make_unique<CMainWindow>(&GetModuleRegistry());
    m_Window->resize(900, 700);
    m_Window->show();
    COglViewer *pane = m_Window->findChild<COglViewer *>();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    // The view is valid with a size only after events have run, so this waits for both before the
    // id is taken and a test draws.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    m_nViewId = view->m_nViewId;
}

void CModuleWindowFixture::TearDown()
{
    QDir::setCurrent(m_WorkingFolder);
    // GoogleTest calls TearDown even when SetUp skipped or failed, so there may be no window.
    if (m_Window) {
        // Lives just around the window's destruction. The first question gets the Yes; a further
        // message box would get its default button, as the script is then empty.
        CScriptedPromptService prompts;
        prompts.Answer(int(QMessageBox::Yes));
        m_Window.reset();
    }
    ResetSimulationManager();
    // Their interface went with the window; later tests make their own.
    UnregisterModules(GetModuleRegistry());
    CGridManager::Instance().Clear();
    CGLViewFixture::TearDown();
}

IModuleInterface *CModuleWindowFixture::FindModuleOfType(qint64 type) const
{
    return FindModuleByType(GetModuleRegistry(), type);
}

namespace
{
// Triggers the module's entry of the window's tool button; false (with a
// failure) without it.
bool TriggerModuleEntry(const QWidget &window, const QString &buttonText, const QString &moduleName)
{
    QAction *entry = FindToolButtonEntry(window, buttonText, moduleName);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; the null case
    // is handled by hand below.
    EXPECT_NE(entry, nullptr) << buttonText.toStdString() << " " << moduleName.toStdString();
    if (!entry)
        return false;
    entry->trigger();
    QCoreApplication::processEvents();
    return true;
}
} // namespace

ISimulation *CModuleWindowFixture::NewSimulation(const QString &moduleName)
{
    // The result is whatever the view has active afterwards, so an entry that changes nothing
    // gives back the simulation that was active before.
    return TriggerModuleEntry(*m_Window, "New Simulation...", moduleName) ? ActiveSimulation() : nullptr;
}

ISimulation *CModuleWindowFixture::AnalyzeThrough(const QString &moduleName)
{
    return TriggerModuleEntry(*m_Window, "Analyze...", moduleName) ? ActiveSimulation() : nullptr;
}

ISimulation *CModuleWindowFixture::ActiveSimulation() const
{
    return CSimulationManager::Instance()->FindViewSimulation(m_nViewId);
}

void CModuleWindowFixture::MakeActive(qint64 simulationId)
{
    // The manager is changed first; the window is told next and reads the new state.
    CSimulationManager::Instance()->SetActiveSimulation(m_nViewId, simulationId);
    CWidgetManager::Instance()->ActiveSimulationChanged();
    QCoreApplication::processEvents();
}

QAction *CModuleWindowFixture::ShownMenuAction(const QString &text) const
{
    return ShownMenuEntry(*m_Window, text);
}

QStringList CModuleWindowFixture::ShownMenus() const
{
    QStringList titles;
    for (QAction *action : m_Window->menuBar()->actions()) {
        if (action->menu() && action->isVisible())
            titles.append(action->text());
    }
    return titles;
}

QStringList CModuleWindowFixture::ShownMenuEntries(const QString &title) const
{
    for (QAction *action : m_Window->menuBar()->actions()) {
        // Goes on past a hidden menu with the same title, so the shown one is found even when it
        // comes later in the bar.
        if (!action->menu() || !action->isVisible() || action->text() != title)
            continue;
        QStringList entries;
        for (const QAction *entry : action->menu()->actions())
            entries.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
        return entries;
    }
    // A missing menu and a shown menu without entries both give an empty list.
    return {};
}

QStringList CModuleWindowFixture::TabTexts() const
{
    QStringList texts;
    // Takes in each CTabWidget at any depth in the window, so the texts are not limited to the
    // simulations' tabs.
    for (CTabWidget *tabs : m_Window->findChildren<CTabWidget *>()) {
        for (int n = 0; n < tabs->count(); ++n)
            texts.append(tabs->tabText(n));
    }
    return texts;
}

bool CModuleWindowFixture::CloseTab(qint64 simulationId)
{
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    // The position of the id in m_SimulationIds is used as the tab index, which relies on that
    // list keeping the order of the tabs.
    const int index = tabs ? tabs->GetTabBar()->m_SimulationIds.indexOf(simulationId) : -1;
    if (index < 0)
        return false;
    // Emits the signal that a close button leads to. True means the close was requested, not that
    // it went through: a question answered No still gives true.
    emit tabs->tabCloseRequested(index);
    QCoreApplication::processEvents();
    return true;
}

bool CModuleWindowFixture::ClickTab(qint64 simulationId)
{
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    const int index = tabs ? tabs->GetTabBar()->m_SimulationIds.indexOf(simulationId) : -1;
    if (index < 0)
        return false;
    // A real mouse click in the middle of the tab, so the tab bar's own mouse handling takes part.
    QTest::mouseClick(tabs->GetTabBar(), Qt::LeftButton, Qt::NoModifier, tabs->GetTabBar()->tabRect(index).center());
    QCoreApplication::processEvents();
    const ISimulation *active = ActiveSimulation();
    return active && active->GetSimulationId() == simulationId;
}

bool CModuleWindowFixture::CloseEveryTab()
{
    CScriptedPromptService closing;
    // Answers each prompt as it comes up, so the number of tabs and questions need not be known
    // here.
    closing.AnswerYesWithoutDisplayFile();
    for (const qint64 simulationId : CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId))
        CloseTab(simulationId);
    // Looks at all simulations of the manager, not just this view's, so one left elsewhere gives
    // false too.
    return CSimulationManager::Instance()->GetSimulationIds().isEmpty();
}

void CModuleWindowFixture::ExpectTabCloseAsksAboutUnsavedData(ISimulation &simulation, const QString &folder,
                                                              const std::function<void(ISimulation &)> &edit)
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    // The id and the expected texts are taken up front, because the last close destroys the
    // simulation and the reference must not be used after it.
    const qint64 id = simulation.GetSimulationId();
    const QString question = QString("Simulation '%1' data is not saved. Continue?").arg(simulation.GetName());
    const QString display =
        QString("Would you like to save '%1' display file with a different name?").arg(simulation.GetName());
    const bool writesDisplay = simulation.WritesDisplayFile();
    // No keeps it, and the display file is not asked.
    const auto refuse = [&](CScriptedPromptService &prompts) {
        prompts.Answer(int(QMessageBox::No));
        ASSERT_TRUE(CloseTab(id));
        // Counts from an empty record, so each call of refuse needs a prompt service that has not
        // been asked anything yet.
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().first().text, question);
        ASSERT_EQ(simulations->FindSimulation(id), &simulation);
    };
    {
        // Never saved.
        CScriptedPromptService prompts;
        refuse(prompts);
        // An ASSERT inside the lambda leaves only the lambda, so its failure has to be picked up
        // here.
        if (HasFatalFailure())
            return;
    }
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{QDir(folder).filePath("kept")});
        QAction *saveAs = ShownMenuAction("Save As...");
        ASSERT_NE(saveAs, nullptr);
        saveAs->trigger();
        QCoreApplication::processEvents();
        // A file path is the sign that the save went through; the titles show which prompts came
        // up if it did not.
        ASSERT_FALSE(simulation.GetFilePath().isEmpty()) << prompts.Titles().join(", ").toStdString();
        // Saved: only the display file is asked, when the simulation writes
        // one; Cancel keeps it.
        if (writesDisplay) {
            ASSERT_TRUE(CloseTab(id));
            // The first prompt is the file dialog of "Save As...", the second the display file
            // question. That one finds the script empty and so gets the no-answer result, which
            // keeps the simulation.
            ASSERT_EQ(prompts.Prompts().size(), 2) << prompts.Titles().join(", ").toStdString();
            EXPECT_EQ(prompts.Prompts().last().text, display);
            ASSERT_EQ(simulations->FindSimulation(id), &simulation);
        }
    }
    // Makes the saved simulation unsaved again, so the same question is expected once more.
    edit(simulation);
    CScriptedPromptService prompts;
    refuse(prompts);
    if (HasFatalFailure())
        return;
    // Yes, then "Close" (asked only of a simulation that writes a display
    // file): the simulation and its tab are gone.
    prompts.Answer(int(QMessageBox::Yes));
    if (writesDisplay)
        prompts.Answer(1);
    ASSERT_TRUE(CloseTab(id));
    // One prompt from refuse, one for the unsaved data and, with a display file, one more: 3 or 2.
    ASSERT_EQ(prompts.Prompts().size(), writesDisplay ? 3 : 2) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(prompts.Prompts().at(1).text, question);
    if (writesDisplay) {
        EXPECT_EQ(prompts.Prompts().at(2).text, display);
    }
    EXPECT_EQ(simulations->FindSimulation(id), nullptr);
}

void CModuleWindowFixture::ImportStl(const QString &path)
{
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    // Must be in place before the action is triggered, as the import reports its progress while it
    // runs.
    CScriptedProgressScope progress;
    QAction *import = ShownMenuAction("STL Geometry...");
    ASSERT_NE(import, nullptr);
    import->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.Kinds().filter("warning").isEmpty()) << prompts.Titles().join(", ").toStdString();
}

bool CModuleWindowFixture::ImportCgns(const QString &path)
{
    QAction *import = ShownMenuAction("CGNS...");
    if (!import)
        return false;
    CScriptedPromptService prompts;
    // A plain string serves a file dialog as well: QVariant turns it into a list with one entry.
    prompts.Answer(path);
    import->trigger();
    QCoreApplication::processEvents();
    return true;
}

void CModuleWindowFixture::Discard(qint64 simulationId)
{
    CSimulationManager::Instance()->DiscardSimulation(simulationId);
    CWidgetManager::Instance()->ActiveSimulationChanged();
    QCoreApplication::processEvents();
}

ISimulation *CModuleWindowFixture::OpenThroughMenu(CScriptedPromptService &prompts, const QString &path)
{
    // Goes to the end of the caller's script, so answers still queued there would reach the file
    // dialog first.
    prompts.Answer(QStringList{path});
    QAction *open = ShownMenuAction("Open...");
    EXPECT_NE(open, nullptr);
    if (!open)
        return nullptr;
    open->trigger();
    QCoreApplication::processEvents();
    return ActiveSimulation();
}

void CModuleWindowFixture::ColourEverythingBy(const QString &variable)
{
    QAction *selectAll = ShownMenuAction("Select All");
    ASSERT_NE(selectAll, nullptr);
    selectAll->trigger();
    QCoreApplication::processEvents();
    QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(scalar, nullptr);
    ASSERT_TRUE(scalar->isEnabled());
    scalar->setText(variable);
    // setText does not emit editingFinished, so it is emitted by hand to make the window take the
    // variable.
    emit scalar->editingFinished();
    // "Deselect All" comes last, because the two display choices are made while everything is
    // still selected.
    for (const char *entry : {"Shaded", "Scalar", "Deselect All"}) {
        QAction *action = ShownMenuAction(entry);
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
    }
    QCoreApplication::processEvents();
}

QImage CModuleWindowFixture::SceneImage()
{
    COpenGLDrawer *view = m_Window->findChild<COglViewer *>()->m_pDrawer;
    CWidgetManager::Instance()->UpdateViews(m_nViewId, true, false);
    QCoreApplication::processEvents();
    // Renders the scene and returns it as an image, so the result does not depend on what was last
    // painted on screen.
    return view->grabFramebuffer();
}

int CModuleWindowFixture::ChangedPixels(const QImage &before, const QImage &after)
{
    // Images of different sizes cannot be compared pixel by pixel; all of the first one's pixels
    // count as changed, e.g. 20000 for 200 x 100.
    if (before.size() != after.size())
        return before.width() * before.height();
    int count = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            count += before.pixel(x, y) != after.pixel(x, y);
    return count;
}

QSet<QRgb> CModuleWindowFixture::MapColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance between the strongest and the weakest channel, which is 0 for any grey.
            // (200, 40, 90) has 160 and is kept, (120, 100, 90) has 30 and is dropped, and exactly
            // 64 is dropped too.
            const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (spread > 64)
                colours.insert(c.rgb());
        }
    }
    return colours;
}

int CModuleWindowFixture::ScenePixels()
{
    const QImage image = SceneImage();
    int count = 0;
    // The comparison is exact, so edge pixels blended with the background count as scene.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) != kBackground;
    return count;
}
