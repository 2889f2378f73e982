// The force overlap dock: the zone chooser, the face and its M and N rows,
// the values shared by several bound force overlaps, the swap, and what the
// refresh shows without writing.
#include "modules/frisa/docks/chimera/CForcingDataDock.h"

#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{
// Used both for adding the simulation and for asking for the main selectables, so the two always
// mean the same view.
constexpr qint64 kViewId = 1;

// The tests open the dock with force overlaps of one simulation, operate its widgets by name and
// compare the stored sides, the values and the number of undo steps.
class CForcingDataDockTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    // Runs before the members of the fixture are destroyed, so the dock still exists while the
    // simulations are removed.
    void TearDown() override { ResetSimulationManager(); }

    CZone *AddZone(const QString &name, const IVector3D &dims)
    {
        auto *zone = new CZone();
        zone->SetDimensions(dims);
        m_pSimulation->Add(zone, name);
        // The selectables are created once the zone is part of the simulation and has its
        // dimensions.
        zone->CreateSelectables(-1);
        return zone;
    }

    CForcing *AddForcing()
    {
        const qint64 id = m_pSimulation->CreateItem(CForcing::kItemType, -1, false, -1, -1, 0);
        // The cast gives null both when the item is not found and when it is of another type, and
        // this null is passed on to the test.
        auto *forcing = dynamic_cast<CForcing *>(m_pSimulation->FindItem(id, -1));
        if (forcing)
            forcing->CreateSelectables(-1);
        return forcing;
    }

    void Open(const QVector<CForcing *> &forcings)
    {
        QVector<ISelectable *> selectables;
        for (CForcing *forcing : forcings)
            selectables.append(forcing->GetMainSelectable(kViewId));
        // Opens the dock the way a double click does, with the whole selection in one list.
        m_Dock.SlotSelectableDoubleClicked(selectables);
    }

    // The result is dereferenced without a check, so the name must exist in the form and T must
    // fit the widget's class.
    template <class T> T &Child(const char *name) { return *m_Dock.findChild<T *>(QString::fromLatin1(name)); }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    CForcingDataDock m_Dock;
};

TEST_F(CForcingDataDockTest, AChosenZoneGivesItsWholeFaceInOneUndoStep)
{
    AddZone("Small", IVector3D{5, 4, 3});
    CZone *big = AddZone("Big", IVector3D{20, 30, 40});
    CForcing *forcing = AddForcing();
    ASSERT_NE(forcing, nullptr);
    Open({forcing});
    EXPECT_EQ(Child<QToolButton>("m_pName1TB").text(), "None");
    EXPECT_FALSE(Child<QComboBox>("m_pFace1CB").isEnabled());
    EXPECT_EQ(Child<QLabel>("m_pMDirection1T").text(), "I");
    EXPECT_EQ(Child<QLabel>("m_pNDirection1T").text(), "J");

    CScriptedPromptService prompts;
    // Picks the second of the two offered zones, which is Big.
    prompts.Answer(1);
    const int steps = m_pSimulation->GetUndoCount();
    // The chooser is the first action in the menu of the tool button. trigger() returns after the
    // prompt has been answered and the choice stored.
    Child<QToolButton>("m_pName1TB").menu()->actions().first()->trigger();
    ASSERT_EQ(prompts.Titles(), QStringList{"Choose zone to keep"});
    EXPECT_EQ(prompts.Prompts().first().options, (QStringList{"Small", "Big"}));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
    EXPECT_EQ(forcing->GetSideZoneId(0), big->GetId());
    EXPECT_EQ(forcing->GetSideMin(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(forcing->GetSideMax(0), (IVector3D{20, 30, 40}));
    EXPECT_EQ(Child<QToolButton>("m_pName1TB").text(), "Big");
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionEnd1E").maximum(), 20);
    EXPECT_EQ(Child<QSpinBox>("m_pNDirectionEnd1E").maximum(), 30);
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionStart1E").minimum(), 1);

    // Moving a bound is one more step; the other box of the row follows.
    Child<QSpinBox>("m_pMDirectionStart1E").setValue(7);
    EXPECT_EQ(forcing->GetSideMin(0), (IVector3D{7, 1, 1}));
    // The start limits the end, so the range cannot be turned round by moving the other box.
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionEnd1E").minimum(), 7);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 2);

    // The same zone again, or a cancelled chooser, changes nothing.
    prompts.Answer(1);
    // The two answers are used up by the two triggers below, first the same zone and then the
    // cancelled chooser.
    prompts.Answer(QVariant());
    Child<QToolButton>("m_pName1TB").menu()->actions().first()->trigger();
    Child<QToolButton>("m_pName1TB").menu()->actions().first()->trigger();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 2);
}

TEST_F(CForcingDataDockTest, TheFaceNamesTheRowsAndFitsTheRangeInItsOwnStep)
{
    CZone *zone = AddZone("Z", IVector3D{20, 30, 40});
    CForcing *forcing = AddForcing();
    forcing->SetSideZone(0, zone->GetId());
    Open({forcing});
    const struct {
        int face;
        const char *m;
        const char *n;
    } cases[] = {{0, "J", "K"}, {3, "K", "I"}, {5, "I", "J"}, {1, "J", "K"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.face);
        const int steps = m_pSimulation->GetUndoCount();
        Child<QComboBox>("m_pFace1CB").setCurrentIndex(c.face);
        EXPECT_EQ(forcing->GetSideFace(0), c.face);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
        EXPECT_EQ(Child<QLabel>("m_pMDirection1T").text(), c.m);
        EXPECT_EQ(Child<QLabel>("m_pNDirection1T").text(), c.n);
    }
}

TEST_F(CForcingDataDockTest, TheRefreshClampsWhatItShowsAndWritesNothing)
{
    CZone *zone = AddZone("Z", IVector3D{20, 30, 1});
    CForcing *forcing = AddForcing();
    // The maximum of 50 is beyond the zone's 20 and 30, as it can be when a range no longer fits
    // its zone.
    forcing->SetSide(0, zone->GetId(), 4, IVector3D{1, 1, 1}, IVector3D{50, 50, 1});
    const int steps = m_pSimulation->GetUndoCount();
    Open({forcing});
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionEnd1E").value(), 20);
    EXPECT_EQ(Child<QSpinBox>("m_pNDirectionEnd1E").value(), 30);
    // Filling the boxes also changes their values, and this must not be mistaken for an edit: the
    // stored 50 stays and no undo step appears.
    EXPECT_EQ(forcing->GetSideMax(0), (IVector3D{50, 50, 1}));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
}

TEST_F(CForcingDataDockTest, SharedValuesOfSeveralForceOverlapsAreWrittenInOneStep)
{
    CForcing *first = AddForcing();
    CForcing *second = AddForcing();
    // The last argument is the default of the key. Each of the three keys ends up different
    // between the two items, since the method and Lmax are set in only one of them.
    first->SetInt(QStringLiteral("Priority"), 3, 0);
    second->SetInt(QStringLiteral("Priority"), 5, 0);
    first->SetInt(QStringLiteral("OverlapMethod"), 1, 2);
    second->SetDouble(QStringLiteral("Lmax"), 2.5, 999999.0);
    Open({first, second});
    EXPECT_FALSE(Child<QComboBox>("m_pFace1CB").isEnabled());
    EXPECT_FALSE(Child<QToolButton>("m_pName1TB").isEnabled());
    EXPECT_EQ(Child<QLineEdit>("m_pLmaxE").text(), "-Multiple-");
    // Differing methods show no entry, differing priorities the mixed state.
    EXPECT_EQ(Child<QComboBox>("m_pOverlapMethodCB").currentIndex(), -1);
    // The value -1 stands for the mixed state and is displayed as a text.
    EXPECT_EQ(Child<QSpinBox>("m_pPriorityE").value(), -1);
    EXPECT_EQ(Child<QSpinBox>("m_pPriorityE").text(), "-Multiple-");

    int steps = m_pSimulation->GetUndoCount();
    // Leaving the box in its mixed state must not store the -1 in either item.
    emit Child<QSpinBox>("m_pPriorityE").editingFinished();
    EXPECT_EQ(first->GetInt(QStringLiteral("Priority"), 0), 3);
    EXPECT_EQ(second->GetInt(QStringLiteral("Priority"), 0), 5);
    // A text that is no number is dropped, so the 2.5 stays and no step is added.
    Child<QLineEdit>("m_pLmaxE").setText(QStringLiteral("abc"));
    emit Child<QLineEdit>("m_pLmaxE").editingFinished();
    EXPECT_EQ(second->GetDouble(QStringLiteral("Lmax"), 999999.0), 2.5);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);

    // One choice overwrites both items, the stored 1 and the missing key, in a single undo step.
    Child<QComboBox>("m_pOverlapMethodCB").setCurrentText(QStringLiteral("Seek"));
    EXPECT_EQ(first->GetInt(QStringLiteral("OverlapMethod"), 2), 3);
    EXPECT_EQ(second->GetInt(QStringLiteral("OverlapMethod"), 2), 3);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), ++steps);

    // An empty field removes the key. Reading it afterwards with another default, -1, returns that
    // default, which a stored value would not.
    Child<QLineEdit>("m_pLmaxE").clear();
    emit Child<QLineEdit>("m_pLmaxE").editingFinished();
    EXPECT_EQ(second->GetDouble(QStringLiteral("Lmax"), -1.0), -1.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), ++steps);
}

TEST_F(CForcingDataDockTest, APriorityAboveNinetyNineIsShownAndKept)
{
    CForcing *forcing = AddForcing();
    // A spin box has a maximum of 99 by default and cuts larger values down to it. Without a wider
    // range the dock would show 99 and store that when the editing ends.
    forcing->SetInt(QStringLiteral("Priority"), 150, 0);
    Open({forcing});
    EXPECT_EQ(Child<QSpinBox>("m_pPriorityE").value(), 150);
    const int steps = m_pSimulation->GetUndoCount();
    emit Child<QSpinBox>("m_pPriorityE").editingFinished();
    EXPECT_EQ(forcing->GetInt(QStringLiteral("Priority"), 0), 150);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
}

TEST_F(CForcingDataDockTest, SwapExchangesZonesFacesAndRanges)
{
    CZone *keep = AddZone("Keep", IVector3D{5, 4, 3});
    CZone *remove = AddZone("Remove", IVector3D{6, 7, 8});
    CForcing *forcing = AddForcing();
    // The two sides differ in zone, face and range, so a part left out of the swap would show.
    forcing->SetSide(0, keep->GetId(), 4, IVector3D{1, 1, 1}, IVector3D{5, 4, 1});
    forcing->SetSide(1, remove->GetId(), 0, IVector3D{1, 2, 3}, IVector3D{1, 7, 8});
    Open({forcing});
    const int steps = m_pSimulation->GetUndoCount();
    Child<QPushButton>("m_pSwapB").click();
    // Both sides change in a single step, so one undo takes back the whole swap.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
    EXPECT_EQ(forcing->GetSideZoneId(0), remove->GetId());
    EXPECT_EQ(forcing->GetSideFace(0), 0);
    EXPECT_EQ(forcing->GetSideMin(0), (IVector3D{1, 2, 3}));
    EXPECT_EQ(forcing->GetSideZoneId(1), keep->GetId());
    EXPECT_EQ(forcing->GetSideMax(1), (IVector3D{5, 4, 1}));
    // The widgets must follow the swap as well, without the dock being opened again.
    EXPECT_EQ(Child<QToolButton>("m_pName1TB").text(), "Remove");
    EXPECT_EQ(Child<QComboBox>("m_pFace1CB").currentText(), "Imin");
}
} // namespace
