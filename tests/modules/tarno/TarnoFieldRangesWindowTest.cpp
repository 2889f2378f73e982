// Numbers typed into the Tarno docks in the real main window: block B1
// imported through "CGNS...", its face "Wall_top" and the block
// double-clicked in the item panel, "Solver..." opened; each text is marked
// or taken, and the next "Input File..." writes what the dock shows or
// names the marked field, its face or block and what is wrong with it in
// one box, as "Start Run..." does then. An emptied field without "Default"
// and a moments point or length of fewer than three numbers are marked too. A process count of 0 typed into the
// run dialog is marked and refused there.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/BoundaryConditionKeys.h"
#include "modules/tarno/dialogs/CTarnoRunDialog.h"
#include "modules/tarno/docks/CTarnoBCDataDock.h"
#include "modules/tarno/docks/CTarnoSolverDataDock.h"
#include "modules/tarno/docks/CTarnoUnsBlockDataDock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/RunDialogGestures.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace
{
enum EDock { SolverDock, BCDock, BlockDock };

class TarnoFieldRangesWindowTest : public CModuleWindowFixture
{
protected:
    // A Tarno simulation given block B1 of a CGNS file through "CGNS...";
    // null when it does not come about.
    CTarnoSimulation *ImportBlock()
    {
        const QString grid = QDir(m_Root.path()).filePath("B1.cgns");
        if (!CUnstructuredCgnsWriter::Write(grid, CUnstructuredCgnsWriter::FlowZone("B1", {"Wall_top"})))
            return nullptr;
        auto *simulation = dynamic_cast<CTarnoSimulation *>(NewSimulation("Tarno"));
        if (!simulation || !ImportCgns(grid))
            return nullptr;
        return simulation->GetItemList(CTarnoUnsBlock::kItemType).size() == 1 ? simulation : nullptr;
    }

    // The dock of the edit, shown as a user opens it.
    QWidget *OpenDock(const SNumberFieldEdit &edit)
    {
        if (edit.dock != SolverDock) {
            if (!DoubleClickTreeRow(*m_Window, edit.dock == BCDock ? "Wall_top" : "B1"))
                return nullptr;
            return edit.dock == BCDock ? static_cast<QWidget *>(m_Window->findChild<CTarnoBCDataDock *>())
                                          : m_Window->findChild<CTarnoUnsBlockDataDock *>();
        }
        QAction *solver = ShownMenuAction("Solver...");
        if (!solver)
            return nullptr;
        solver->trigger();
        QCoreApplication::processEvents();
        auto *dock = m_Window->findChild<CTarnoSolverDataDock *>();
        if (dock)
            OpenToolBoxPage(*dock, edit.page);
        return dock;
    }

    QTemporaryDir m_Root;
};

double StoredValue(const CTarnoSimulation &simulation, const CTarnoUnsBlock &block, qint64 bcId,
                   const SNumberFieldEdit &edit)
{
    const QString field = edit.field;
    switch (edit.dock) {
    case BCDock:
        return GetBCParameter(block, bcId,
                              field == "m_pTemperatureE" ? "Temperature"
                              : field == "m_pRadEqE"     ? "RadEq"
                                                         : "Pressure");
    case BlockDock: return block.GetGridScale();
    case SolverDock: break;
    }
    const CTarnoSolver &solver = simulation.GetTarnoSolver();
    constexpr double unset = CUnsBlock::kNotSet;
    if (field == "m_pPressureE")
        return solver.GetDouble("Flow.Pressure", 101325);
    if (field == "m_pTemperatureE")
        return solver.GetDouble("Flow.Temperature", 288);
    if (field == "m_pRefLengthE")
        return solver.GetDouble("Ref.Length", unset);
    if (field == "m_pRefAreaE")
        return solver.GetDouble("Ref.Area", unset);
    if (field == "m_pRefVelocityE")
        return solver.GetDouble("Ref.Velocity", unset);
    // A point by its first number.
    if (field == "m_pRefMomentsLengthE")
        return solver.GetRefMomentLength().x;
    if (field == "m_pRefMomentsPointE")
        return solver.GetRefMomentPoint().x;
    return solver.GetRtol("Ablation_energy_eq");
}
} // namespace

TEST_F(TarnoFieldRangesWindowTest, WhatTheDocksShowIsWhatTheInputFileGets)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_Root.isValid());
    CTarnoSimulation *simulation = ImportBlock();
    ASSERT_NE(simulation, nullptr);
    auto *block = dynamic_cast<CTarnoUnsBlock *>(simulation->GetItemList(CTarnoUnsBlock::kItemType).first());
    ASSERT_NE(block, nullptr);
    const qint64 wall = block->GetBCIds().first();

    constexpr double unset = CUnsBlock::kNotSet;
    const SNumberFieldEdit edits[] = {
        {SolverDock, "Initial Condition", "m_pPressureE", "1,5e5", true, 101325, nullptr,
         "the field \"Pressure [Pa]\" holds \"1,5e5\", which is no finite number"},
        {SolverDock, "Initial Condition", "m_pPressureE", "1.5e5", false, 1.5e5, "\t-Pg 150000\n", nullptr},
        // An emptied pressure is no value: the one stored stays and nothing is written.
        {SolverDock, "Initial Condition", "m_pPressureE", "", true, 1.5e5, nullptr,
         "the field \"Pressure [Pa]\" is empty, but must hold a number above 0"},
        {SolverDock, "Initial Condition", "m_pPressureE", "1.5e5", false, 1.5e5, "\t-Pg 150000\n", nullptr},
        {SolverDock, "Initial Condition", "m_pTemperatureE", "0", true, 288, nullptr,
         "the field \"Temperature [K]\" holds \"0\", which must be above 0"},
        {SolverDock, "Initial Condition", "m_pTemperatureE", "300", false, 300, "\t-Ts 300\n\t-Pg 150000\n",
         nullptr},
        {SolverDock, "Numerical Scheme", "m_pAblation_energy_eqRtolE", "-1e-6", true, unset, nullptr,
         "the field \"ksp rtol of the Ablation Energy Eq System\" holds \"-1e-6\", which must not be below 0"},
        {SolverDock, "Numerical Scheme", "m_pAblation_energy_eqRtolE", "1e-6", false, 1e-6,
         "\t-sys_ablation_energy_eq_ksp_rtol 1e-06\n", nullptr},
        {SolverDock, "Reference Values", "m_pRefLengthE", "-2", true, unset, nullptr,
         "the field \"Reference Length\" holds \"-2\", which must be above 0"},
        {SolverDock, "Reference Values", "m_pRefLengthE", "3", false, 3, "\t-reference.longitudinal 3\n", nullptr},
        {SolverDock, "Reference Values", "m_pRefAreaE", "-1", true, unset, nullptr,
         "the field \"Reference Area\" holds \"-1\", which must be above 0"},
        {SolverDock, "Reference Values", "m_pRefAreaE", "2", false, 2, "\t-reference.area 2\n", nullptr},
        {SolverDock, "Reference Values", "m_pRefVelocityE", "-20", true, unset, nullptr,
         "the field \"Reference Velocity\" holds \"-20\", which must be above 0"},
        {SolverDock, "Reference Values", "m_pRefVelocityE", "20", false, 20, "\t-reference.velocity 20\n", nullptr},
        {SolverDock, "Reference Values", "m_pRefMomentsLengthE", "1,5e5", true, unset, nullptr,
         "the field \"Moments Reference Length\" holds \"1,5e5\", which is not three finite numbers"},
        {SolverDock, "Reference Values", "m_pRefMomentsLengthE", "1 -2 3", true, unset, nullptr,
         "the field \"Moments Reference Length\" holds \"1 -2 3\", which must be three numbers above 0"},
        {SolverDock, "Reference Values", "m_pRefMomentsLengthE", "1 2 3", false, 1, "\t-reference.len 1 2 3\n",
         nullptr},
        {SolverDock, "Reference Values", "m_pRefMomentsPointE", "1 2", true, unset, nullptr,
         "the field \"Moments Reference Point\" holds \"1 2\", which is not three finite numbers"},
        {SolverDock, "Reference Values", "m_pRefMomentsPointE", "1, 2, -3", false, 1, "\t-reference.point 1 2 -3\n",
         nullptr},
        // An emptied length shows "Default": nothing is set, the solver takes its own.
        {SolverDock, "Reference Values", "m_pRefLengthE", "", false, unset, nullptr, nullptr,
         "-reference.longitudinal"},
        {BlockDock, nullptr, "m_pScaleE", "-1", true, unset, nullptr,
         "the field \"Grid Scaling\" of block 'B1' holds \"-1\", which must be above 0"},
        {BlockDock, nullptr, "m_pScaleE", "2", false, 2, "\t-scale 2 2 2\n", nullptr},
        // The BC dock's page is the wall's sub type.
        {BCDock, "Temperature", "m_pTemperatureE", "0", true, unset, nullptr,
         "the field \"Temperature [Ta]\" of boundary condition 'Wall_top' of block 'B1' holds \"0\", which must "
         "be above 0"},
        {BCDock, "Temperature", "m_pTemperatureE", "350", false, 350, "\t-type solid.wall\n\t-Ts 350\n", nullptr},
        {BCDock, "Temperature", "m_pPressureE", "abc", true, unset, nullptr,
         "the field \"Pressure [Pg]\" of boundary condition 'Wall_top' of block 'B1' holds \"abc\", which is no "
         "finite number"},
        {BCDock, "Temperature", "m_pPressureE", "2e5", false, 2e5, "\t-Ts 350\n\t-Pg 200000\n", nullptr},
        {BCDock, "Radiation", "m_pRadEqE", "2", true, unset, nullptr,
         "the field \"Emissivity [Rad.eq]\" of boundary condition 'Wall_top' of block 'B1' holds \"2\", which "
         "must be from 0 to 1"},
        {BCDock, "Radiation", "m_pRadEqE", "-0.1", true, unset, nullptr,
         "the field \"Emissivity [Rad.eq]\" of boundary condition 'Wall_top' of block 'B1' holds \"-0.1\", which "
         "must be from 0 to 1"},
        {BCDock, "Radiation", "m_pRadEqE", "1", false, 1, "\t-rad.eq 1\n", nullptr},
    };
    const QString path = QDir(m_Root.path()).filePath("tarno_input");
    // "Start Run..." with the run dialog filled and Start pressed: a refused
    // field leaves the run folder as it was and starts nothing.
    const QString run = QDir(m_Root.path()).filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    const auto opener = StartRunDialogsIn<CTarnoRunDialog>(run, StandinSolver::Script());
    const auto started = [&] { return simulation->HasProcess() || QFileInfo::exists(run + "/save"); };
    for (const SNumberFieldEdit &edit : edits) {
        SCOPED_TRACE(std::string(edit.field) + " = " + edit.text);
        QWidget *dock = OpenDock(edit);
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isVisible());
        if (edit.dock == BCDock) {
            auto *subType = dock->findChild<QComboBox *>("m_pSubTypeCB");
            ASSERT_NE(subType, nullptr);
            subType->setCurrentIndex(subType->findText(edit.page));
        }
        auto *field = dock->findChild<QLineEdit *>(edit.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled());
        ExpectFieldEditReachesTheInputFile(
            *m_Window, *field, edit, [&] { return StoredValue(*simulation, *block, wall, edit); }, path, started);
    }
}

// A process count of 0 typed into the run dialog stays shown, marked, and
// is not stored; Start names the field and leaves the dialog open.
TEST_F(TarnoFieldRangesWindowTest, AProcessCountOfZeroIsRefusedNotRunWithOne)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_Root.isValid());
    CTarnoSimulation *simulation = ImportBlock();
    ASSERT_NE(simulation, nullptr);
    const QString run = QDir(m_Root.path()).filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    bool marked = false;
    QString shown;
    const auto opener = StartRunDialogsIn<CTarnoRunDialog>(
        run, StandinSolver::Script(), [&](CTarnoRunDialog &dialog) {
            auto *count = dialog.findChild<QSpinBox *>("m_pProcessCountE");
            ASSERT_NE(count, nullptr);
            count->setFocus();
            count->selectAll();
            QTest::keyClicks(count, "0");
            shown = count->text();
            marked = count->palette().color(QPalette::Text) == QColor(Qt::red);
        });
    EXPECT_EQ(StartRunThroughMenu(*m_Window).join('\n').toStdString(),
              "critical: Invalid Process: The field \"Process Count\" holds \"0\", which must be at least 1");
    EXPECT_EQ(shown, "0");
    EXPECT_TRUE(marked);
    EXPECT_EQ(simulation->GetInt("Run.ProcessCount", 1), 1);
    EXPECT_FALSE(simulation->HasProcess());
    EXPECT_FALSE(QFileInfo::exists(run + "/save"));
}
