// The Tarno boundary-condition dock: which fields each type and subtype
// enables, what a change removes, and values shared by several faces.
#include "modules/tarno/docks/CTarnoBCDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "support/modules/tarno/CTarnoScene.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace
{
// Runs parallel to kEdits: index n names the parameter that field n edits, so "Robin_A" at index 2
// belongs to m_pRobin_AE. An entry added to one list must go into the other at the same place.
// Stored and EnabledFields also return names in this order, so expected lists must follow it.
const QStringList kParameters{"Pressure", "Temperature", "Robin_A", "Robin_G", "Qs",    "RadEq", "TInf",
                              "Conv",     "Hr",          "Lambda",  "NodeX",   "NodeY", "NodeZ"};
const char *const kEdits[] = {"m_pPressureE", "m_pTemperatureE", "m_pRobin_AE", "m_pRobin_GE", "m_pQsE",
                              "m_pRadEqE",    "m_pTInfE",        "m_pConvE",    "m_pHrE",      "m_pLambdaE",
                              "m_pNodeXE",    "m_pNodeYE",       "m_pNodeZE"};

// One block with two faces, and a dock that is a plain member. The dock is therefore built before
// SetUp runs and destroyed after TearDown, and it learns of the faces through the selectables a
// test hands to its slots.
class CTarnoBCDataDockTest : public CTarnoScene
{
protected:
    void SetUp() override
    {
        CTarnoScene::SetUp();
        m_pBlock = AddBlock("slab", Path("slab.cgns"));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use m_pBlock without checking it.
        ASSERT_NE(m_pBlock, nullptr);
        m_nTop = m_pBlock->AddBoundaryCondition("Wall_top", 0, false);
        m_nBottom = m_pBlock->AddBoundaryCondition("Wall_bottom", 0, false);
        // Called after both faces exist, because Face looks up the selectables by view and face
        // id.
        m_pBlock->CreateSelectables(kViewId);
    }

    // Gives the first selectable of the face in the test view, or null if it has none there.
    ISelectable *Face(qint64 bcId) const
    {
        for (ISelectable *face : m_pBlock->GetBCSelectables(kViewId, bcId))
            return face;
        return nullptr;
    }
    // ASSERT_NE needs a function returning void, so a missing child is reported here by its name
    // and the null pointer is returned to the caller.
    template <typename T> T *Child(const char *name) const
    {
        T *child = m_Dock.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // setText does not send editingFinished. The signal is emitted by hand to stand for the user
    // pressing Enter or leaving the field.
    void Enter(const char *name, const QString &text)
    {
        auto *edit = Child<QLineEdit>(name);
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Writes type and subtype straight to the block, past the dock, so it must come before the
    // double click that loads the face. The last arguments, 0 and 1, are the same fallbacks the
    // tests give to GetInt.
    void Store(qint64 bcId, qint64 type, qint64 subType)
    {
        m_pBlock->SetInt(QStringLiteral("BC.%1.BCType").arg(bcId), type, 0);
        m_pBlock->SetInt(QStringLiteral("BC.%1.BCSubType").arg(bcId), subType, 1);
    }
    // Each parameter gets its index plus one, so Pressure is 1, Temperature 2 and NodeZ 13. The
    // values differ from each other, and the test that looks for "1" in the pressure field relies
    // on this.
    void StoreAllParameters(qint64 bcId)
    {
        for (int n = 0; n < kParameters.size(); ++n)
            m_pBlock->SetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(kParameters.at(n)), n + 1.0,
                                CUnsBlock::kNotSet);
    }
    // The parameters still stored on the face.
    QStringList Stored(qint64 bcId) const
    {
        QStringList names;
        for (const QString &name : kParameters) {
            // A parameter that is absent reads back as the fallback kNotSet, so any other value
            // counts as stored.
            if (m_pBlock->GetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(name), CUnsBlock::kNotSet) !=
                CUnsBlock::kNotSet)
                names.append(name);
        }
        return names;
    }
    // isEnabled is also false when a parent widget is disabled, so the result reflects the state
    // of the surrounding page as well as that of the field.
    QStringList EnabledFields() const
    {
        QStringList names;
        for (int n = 0; n < kParameters.size(); ++n) {
            if (m_Dock.findChild<QLineEdit *>(kEdits[n])->isEnabled())
                names.append(kParameters.at(n));
        }
        return names;
    }
    bool PageEnabled() const { return m_Dock.findChild<QWidget *>("m_pFlowConditionPage")->isEnabled(); }

    CTarnoUnsBlock *m_pBlock = nullptr;
    qint64 m_nTop = -1;
    qint64 m_nBottom = -1;
    CTarnoBCDataDock m_Dock;
};
} // namespace

// Each case stores a type and subtype, opens the face and compares the enabled fields. For Wall
// Robin (0, 4) these are Robin_A, Robin_G and the three nodes, without Pressure, so the pressure
// field must be empty although 1 is stored.
TEST_F(CTarnoBCDataDockTest, EachTypeAndSubtypeEnablesTheFieldsItUses)
{
    const QStringList nodes{"NodeX", "NodeY", "NodeZ"};
    const struct {
        const char *name;
        qint64 type;
        qint64 subType;
        QStringList enabled;
        bool page;
    } cases[] = {
        {"Wall Temperature", 0, 1, QStringList{"Pressure", "Temperature"} + nodes, true},
        {"Wall Heat Flux", 0, 2, QStringList{"Pressure", "Qs"} + nodes, true},
        {"Wall Convection", 0, 3, QStringList{"Pressure", "RadEq", "TInf", "Conv", "Hr", "Lambda"} + nodes, true},
        {"Wall Robin", 0, 4, QStringList{"Robin_A", "Robin_G"} + nodes, true},
        {"Wall Radiation", 0, 5, QStringList{"Pressure", "RadEq", "TInf"} + nodes, true},
        {"2D", 3, 1, nodes, true},
        {"Axis", 1, 1, {}, false},
        {"Symmetry", 2, 1, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Store(m_nTop, c.type, c.subType);
        // Unused parameters are stored on purpose: if loading a face removed any, the comparison
        // at the end of the loop would show it.
        StoreAllParameters(m_nTop);
        // Closing first means that the visibility check below proves the double click opened the
        // dock in this round, not in an earlier one.
        m_Dock.Close();
        m_Dock.SlotSelectableDoubleClicked(Face(m_nTop));
        ASSERT_TRUE(m_Dock.isVisible());
        EXPECT_EQ(PageEnabled(), c.page);
        // The rows of the type box stand in the order of the stored type numbers, so index and
        // type are the same value.
        EXPECT_EQ(Child<QComboBox>("m_pTypeCB")->currentIndex(), int(c.type));
        // A refresh empties the fields the choice does not use and stores
        // nothing.
        if (c.page) {
            EXPECT_EQ(EnabledFields(), c.enabled);
            EXPECT_EQ(Child<QLineEdit>("m_pPressureE")->text(), c.enabled.contains("Pressure") ? "1" : "");
        }
        EXPECT_EQ(Stored(m_nTop), kParameters);
    }
}

TEST_F(CTarnoBCDataDockTest, ConvectionToRobinKeepsOnlyRobinAndTheNodes)
{
    Store(m_nTop, 0, 3);
    StoreAllParameters(m_nTop);
    m_Dock.SlotSelectableDoubleClicked(Face(m_nTop));
    // Subtypes are stored from 1 while the box counts from 0, so row 3 is stored as subtype 4,
    // Robin.
    Child<QComboBox>("m_pSubTypeCB")->setCurrentIndex(3);
    EXPECT_EQ(m_pBlock->GetInt(QStringLiteral("BC.%1.BCSubType").arg(m_nTop), 1), 4);
    EXPECT_EQ(Stored(m_nTop), (QStringList{"Robin_A", "Robin_G", "NodeX", "NodeY", "NodeZ"}));
    // Both lists come out in kParameters order, so they can be compared directly: what stays
    // stored is what the user can still edit.
    EXPECT_EQ(EnabledFields(), Stored(m_nTop));
}

TEST_F(CTarnoBCDataDockTest, WallToAxisRemovesEveryParameterInOneUndoStep)
{
    Store(m_nTop, 0, 3);
    StoreAllParameters(m_nTop);
    m_Dock.SlotSelectableDoubleClicked(Face(m_nTop));
    // Taken after the setup writes, so the difference counts just the steps made by the type
    // change. Storing the new type and removing thirteen parameters must add one.
    const int undo = m_pSimulation->GetUndoCount();
    Child<QComboBox>("m_pTypeCB")->setCurrentIndex(1);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    EXPECT_EQ(m_pBlock->GetInt(QStringLiteral("BC.%1.BCType").arg(m_nTop), 0), 1);
    EXPECT_TRUE(Stored(m_nTop).isEmpty());
    EXPECT_FALSE(PageEnabled());
    // isHidden reports the widget's own hidden state, whereas isVisible would also depend on its
    // parents being shown.
    EXPECT_TRUE(Child<QComboBox>("m_pSubTypeCB")->isHidden());
}

// Leaving Symmetry selects wall subtype 1 and applies its field set at once. Of the thirteen
// stored parameters, eight go and the five used by a temperature wall stay.
TEST_F(CTarnoBCDataDockTest, SymmetryToWallBecomesATemperatureWall)
{
    Store(m_nTop, 2, 1);
    StoreAllParameters(m_nTop);
    m_Dock.SlotSelectableDoubleClicked(Face(m_nTop));
    Child<QComboBox>("m_pTypeCB")->setCurrentIndex(0);
    EXPECT_EQ(Child<QComboBox>("m_pSubTypeCB")->currentText(), "Temperature");
    EXPECT_EQ(m_pBlock->GetInt(QStringLiteral("BC.%1.BCSubType").arg(m_nTop), 1), 1);
    EXPECT_EQ(Stored(m_nTop), (QStringList{"Pressure", "Temperature", "NodeX", "NodeY", "NodeZ"}));
    EXPECT_TRUE(PageEnabled());
}

TEST_F(CTarnoBCDataDockTest, DifferingValuesShowMultipleAndAnEntryStoresOnBoth)
{
    Store(m_nTop, 0, 2);
    Store(m_nBottom, 0, 2);
    // Both faces have the same type and subtype and differ just in Qs (1 and 2), so the field is
    // enabled and cannot show a single value.
    m_pBlock->SetDouble(QStringLiteral("BC.%1.Parameter.Qs").arg(m_nTop), 1, CUnsBlock::kNotSet);
    m_pBlock->SetDouble(QStringLiteral("BC.%1.Parameter.Qs").arg(m_nBottom), 2, CUnsBlock::kNotSet);
    m_Dock.SlotSelectableDoubleClicked(QVector<ISelectable *>{Face(m_nTop), Face(m_nBottom)});
    EXPECT_EQ(Child<QLineEdit>("m_pQsE")->text(), "-Multiple-");
    // With an empty name and direct children only, the search finds the dock's title label and
    // passes over labels deeper in the form.
    auto *title = m_Dock.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Boundary: <a href='show'>Multiple Selection</a>");
    // Emitted by hand in place of a click on the link in the title. The text that follows is the
    // last message box the scene recorded.
    emit title->linkActivated("show");
    EXPECT_EQ(Boxes().last(), "Selected Items: Selected Boundary Conditions:\nWall_top\nWall_bottom");
    const int undo = m_pSimulation->GetUndoCount();
    Enter("m_pQsE", "5");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    for (const qint64 bcId : {m_nTop, m_nBottom})
        EXPECT_EQ(m_pBlock->GetDouble(QStringLiteral("BC.%1.Parameter.Qs").arg(bcId), 0), 5);
    // Neither the value already stored nor a text that is not a number may add an undo step, so
    // the count stays where the first entry left it.
    Enter("m_pQsE", "5");
    Enter("m_pQsE", "warm");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo + 1);
    // Entering this value removes the parameter from both faces instead of storing it as a number.
    Enter("m_pQsE", "999999");
    EXPECT_TRUE(Stored(m_nTop).isEmpty());
    EXPECT_TRUE(Stored(m_nBottom).isEmpty());
}

TEST_F(CTarnoBCDataDockTest, MixedTypesLeaveNoTypeRowAndNoParameters)
{
    // Only the bottom face gets a stored type here; the top face stays as SetUp made it. As the
    // two differ, no row of the type box fits and its index is -1.
    Store(m_nBottom, 2, 1);
    m_Dock.SlotSelectableDoubleClicked(QVector<ISelectable *>{Face(m_nTop), Face(m_nBottom)});
    EXPECT_EQ(Child<QComboBox>("m_pTypeCB")->currentIndex(), -1);
    EXPECT_TRUE(Child<QComboBox>("m_pSubTypeCB")->isHidden());
    EXPECT_FALSE(PageEnabled());
}

TEST_F(CTarnoBCDataDockTest, DeletingTheOnlyFaceEmptiesTheDock)
{
    m_Dock.SlotSelectableDoubleClicked(Face(m_nTop));
    auto *title = m_Dock.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Boundary: Wall_top");
    // The label pointer fetched above is used again after this call, so the dock must change the
    // text of the same label and not replace it.
    m_Dock.SlotSelectableDeleted(Face(m_nTop));
    EXPECT_EQ(title->text(), "Boundary: Not Selected");
    EXPECT_FALSE(Child<QComboBox>("m_pTypeCB")->isEnabled());
    EXPECT_TRUE(m_Dock.GetSelection().isEmpty());
}

TEST_F(CTarnoBCDataDockTest, AnotherModulesSimulationClosesTheDockAndForgetsTheFaces)
{
    // The second simulation lives in its own view, so both exist at once and the dock can be
    // switched between them.
    const qint64 frisaId = CSimulationManager::Instance()->AddSimulation(new CFrisaSimulation(), kViewId + 1);
    m_Dock.SlotSelectableDoubleClicked(Face(m_nTop));
    ASSERT_TRUE(m_Dock.isVisible());
    m_Dock.SetViewAndSimulation(kViewId + 1, frisaId);
    EXPECT_FALSE(m_Dock.isVisible());
    EXPECT_FALSE(m_Dock.IsAvailable());
    // Going back makes the dock available again but does not bring back the earlier selection.
    m_Dock.SetViewAndSimulation(kViewId, m_nSimulationId);
    EXPECT_TRUE(m_Dock.IsAvailable());
    EXPECT_TRUE(m_Dock.GetSelection().isEmpty());
    // The manager is a shared instance that outlives this test, so the simulation added here is
    // also closed here.
    CSimulationManager::Instance()->CloseSimulationInView(frisaId, kViewId + 1);
}
