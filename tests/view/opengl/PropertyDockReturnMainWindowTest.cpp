// The Properties dock of an analysis pane in the running main window, on a
// PLOT3D block the test writes: a data dock that opens takes its place, and
// once that dock closes, by its Close button or its title bar, Properties
// comes back with the pane's item while the pane still shows it. A
// Properties dock the user closed, or whose pane is gone, stays closed.
#include "support/view/CPlot3DCaseWindowFixture.h"

#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/PaneSplitGestures.h"
#include "support/gui/WindowGestures.h"
#include "view/panes/COglViewer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVector>

#include <algorithm>
#include <ostream>
#include <string>

namespace
{
enum class Gesture_e
{
    CreateCut,             // Create > Coordinate Surface
    CreateIso,             // Create > ISO Surface
    CloseCut,              // the cut-plane dock's Close button
    CloseCutByTitleBar,    // its title bar's close button
    CloseIso,              // the ISO dock's Close button
    CloseProperties,       // Properties' Close button
    ActivatePane,          // a double-click on the plot pane
    ClosePaneKeepingItem,  // the plot pane's close button, its item kept
    ClosePaneDeletingItem, // the same, its item deleted
    CloseSimulation,       // its tab closed
};

struct SStep
{
    Gesture_e gesture;
    const char *shown; // the titles of the docks shown then
};

struct SCase
{
    const char *name;
    QVector<SStep> steps;
};

void PrintTo(const SCase &c, std::ostream *os)
{
    *os << c.name;
}

constexpr const char *kProperties = "Properties";
constexpr const char *kCut = "Modify Coordinate Surface";
constexpr const char *kIso = "Modify ISO Surface";
constexpr const char *kNone = "";

class PropertyDockReturnMainWindowTest : public CPlot3DCaseWindowFixture, public testing::WithParamInterface<SCase>
{
protected:
    void SetUp() override
    {
        CPlot3DCaseWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Window->resize(1280, 900);
        Settle();
        m_pProperties =
            qobject_cast<CAnalyzeItemPropertyDock *>(m_Window->GetCommonDock(CommonDock_e::AnalyzeItemProperty));
        ASSERT_NE(m_pProperties, nullptr);
        // Split horizontally > Plot > Custom 2D: the new pane's item shows.
        CScriptedPromptService prompts;
        COglViewer *view = m_Window->GetActiveViewer();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(ChooseSplit(*view, "m_pSplitHB", "Plot", "Custom 2D"));
        Settle();
        ASSERT_EQ(prompts.Titles(), QStringList());
        ASSERT_EQ(m_Window->GetAnalysisViewers().size(), 1);
        m_pPane = m_Window->GetAnalysisViewers().first();
        m_nItemId = m_pPane->m_nAnalyzeItemId;
        ASSERT_NE(m_nItemId, -1);
        ASSERT_EQ(ShownDocks(), kProperties);
        ASSERT_EQ(m_pProperties->ShownItemId(), m_nItemId);
    }
    bool WriteCase() override { return m_Scene.WriteStretchedBlock(m_Folder.path()); }

    static void Settle()
    {
        for (int n = 0; n < 5; ++n)
            QCoreApplication::processEvents();
    }
    // The titles of the window's docks that are shown.
    std::string ShownDocks() const
    {
        QStringList shown;
        for (const CDockWidget *dock : m_Window->GetDocks())
            if (dock->isVisible())
                shown.append(dock->windowTitle());
        std::sort(shown.begin(), shown.end());
        return shown.join(", ").toStdString();
    }
    void Create(const QString &entry) const
    {
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Create", entry}));
    }
    void ClickCloseButton(CommonDock_e which) const
    {
        auto *close = m_Window->GetCommonDock(which)->findChild<QPushButton *>("m_pCloseB");
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
    }
    void ClickTitleBarClose(CommonDock_e which) const
    {
        auto *close = m_Window->GetCommonDock(which)->findChild<QAbstractButton *>("qt_dockwidget_closebutton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
    }
    void Do(Gesture_e gesture)
    {
        switch (gesture) {
        case Gesture_e::CreateCut:
            return Create("Coordinate Surface");
        case Gesture_e::CreateIso:
            return Create("ISO Surface");
        case Gesture_e::CloseCut:
            return ClickCloseButton(CommonDock_e::CoordinateSurface);
        case Gesture_e::CloseCutByTitleBar:
            return ClickTitleBarClose(CommonDock_e::CoordinateSurface);
        case Gesture_e::CloseIso:
            return ClickCloseButton(CommonDock_e::ISOSurface);
        case Gesture_e::CloseProperties:
            return ClickCloseButton(CommonDock_e::AnalyzeItemProperty);
        case Gesture_e::ActivatePane:
            return QTest::mouseDClick(m_pPane, Qt::LeftButton);
        case Gesture_e::ClosePaneKeepingItem:
        case Gesture_e::ClosePaneDeletingItem: {
            CScriptedPromptService prompts;
            prompts.Answer(int(gesture == Gesture_e::ClosePaneDeletingItem ? QMessageBox::Yes : QMessageBox::No));
            ASSERT_TRUE(ClickPaneClose(*m_pPane));
            EXPECT_EQ(prompts.Titles(), QStringList{"Delete Analyze Item"});
            m_pPane = nullptr;
            return;
        }
        case Gesture_e::CloseSimulation: {
            CScriptedPromptService prompts;
            prompts.Answer(1); // "Close"
            ASSERT_TRUE(CloseTab(m_nSimulationId));
            ASSERT_EQ(ActiveSimulation(), nullptr);
            return;
        }
        }
    }

    CAnalyzeItemPropertyDock *m_pProperties = nullptr;
    IAnalyzeItemViewer *m_pPane = nullptr;
    qint64 m_nItemId = -1;
};
} // namespace

// A data dock that opens closes Properties; once the dock in its place
// closes, Properties shows the pane's item again, unless the user closed it,
// its pane went or the view lost its simulation.
TEST_P(PropertyDockReturnMainWindowTest, PropertiesComesBackWhenTheDockThatTookItsPlaceCloses)
{
    if (IsSkipped())
        return;
    int n = 0;
    for (const SStep &step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++n);
        Do(step.gesture);
        if (HasFatalFailure())
            return;
        Settle();
        EXPECT_EQ(ShownDocks(), step.shown);
        // Back in its place, with the pane's item.
        if (std::string(step.shown) == kProperties) {
            EXPECT_EQ(m_pProperties->ShownItemId(), m_nItemId);
            EXPECT_FALSE(m_pProperties->isFloating());
            EXPECT_EQ(m_Window->dockWidgetArea(m_pProperties), Qt::RightDockWidgetArea);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, PropertyDockReturnMainWindowTest,
    testing::Values(
        SCase{"CutClosedByItsButton", {{Gesture_e::CreateCut, kCut}, {Gesture_e::CloseCut, kProperties}}},
        SCase{"CutClosedByItsTitleBar",
              {{Gesture_e::CreateCut, kCut}, {Gesture_e::CloseCutByTitleBar, kProperties}}},
        SCase{"CutMadeTwice",
              {{Gesture_e::CreateCut, kCut}, {Gesture_e::CreateCut, kCut}, {Gesture_e::CloseCut, kProperties}}},
        SCase{"IsoTakesTheCutsPlace",
              {{Gesture_e::CreateCut, kCut}, {Gesture_e::CreateIso, kIso}, {Gesture_e::CloseIso, kProperties}}},
        SCase{"PaneActivatedMeanwhile",
              {{Gesture_e::CreateCut, kCut},
               {Gesture_e::ActivatePane, kProperties},
               {Gesture_e::CreateCut, kCut},
               {Gesture_e::CloseCutByTitleBar, kProperties}}},
        SCase{"PropertiesClosedByTheUser",
              {{Gesture_e::CloseProperties, kNone}, {Gesture_e::CreateCut, kCut}, {Gesture_e::CloseCut, kNone}}},
        SCase{"PaneClosedMeanwhile",
              {{Gesture_e::CreateCut, kCut}, {Gesture_e::ClosePaneKeepingItem, kCut}, {Gesture_e::CloseCut, kNone}}},
        SCase{"PaneAndItemDeletedMeanwhile",
              {{Gesture_e::CreateCut, kCut},
               {Gesture_e::ClosePaneDeletingItem, kCut},
               {Gesture_e::CloseCut, kNone}}},
        SCase{"SimulationClosedMeanwhile", {{Gesture_e::CreateCut, kCut}, {Gesture_e::CloseSimulation, kNone}}}),
    [](const testing::TestParamInfo<SCase> &info) { return std::string(info.param.name); });
