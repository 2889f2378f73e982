// Values typed into the Kelvo and Tarno docks that their fields mark, in the
// real main window: File > Save with a marked field (also one no input file
// takes) says once which value it did not store and what the file holds
// instead, the value a keystroke stored on the way where the field stores
// each keystroke; a dock that drops a marked text (the solver,
// boundary-condition or block dock's Close, another boundary condition
// double-clicked in the item panel, the tab of its simulation closed beside
// another simulation or another module's tab clicked, its pane closed, a
// complete restart imported, File > Exit) says so at once, naming the
// simulation, once the close was agreed to; nothing then refuses for a value
// the user was told is gone, nor is it told again. An input file of a case whose blocks were
// all deleted says that it holds no grid, and so does its Start Run.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "gui/panels/CItemPanel.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/docks/CUnsBCDataDock.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/tarno/dialogs/CTarnoRunDialog.h"
#include "modules/tarno/docks/CTarnoSolverDataDock.h"
#include "view/panes/COglViewer.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/RunDialogGestures.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace
{
enum class EDock { Solver, Boundary, Block };

// A field of a module's dock, a text it marks, what is wrong with it, the
// text the dock shows for the value stored, and a text it takes.
struct SMarkedField {
    const char *label;
    const char *module;
    EDock dock;
    // The solver dock's tool-box page, or the boundary condition's subtype;
    // none when the field shows at once.
    const char *page;
    const char *field;
    const char *marked;
    const char *fault;
    const char *shown;
    const char *taken;
};

const SMarkedField kMarkedFields[] = {
    {"KelvoSolver", "Kelvo", EDock::Solver, nullptr, "m_pMachE", "abc",
     "The field \"Mach\" holds \"abc\", which is no finite number.", "0.4", "0.8"},
    {"KelvoBoundary", "Kelvo", EDock::Boundary, nullptr, "m_pPressureE", "abc",
     "The field \"Pressure [Pa]\" of boundary condition 'Wall_top' of block 'wing' holds \"abc\", which is no "
     "finite number.",
     "", "90000"},
    // Fields no input file takes, whose values the simulation file keeps.
    {"KelvoAcceleration", "Kelvo", EDock::Solver, "Physical Model", "m_pExternalAccelerationXE", "abc",
     "The field \"External Acceleration X [m/s^2]\" holds \"abc\", which is no finite number.", "", "-9.81"},
    {"KelvoBoundaryTemperature", "Kelvo", EDock::Boundary, nullptr, "m_pTemperatureE", "abc",
     "The field \"Temperature [K]\" of boundary condition 'Wall_top' of block 'wing' holds \"abc\", which is "
     "no finite number.",
     "", "300"},
    {"KelvoBlock", "Kelvo", EDock::Block, nullptr, "m_pScaleE", "-1",
     "The field \"Grid Scaling\" of block 'wing' holds \"-1\", which must be above 0.", "", "2"},
    {"TarnoBlock", "Tarno", EDock::Block, nullptr, "m_pScaleE", "-1",
     "The field \"Grid Scaling\" of block 'wing' holds \"-1\", which must be above 0.", "", "2"},
    {"TarnoSolver", "Tarno", EDock::Solver, "Initial Condition", "m_pPressureE", "1,5e5",
     "The field \"Pressure [Pa]\" holds \"1,5e5\", which is no finite number.", "101325", "150000"},
    {"TarnoBoundary", "Tarno", EDock::Boundary, "Temperature", "m_pTemperatureE", "0",
     "The field \"Temperature [Ta]\" of boundary condition 'Wall_top' of block 'wing' holds \"0\", which must be "
     "above 0.",
     "", "350"},
};

class UnstoredValuesWindowTest : public CModuleWindowFixture
{
protected:
    QString Path(const QString &name) const { return QDir(m_Root.path()).filePath(name); }

    // A simulation of the module given the block "wing" with the conditions
    // "Wall_top" and "farfield" through "CGNS..."; null when it does not
    // come about.
    ISimulation *ImportWing(const QString &module)
    {
        const QString grid = Path("wing.cgns");
        if (!CUnstructuredCgnsWriter::Write(grid, CUnstructuredCgnsWriter::FlowZone("wing", {"Wall_top", "farfield"})))
            return nullptr;
        ISimulation *simulation = NewSimulation(module);
        if (!simulation || !ImportCgns(grid))
            return nullptr;
        return simulation->GetItemList(CUnsBlock::kItemType).size() == 1 ? simulation : nullptr;
    }

    // The dock of the field opened as a user opens it: "Solver..." and its
    // page, or the condition double-clicked in the item panel and its
    // subtype chosen.
    QWidget *OpenDock(const SMarkedField &c, const QString &condition = QStringLiteral("Wall_top"))
    {
        return OpenDock(c.dock, c.page, condition);
    }
    QWidget *OpenDock(EDock kind, const char *page, const QString &condition = QStringLiteral("Wall_top"))
    {
        if (kind == EDock::Block)
            return DoubleClickTreeRow(*m_Window, "wing") ? ShownDock<CKelvoUnsBlockDataDock>() : nullptr;
        if (kind == EDock::Boundary) {
            if (!DoubleClickTreeRow(*m_Window, condition))
                return nullptr;
            QWidget *dock = ShownDock<CUnsBCDataDock>();
            auto *subType = dock && page ? dock->findChild<QComboBox *>("m_pSubTypeCB") : nullptr;
            if (subType)
                subType->setCurrentIndex(subType->findText(page));
            return dock;
        }
        QAction *solver = ShownMenuAction("Solver...");
        if (!solver)
            return nullptr;
        solver->trigger();
        QCoreApplication::processEvents();
        QWidget *dock = ShownDock<CKelvoSolverDataDock>();
        if (!dock)
            dock = ShownDock<CTarnoSolverDataDock>();
        if (dock && page)
            OpenToolBoxPage(*dock, page);
        return dock;
    }

    template <typename Dock> QWidget *ShownDock() const
    {
        for (Dock *dock : m_Window->findChildren<Dock *>()) {
            if (dock->isVisible())
                return dock;
        }
        return nullptr;
    }

    // Every box "File" > "Save" (or "Save As..." with the path) shows.
    QStringList Save(const QString &path = QString())
    {
        CScriptedPromptService prompts;
        if (!path.isEmpty())
            prompts.Answer(QStringList{path});
        const bool chosen = ChooseShownMenuPath(*m_Window, {"File", path.isEmpty() ? "Save" : "Save As..."});
        EXPECT_TRUE(chosen);
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            if (prompt.kind != "save")
                boxes.append(QStringLiteral("%1: %2: %3").arg(prompt.kind, prompt.title, prompt.text));
        }
        return boxes;
    }

    QTemporaryDir m_Root;
};

class MarkedFieldWindowTest : public UnstoredValuesWindowTest, public ::testing::WithParamInterface<SMarkedField>
{
};

TEST_P(MarkedFieldWindowTest, ASaveSaysOnceWhichValueItDidNotStoreAndSavesTheRest)
{
    const SMarkedField &c = GetParam();
    ASSERT_TRUE(m_Root.isValid());
    ISimulation *simulation = ImportWing(c.module);
    ASSERT_NE(simulation, nullptr);
    QWidget *marking = OpenDock(c);
    QString before;
    QLineEdit *field = marking ? TypeMarkedText(*marking, c.field, c.marked, before) : nullptr;
    ASSERT_NE(field, nullptr);

    const QString path = Path("case.morva");
    EXPECT_EQ(Save(path), QStringList{QString("warning: Save Simulation: %1\nThis value was not stored.\nThe "
                                              "simulation was saved to %2 with the value stored before.")
                                          .arg(c.fault, path)});
    ASSERT_TRUE(QFile::exists(path));
    // The text stays shown and marked; the next save says it again.
    EXPECT_EQ(field->text(), c.marked);
    EXPECT_EQ(Save().size(), 1);

    // The file opened again has the value stored before, shown unmarked.
    {
        CScriptedPromptService closing;
        closing.AnswerYesWithoutDisplayFile();
        ASSERT_TRUE(CloseTab(simulation->GetSimulationId()));
    }
    CScriptedPromptService opening;
    ISimulation *opened = OpenThroughMenu(opening, path);
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    QWidget *dock = OpenDock(c);
    ASSERT_NE(dock, nullptr);
    field = dock->findChild<QLineEdit *>(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), c.shown);
    EXPECT_FALSE(IsMarkedRed(*field));

    // A text the field takes is saved without a word.
    TypeIntoField(*field, c.taken);
    EXPECT_FALSE(IsMarkedRed(*field));
    EXPECT_TRUE(Save().isEmpty());
}

TEST_P(MarkedFieldWindowTest, ADockThatDropsTheMarkedTextSaysOnceThatItWasNotStored)
{
    const SMarkedField &c = GetParam();
    ASSERT_TRUE(m_Root.isValid());
    ISimulation *simulation = ImportWing(c.module);
    ASSERT_NE(simulation, nullptr);
    const char *const titles[] = {"Solver", "Boundary", "Block"};
    const QString dropped = "warning: " + DroppedValueWarning(titles[int(c.dock)], c.fault, simulation->GetName());
    // The gestures that drop the text: the boundary-condition dock shows
    // the other condition, double-clicked in the item panel, also after the
    // dock was hidden by its title bar (which keeps the text until then); a
    // dock closes.
    enum EGesture { OtherCondition, TitleBarThenOtherCondition, CloseButton };
    QVector<EGesture> gestures{CloseButton};
    if (c.dock == EDock::Boundary)
        gestures = {OtherCondition, TitleBarThenOtherCondition, CloseButton};
    for (const EGesture gesture : gestures) {
        SCOPED_TRACE(int(gesture));
        QWidget *dock = OpenDock(c);
        QString before;
        QLineEdit *field = dock ? TypeMarkedText(*dock, c.field, c.marked, before) : nullptr;
        ASSERT_NE(field, nullptr);
        CScriptedPromptService prompts;
        if (gesture == TitleBarThenOtherCondition) {
            auto *hide = dock->findChild<QAbstractButton *>("qt_dockwidget_closebutton");
            ASSERT_NE(hide, nullptr);
            hide->click();
            QCoreApplication::processEvents();
            ASSERT_FALSE(dock->isVisible());
            EXPECT_TRUE(prompts.Prompts().isEmpty());
        }
        if (gesture != CloseButton) {
            ASSERT_TRUE(DoubleClickTreeRow(*m_Window, "farfield"));
            EXPECT_TRUE(dock->isVisible());
            EXPECT_EQ(field->text(), "");
            EXPECT_FALSE(IsMarkedRed(*field));
        } else {
            auto *close = dock->findChild<QAbstractButton *>("m_pCloseB");
            ASSERT_NE(close, nullptr);
            close->click();
            QCoreApplication::processEvents();
            EXPECT_FALSE(dock->isVisible());
        }
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts())
            boxes.append(QStringLiteral("%1: %2: %3").arg(prompt.kind, prompt.title, prompt.text));
        EXPECT_EQ(boxes, QStringList{dropped});

        // Nothing refuses for the value dropped: the file is written.
        const QStringList exported = ExportInputThroughMenu(*m_Window, Path("input"));
        ASSERT_FALSE(exported.isEmpty());
        EXPECT_TRUE(exported.last().startsWith("information: Export Input File: ")) << exported.join('\n').toStdString();
    }
    // The dock opened again shows the value stored, and closes without a word.
    QWidget *dock = OpenDock(c);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->findChild<QLineEdit *>(c.field)->text(), c.shown);
    CScriptedPromptService prompts;
    dock->findChild<QAbstractButton *>("m_pCloseB")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
}

// Edit > Undo that replaces a marked text in the solver or a boundary
// condition's dock says at once that the text was not stored, naming the
// simulation as its tab showed it, and Redo says nothing more of it; Edit >
// Delete of the block whose dock holds a marked text says it once.
TEST_P(MarkedFieldWindowTest, AnUndoOrADeletionThatDropsTheMarkedTextSaysSo)
{
    const SMarkedField &c = GetParam();
    ASSERT_TRUE(m_Root.isValid());
    ISimulation *simulation = ImportWing(c.module);
    ASSERT_NE(simulation, nullptr);
    const QString name = simulation->GetName();
    const auto boxes = [](const CScriptedPromptService &prompts) {
        QStringList shown;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts())
            shown.append(QStringLiteral("%1: %2: %3").arg(prompt.kind, prompt.title, prompt.text));
        return shown.join("\n--\n").toStdString();
    };
    QWidget *dock = OpenDock(c);
    QString before;
    QLineEdit *field = dock ? TypeMarkedText(*dock, c.field, c.marked, before) : nullptr;
    ASSERT_NE(field, nullptr);
    CScriptedPromptService prompts;
    if (c.dock == EDock::Block) {
        prompts.Answer(int(QMessageBox::Yes));
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Delete"}));
        EXPECT_TRUE(simulation->GetItemList(CUnsBlock::kItemType).isEmpty());
        EXPECT_EQ(boxes(prompts), ("warning: Delete Items: Would you like to delete the selected items from the "
                                   "simulation? [1 items selected]\n--\nwarning: " +
                                   DroppedValueWarning("Block", c.fault, name))
                                      .toStdString());
        return;
    }
    ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Undo"}));
    EXPECT_TRUE(!field->isVisible() || field->text() != c.marked);
    EXPECT_EQ(boxes(prompts), ("warning: " + DroppedValueWarning("Undo", c.fault, name)).toStdString());
    ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Redo"}));
    EXPECT_EQ(prompts.Prompts().size(), 1) << boxes(prompts);
}

// With two simulations open, the tab of the dock's simulation closed (also
// after the dock was hidden by its title bar, which keeps the text), or the
// tab of another module's simulation clicked: the marked text is dropped and
// said so at once, naming the field and the simulation; nothing is said of
// it later, at the other case's "Solver..." or back at the first, whose dock
// shows the value stored.
TEST_P(MarkedFieldWindowTest, ATabCloseOrAnotherModulesTabSaysAtOnceWhichValueOfWhichSimulationWasNotStored)
{
    const SMarkedField &c = GetParam();
    ASSERT_TRUE(m_Root.isValid());
    const char *const titles[] = {"Solver", "Boundary", "Block"};
    const QString other = QLatin1String(c.module) == QLatin1String("Kelvo") ? "Tarno" : "Kelvo";
    enum EGesture { CloseBesideItsModule, CloseBesideAnotherModule, TitleBarThenClose, SwitchToAnotherModule };
    for (const EGesture gesture :
         {CloseBesideItsModule, CloseBesideAnotherModule, TitleBarThenClose, SwitchToAnotherModule}) {
        SCOPED_TRACE(int(gesture));
        ISimulation *simulation = ImportWing(c.module);
        ASSERT_NE(simulation, nullptr);
        const qint64 simulationId = simulation->GetSimulationId();
        const QString name = simulation->GetName();
        ISimulation *beside = NewSimulation(gesture == CloseBesideItsModule ? QLatin1String(c.module) : other);
        ASSERT_NE(beside, nullptr);
        const qint64 besideId = beside->GetSimulationId();
        ASSERT_TRUE(ClickTab(simulationId));
        QWidget *dock = OpenDock(c);
        QString before;
        QLineEdit *field = dock ? TypeMarkedText(*dock, c.field, c.marked, before) : nullptr;
        ASSERT_NE(field, nullptr);
        // A solver dock hidden has left its simulation to the close.
        const bool toldByClose = gesture == TitleBarThenClose && c.dock == EDock::Solver;
        {
            CScriptedPromptService prompts;
            prompts.AnswerYesWithoutDisplayFile();
            if (gesture == TitleBarThenClose) {
                auto *hide = dock->findChild<QAbstractButton *>("qt_dockwidget_closebutton");
                ASSERT_NE(hide, nullptr);
                hide->click();
                QCoreApplication::processEvents();
                ASSERT_FALSE(dock->isVisible());
            }
            if (gesture == SwitchToAnotherModule)
                ASSERT_TRUE(ClickTab(besideId));
            else
                ASSERT_TRUE(CloseTab(simulationId));
            EXPECT_EQ(prompts.Warnings().join("\n--\n").toStdString(),
                      DroppedValueWarning(toldByClose ? "Close Simulation" : titles[int(c.dock)], c.fault, name)
                          .toStdString());
        }
        CScriptedPromptService later;
        QAction *solver = ShownMenuAction("Solver...");
        ASSERT_NE(solver, nullptr);
        solver->trigger();
        QCoreApplication::processEvents();
        if (gesture == SwitchToAnotherModule) {
            ASSERT_TRUE(ClickTab(simulationId));
            dock = OpenDock(c);
            ASSERT_NE(dock, nullptr);
            field = dock->findChild<QLineEdit *>(c.field);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), c.shown);
            EXPECT_FALSE(IsMarkedRed(*field));
        }
        EXPECT_TRUE(later.Prompts().isEmpty()) << later.Titles().join(", ").toStdString();

        ASSERT_TRUE(CloseEveryTab());
    }
}

// The simulation's pane closed beside an empty pane (also after the dock was
// hidden by its title bar, which keeps the text), a complete restart
// imported in its place, or File > Exit: the question of the close answered
// No keeps the pane, the simulation or the window, and the text, and says
// nothing of it; answered Yes, the marked text is said at once to be
// dropped, naming the field and the simulation, and nothing is said of it
// later, at a case's "Solver..." or as the window goes.
TEST_P(MarkedFieldWindowTest, APaneCloseRestartOrExitSaysAtOnceWhichValueOfWhichSimulationWasNotStored)
{
    const SMarkedField &c = GetParam();
    ASSERT_TRUE(m_Root.isValid());
    const char *const titles[] = {"Solver", "Boundary", "Block"};
    enum EGesture { ClosePane, TitleBarThenClosePane, ImportRestart, Exit };
    const QString restart = Path("state.crst");
    for (const EGesture gesture : {ClosePane, TitleBarThenClosePane, ImportRestart, Exit}) {
        SCOPED_TRACE(int(gesture));
        COglViewer *pane = nullptr;
        if (gesture == ClosePane || gesture == TitleBarThenClosePane) {
            pane = SplitOffEmptyPaneBeside();
            ASSERT_NE(pane, nullptr);
        }
        ISimulation *simulation = ImportWing(c.module);
        ASSERT_NE(simulation, nullptr);
        const qint64 simulationId = simulation->GetSimulationId();
        const QString name = simulation->GetName();
        if (gesture == ImportRestart) {
            CScriptedPromptService exporting;
            exporting.Answer(QStringList{restart});
            ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Export", "Restart", "Complete"}));
            ASSERT_TRUE(QFileInfo::exists(restart)) << exporting.Titles().join(", ").toStdString();
        }
        QWidget *dock = OpenDock(c);
        QString before;
        QLineEdit *field = dock ? TypeMarkedText(*dock, c.field, c.marked, before) : nullptr;
        ASSERT_NE(field, nullptr);
        if (gesture == TitleBarThenClosePane) {
            auto *hide = dock->findChild<QAbstractButton *>("qt_dockwidget_closebutton");
            ASSERT_NE(hide, nullptr);
            hide->click();
            QCoreApplication::processEvents();
            ASSERT_FALSE(dock->isVisible());
        }
        // The restart chosen in the file dialog, then the answers.
        const auto close = [&](CScriptedPromptService &prompts, const QVariantList &answers) {
            if (gesture == ImportRestart)
                prompts.Answer(QStringList{restart});
            for (const QVariant &answer : answers)
                prompts.Answer(answer);
            if (gesture != ImportRestart)
                return ClosePaneOrExit(pane);
            const bool chosen =
                ChooseShownMenuPath(*m_Window, {"File", "Import", "Restart", "Complete (Data and Display)"});
            m_nViewId = m_Window->GetActiveViewId();
            return chosen;
        };
        {
            CScriptedPromptService refusing;
            ASSERT_TRUE(close(refusing, {int(QMessageBox::No)}));
            QStringList asked{"Close Simulation"};
            if (gesture == ImportRestart)
                asked.prepend("Complete Restart File");
            EXPECT_EQ(refusing.Titles(), asked);
            EXPECT_TRUE(m_Window->isVisible());
            EXPECT_EQ(m_Window->findChildren<COglViewer *>().size(), pane ? 2 : 1);
            EXPECT_NE(CSimulationManager::Instance()->FindSimulation(simulationId), nullptr);
            EXPECT_EQ(field->text(), c.marked);
            EXPECT_TRUE(IsMarkedRed(*field));
        }
        {
            // Yes to the unsaved data, "Close" to the display file's name.
            CScriptedPromptService prompts;
            if (gesture != ImportRestart)
                prompts.AnswerYesWithoutDisplayFile();
            ASSERT_TRUE(
                close(prompts, gesture == ImportRestart ? QVariantList{int(QMessageBox::Yes), 1} : QVariantList()));
            // A hidden dock's text may be told by the close itself.
            QStringList warnings = prompts.Warnings();
            if (gesture == TitleBarThenClosePane && warnings.size() == 1 &&
                warnings.first().startsWith("Close Simulation: "))
                warnings.first().replace(0, QStringLiteral("Close Simulation").size(), titles[int(c.dock)]);
            QString expected = DroppedValueWarning(titles[int(c.dock)], c.fault, name);
            if (gesture == ImportRestart)
                expected += QString("\n--\nComplete Restart File: These simulations of the complete restart file %1 "
                                    "did not come back, and the panes were rebuilt without them:\n'%2': a restart "
                                    "file does not reopen %3 simulations, and it was never saved")
                                .arg(restart, name, c.module);
            EXPECT_EQ(warnings.join("\n--\n").toStdString(), expected.toStdString());
        }
        if (gesture == Exit) {
            ExpectExitedWindowGoesSilently();
            return;
        }
        EXPECT_EQ(m_Window->findChildren<COglViewer *>().size(), 1);
        CScriptedPromptService later;
        ASSERT_NE(NewSimulation(c.module), nullptr);
        QAction *solver = ShownMenuAction("Solver...");
        ASSERT_NE(solver, nullptr);
        solver->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(later.Prompts().isEmpty()) << later.Titles().join(", ").toStdString();
        ASSERT_TRUE(CloseEveryTab());
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, MarkedFieldWindowTest, ::testing::ValuesIn(kMarkedFields),
                         [](const ::testing::TestParamInfo<SMarkedField> &info) {
                             return std::string(info.param.label);
                         });

// A solver field that stores each keystroke, a text it takes, a choice that
// opens it, and a text typed over it whose keystrokes store a value on the
// way (or none) before the field marks it: what is wrong with it, and what
// the case holds then.
struct SKeptField {
    const char *label;
    const char *module;
    SDockChoice choice;
    const char *page;
    const char *field;
    const char *start;
    const char *typed;
    const char *fault;
    const char *kept;
};

const SKeptField kKeptFields[] = {
    {"TarnoMaxIter", "Tarno", {"m_pMethodCB", "Implicit (Krylov)"}, "Numerical Scheme", "m_pAblation_energy_eqIterE",
     "100", "250.5",
     "The field \"ksp max_iter of the Ablation Energy Eq System\" holds \"250.5\", which is no whole number.",
     "250"},
    {"TarnoRtol", "Tarno", {"m_pMethodCB", "Implicit (Krylov)"}, "Numerical Scheme", "m_pAblation_energy_eqRtolE",
     "0.001", "0.002x", "The field \"ksp rtol of the Ablation Energy Eq System\" holds \"0.002x\", which is no "
                        "finite number.",
     "0.002"},
    // No keystroke on the way gives a value: the one typed before stays.
    {"TarnoRelaxation", "Tarno", {nullptr, nullptr}, "Numerical Scheme", "m_pUnderRelaxationE", "0.5", "-0.5",
     "The field \"Relaxation\" holds \"-0.5\", which must be above 0.", "0.5"},
    {"KelvoSchmidt", "Kelvo", {"m_pEOSCB", "Equilibrium Gas"}, "Multi Component Gas", "m_pSchmidtE", "0.7", "0.75e",
     "The field \"Schmidt Number\" holds \"0.75e\", which is no finite number.", "0.75"},
};

class KeptFieldWindowTest : public UnstoredValuesWindowTest, public ::testing::WithParamInterface<SKeptField>
{
protected:
    // "Solver..." with the choice made and the page open.
    QWidget *OpenSolverPage(const SKeptField &c)
    {
        QWidget *dock = OpenDock(EDock::Solver, c.page);
        if (dock && c.choice.widget && !MakeDockChoice(*dock, c.choice))
            return nullptr;
        return dock;
    }
};

// The text typed over the field's value, all of it selected, as a user
// types it: the save says which value it did not store and which one the
// file holds, the one a keystroke stored on the way, which the case opened
// again shows.
TEST_P(KeptFieldWindowTest, ASaveNamesTheValueTheFieldStoredOnTheWay)
{
    const SKeptField &c = GetParam();
    ASSERT_TRUE(m_Root.isValid());
    ISimulation *simulation = ImportWing(c.module);
    ASSERT_NE(simulation, nullptr);
    QWidget *dock = OpenSolverPage(c);
    auto *field = dock ? dock->findChild<QLineEdit *>(c.field) : nullptr;
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEnabled());
    TypeIntoField(*field, c.start);
    ASSERT_FALSE(IsMarkedRed(*field));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, c.typed);
    ASSERT_TRUE(IsMarkedRed(*field));

    const QString path = Path("case.morva");
    EXPECT_EQ(Save(path).join('\n').toStdString(),
              QString("warning: Save Simulation: %1\nThis value was not stored.\nThe simulation was saved to %2 with "
                      "%3.")
                  .arg(c.fault, path, c.kept)
                  .toStdString());
    {
        CScriptedPromptService closing;
        closing.AnswerYesWithoutDisplayFile();
        ASSERT_TRUE(CloseTab(simulation->GetSimulationId()));
    }
    CScriptedPromptService opening;
    ASSERT_NE(OpenThroughMenu(opening, path), nullptr) << opening.Titles().join(", ").toStdString();
    dock = OpenSolverPage(c);
    field = dock ? dock->findChild<QLineEdit *>(c.field) : nullptr;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Fields, KeptFieldWindowTest, ::testing::ValuesIn(kKeptFields),
                         [](const ::testing::TestParamInfo<SKeptField> &info) {
                             return std::string(info.param.label);
                         });

// A field that stored a value on the way and one that stores when editing
// ends, both marked: the save names the value of the first and says the
// other keeps the one stored before.
TEST_F(UnstoredValuesWindowTest, ASaveOfSeveralMarkedFieldsNamesWhatTheFileHoldsForEach)
{
    ASSERT_TRUE(m_Root.isValid());
    ASSERT_NE(ImportWing("Tarno"), nullptr);
    QWidget *dock = OpenDock(EDock::Solver, "Numerical Scheme");
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(MakeDockChoice(*dock, {"m_pMethodCB", "Implicit (Krylov)"}));
    auto *iterations = dock->findChild<QLineEdit *>("m_pAblation_energy_eqIterE");
    ASSERT_NE(iterations, nullptr);
    TypeIntoField(*iterations, "100");
    iterations->selectAll();
    QTest::keyClicks(iterations, "250.5");
    OpenToolBoxPage(*dock, "Initial Condition");
    QString before;
    ASSERT_NE(TypeMarkedText(*dock, "m_pPressureE", "1,5e5", before), nullptr);

    const QString path = Path("case.morva");
    EXPECT_EQ(Save(path).join('\n').toStdString(),
              QString("warning: Save Simulation: The field \"ksp max_iter of the Ablation Energy Eq System\" holds "
                      "\"250.5\", which is no whole number.\nThe field \"Pressure [Pa]\" holds \"1,5e5\", which is "
                      "no finite number.\nThese values were not stored.\nThe simulation was saved to %1 with 250 in "
                      "the field \"ksp max_iter of the Ablation Energy Eq System\" and the value stored before in the "
                      "other field.")
                  .arg(path)
                  .toStdString());
}

class EmptyCaseWindowTest : public UnstoredValuesWindowTest, public ::testing::WithParamInterface<const char *>
{
protected:
    // The wing imported, its block deleted through Edit > Delete; null when
    // that does not come about.
    ISimulation *ImportWingAndDeleteTheBlock()
    {
        ISimulation *simulation = ImportWing(GetParam());
        CItemPanel *panel = simulation ? FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId()) : nullptr;
        QAction *remove = FindMenuAction(*m_Window, "Delete");
        if (!panel || !remove)
            return nullptr;
        const CItem *block = simulation->GetItemList(CUnsBlock::kItemType).first();
        if (!ClickItemPanelEntries(*panel, {block->GetMainSelectable(m_nViewId)}))
            return nullptr;
        CScriptedPromptService prompts;
        prompts.Answer(int(QMessageBox::Yes));
        remove->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.Titles(), QStringList{"Delete Items"});
        return simulation->GetItemList(CUnsBlock::kItemType).isEmpty() ? simulation : nullptr;
    }
};

// The input file holds the solver settings alone, and the confirmation says
// there is no grid in it.
TEST_P(EmptyCaseWindowTest, TheInputFileOfACaseWithoutBlocksSaysItHoldsNoGrid)
{
    ASSERT_TRUE(m_Root.isValid());
    ASSERT_NE(ImportWingAndDeleteTheBlock(), nullptr);

    const QString path = Path("input");
    EXPECT_EQ(ExportInputThroughMenu(*m_Window, path),
              QStringList{"information: Export Input File: The input file was exported successfully " + path + "\n" +
                          NoBlockExportNote()});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("!MORVA Version "));
    EXPECT_FALSE(text.contains("--uns")) << text.toStdString();
}

// "Start Run..." of such a case, its dialog filled and started: the solver
// runs on the input file, and the user hears once, as at the export, that
// it has no grid to run on.
TEST_P(EmptyCaseWindowTest, StartRunOfACaseWithoutBlocksSaysTheSolverHasNoGrid)
{
    ASSERT_TRUE(m_Root.isValid());
    ISimulation *simulation = ImportWingAndDeleteTheBlock();
    ASSERT_NE(simulation, nullptr);
    const QString run = Path("run");
    ASSERT_TRUE(QDir().mkpath(run));
    QFile steps(QDir(run).filePath("standin.steps"));
    ASSERT_TRUE(steps.open(QIODevice::WriteOnly) && steps.write("need:inputfile\nout:done\\n\nexit:0\n") > 0);
    steps.close();
    const QString solver = QStringLiteral(MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh");
    const std::shared_ptr<void> starting = QLatin1String(GetParam()) == QLatin1String("Kelvo")
                                               ? StartRunDialogsIn<CKelvoRunDialog>(run, solver)
                                               : StartRunDialogsIn<CTarnoRunDialog>(run, solver);
    QAction *start = ShownMenuAction("Start Run...");
    ASSERT_NE(start, nullptr);
    CScriptedPromptService prompts;
    start->trigger();
    const qint64 simulationId = simulation->GetSimulationId();
    ASSERT_TRUE(
        WaitUntil([&] { return CSimulationManager::Instance()->GetProcessOutput(simulationId).contains("done"); }));
    QStringList boxes;
    for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts())
        boxes.append(QStringLiteral("%1: %2: %3").arg(prompt.kind, prompt.title, prompt.text));
    EXPECT_EQ(boxes, QStringList{"information: Start Run: " + NoBlockRunNote(run)});
    EXPECT_TRUE(QFileInfo(QDir(run).filePath("inputfile")).isFile());
    ASSERT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); }));
}

INSTANTIATE_TEST_SUITE_P(Modules, EmptyCaseWindowTest, ::testing::Values("Kelvo", "Tarno"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
} // namespace
