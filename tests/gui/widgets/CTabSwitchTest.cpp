/*
 * Checks the switch button by the pixels it paints and the tab bar by the simulations behind its
 * tabs. The tab tests fill m_SimulationIds by hand, one id per tab in tab order. A rename runs
 * from the double click through the scripted prompt to the simulation with that id, so the
 * simulation has to be open before the click, and the manager is reset after each case.
 */
#include "gui/widgets/CSwitchButton.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"

#include "core/simulation/CSimulationManager.h"

#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

TEST(SwitchButtonTest, TrackAndKnobFollowTheCheckedState)
{
    const QColor grey(200, 200, 200), blue(30, 144, 255), black(0, 0, 0);
    for (bool checked : {false, true}) {
        CSwitchButton button;
        button.setCheckable(true);
        button.setChecked(checked);
        button.setFixedSize(64, 32);
        const QImage image = button.grab().toImage();
        const QColor track = checked ? blue : grey;
        // The track's outline at (0, 0) .. (60, 28), filled inside.
        EXPECT_EQ(image.pixelColor(0, 0), black);
        EXPECT_EQ(image.pixelColor(60, 28), black);
        EXPECT_NE(image.pixelColor(61, 29), black);
        EXPECT_NE(image.pixelColor(61, 29), track);
        // The knob: 29 x 24 at (2, 2) off, (29, 2) on.
        const int left = checked ? 29 : 2;
        EXPECT_EQ(image.pixelColor(left, 2), black) << checked;
        EXPECT_EQ(image.pixelColor(left + 29, 2 + 24), black) << checked;
        // Off, the knob covers x 2 to 31, so 45 is bare track; on, it covers 29 to 58, so 20 is.
        const QColor beside = image.pixelColor(checked ? 20 : 45, 14);
        EXPECT_EQ(beside, track) << checked;
        const QColor inside = image.pixelColor(left + 14, 14);
        // The inside of the knob is a light grey: at least 215 sets it apart from the track's 200,
        // and equal red and blue from the blue track.
        EXPECT_GE(inside.red(), 215) << checked;
        EXPECT_EQ(inside.red(), inside.blue()) << checked;
    }
}

TEST(TabBarTest, ADoubleClickRenamesTheTabsSimulation)
{
    struct Case
    {
        Qt::MouseButton button;
        QVariant answer;
        QString name;
        int prompts;
    };
    // A null string or no value as the answer keeps the old name although the prompt was shown.
    // The right button must not even prompt.
    const Case cases[] = {
        {Qt::LeftButton, QStringLiteral("Wing"), QStringLiteral("Wing"), 1},
        {Qt::LeftButton, QString(), QStringLiteral("Original"), 1},
        {Qt::LeftButton, QVariant(), QStringLiteral("Original"), 1},
        {Qt::RightButton, QStringLiteral("Wing"), QStringLiteral("Original"), 0},
    };
    for (const Case &c : cases) {
        CTestSimulation *simulation = nullptr;
        const qint64 id = OpenTestSimulation(1, &simulation);
        simulation->SetName(QStringLiteral("Original"));
        CTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("Original"));
        tabs.GetTabBar()->m_SimulationIds = {id};
        tabs.show();
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        const QPoint onTab = tabs.GetTabBar()->tabRect(0).center();
        QTest::mouseDClick(tabs.GetTabBar(), c.button, Qt::NoModifier, onTab);
        ASSERT_EQ(prompts.Prompts().size(), c.prompts);
        if (c.prompts) {
            EXPECT_EQ(prompts.Prompts().at(0).title, QStringLiteral("Rename Simulation"));
            EXPECT_EQ(prompts.Prompts().at(0).text, QStringLiteral("Name"));
            EXPECT_EQ(prompts.Prompts().at(0).options, QStringList{QStringLiteral("Original")});
        }
        EXPECT_EQ(simulation->GetName(), c.name);
        ResetSimulationManager();
    }
}

TEST(TabBarTest, TabTextsFollowTheirSimulation)
{
    CTabWidget tabs;
    for (const char *text : {"a", "b", "c"})
        tabs.addTab(new QWidget, QString::fromLatin1(text));
    // The first and third tab share id 4, so one call has to change both and leave the tab of id 5
    // alone.
    tabs.GetTabBar()->m_SimulationIds = {4, 5, 4};
    tabs.GetTabBar()->SetSimulationTabText(4, QStringLiteral("x"));
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("x"));
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("b"));
    EXPECT_EQ(tabs.tabText(2), QStringLiteral("x"));
}
