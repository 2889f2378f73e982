// Texts the Frisa docks mark, in the real main window: closing the tab of
// the dock's simulation beside another simulation, clicking the tab of a
// Kelvo simulation, closing the simulation's pane or File > Exit drops the
// text and says so at once, naming the field and the simulation, and
// nothing is said of it later. Fields the settings grey are told too, by
// File > Save As..., File > Save and the dock's Close, as the case keeps
// none of their texts.
#include "support/modules/frisa/CFrisaWingWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/frisa/docks/chimera/CForcingDataDock.h"
#include "modules/frisa/docks/chimera/CFormationDataDock.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/docks/zones/CZoneDataDock.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>

#include <functional>

namespace
{
enum class EDock { Solver, Boundary, Zone, Formation, Forcing };

// A field of a Frisa dock, a text it marks, and the fault it names, with
// %1 standing for what the dock shows.
struct SFrisaField {
    const char *label;
    EDock dock;
    const char *field;
    const char *marked;
    const char *fault;
};

const SFrisaField kFrisaFields[] = {
    {"Solver", EDock::Solver, "m_pReynoldsLengthE", "abc",
     "The field \"Reynolds Length\" holds \"abc\", which is no finite number."},
    {"Boundary", EDock::Boundary, "m_pPE", "-1",
     "The field \"Pressure [Pa]\" of boundary condition '%1 Farfield' holds \"-1\", which must be above 0."},
    {"Zone", EDock::Zone, "m_pToleranceE", "-1",
     "The field \"Boundary Tolerance\" of zone '%1' holds \"-1\", which must not be below 0."},
    {"Formation", EDock::Formation, "m_pRefAreaE", "0",
     "The field \"Reference Area\" of formation '%1' holds \"0\", which must be above 0."},
    {"Forcing", EDock::Forcing, "m_pLmaxE", "-2",
     "The field \"Lmax\" of forcing '%1' holds \"-2\", which must be above 0."},
};

class FrisaUnstoredValuesWindowTest : public CFrisaWingWindowFixture
{
protected:
    // The drawer of the pane of the fixture's view.
    COpenGLDrawer &View() const
    {
        const QList<COglViewer *> panes = m_Window->findChildren<COglViewer *>();
        for (COglViewer *pane : panes) {
            if (pane->m_nViewId == m_nViewId)
                return *pane->m_pDrawer;
        }
        return *panes.first()->m_pDrawer;
    }

    template <typename Dock> Dock *Shown() const
    {
        auto *dock = m_Window->findChild<Dock *>();
        return dock && WaitUntil([dock] { return dock->isVisible(); }) ? dock : nullptr;
    }

    // A Frisa simulation with the wing's zones, turned to their faces.
    CFrisaSimulation *ImportWing()
    {
        auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
        if (!simulation || ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation).size() != 2)
            return nullptr;
        TurnToWingFaces(View());
        return simulation;
    }

    // The item the dock shows made as a user makes it, the dock opened on
    // it; the dock and, through owner, what the fault names it by.
    QWidget *MakeAndOpen(CFrisaSimulation &simulation, EDock kind, QString &owner)
    {
        const QVector<CItem *> zones = simulation.GetItemList(CZone::kItemType);
        const qint64 simulationId = simulation.GetSimulationId();
        switch (kind) {
        case EDock::Solver:
            return TriggerEntry(ShownMenuPath(*m_Window, {"Simulation", "Solver..."})) ? Shown<CSolverDataDock>()
                                                                                      : nullptr;
        case EDock::Boundary:
            CSelectableManager::Instance()->SelectOnly(m_nViewId, simulationId,
                                                       zones.first()->GetMainSelectable(m_nViewId));
            owner = zones.first()->GetDisplayName();
            return TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", "Farfield"}))
                       ? Shown<CBCDataDock>()
                       : nullptr;
        case EDock::Zone:
            owner = zones.first()->GetDisplayName();
            return Open(simulation, *zones.first()) ? Shown<CZoneDataDock>() : nullptr;
        case EDock::Formation:
            if (!TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Formation"})))
                return nullptr;
            owner = simulation.GetItemList(CFormation::kItemType).value(0)->GetDisplayName();
            return Shown<CFormationDataDock>();
        case EDock::Forcing:
            // Imin of each zone picked, the second with Ctrl.
            if (!PickZoneFace(View(), m_nViewId, *static_cast<CZone *>(zones[0]), 0, {0.0, 1.5, 0.0}) ||
                !PickZoneFace(View(), m_nViewId, *static_cast<CZone *>(zones[1]), 0, {7.0, 1.0, 0.0},
                              Qt::ControlModifier) ||
                !TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Force Overlap"})))
                return nullptr;
            owner = simulation.GetItemList(CForcing::kItemType).value(0)->GetDisplayName();
            return Shown<CForcingDataDock>();
        }
        return nullptr;
    }

    // The item's entry double-clicked in the item panel.
    bool Open(const CFrisaSimulation &simulation, const CItem &item)
    {
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation.GetSimulationId());
        return panel && DoubleClickItemPanelEntry(*panel, item.GetMainSelectable(m_nViewId));
    }
};

class FrisaDroppedFieldWindowTest : public FrisaUnstoredValuesWindowTest,
                                    public ::testing::WithParamInterface<SFrisaField>
{
protected:
    // The dock of the case's field opened on a new item, and its marked
    // text typed; the field, or null. Through fault, the fault it tells.
    CLineEdit *MakeAndMark(CFrisaSimulation &simulation, const SFrisaField &c, QString &fault)
    {
        QString owner;
        QWidget *dock = MakeAndOpen(simulation, c.dock, owner);
        auto *field = dock ? dock->findChild<CLineEdit *>(QLatin1String(c.field)) : nullptr;
        if (!field || !field->isEnabled())
            return nullptr;
        TypeIntoField(*field, QLatin1String(c.marked));
        fault = owner.isEmpty() ? QLatin1String(c.fault) : QString(QLatin1String(c.fault)).arg(owner);
        return IsMarkedRed(*field) ? field : nullptr;
    }
};

// With another simulation open, the Frisa simulation's tab closed, beside a
// Frisa or a Kelvo simulation, or the Kelvo simulation's tab clicked: the
// dock says at once which value of which simulation it did not store, and
// nothing is said later, at the other's "Solver..." or back at the first.
TEST_P(FrisaDroppedFieldWindowTest, ATabCloseOrAnotherModulesTabSaysAtOnceWhichValueOfWhichSimulationWasNotStored)
{
    const SFrisaField &c = GetParam();
    ASSERT_TRUE(m_Folder.isValid());
    const char *const titles[] = {"Solver", "Boundary", "Zone", "Formation", "Forcing"};
    enum EGesture { CloseBesideFrisa, CloseBesideKelvo, SwitchToKelvo };
    for (const EGesture gesture : {CloseBesideFrisa, CloseBesideKelvo, SwitchToKelvo}) {
        SCOPED_TRACE(int(gesture));
        ISimulation *beside = NewSimulation(gesture == CloseBesideFrisa ? "Frisa" : "Kelvo");
        ASSERT_NE(beside, nullptr);
        const qint64 besideId = beside->GetSimulationId();
        CFrisaSimulation *simulation = ImportWing();
        ASSERT_NE(simulation, nullptr);
        const qint64 simulationId = simulation->GetSimulationId();
        const QString name = simulation->GetName();
        // The second Frisa case is named apart from the first, in its tab and in what is told of it.
        if (gesture == CloseBesideFrisa) {
            EXPECT_EQ(name.toStdString(), "FRISA 2");
            EXPECT_EQ(TabTexts().mid(0, 2).join(", ").toStdString(), "FRISA, FRISA 2");
        }
        QString fault;
        ASSERT_NE(MakeAndMark(*simulation, c, fault), nullptr);
        {
            CScriptedPromptService prompts;
            prompts.AnswerYesWithoutDisplayFile();
            if (gesture == SwitchToKelvo)
                ASSERT_TRUE(ClickTab(besideId));
            else
                ASSERT_TRUE(CloseTab(simulationId));
            EXPECT_EQ(prompts.Warnings().join("\n--\n").toStdString(),
                      DroppedValueWarning(titles[int(c.dock)], fault, name).toStdString());
        }
        CScriptedPromptService later;
        ASSERT_TRUE(TriggerEntry(ShownMenuAction("Solver...")));
        if (gesture == SwitchToKelvo) {
            ASSERT_TRUE(ClickTab(simulationId));
            ASSERT_TRUE(TriggerEntry(ShownMenuAction("Solver...")));
        }
        EXPECT_TRUE(later.Prompts().isEmpty()) << later.Titles().join(", ").toStdString();

        ASSERT_TRUE(CloseEveryTab());
    }
}

// The Frisa simulation's pane closed beside an empty pane, or File > Exit:
// the question of the close answered No keeps the pane or the window, and
// the text, and says nothing of it; answered Yes, the dock says at once
// which value of which simulation it did not store, and nothing is said of
// it later, at another case's "Solver..." or as the window goes.
TEST_P(FrisaDroppedFieldWindowTest, APaneCloseOrExitSaysAtOnceWhichValueOfWhichSimulationWasNotStored)
{
    const SFrisaField &c = GetParam();
    ASSERT_TRUE(m_Folder.isValid());
    const char *const titles[] = {"Solver", "Boundary", "Zone", "Formation", "Forcing"};
    for (const bool exit : {false, true}) {
        SCOPED_TRACE(exit);
        COglViewer *pane = exit ? nullptr : SplitOffEmptyPaneBeside();
        ASSERT_TRUE(exit || pane);
        CFrisaSimulation *simulation = ImportWing();
        ASSERT_NE(simulation, nullptr);
        const QString name = simulation->GetName();
        QString fault;
        CLineEdit *field = MakeAndMark(*simulation, c, fault);
        ASSERT_NE(field, nullptr);
        {
            CScriptedPromptService refusing;
            refusing.Answer(int(QMessageBox::No));
            ASSERT_TRUE(ClosePaneOrExit(pane));
            EXPECT_EQ(refusing.Titles(), QStringList{"Close Simulation"});
            EXPECT_TRUE(m_Window->isVisible());
            EXPECT_EQ(m_Window->findChildren<COglViewer *>().size(), exit ? 1 : 2);
            EXPECT_EQ(field->text(), QLatin1String(c.marked));
            EXPECT_TRUE(IsMarkedRed(*field));
        }
        {
            CScriptedPromptService prompts;
            prompts.AnswerYesWithoutDisplayFile();
            ASSERT_TRUE(ClosePaneOrExit(pane));
            EXPECT_EQ(prompts.Warnings().join("\n--\n").toStdString(),
                      DroppedValueWarning(titles[int(c.dock)], fault, name).toStdString());
        }
        if (exit) {
            ExpectExitedWindowGoesSilently();
            return;
        }
        EXPECT_EQ(m_Window->findChildren<COglViewer *>().size(), 1);
        CScriptedPromptService later;
        ASSERT_NE(NewSimulation("Frisa"), nullptr);
        ASSERT_TRUE(TriggerEntry(ShownMenuAction("Solver...")));
        EXPECT_TRUE(later.Prompts().isEmpty()) << later.Titles().join(", ").toStdString();
        ASSERT_TRUE(CloseEveryTab());
    }
}

// Edit > Undo with a marked text in the dock, or Edit > Delete of the zone
// whose dock holds one, says at once that the text the dock then replaces
// or takes away was not stored, naming the simulation.
TEST_P(FrisaDroppedFieldWindowTest, AnUndoOrADeletionThatDropsTheMarkedTextSaysSo)
{
    const SFrisaField &c = GetParam();
    ASSERT_TRUE(m_Folder.isValid());
    CFrisaSimulation *simulation = ImportWing();
    ASSERT_NE(simulation, nullptr);
    const QString name = simulation->GetName();
    QString fault;
    CLineEdit *field = MakeAndMark(*simulation, c, fault);
    ASSERT_NE(field, nullptr);
    CScriptedPromptService prompts;
    const bool deleting = c.dock == EDock::Zone;
    if (deleting) {
        prompts.Answer(int(QMessageBox::Yes));
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Delete"}));
        EXPECT_EQ(simulation->GetItemList(CZone::kItemType).size(), 1);
    } else {
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Undo"}));
    }
    const QString question =
        "Delete Items: Would you like to delete the selected items from the simulation? [1 items selected]\n--\n";
    EXPECT_EQ(prompts.Warnings().join("\n--\n").toStdString(),
              ((deleting ? question : QString()) + DroppedValueWarning(deleting ? "Delete" : "Undo", fault, name))
                  .toStdString());
    EXPECT_FALSE(field->isVisible() && field->text() == QLatin1String(c.marked));
}

INSTANTIATE_TEST_SUITE_P(Docks, FrisaDroppedFieldWindowTest, ::testing::ValuesIn(kFrisaFields),
                         [](const ::testing::TestParamInfo<SFrisaField> &info) {
                             return std::string(info.param.label);
                         });

// Marked texts in fields the settings then grey, and one in a field in use:
// File > Save As..., File > Save and the solver dock's Close tell all of
// them; after the Close a save says nothing.
TEST_F(FrisaUnstoredValuesWindowTest, SaveAndCloseTellOfMarkedFieldsTheSettingsGrey)
{
    ASSERT_TRUE(m_Folder.isValid());
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Simulation", "Solver..."})));
    auto *dock = Shown<CSolverDataDock>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(MakeDockChoice(*dock, {"m_pAdvanceNumericalCB", "on"}));
    const struct {
        SDockChoice used;
        SDockChoice greying;
        const char *field;
        const char *typed;
        const char *fault;
    } cases[] = {
        {{"m_pSpatialOrderCB", "Upwind 2"}, {"m_pSpatialOrderCB", "1st"}, "m_pLimiterParameterE", "abc",
         "The field \"Limiter Parameter\" holds \"abc\", which is no finite number."},
        {{"m_pPeltaCB", "on"}, {"m_pPeltaCB", "off"}, "m_pDeltaQPhiE", "-1",
         "The field \"Delta Q Phi Factor\" holds \"-1\", which must not be below 0."},
        {{"m_pEquationSetCB", "Turbulent"}, {"m_pEquationSetCB", "Laminar"}, "m_pTurbVelocityE", "-5",
         "The field \"Turbulence Velocity\" holds \"-5\", which must be above 0."},
        {{"m_pPhysicalModelCB", "MCG"}, {"m_pPhysicalModelCB", "Ideal Air"}, "m_pMassFractionCutoffMin", "abc",
         "The field \"Mass Fraction Cutoff Minimum\" holds \"abc\", which is no finite number."},
    };
    QSet<QString> faults;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(MakeDockChoice(*dock, c.used));
        auto *field = dock->findChild<CLineEdit *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled());
        TypeIntoField(*field, QLatin1String(c.typed));
        ASSERT_TRUE(MakeDockChoice(*dock, c.greying));
        EXPECT_FALSE(field->isEnabled());
        EXPECT_TRUE(IsMarkedRed(*field));
        faults.insert(QLatin1String(c.fault));
    }
    // The faults, in any order, and what follows them.
    const auto told = [&](const QStringList &warnings, const QString &ending) {
        EXPECT_EQ(warnings.size(), 1) << warnings.join("\n--\n").toStdString();
        QStringList lines = warnings.value(0).split('\n');
        const QString last = lines.size() > faults.size() ? lines.mid(faults.size()).join('\n') : QString();
        lines = lines.mid(0, faults.size());
        EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()), faults) << warnings.value(0).toStdString();
        EXPECT_EQ(last.toStdString(), ending.toStdString());
    };
    const QString path = m_Folder.filePath("case.morva");
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{path});
        ASSERT_TRUE(TriggerEntry(ShownMenuAction("Save As...")));
        ASSERT_TRUE(QFileInfo::exists(path));
        QStringList warnings = prompts.Warnings();
        if (!warnings.isEmpty())
            warnings.first().remove(0, QStringLiteral("Save Simulation: ").size());
        told(warnings, "These values were not stored.\nThe simulation was saved to " + path +
                           " with the values stored before.");
    }

    // Mach, in use, marked beside them.
    auto *mach = dock->findChild<CLineEdit *>("m_pFlowEntry1E");
    ASSERT_NE(mach, nullptr);
    TypeIntoField(*mach, "x9");
    ASSERT_TRUE(IsMarkedRed(*mach));
    faults.insert("The field \"Mach\" holds \"x9\", which is no finite number.");
    {
        CScriptedPromptService prompts;
        ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Save"})));
        QStringList warnings = prompts.Warnings();
        if (!warnings.isEmpty())
            warnings.first().remove(0, QStringLiteral("Save Simulation: ").size());
        told(warnings, "These values were not stored.\nThe simulation was saved to " + path +
                           " with the values stored before.");
    }
    {
        CScriptedPromptService prompts;
        auto *close = dock->findChild<QAbstractButton *>("m_pCloseB");
        ASSERT_NE(close, nullptr);
        close->click();
        QCoreApplication::processEvents();
        QStringList warnings = prompts.Warnings();
        if (!warnings.isEmpty())
            warnings.first().remove(0, QStringLiteral("Solver: ").size());
        told(warnings, QString("These values were not stored in the simulation '%1'.").arg(simulation->GetName()));
    }
    CScriptedPromptService prompts;
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Save"})));
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
}
} // namespace
