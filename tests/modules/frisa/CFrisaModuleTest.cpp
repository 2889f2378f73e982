// The Frisa module's menus, toolbars, categories and action states over set-up
// and analysis simulations and the selections of a view.
#include "modules/frisa/CFrisaModule.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/selection/CTestSelectable.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// One view id serves the window's active view, the simulations added by hand and the selections,
// so that all of them meet in the same view.
constexpr qint64 kViewId = 1;

// Shared by the Create menu and the Create toolbar, which must list the same entries in the same
// order after their first two.
const QStringList kCreateMenuOrder = {"Body",          "Formation",     "Envelope",   "Surface",
                                      "Coordinate Surface", "ISO Surface", "Streamlines", "Force Overlap",
                                      "Integrator",    "Vertex",        "Extreme Point"};
const QStringList kBCTexts = {"Wall",     "Farfield", "Symmetry", "Axis",           "Intake",
                              "Periodic", "Emesh",    "Omesh",    "Pressure Inlet", "None"};
const QStringList kShapeTexts = {"Region", "Ellipse", "Ellipsoid", "Cylinder", "Fan"};

// Separators become "|", so a comparison of the lists also checks where the groups are divided.
QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// The first entry of the list that fits, or null.
template <typename T, typename Fits>
T *Named(const QList<T *> &list, Fits fits)
{
    // Returns at the first match, so with several matching entries the order of the list decides.
    for (T *entry : list) {
        if (fits(entry))
            return entry;
    }
    return nullptr;
}

class CFrisaModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The active view is set first because CreateSimulation puts new simulations into it; the
        // window is registered before CreateUi so that it can already be found while the interface
        // is built.
        m_Window.m_nActiveViewId = kViewId;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_Module.CreateUi();
    }
    // The simulation manager and the widget manager are singletons that outlive the fixture, so
    // what a test added to them is cleared here before the next one starts.
    void TearDown() override
    {
        m_Selectables.clear();
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    // Creates through the module, as the command does, and then sets the kind; the tests use 0 for
    // a set-up and 2 for an analysis. Returns null if the id does not lead to a Frisa simulation,
    // so callers assert on it.
    CFrisaSimulation *NewSimulation(qint64 analysisKind)
    {
        const qint64 id = m_Module.CreateSimulation();
        auto *simulation = dynamic_cast<CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(id));
        if (simulation)
            simulation->SetAnalysisKind(analysisKind);
        return simulation;
    }

    QMenu *Menu(const QString &title) const
    {
        return Named(m_Module.GetMenus(), [&title](const QMenu *menu) { return menu->title() == title; });
    }

    QToolBar *ToolBar(const QString &objectName) const
    {
        return Named(m_Module.GetToolBars(),
                     [&objectName](const QToolBar *toolBar) { return toolBar->objectName() == objectName; });
    }

    // The module's action with the text in its menus and their submenus.
    QAction *Action(const QString &text) const
    {
        // A queue of actions still to visit: the direct entries of all menus come first and those
        // of submenus are added behind them, so a top-level entry wins over a nested one with the
        // same text.
        QList<QAction *> pending;
        for (QMenu *menu : m_Module.GetMenus())
            pending += menu->actions();
        while (!pending.isEmpty()) {
            QAction *action = pending.takeFirst();
            // An action that opens a submenu is no command and is passed over, so "Boundary
            // Condition" and "Phantom" are not found here.
            if (action->text() == text && !action->menu())
                return action;
            if (action->menu())
                pending += action->menu()->actions();
        }
        return nullptr;
    }

    QAction *Category(const QString &text) const
    {
        return Named(m_Module.GetCategoryActions(), [&text](const QAction *action) { return action->text() == text; });
    }

    // The buttons with menus are widgets placed in the toolbar, so they are reached through the
    // widget of each action and told apart by tool tip. A missing toolbar is treated as one
    // without actions and gives null.
    QToolButton *ToolButton(const QString &toolTip) const
    {
        QToolBar *create = ToolBar("CreateToolbar");
        for (QAction *action : create ? create->actions() : QList<QAction *>()) {
            if (auto *button = qobject_cast<QToolButton *>(create->widgetForAction(action));
                button && button->toolTip() == toolTip)
                return button;
        }
        return nullptr;
    }

    // Selected selectables of the masks in the view.
    void Select(const CFrisaSimulation &simulation, const QVector<qint64> &masks)
    {
        QVector<ISelectable *> selection;
        for (const qint64 mask : masks) {
            // The current size serves as a running number, 0 for the first and 1 for the next, so
            // two selectables with the same mask stay distinct. Holding them by unique_ptr keeps
            // their addresses valid when the vector grows.
            m_Selectables.emplace_back(
                std::make_unique<CTestSelectable>(mask, simulation.GetSimulationId(), kViewId, m_Selectables.size()));
            selection.append(m_Selectables.back().get());
        }
        // The selection is set under both the view and the simulation id, and the module must be
        // asked with the same pair. UpdateActions has to follow, since the tests read the action
        // states after that call.
        CSelectableManager::Instance()->SetSelection(kViewId, simulation.GetSimulationId(), selection);
    }

    CRecordingMainWindow m_Window;
    CFrisaModule m_Module;
    // Owns the objects while the selection works with plain pointers to them, so they must live as
    // long as a test uses the selection.
    std::vector<std::unique_ptr<CTestSelectable>> m_Selectables;
};

TEST_F(CFrisaModuleTest, TheModuleIsFrisaOfTypeZero)
{
    EXPECT_EQ(m_Module.GetType(), 0);
    // The constant and the value reported by the instance are checked separately, because callers
    // may use either.
    EXPECT_EQ(CFrisaModule::kType, 0);
    EXPECT_EQ(m_Module.GetName(), "Frisa");
    EXPECT_TRUE(m_Module.CanCreateSimulation());
}

TEST_F(CFrisaModuleTest, MenusHoldTheirActionsInOrder)
{
    struct Case
    {
        const char *menu;
        QStringList texts;
    };
    // The first two Create entries are submenus, whose contents are compared at the end of the
    // test. The "|" in the Simulation menu sets the solver settings apart from the run commands.
    const Case cases[] = {
        {"Create", QStringList{"Boundary Condition", "Phantom"} + kCreateMenuOrder},
        {"Tools",
         {"Unify item data", "Possible Force Overlap...", "Solution Interpolation Tool...",
          "Create Sweep Simulations..."}},
        {"Simulation", {"Solver...", "|", "Start Run...", "Stop Run", "Run Instructions..."}},
    };
    // Asserted before the loop, which indexes the menus by the position of the case.
    ASSERT_EQ(m_Module.GetMenus().size(), int(std::size(cases)));
    for (int n = 0; n < int(std::size(cases)); ++n) {
        const Case &c = cases[n];
        QMenu *menu = m_Module.GetMenus().at(n);
        EXPECT_EQ(menu->title(), c.menu);
        EXPECT_EQ(Texts(menu->actions()), c.texts) << c.menu;
    }
    const QList<QAction *> create = Menu("Create")->actions();
    // Both submenus must exist before their actions are read, or the test would crash instead of
    // failing.
    ASSERT_NE(create[0]->menu(), nullptr);
    ASSERT_NE(create[1]->menu(), nullptr);
    EXPECT_EQ(Texts(create[0]->menu()->actions()), kBCTexts);
    EXPECT_EQ(Texts(create[1]->menu()->actions()), kShapeTexts);
}

TEST_F(CFrisaModuleTest, ToolbarsSitAtTheTopWithTheirButtonsAndActions)
{
    struct Case
    {
        const char *objectName;
        const char *title;
        QStringList entries; // tool buttons by tool tip
    };
    // The Run toolbar has its own order, with Stop before Start and no solver entry, so its list
    // cannot be shared with the Simulation menu.
    const Case cases[] = {
        {"CreateToolbar", "Create Toolbar",
         QStringList{"Define Boundary Condition", "Add Phantom"} + kCreateMenuOrder},
        {"RunToolbar", "Run Toolbar", {"Stop Run", "Start Run...", "|", "Run Instructions..."}},
    };
    ASSERT_EQ(m_Module.GetToolBars().size(), 2);
    EXPECT_EQ(m_Module.GetToolBarAreas(), (QList<qint32>{Qt::TopToolBarArea, Qt::TopToolBarArea}));
    EXPECT_EQ(Texts(m_Module.GetToolBarToggleActions()), (QStringList{"Create", "Run"}));
    for (const Case &c : cases) {
        QToolBar *toolBar = ToolBar(c.objectName);
        ASSERT_NE(toolBar, nullptr) << c.objectName;
        EXPECT_EQ(toolBar->windowTitle(), c.title);
        QStringList entries;
        for (QAction *action : toolBar->actions()) {
            QWidget *widget = toolBar->widgetForAction(action);
            auto *button = qobject_cast<QToolButton *>(widget);
            // QToolBar also makes a QToolButton for an ordinary action, so the button alone does
            // not tell the two apart. A placed widget is recognised by its QWidgetAction and
            // listed by tool tip, anything else by its text or as a separator.
            entries.append(qobject_cast<QWidgetAction *>(action) && button ? button->toolTip()
                           : action->isSeparator()                         ? QStringLiteral("|")
                                                                           : action->text());
        }
        EXPECT_EQ(entries, c.entries) << c.objectName;
    }
    struct ButtonCase
    {
        const char *toolTip;
        const char *statusTip;
        QStringList actions;
    };
    const ButtonCase buttons[] = {
        {"Define Boundary Condition", "Define selected face(s) as boundary condition", kBCTexts},
        {"Add Phantom", "Add phantom body", kShapeTexts},
    };
    for (const ButtonCase &b : buttons) {
        QToolButton *button = ToolButton(b.toolTip);
        ASSERT_NE(button, nullptr) << b.toolTip;
        EXPECT_EQ(button->statusTip(), b.statusTip);
        // With InstantPopup a click opens the list at once, so the button has no action of its own
        // to trigger.
        EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
        EXPECT_EQ(Texts(button->actions()), b.actions);
    }
}

TEST_F(CFrisaModuleTest, ImportAndExportActionsAreTextActionsInOrder)
{
    EXPECT_EQ(Texts(m_Module.GetImportActions()),
              (QStringList{"Plot3D...", "Simulation...", "Global.log...", "Analyze Display..."}));
    EXPECT_EQ(Texts(m_Module.GetExportActions()),
              (QStringList{"Plot3D...", "Input File...", "Partial Input File...", "Simulation..."}));
    // Having no icon is what makes these text actions; both lists are checked in one pass.
    for (QAction *action : m_Module.GetImportActions() + m_Module.GetExportActions())
        EXPECT_TRUE(action->icon().isNull()) << action->text().toStdString();
}

TEST_F(CFrisaModuleTest, CreateActionsCarryTheirToolTips)
{
    const QStringList toolTips = {"Create body",        "Create formation",         "Create envelope",
                                  "Create surface",     "Create coordinate surface", "Create ISO surface",
                                  "Create Streamlines", "Create force overlap",     "Create integrator",
                                  "Create vertex",      "Create extreme point"};
    // Skips the two submenus at the front and leaves the eleven create commands, in the same order
    // as the tool tips above.
    const QList<QAction *> create = Menu("Create")->actions().mid(2);
    ASSERT_EQ(create.size(), toolTips.size());
    for (int n = 0; n < create.size(); ++n)
        EXPECT_EQ(create[n]->toolTip(), toolTips[n]);
    // Without a tool tip of their own the text is the tool tip.
    EXPECT_EQ(Action("Region")->toolTip(), "Region");
    EXPECT_EQ(Action("Solver...")->toolTip(), "Solver...");
}

TEST_F(CFrisaModuleTest, CategoriesAreTwentyCheckedFiltersWithTheirNames)
{
    const QList<QAction *> categories = m_Module.GetCategoryActions();
    // The twenty categories take up the single bits from 1 to 524288, which is 2 to the power of
    // 19.
    ASSERT_EQ(categories.size(), 20);
    for (QAction *action : categories) {
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked());
    }
    struct Case
    {
        qint64 bit;
        const char *actionText;
        const char *name;
    };
    // The text of the filter and the name of the category are separate strings: bit 16384 shows
    // "Warnings" but is named "Solver Warning Cells". The last two rows are no categories: 3 has
    // two bits set, and 1048576 is the bit after the highest one in use.
    const Case cases[] = {
        {1, "Surfaces", "Surfaces"},
        {8, "Envelopes", "Envelopes"},
        {64, "Faces", "Faces"},
        {1024, "Force Overlap", "Force Overlap"},
        {4096, "Vertex", "Vertexs"},
        {8192, "Extreme Point", "Extreme Points"},
        {16384, "Warnings", "Solver Warning Cells"},
        {32768, "Errors", "Interpolation Error Cells"},
        {65536, "Interpolation", "Used Interpolation Cells"},
        {524288, "Streamline", "Streamlines"},
        {3, "", ""},
        {1048576, "", ""},
    };
    for (const Case &c : cases) {
        const int position = m_Module.GetCategoryIndex(c.bit);
        // The index is checked against the list before it is used. For 3 it must fall outside,
        // which leaves an empty text, an empty name and a null icon as the expected answers.
        const bool known = position >= 0 && position < categories.size();
        EXPECT_EQ(known ? categories[position]->text() : QString(), c.actionText) << c.bit;
        EXPECT_EQ(m_Module.GetCategoryName(c.bit), c.name) << c.bit;
        EXPECT_EQ(m_Module.GetCategoryIcon(c.bit).isNull(), !known) << c.bit;
    }
}

TEST_F(CFrisaModuleTest, ItemTypeNamesAreSingular)
{
    // The position in the list is the type number, so Zone is 0 and Vertex is 8.
    const QStringList names = {"Zone",    "Body", "Collar",     "Phantom", "Formation",
                               "Forcing", "Log",  "Integrator", "Vertex"};
    for (int type = 0; type < names.size(); ++type)
        EXPECT_EQ(m_Module.GetItemTypeName(type), names[type]);
    // 9 is the first number past the list and -1 lies before it. The last one, 2 to the power of
    // 40, would turn into 0 if it were cut to 32 bits and would then be answered with "Zone".
    for (const qint64 type : {qint64(9), qint64(-1), qint64(1) << 40})
        EXPECT_EQ(m_Module.GetItemTypeName(type), "Unknown") << type;
}

TEST_F(CFrisaModuleTest, ItemTypesAndCategoryFiltersFollowTheAnalysisKind)
{
    // The comparison respects order, so this is the sequence in which the module must return the
    // bits and not just the set of them.
    const QVector<qint64> setUpBits{512, 256, 128, 32, 16, 8, 1, 2048, 4096, 1024, 524288};
    // Twelve filters stand against eleven item bits; Faces is the one without an item type. The
    // filters also follow an order of their own, so the two lists cannot be matched by position.
    const QStringList setUpFilters = {"Surfaces", "Envelopes",     "Boundary Conditions", "Phantoms",
                                      "Faces",    "Zones",         "Bodies",              "Formations",
                                      "Force Overlap", "Vertex",   "Integrators",         "Streamline"};
    struct Case
    {
        const char *name;
        qint64 analysisKind;
        QVector<qint64> bits;
        QStringList filters;
    };
    // An analysis keeps everything a set-up has, in the same order, and appends eight bits and
    // eight filters.
    const Case cases[] = {
        {"set-up", 0, setUpBits, setUpFilters},
        {"analysis", 2, setUpBits + QVector<qint64>{2, 4, 8192, 262144, 32768, 16384, 65536, 131072},
         setUpFilters + QStringList{"Warnings", "Errors", "Interpolation", "Polygon Overlap", "Log Files",
                                    "Coordinate Surfaces", "ISO Surfaces", "Extreme Point"}},
    };
    for (const Case &c : cases) {
        CFrisaSimulation *simulation = NewSimulation(c.analysisKind);
        ASSERT_NE(simulation, nullptr);
        EXPECT_EQ(m_Module.GetItemTypes(simulation->GetSimulationId()), c.bits) << c.name;
        EXPECT_EQ(Texts(m_Module.GetCategoryActionsFor(simulation->GetSimulationId())), c.filters) << c.name;
    }
    // Faces are a filter but no item type.
    EXPECT_FALSE(setUpBits.contains(64));
}

TEST_F(CFrisaModuleTest, OtherSimulationsGetNoItemTypesFiltersOrMask)
{
    auto *other = new CPlot3DSimulation();
    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(other, kViewId);
    // Three ways of not being a Frisa simulation: one that exists but has another type, a negative
    // id, and an id that was not handed out here. All must give empty answers instead of failing.
    for (const qint64 id : {otherId, qint64(-1), qint64(77)}) {
        EXPECT_TRUE(m_Module.GetItemTypes(id).isEmpty()) << id;
        EXPECT_TRUE(m_Module.GetCategoryActionsFor(id).isEmpty()) << id;
        EXPECT_EQ(m_Module.GetCheckedCategoryMask(id), 0) << id;
    }
}

TEST_F(CFrisaModuleTest, TheCheckedMaskSumsTheOfferedCheckedFilters)
{
    CFrisaSimulation *simulation = NewSimulation(0);
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    // Each bit occurs once, so adding them is the same as combining them with a bitwise or. The
    // sum is 532473.
    const qint64 setUpMask = 1 + 8 + 16 + 32 + 64 + 128 + 256 + 512 + 1024 + 2048 + 4096 + 524288;
    EXPECT_EQ(m_Module.GetCheckedCategoryMask(id), setUpMask);
    // Zones is bit 128, so the mask must fall from 532473 to 532345.
    Category("Zones")->setChecked(false);
    // Not offered for a set-up simulation, so unchecking changes nothing.
    Category("Warnings")->setChecked(false);
    EXPECT_EQ(m_Module.GetCheckedCategoryMask(id), setUpMask - 128);
}

TEST_F(CFrisaModuleTest, NewSimulationIsASetUpFrisaSimulationInTheActiveView)
{
    const qint64 id = m_Module.CreateSimulation();
    ASSERT_NE(id, -1);
    auto *simulation = dynamic_cast<CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(id));
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->GetAnalysisKind(), 0);
    EXPECT_EQ(simulation->GetModuleType(), 0);
    // Compares with a list of exactly one id, so a second simulation created by accident would
    // also fail.
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIdsOfView(kViewId), QVector<qint64>{id});
    // The module must find the very object that the manager holds under this id.
    EXPECT_EQ(m_Module.FindOwnSimulation(id), simulation);
}

TEST_F(CFrisaModuleTest, UpdateUiShowsWhatTheSimulationKindOffers)
{
    struct Case
    {
        const char *name;
        qint64 analysisKind;
        bool analysisCreates; // Coordinate Surface, ISO Surface, Extreme Point
        bool setUpCreates;    // Body, Envelope, Formation, Integrator, Force Overlap, both buttons
    };
    // The two flags are opposites here: a command belongs either to the set-up or to the analysis,
    // and those that belong to both are listed separately in the loop.
    const Case cases[] = {
        {"set-up", 0, false, true},
        {"analysis", 2, true, false},
    };
    for (const Case &c : cases) {
        CFrisaSimulation *simulation = NewSimulation(c.analysisKind);
        ASSERT_NE(simulation, nullptr);
        // The module and its interface are the same for both cases, so the second pass also shows
        // that entries hidden for the set-up come back and the others go away.
        m_Module.UpdateUi(simulation->GetSimulationId());
        for (QMenu *menu : m_Module.GetMenus())
            EXPECT_TRUE(menu->menuAction()->isVisible()) << c.name;
        for (const char *text : {"Coordinate Surface", "ISO Surface", "Extreme Point"})
            EXPECT_EQ(Action(text)->isVisible(), c.analysisCreates) << c.name << " " << text;
        for (const char *text : {"Body", "Envelope", "Formation", "Integrator", "Force Overlap"})
            EXPECT_EQ(Action(text)->isVisible(), c.setUpCreates) << c.name << " " << text;
        // Commands that both kinds share, including entries of the two submenus, whose buttons may
        // be hidden while the entries themselves stay visible.
        for (const char *text : {"Streamlines", "Surface", "Vertex", "Solver...", "Wall", "Fan"})
            EXPECT_TRUE(Action(text)->isVisible()) << c.name << " " << text;
        QToolBar *create = ToolBar("CreateToolbar");
        for (const char *toolTip : {"Define Boundary Condition", "Add Phantom"}) {
            QToolButton *button = ToolButton(toolTip);
            ASSERT_NE(button, nullptr);
            // Stays false if the button is not found in the toolbar, so a missing button counts as
            // hidden.
            bool shown = false;
            for (QAction *action : create->actions()) {
                // The visibility is read from the toolbar action that carries the button. The
                // button's own isVisible() would also depend on whether its parent windows are
                // shown.
                if (create->widgetForAction(action) == button)
                    shown = action->isVisible();
            }
            EXPECT_EQ(shown, c.setUpCreates) << c.name << " " << toolTip;
        }
        // Only the offered filters show.
        EXPECT_EQ(Category("Warnings")->isVisible(), c.analysisKind != 0) << c.name;
        EXPECT_TRUE(Category("Zones")->isVisible()) << c.name;
    }
}

TEST_F(CFrisaModuleTest, AnotherModulesSimulationHidesTheWholeInterface)
{
    CFrisaSimulation *simulation = NewSimulation(0);
    ASSERT_NE(simulation, nullptr);
    // Starts from a visible interface, so that the hidden state checked below is the result of the
    // switch to the other simulation.
    m_Module.UpdateUi(simulation->GetSimulationId());
    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(new CPlot3DSimulation(), kViewId);
    // Both entry points must hide the interface, the direct update of the interface and the update
    // of the actions.
    for (const bool viaActions : {false, true}) {
        // Shows the interface again on each pass; otherwise the second one would find it already
        // hidden by the first and prove nothing.
        m_Module.UpdateUi(simulation->GetSimulationId());
        if (viaActions)
            m_Module.UpdateActions(kViewId, otherId);
        else
            m_Module.UpdateUi(otherId);
        for (QMenu *menu : m_Module.GetMenus())
            EXPECT_FALSE(menu->menuAction()->isVisible()) << viaActions;
        for (QAction *action : m_Module.GetToolBarToggleActions() + m_Module.GetImportActions() +
                                   m_Module.GetExportActions() + m_Module.GetCategoryActions())
            EXPECT_FALSE(action->isVisible()) << viaActions << " " << action->text().toStdString();
        // isHidden() tells whether the toolbar itself was hidden, whereas isVisible() would also
        // be false just because its window is not shown.
        for (QToolBar *toolBar : m_Module.GetToolBars())
            EXPECT_TRUE(toolBar->isHidden()) << viaActions;
    }
}

TEST_F(CFrisaModuleTest, ActionsFollowTheSelectionOfASetUpSimulation)
{
    // Enabled state of: Surface, Envelope, Force Overlap, Wall (every BC
    // action), Define Boundary Condition.
    struct Case
    {
        const char *name;
        QVector<qint64> masks;
        bool surface, envelope, forceOverlap, bc;
    };
    // Zones together with a boundary condition enable nothing. Force Overlap wants exactly two of
    // one kind, zones or boundary conditions, so a third zone turns it off while Surface, Envelope
    // and the boundary conditions stay on. Envelope goes with zones alone.
    const Case cases[] = {
        {"nothing", {}, false, false, false, false},
        {"a zone and a BC", {128, 16}, false, false, false, false},
        {"two zones", {128, 128}, true, true, true, true},
        {"three zones", {128, 128, 128}, true, true, false, true},
        {"a face", {64}, true, false, false, true},
        {"two BCs", {16, 16}, true, false, true, true},
        {"a body", {256}, false, false, false, false},
    };
    CFrisaSimulation *simulation = NewSimulation(0);
    ASSERT_NE(simulation, nullptr);
    for (const Case &c : cases) {
        m_Selectables.clear();
        Select(*simulation, c.masks);
        // The action states are worked out from the selection in this call, so it has to come
        // after Select.
        m_Module.UpdateActions(kViewId, simulation->GetSimulationId());
        EXPECT_EQ(Action("Surface")->isEnabled(), c.surface) << c.name;
        EXPECT_EQ(Action("Envelope")->isEnabled(), c.envelope) << c.name;
        EXPECT_EQ(Action("Force Overlap")->isEnabled(), c.forceOverlap) << c.name;
        // All boundary condition actions share one state, and the toolbar button that opens them
        // must agree with it.
        for (const QString &text : kBCTexts)
            EXPECT_EQ(Action(text)->isEnabled(), c.bc) << c.name << " " << text.toStdString();
        EXPECT_EQ(ToolButton("Define Boundary Condition")->isEnabled(), c.bc) << c.name;
        // Independent of the selection.
        for (const char *text : {"Body", "Formation", "Integrator", "Region", "Fan", "Streamlines", "Solver...",
                                 "Start Run...", "Possible Force Overlap..."})
            EXPECT_TRUE(Action(text)->isEnabled()) << c.name << " " << text;
        // No solver is running, so there is nothing to stop or instruct, and a coordinate surface
        // belongs to an analysis.
        for (const char *text : {"Stop Run", "Run Instructions...", "Coordinate Surface"})
            EXPECT_FALSE(Action(text)->isEnabled()) << c.name << " " << text;
        EXPECT_TRUE(ToolButton("Add Phantom")->isEnabled()) << c.name;
    }
}

TEST_F(CFrisaModuleTest, UnifyWantsOneSelectedZoneBodyOrFormation)
{
    struct Case
    {
        QVector<qint64> masks;
        bool unify;
    };
    // Exactly one item is needed: 128 alone is accepted, but two zones are not, and neither is a
    // single boundary condition (16) or an empty selection.
    const Case cases[] = {
        {{128}, true}, {{256}, true}, {{512}, true}, {{16}, false}, {{128, 128}, false}, {{}, false},
    };
    CFrisaSimulation *simulation = NewSimulation(0);
    ASSERT_NE(simulation, nullptr);
    for (const Case &c : cases) {
        m_Selectables.clear();
        Select(*simulation, c.masks);
        m_Module.UpdateActions(kViewId, simulation->GetSimulationId());
        EXPECT_EQ(Action("Unify item data")->isEnabled(), c.unify) << c.masks.size();
    }
}

TEST_F(CFrisaModuleTest, AnAnalysisSimulationOffersOnlyItsOwnCommands)
{
    CFrisaSimulation *simulation = NewSimulation(2);
    ASSERT_NE(simulation, nullptr);
    // In a set-up, two zones enable Envelope, Force Overlap and Wall. With the same selection
    // here, their disabled state can only come from the kind of the simulation.
    Select(*simulation, {128, 128});
    m_Module.UpdateActions(kViewId, simulation->GetSimulationId());
    for (const char *text : {"Coordinate Surface", "ISO Surface", "Extreme Point", "Streamlines", "Surface",
                             "Solver..."})
        EXPECT_TRUE(Action(text)->isEnabled()) << text;
    for (const char *text : {"Body", "Envelope", "Force Overlap", "Wall", "Region", "Start Run...",
                             "Unify item data", "Create Sweep Simulations..."})
        EXPECT_FALSE(Action(text)->isEnabled()) << text;
    const QList<QAction *> imports = m_Module.GetImportActions();
    const QList<QAction *> exports = m_Module.GetExportActions();
    // By position these are the Plot3D, Simulation and Global.log imports and the Input File,
    // Partial Input File and Simulation exports. The Analyze Display import and the Plot3D export
    // remain.
    for (QAction *action : {imports[0], imports[1], imports[2], exports[1], exports[2], exports[3]})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // Left as they were.
    EXPECT_TRUE(imports[3]->isEnabled());
    EXPECT_TRUE(exports[0]->isEnabled());
}

TEST_F(CFrisaModuleTest, TheContextMenuAddsUnifyAndBodyOnlyWhenEnabled)
{
    // The part both menus share. Coordinate Surface, ISO Surface and Extreme Point are in it even
    // for a set-up, where they cannot be used, so these entries do not depend on being enabled.
    const QStringList tail = {"Boundary Condition", "Envelope", "Surface", "Coordinate Surface", "ISO Surface",
                              "Integrator",         "Streamlines", "Vertex", "Extreme Point", "|"};
    struct Case
    {
        const char *name;
        qint64 analysisKind;
        QVector<qint64> masks;
        QStringList entries;
    };
    // One zone enables Unify and Body in a set-up, and each brings its own separator. In an
    // analysis both are disabled and their separators go with them, so no two separators meet.
    const Case cases[] = {
        {"set-up with a zone", 0, {128}, QStringList{"Modify", "|", "Unify item data", "|", "Body", "|"} + tail},
        {"analysis", 2, {128}, QStringList{"Modify", "|"} + tail},
    };
    for (const Case &c : cases) {
        CFrisaSimulation *simulation = NewSimulation(c.analysisKind);
        ASSERT_NE(simulation, nullptr);
        m_Selectables.clear();
        Select(*simulation, c.masks);
        // Must run before the menu is filled, because whether Unify and Body are added depends on
        // their enabled state at that moment.
        m_Module.UpdateActions(kViewId, simulation->GetSimulationId());
        QMenu menu;
        m_Module.FillContextMenu(&menu, simulation->GetSimulationId());
        EXPECT_EQ(Texts(menu.actions()), c.entries) << c.name;
        // A selected zone may be modified, in a set-up or an analysis.
        EXPECT_TRUE(menu.actions().first()->isEnabled()) << c.name;
    }
    // An id without a Frisa simulation must leave the menu empty, without even a separator.
    QMenu none;
    m_Module.FillContextMenu(&none, 99);
    EXPECT_TRUE(none.actions().isEmpty());
}

TEST_F(CFrisaModuleTest, TheSolverDockIsAmongTheWidgetsAndShowsOnlyForFrisa)
{
    CSolverDataDock *dock = m_Module.GetSolverDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(m_Module.GetWidgets().contains(dock));
    // The dock is handed out among the module's widgets without a parent, so no other QObject owns
    // it at this point.
    EXPECT_EQ(dock->parent(), nullptr);
    CFrisaSimulation *simulation = NewSimulation(0);
    ASSERT_NE(simulation, nullptr);
    dock->ShowForSimulation(simulation->GetSimulationId());
    EXPECT_TRUE(dock->IsAvailable());
    EXPECT_EQ(dock->GetSimulationId(), simulation->GetSimulationId());
    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(new CPlot3DSimulation(), kViewId);
    // Switching to another module's simulation must hide the dock and mark it unavailable, without
    // binding it to the new id.
    dock->ShowForSimulation(otherId);
    EXPECT_FALSE(dock->IsAvailable());
    EXPECT_TRUE(dock->isHidden());
    // The dock stays bound to the simulation it showed.
    EXPECT_EQ(dock->GetSimulationId(), simulation->GetSimulationId());
}

} // namespace
