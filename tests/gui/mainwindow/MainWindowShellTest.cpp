// The assembled main window: menus, toolbars, module entries, theme,
// recent files, saved layout and the status bar, with fake modules.
#include "gui/docks/CommonDocks.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/PlainToolTip.h"
#include "gui/mainwindow/RecentFileList.h"
#include "gui/preferences/CPreferencesDialog.h"
#include "selection/CSelectableManager.h"

#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CShellTestModule.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/ShownCaption.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QDataStream>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QAbstractButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The two flags choose the lists a module turns up in: the first the new-simulation entries, the
// second the analysis entries. Frisa is only in the former, CGNS only in the latter and Kelvo in
// both, so a test can tell the two lists apart.
IModuleInterface *MakeFrisa()
{
    return new CShellTestModule(0, "Frisa", true, false);
}
IModuleInterface *MakeKelvo()
{
    return new CShellTestModule(2, "Kelvo", true, true);
}
IModuleInterface *MakeCgns()
{
    return new CShellTestModule(6, "CGNS", false, true);
}
IModuleInterface *MakeTestModule()
{
    auto *module = new CTestModule();
    module->m_bCanOpen = true;
    return module;
}

// Separators are left out and the order is kept, so a test compares the captions alone, in the
// order a user reads them.
QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

// The window is built on the first call of Window(), so a test that needs stored preferences or a
// changed dock table sets them up before that call, or calls Restart() afterwards.
class MainWindowShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Files.isValid());
        // The shell's own docks alone: the common docks the program
        // installs stay out while these tests run.
        for (int dock = 0; dock < int(CommonDock_e::Count); ++dock) {
            // The table is shared by the whole test program, so what was installed is kept here
            // for TearDown() to put back.
            m_InstalledDocks[dock] = FindCommonDockConstructor(CommonDock_e(dock));
            InstallCommonDockConstructor(CommonDock_e(dock), nullptr);
        }
        FreshModules();
    }
    // A window takes the modules' toolbars and docks with it, so every
    // window gets modules of its own, registered out of menu order.
    void FreshModules()
    {
        // Assigning a new registry destroys the one before. A window holds a plain pointer to its
        // registry, so it has to be gone before this runs.
        m_pRegistry = std::make_unique<CModuleRegistry>();
        // The types are registered as 2, 6, 0 while the menus are expected in the order 0, 2, 6. A
        // window that merely followed the registration would fail the order tests.
        RegisterModules(*m_pRegistry, {&MakeTestModule, &MakeKelvo, &MakeCgns, &MakeFrisa});
    }
    void TearDown() override
    {
        // The window goes first because it uses the registry through a plain pointer, and the
        // registry goes after the simulations have been reset.
        m_Window.reset();
        ResetSimulationManager();
        m_pRegistry.reset();
        for (int dock = 0; dock < int(CommonDock_e::Count); ++dock)
            InstallCommonDockConstructor(CommonDock_e(dock), m_InstalledDocks[dock]);
    }
    // Indexed by CommonDock_e. Filled in SetUp() and written back in TearDown().
    CommonDockConstructor m_InstalledDocks[int(CommonDock_e::Count)] = {};

    // Builds the window with the registry, preferences and dock table as they stand at the first
    // call. Later calls return the same window until m_Window is reset.
    CMainWindow &Window()
    {
        if (!m_Window)
            m_Window = std::make_unique<CMainWindow>(m_pRegistry.get());
        return *m_Window;
    }
    // The common docks the window built from the constructor table.
    int CommonDockCount()
    {
        // Asking goes through Window(), so this builds the window when there is none yet.
        int count = 0;
        for (int i = 0; i < int(CommonDock_e::Count); ++i)
            count += Window().GetCommonDock(CommonDock_e(i)) ? 1 : 0;
        return count;
    }
    // Stands for ending the program and starting it again: only what reached the settings store
    // survives. References to the old window, its actions and its modules are dangling afterwards,
    // so tests fetch them again through Window(), Action() and Find().
    void Restart()
    {
        m_Window.reset();
        ResetSimulationManager();
        CTemporarySettings::ResetPreferences();
        FreshModules();
        m_Window = std::make_unique<CMainWindow>(m_pRegistry.get());
    }
    // Gives null when the module of that type is of another class than the one asked for.
    template <class Module>
    Module *Find(qint32 type)
    {
        return dynamic_cast<Module *>(FindModuleByType(*m_pRegistry, type));
    }
    // The text must match exactly, and the first match wins. Some captions occur more than once,
    // such as "Load", which each slot has; the key then picks the one meant. An empty key accepts
    // any action with the text, and no match gives null.
    QAction *Action(const QString &text, const QKeySequence &key = QKeySequence())
    {
        for (QAction *action : Window().GetWindowActions()) {
            if (action->text() == text && (key.isEmpty() || action->shortcuts().contains(key)))
                return action;
        }
        return nullptr;
    }
    // Writes a small file headed by the test module's name, so that opening it can succeed.
    // Returns a null string when the file can't be created.
    QString SimulationFile(const QString &name)
    {
        const QString path = m_Files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // The file is a local object and closes on return, so the contents are written out before
        // the caller opens the path.
        QDataStream stream(&file);
        stream << QString(CTestModule::kName) << 1.0 << 1.0;
        return path;
    }
    // The window has a fixed number of recent-file actions and hides those without a path, so
    // visibility tells which ones count.
    QStringList VisibleRecentEntries()
    {
        QStringList entries;
        for (int i = 0; i < CMainWindow::kRecentFileCount; ++i) {
            if (Window().GetRecentFileAction(i)->isVisible())
                entries.append(Window().GetRecentFileAction(i)->text());
        }
        return entries;
    }
    // Writes the list to the store as well as to the running preferences. Call it before the first
    // Window(), or follow it with Restart(), to have a window that starts from this list.
    static void StoreRecentFiles(const QStringList &files)
    {
        CPreferences &preferences = CPreferences::Instance();
        preferences.SetRecentFiles(files);
        preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    }

    // Declared ahead of the registry and the window, so it is made before them and outlives them,
    // and whatever they store lands in the temporary settings.
    CTemporarySettings m_Settings;
    QTemporaryDir m_Files;
    std::unique_ptr<CModuleRegistry> m_pRegistry;
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

// The module menus stand in type order 0, 2, 6 despite the shuffled registration. The plain test
// module adds no menu to the bar.
TEST_F(MainWindowShellTest, TheMenuBarHoldsTheWindowsMenusThenTheModulesThenHelp)
{
    EXPECT_EQ(Texts(Window().menuBar()->actions()),
              QStringList({"File", "Edit", "View", "Selection", "Display", "Frisa Menu", "Kelvo Menu", "CGNS Menu",
                           "Help"}));
    QMenu *help = Window().menuBar()->actions().last()->menu();
    EXPECT_EQ(Texts(help->actions()), QStringList({"What is new", "About"}));
}

// Walks the submenus depth first and lists the action that opens a submenu as well as its entries.
void CollectMenuActions(const QList<QAction *> &actions, QList<QAction *> &found)
{
    for (QAction *action : actions) {
        if (action->isSeparator() || found.contains(action))
            continue;
        // Added before going down, so a menu that leads back to itself ends the recursion, and an
        // action reached by two ways is listed once.
        found.append(action);
        if (action->menu())
            CollectMenuActions(action->menu()->actions(), found);
    }
}

TEST_F(MainWindowShellTest, EveryMenuAndToolButtonEntryShowsItsCaptionWithoutAMnemonicMark)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A single "&" in an action's text marks the next letter as a mnemonic, so "R&D" shown
    // unescaped would lose its ampersand and underline the D. The window has to escape paths
    // before it shows them.
    const QString recent = folder.filePath("R&D/wing & tail.morva");
    StoreRecentFiles({recent});
    QList<QAction *> actions;
    CollectMenuActions(Window().menuBar()->actions(), actions);
    // The same list is passed on, so actions that sit in a menu and on a button aren't checked
    // twice.
    for (QToolButton *button : Window().findChildren<QToolButton *>())
        CollectMenuActions(button->actions(), actions);
    ASSERT_FALSE(actions.isEmpty());
    QStringList shown;
    for (const QAction *action : qAsConst(actions)) {
        // An escaped "&&" yields no mnemonic, so this passes for captions with a real ampersand
        // and fails for a stray single one.
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
        shown.append(ShownCaption(action->text()));
    }
    for (const QString &caption : {QString("Outline"), QString("Wireframe"), QString("Shaded"),
                                   QString("Shaded & Wireframe"), QString("Contour"), recent})
        EXPECT_TRUE(shown.contains(caption)) << caption.toStdString();
    // The display-mode button's face names the mode chosen last.
    QToolButton *displayMode = nullptr;
    for (QToolButton *button : Window().findChildren<QToolButton *>())
        if (button->toolTip() == "Set Display Mode")
            displayMode = button;
    ASSERT_NE(displayMode, nullptr);
    for (QAction *action : displayMode->actions())
        if (ShownCaption(action->text()) == "Shaded & Wireframe")
            action->trigger();
    EXPECT_EQ(ShownCaption(displayMode->text()), "Shaded & Wireframe");
}

// Every button and box of the window's toolbars says what it is when the
// pointer rests on it, and no two of one toolbar say the same.
TEST_F(MainWindowShellTest, EveryToolbarControlHasAToolTipOfItsOwn)
{
    for (const QToolBar *toolbar : Window().findChildren<QToolBar *>()) {
        SCOPED_TRACE(toolbar->windowTitle().toStdString());
        // Starts afresh for each toolbar: the same tip may occur on two different toolbars.
        QStringList tips;
        for (QAction *action : toolbar->actions()) {
            if (action->isSeparator())
                continue;
            // For a plain action this is the tool button the toolbar made for it; for an embedded
            // widget it is that widget.
            QWidget *widget = toolbar->widgetForAction(action);
            const auto *box = qobject_cast<const QAbstractButton *>(widget);
            // Labels and fields tell themselves by their text and neighbours.
            if (widget && !box)
                continue;
            // The button's own tip is what the pointer brings up, and it can differ from the
            // action's. The action's tip serves only when the toolbar has no widget for it.
            const QString tip = box ? box->toolTip() : action->toolTip();
            EXPECT_FALSE(ShownCaption(tip).trimmed().isEmpty()) << action->text().toStdString();
            EXPECT_FALSE(tips.contains(tip)) << tip.toStdString();
            tips.append(tip);
        }
    }
}

// The Scalar and Vector fields are narrower than many formulas: each has a
// tool tip of what it holds while empty, and of its whole text, read as
// plain text, while it shows one. The two "Transparency" actions tell apart by
// their tips.
TEST_F(MainWindowShellTest, TheScalarAndVectorFieldsShowTheirWholeTextAsTheirToolTip)
{
    auto *analyze = Window().findChild<QToolBar *>("AnalyzeToolbar");
    ASSERT_NE(analyze, nullptr);
    QList<QLineEdit *> shown;
    for (QAction *action : analyze->actions()) {
        // Collected in toolbar order, which the table below relies on: the Scalar field comes
        // first, the Vector field second.
        if (auto *field = qobject_cast<QLineEdit *>(analyze->widgetForAction(action)))
            shown.append(field);
    }
    ASSERT_EQ(shown.size(), 2);
    const struct
    {
        const char *what;
        QLineEdit *field;
    } cases[] = {{"Scalar", shown.at(0)}, {"Vector", shown.at(1)}};
    // The text looks like markup on purpose. Qt guesses whether a tool tip is rich text, and would
    // then swallow the tags and show the formula wrongly.
    const QString typed = "<b>spd</b> * 2 + sqrt(<rho>*<rho>) & more";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.field->toolTip().contains(c.what)) << c.field->toolTip().toStdString();
        // The field shows the selected items' variable as the window sets it.
        c.field->setText(typed);
        // Makes sure the sample really is too long for the field; a text that fits would prove
        // nothing about the tip's use.
        EXPECT_GT(c.field->fontMetrics().horizontalAdvance(typed), c.field->width());
        // setText() emits textChanged() but not textEdited(), so the tip has to follow changes
        // made by the program and not only typing.
        EXPECT_EQ(c.field->toolTip(), PlainToolTip(typed));
        c.field->clear();
        EXPECT_TRUE(c.field->toolTip().contains(c.what)) << c.field->toolTip().toStdString();
    }

    QStringList tips;
    for (const QAction *action : Window().GetWindowActions()) {
        if (ShownCaption(action->text()) == "Transparency")
            tips.append(action->toolTip());
    }
    // Both actions carry the same caption, so the tip is all that distinguishes them.
    ASSERT_EQ(tips.size(), 2);
    EXPECT_NE(tips.at(0), tips.at(1));
}

TEST_F(MainWindowShellTest, TheNineToolbarsAreNamedByTheirTitlesWithoutBlanksAndModuleToolbarsFollow)
{
    QStringList names;
    for (QToolBar *toolBar : Window().findChildren<QToolBar *>())
        names.append(toolBar->objectName());
    const QStringList own = {"FileToolbar",   "EditToolbar",    "ZoomToolbar", "AlignToolbar",
                             "DisplayToolbar", "MirrorToolbar", "AnalyzeToolbar", "MaskToolbar",
                             "ThresholdToolbar"};
    ASSERT_GE(names.size(), own.size());
    // Only the first nine names are compared, in order. The modules' toolbars come after them, and
    // their number is left open.
    EXPECT_EQ(names.mid(0, own.size()), own);
    EXPECT_TRUE(names.contains("FrisaToolbar"));
    EXPECT_EQ(Window().toolBarArea(Window().findChild<QToolBar *>("FrisaToolbar")), Qt::BottomToolBarArea);
    EXPECT_EQ(Window().toolBarArea(Window().findChild<QToolBar *>("ZoomToolbar")), Qt::RightToolBarArea);
    // Each window action is made once.
    const QList<QAction *> &actions = Window().GetWindowActions();
    // A set drops repeats, so equal sizes mean that no action is in the list twice.
    EXPECT_EQ(QSet<QAction *>(actions.begin(), actions.end()).size(), actions.size());
}

// Follows one toolbar and one dock of Frisa through two windows: taken in by the first, released
// when it closes, taken in by the second, and deleted with the modules at the end.
TEST_F(MainWindowShellTest, AWindowMadeAfterAnotherClosedTakesInTheSameModulesToolbarsAndDocks)
{
    CMainWindow &first = Window();
    auto *frisa = Find<CShellTestModule>(0);
    ASSERT_NE(frisa, nullptr);
    // QPointer turns null when its object is deleted, which makes the lifetime visible here.
    // value(0) gives null for an empty list, where at(0) would assert.
    QPointer<QToolBar> toolBar = frisa->GetToolBars().value(0);
    QPointer<QWidget> dock = frisa->GetWidgets().value(0);
    ASSERT_TRUE(toolBar && dock);
    EXPECT_EQ(toolBar->parentWidget(), &first);
    m_Window.reset();
    // Objects given to deleteLater() normally go only when the event loop runs. Forcing that now
    // shows whether the toolbar or dock had been queued for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The modules keep them, held by no window.
    ASSERT_TRUE(toolBar && dock);
    EXPECT_EQ(toolBar->parentWidget(), nullptr);
    EXPECT_EQ(dock->parentWidget(), nullptr);

    // The same modules, as a batch run that builds its window has them.
    CMainWindow &second = Window();
    EXPECT_EQ(toolBar->parentWidget(), &second);
    EXPECT_EQ(second.toolBarArea(toolBar), Qt::BottomToolBarArea);
    EXPECT_EQ(dock->parentWidget(), &second);
    EXPECT_TRUE(second.GetDocks().contains(qobject_cast<CDockWidget *>(dock.data())));
    EXPECT_TRUE(Texts(second.menuBar()->actions()).contains("Frisa Menu"));
    second.show();
    toolBar->show();
    EXPECT_TRUE(toolBar->isVisible());
    // A toolbar without a parent would open as a window of its own, so being visible is not enough
    // to show that the second window took it in.
    EXPECT_FALSE(toolBar->isWindow());
    // Without a window, unregistering the modules deletes what they made.
    m_Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No deferred deletions are run after this, so the modules must delete their toolbars and
    // docks directly while being unregistered.
    m_pRegistry.reset();
    EXPECT_TRUE(toolBar.isNull());
    EXPECT_TRUE(dock.isNull());
}

TEST_F(MainWindowShellTest, RedoAnswersBothShortcutsAndALoadBeforeItsSaveDoesNothing)
{
    QAction *redo = Action("Redo");
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    // shortcut() returns the first of the list, so the order of the two keys matters: Ctrl+Y is
    // the primary one.
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));

    // Slots pair up by digit: Ctrl+2 saves what Alt+2 loads. Saving slot 2 enables that slot's
    // load and leaves slot 3 disabled.
    QAction *load = Action("Load", QKeySequence(Qt::ALT | Qt::Key_2));
    QAction *save = Action("Save", QKeySequence(Qt::CTRL | Qt::Key_2));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(load->isEnabled());
    save->trigger();
    EXPECT_TRUE(load->isEnabled());
    EXPECT_FALSE(Action("Load", QKeySequence(Qt::ALT | Qt::Key_3))->isEnabled());
}

TEST_F(MainWindowShellTest, ModuleEntriesFollowTheMenuOrderAndMapBackToTheirModules)
{
    EXPECT_EQ(Texts(Window().GetNewSimulationButton()->actions()), QStringList({"Frisa", "Kelvo"}));
    // This list has an order of its own: CGNS, type 6, stands before Kelvo, type 2.
    EXPECT_EQ(Texts(Window().GetAnalyzeButton()->actions()), QStringList({"CGNS", "Kelvo"}));
    QMenu *file = Window().menuBar()->actions().first()->menu();
    EXPECT_EQ(Texts(file->actions().first()->menu()->actions()), QStringList({"Frisa", "Kelvo"}));

    // The second entry is triggered first. Kelvo's counter rises while Frisa's stays 0, so an
    // entry wired to the wrong module would be caught.
    Window().GetNewSimulationButton()->actions().at(1)->trigger();
    EXPECT_EQ(Find<CShellTestModule>(2)->m_nCreated, 1);
    EXPECT_EQ(Find<CShellTestModule>(0)->m_nCreated, 0);
    Window().GetNewSimulationButton()->actions().at(0)->trigger();
    EXPECT_EQ(Find<CShellTestModule>(0)->m_nCreated, 1);
    Window().GetAnalyzeButton()->actions().at(0)->trigger();
    EXPECT_EQ(Find<CShellTestModule>(6)->m_nAnalysed, 1);
    EXPECT_EQ(Find<CShellTestModule>(2)->m_nAnalysed, 0);
}

TEST_F(MainWindowShellTest, TheDarkThemeStylesWindowDocksAndAnalysisWindowAndLightRestoresTheEmptySheet)
{
    QFile dark(":/qss/dark.qss");
    ASSERT_TRUE(dark.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromLatin1(dark.readAll());
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(Window().styleSheet().isEmpty());
    // This copy of the pointers stays good to the end because the test keeps the same window
    // throughout.
    const QList<CDockWidget *> docks = Window().GetDocks();
    ASSERT_EQ(docks.size(), CommonDockCount() + 3); // the common docks, then the modules'
    for (CDockWidget *dock : docks)
        EXPECT_TRUE(dock->isHidden());

    // The value 1 selects the dark theme and 0 the light one, which has no sheet at all.
    CPreferences::Instance().Set(PreferenceKey::Theme, qint64(1));
    Window().ApplyTheme();
    EXPECT_EQ(Window().styleSheet(), sheet);
    // The docks and the analysis window are expected to carry the sheet themselves, not just the
    // main window.
    for (CDockWidget *dock : docks)
        EXPECT_EQ(dock->styleSheet(), sheet) << qPrintable(dock->objectName());
    EXPECT_EQ(Window().GetAnalysisWindow()->styleSheet(), sheet);

    CPreferences::Instance().Set(PreferenceKey::Theme, qint64(0));
    Window().ApplyTheme();
    EXPECT_TRUE(Window().styleSheet().isEmpty());
    EXPECT_TRUE(docks.first()->styleSheet().isEmpty());
    EXPECT_TRUE(Window().GetAnalysisWindow()->styleSheet().isEmpty());
}

TEST_F(MainWindowShellTest, StoredRecentListsShowAtMostTenEntries)
{
    // With 12 stored paths, case0 to case9 are shown and the last two are not. With none stored,
    // both the menu and the action that opens it are disabled.
    const struct
    {
        int stored;
        int shown;
    } cases[] = {{0, 0}, {3, 3}, {10, 10}, {12, 10}};
    for (const auto &c : cases) {
        QStringList files;
        for (int i = 0; i < c.stored; ++i)
            files.append(QString("/runs/case%1.morva").arg(i));
        StoreRecentFiles(files);
        Restart();
        EXPECT_EQ(VisibleRecentEntries(), files.mid(0, c.shown)) << c.stored;
        EXPECT_EQ(Window().GetRecentFilesMenu()->isEnabled(), c.stored > 0) << c.stored;
        EXPECT_EQ(Window().GetRecentFilesMenu()->menuAction()->isEnabled(), c.stored > 0) << c.stored;
        // Hidden entries go back to the text "None", so no old path lingers in them.
        for (int i = c.shown; i < CMainWindow::kRecentFileCount; ++i)
            EXPECT_EQ(Window().GetRecentFileAction(i)->text(), "None");
    }
}

TEST_F(MainWindowShellTest, ReopeningTheThirdMovesItFirstAndAnEleventhPathDropsTheOldest)
{
    QStringList files;
    // These files exist and can be read, because triggering an entry really opens its simulation.
    for (int i = 0; i < 10; ++i)
        files.append(SimulationFile(QString("run%1.morva").arg(i)));
    StoreRecentFiles(files);
    Restart();
    Window().GetRecentFileAction(2)->trigger();
    QStringList expected = files;
    // Index 2 goes to the front and the rest keep their order: run2, run0, run1, run3 and so on to
    // run9.
    expected.move(2, 0);
    EXPECT_EQ(CPreferences::Instance().GetRecentFiles(), expected);
    EXPECT_EQ(VisibleRecentEntries(), expected);
    EXPECT_NE(Window().GetSimulationIdOfView(-1), -1);

    const QString eleventh = SimulationFile("run10.morva");
    Window().SlotOpenSimulation(eleventh);
    // run10 goes in front of run2, and run9, now the eleventh, falls off the end. The list stays
    // at ten.
    expected.prepend(eleventh);
    expected.removeLast();
    EXPECT_EQ(CPreferences::Instance().GetRecentFiles(), expected);
    // Stored at once: a new window reads the same list.
    Restart();
    EXPECT_EQ(VisibleRecentEntries(), expected);
}

TEST_F(MainWindowShellTest, ClearMenuHidesTheEntriesAndDisablesTheMenuAlsoAfterARestart)
{
    StoreRecentFiles({"/a.morva", "/b.morva"});
    Restart();
    ASSERT_EQ(VisibleRecentEntries().size(), 2);
    Action("Clear Menu")->trigger();
    EXPECT_TRUE(VisibleRecentEntries().isEmpty());
    EXPECT_FALSE(Window().GetRecentFilesMenu()->isEnabled());
    // Shows that clearing reached the settings store and not only the menu of the running window.
    Restart();
    EXPECT_TRUE(VisibleRecentEntries().isEmpty());
    EXPECT_FALSE(Window().GetRecentFilesMenu()->isEnabled());
}

TEST_F(MainWindowShellTest, SavingAddsTheExtensionCaseSensitivelyAndListsThePath)
{
    Window();
    const qint64 id = OpenTestSimulation(CMainWindow::kFirstViewId);
    // "Save As..." works on the active simulation, so one has to be made active before the action
    // is triggered.
    CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, id);
    const QString plain = m_Files.filePath("case");
    const QString upper = m_Files.filePath("case.MORVA");
    CScriptedPromptService prompts;
    // Answers are used up in the order they are queued, one for each of the three triggers below.
    prompts.Answer(QStringList{plain});
    prompts.Answer(QStringList{upper});
    prompts.Answer(QVariant()); // cancelled
    Action("Save As...")->trigger();
    Action("Save As...")->trigger();
    Action("Save As...")->trigger();
    auto *module = Find<CTestModule>(TestModule::kModuleType);
    // Three triggers give two saves, since the cancelled prompt saves nothing. ".MORVA" doesn't
    // count as the extension, so the second path ends in "case.MORVA.morva".
    ASSERT_EQ(module->m_Saved.size(), 2);
    EXPECT_EQ(module->m_Saved.at(0).first, plain + ".morva");
    EXPECT_EQ(module->m_Saved.at(1).first, upper + ".morva");
    EXPECT_EQ(prompts.Prompts().first().title, "Save Simulation");
    EXPECT_EQ(prompts.Prompts().first().filter, "Simulation File (*.morva)");
    EXPECT_EQ(CPreferences::Instance().GetRecentFiles(), QStringList({upper + ".morva", plain + ".morva"}));
}

TEST_F(MainWindowShellTest, ClosingStoresTheLayoutAndAMaximisedCloseReopensMaximised)
{
    Window().setGeometry(40, 50, 700, 500);
    // Read back instead of repeating the numbers, since the platform may adjust the geometry asked
    // for.
    const QRect windowed = Window().geometry();
    Window().showMaximized();
    ASSERT_TRUE(Window().isMaximized());
    EXPECT_TRUE(Window().close());
    QSettings store = CTemporarySettings::Store();
    for (const char *key : {"mainwindowgeometry", "mainwindowstate", "mainwindowwindowedrect"})
        EXPECT_TRUE(store.contains(key)) << key;
    // The window was maximised when it closed, so this must be the rectangle from before that, not
    // the one on the screen.
    EXPECT_EQ(store.value("mainwindowwindowedrect").toRect(), windowed);

    Restart();
    Window().ShowWithSavedState();
    EXPECT_TRUE(Window().isMaximized());
    // The new window has never been shown at normal size, so it can only know this rectangle from
    // the store.
    Window().showNormal();
    EXPECT_EQ(Window().geometry(), windowed);
}

TEST_F(MainWindowShellTest, ARefusedCloseKeepsTheWindowAndWritesNothing)
{
    // The open simulation is what makes closing ask a question; the cancelled answer then refuses
    // the close.
    OpenTestSimulation(CMainWindow::kFirstViewId);
    Window().show();
    CScriptedPromptService prompts;
    prompts.Answer(QVariant()); // Cancel the question about the display file
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(prompts.Prompts().isEmpty());
    // All three layout keys begin with "mainwindow", so an empty result means that the refused
    // close stored none of them.
    EXPECT_TRUE(CTemporarySettings::Store().allKeys().filter("mainwindow").isEmpty());
}

TEST_F(MainWindowShellTest, AStatusMessageWithAltHeldGoesToTheClipboard)
{
    // The key goes to a window of its own: painting the main window's view
    // needs a display.
    QWidget keyTarget;
    keyTarget.show();
    QApplication::clipboard()->setText("before");
    Window().ShowStatusMessage("plain");
    EXPECT_EQ(Window().statusBar()->currentMessage(), "plain");
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    QTest::keyPress(keyTarget.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    // Checks that the simulated key reached the application's modifier state. Without it the
    // clipboard checks below would say nothing about Alt.
    ASSERT_TRUE(QApplication::keyboardModifiers() & Qt::AltModifier);
    // An empty message clears the status bar and must not wipe the clipboard, even with Alt held.
    Window().ShowStatusMessage(QString());
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    Window().ShowStatusMessage("copied");
    // Released before the last checks, so the modifier doesn't stay set for the tests that follow.
    QTest::keyRelease(keyTarget.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "copied");
    EXPECT_EQ(Window().statusBar()->currentMessage(), "copied");
}

TEST(RecentFileListTest, ThePathGoesFirstOnceAndOneEntryBeyondTheLimitIsDropped)
{
    // The limit is 3 in every case. At most one entry is dropped per call: four stored paths and a
    // new one make five, and four remain, so an overlong list isn't cut to the limit at once.
    // Paths compare case-sensitively, so "A" and "a" both stay.
    const struct
    {
        const char *name;
        QStringList before;
        QString path;
        QStringList after;
    } cases[] = {
        {"new path", {"a", "b"}, "c", {"c", "a", "b"}},
        {"already first", {"a", "b"}, "a", {"a", "b"}},
        {"moved up", {"a", "b", "c"}, "c", {"c", "a", "b"}},
        {"case differs", {"a"}, "A", {"A", "a"}},
        {"over the limit", {"a", "b", "c"}, "d", {"d", "a", "b"}},
        {"long stored list", {"a", "b", "c", "e"}, "d", {"d", "a", "b", "c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithRecentFile(c.before, c.path, 3), c.after) << c.name;
}

TEST_F(MainWindowShellTest, ApplyingAThemeInThePreferencesRestylesTheRunningWindow)
{
    Window();
    CPreferencesDialog dialog(nullptr, m_pRegistry.get());
    dialog.m_pThemeCB->setCurrentIndex(1);
    // Choosing a theme in the box alone changes nothing; the window is restyled when Apply is
    // clicked.
    EXPECT_TRUE(Window().styleSheet().isEmpty());
    QTest::mouseClick(dialog.m_pApplyB, Qt::LeftButton);
    EXPECT_TRUE(Window().styleSheet().contains("QWidget"));
    EXPECT_EQ(Window().GetAnalysisWindow()->styleSheet(), Window().styleSheet());
    dialog.m_pThemeCB->setCurrentIndex(0);
    // OK applies the pending choice too, without a click on Apply first.
    QTest::mouseClick(dialog.m_pOKB, Qt::LeftButton);
    EXPECT_TRUE(Window().styleSheet().isEmpty());
    EXPECT_TRUE(CTemporarySettings::Store().contains("data"));
}

TEST_F(MainWindowShellTest, RegisteredDocksCloseEachOtherAndOnlyThoseThatWantThemHearTheSelectables)
{
    Window();
    CCountingDock *frisa = Find<CShellTestModule>(0)->m_pDock;
    CCountingDock *kelvo = Find<CShellTestModule>(2)->m_pDock;
    CCountingDock *cgns = Find<CShellTestModule>(6)->m_pDock;
    const QList<CDockWidget *> modules({frisa, kelvo, cgns});
    EXPECT_EQ(Window().GetDocks().mid(CommonDockCount()), modules);
    for (CDockWidget *dock : modules)
        EXPECT_EQ(Window().dockWidgetArea(dock), Qt::RightDockWidgetArea);

    // All docks start hidden, so they are shown first; otherwise the hidden state checked below
    // would prove nothing.
    for (CDockWidget *dock : Window().GetDocks())
        dock->show();
    emit kelvo->SignalCloseExcept(kelvo);
    EXPECT_TRUE(frisa->isHidden());
    EXPECT_FALSE(kelvo->isHidden());
    EXPECT_TRUE(cgns->isHidden());

    // The two signals give Frisa's dock one notice each, hence 2. The CGNS dock doesn't want them
    // and stays at 0, yet RefreshDockWidgets() still reaches it.
    emit CSelectableManager::Instance()->SignalSelectableDeleted(nullptr);
    emit CSelectableManager::Instance()->SignalUpdateSelectable(nullptr);
    EXPECT_EQ(frisa->m_nNotices, 2);
    EXPECT_EQ(cgns->m_nNotices, 0);
    Window().RefreshDockWidgets();
    EXPECT_EQ(cgns->m_nRefreshes, 1);
}

TEST_F(MainWindowShellTest, CommonDocksComeFromTheConstructorTableInTheirOrder)
{
    // Captures nothing, so it converts to the plain function pointer the table holds.
    const auto terminal = [](QWidget *window) -> CDockWidget * {
        auto *dock = new CCountingDock(true);
        dock->setParent(window);
        dock->setObjectName("TerminalDock");
        return dock;
    };
    const CommonDockConstructor installed = FindCommonDockConstructor(CommonDock_e::Terminal);
    // Must be in place before Window() builds the docks. The old entry goes back straight after,
    // and the window keeps the dock it has built.
    InstallCommonDockConstructor(CommonDock_e::Terminal, terminal);
    Window();
    InstallCommonDockConstructor(CommonDock_e::Terminal, installed);
    CDockWidget *dock = Window().GetCommonDock(CommonDock_e::Terminal);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), "TerminalDock");
    EXPECT_EQ(dock->parent(), &Window());
    EXPECT_EQ(Window().GetCommonDock(CommonDock_e::Time) != nullptr,
              FindCommonDockConstructor(CommonDock_e::Time) != nullptr);
    // Common docks first, in the table's order, then the modules' in type order.
    ASSERT_EQ(Window().GetDocks().size(), CommonDockCount() + 3);
    QList<CDockWidget *> common;
    // Walks the enumeration, whose order is the table's, and skips the kinds for which no dock was
    // built.
    for (int i = 0; i < int(CommonDock_e::Count); ++i) {
        if (CDockWidget *built = Window().GetCommonDock(CommonDock_e(i)))
            common.append(built);
    }
    EXPECT_EQ(Window().GetDocks().mid(0, common.size()), common);
    EXPECT_TRUE(dock->isHidden());
}
