// Kelvo blocks and boundary conditions in the real main window: a CGNS grid
// imported through "CGNS...", its body face double-clicked in the item
// panel and edited in the boundary-condition dock, the block's scale in the
// block dock, and "Input File..." writing both into the file. The docks'
// number fields mark a text that is no number or lies outside its
// quantity's range and store nothing of it; the export and "Start Run..."
// then name the field, and its face or block, in one box.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/BoundaryConditionKeys.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/docks/CKelvoBCDataDock.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/RunDialogGestures.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace
{
// Adds this test's own gestures to the window fixture. Most helpers hand m_Window to the shared
// window gestures; ImportWing brings a new simulation to the state the tests start from, a single
// block "wing" with two boundary faces.
class KelvoBoundaryWindowTest : public CModuleWindowFixture
{
protected:
    // The shown entry at the end of the menu path, or null.
    QAction *ShownEntry(const QStringList &path) const
    {
        return ShownMenuPath(*m_Window, path);
    }

    // Double-clicks the row with the text in the item panel's shown tree.
    bool DoubleClickRow(const QString &text) const { return DoubleClickTreeRow(*m_Window, text); }

    // Finds a descendant by its object name. It returns a value, so it can't use a fatal ASSERT: a
    // missing widget is reported under its name and the test runs on with null. A caller that must
    // stop there checks the pointer again itself.
    template <typename T> T *Child(QWidget *parent, const char *name) const
    {
        T *child = parent->findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // "CGNS..." of a grid of the wing with the boundaries "body" and
    // "farfield".
    CKelvoSimulation *ImportWing()
    {
        const QString grid = QDir(m_Root.path()).filePath("wing.cgns");
        // Each failure on the way, from writing the grid to importing it, gives null, so the
        // caller needs just one ASSERT_NE.
        if (!CUnstructuredCgnsWriter::WriteZones(grid,
                                                 {CUnstructuredCgnsWriter::FlowZone("wing", {"body", "farfield"})}))
            return nullptr;
        // The cast also gives null when the new simulation is of another class, so the test below
        // covers both cases.
        auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
        if (!simulation || !ImportCgns(grid))
            return nullptr;
        // Exactly one block is required, which lets the tests take first() of the item list
        // without looking for the right one.
        return simulation->GetItemList(CUnsBlock::kItemType).size() == 1 ? simulation : nullptr;
    }

    // Types the text into the field and presses Return.
    static void Type(QLineEdit *field, const QString &text) { TypeIntoField(*field, text); }

    static bool MarkedRed(const QLineEdit &field) { return IsMarkedRed(field); }

    // Holds the grids, input files and run folders of one test and is deleted with the fixture.
    // Its creation can fail, so the tests assert isValid() before they build paths on it.
    QTemporaryDir m_Root;
};
} // namespace

// Two ways of looking at the stored data are used: the boundary condition's fields are judged by
// the simulation's saved bytes, the block's scale by its getter.
TEST_F(KelvoBoundaryWindowTest, ANonNumberIsMarkedInTheNumberFieldsAndNotStored)
{
    ASSERT_TRUE(m_Root.isValid());
    CKelvoSimulation *simulation = ImportWing();
    ASSERT_NE(simulation, nullptr);

    ASSERT_TRUE(DoubleClickRow("body"));
    auto *bcDock = m_Window->findChild<CKelvoBCDataDock *>();
    ASSERT_NE(bcDock, nullptr);
    ASSERT_TRUE(bcDock->isVisible());
    // Taken after the dock is open and before the first key, so that a later difference can only
    // come from the typing.
    const QByteArray before = simulation->Save();
    for (const char *name : {"m_pMachE", "m_pVelocityE", "m_pAlphaE", "m_pBetaE", "m_pUE", "m_pVE", "m_pWE",
                             "m_pPressureE", "m_pTemperatureE", "m_pTurbIntensityE"}) {
        SCOPED_TRACE(name);
        // Looked up as a plain QLineEdit and then cast, so a field of the wrong class fails apart
        // from a field that is missing.
        auto *field = qobject_cast<CLineEdit *>(Child<QLineEdit>(bcDock, name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetKind(), 2);
        Type(field, "abc");
        EXPECT_TRUE(MarkedRed(*field));
        // Emptying the field takes the mark away: here an empty text counts as no entry, not as a
        // bad number. It also leaves the field unmarked before the next one is tried.
        Type(field, "");
        EXPECT_FALSE(MarkedRed(*field));
    }
    auto *pressure = Child<QLineEdit>(bcDock, "m_pPressureE");
    // The text starts with a valid number. A reader that stopped at the first bad character would
    // take 150000 from it, so this shows that the whole text has to be a number.
    Type(pressure, "1.5e5x");
    EXPECT_TRUE(MarkedRed(*pressure));
    // Compared while the pressure field is still marked: one comparison covers the bad and the
    // empty entries of all ten fields and the half number.
    EXPECT_EQ(simulation->Save(), before);
    Type(pressure, "101325");
    EXPECT_FALSE(MarkedRed(*pressure));
    // The counterpart of the comparison above. Without it, equal bytes could also mean that Save()
    // doesn't hold the pressure at all.
    EXPECT_NE(simulation->Save(), before);

    ASSERT_TRUE(DoubleClickRow("wing"));
    auto *blockDock = m_Window->findChild<CKelvoUnsBlockDataDock *>();
    ASSERT_NE(blockDock, nullptr);
    ASSERT_TRUE(blockDock->isVisible());
    auto *scale = qobject_cast<CLineEdit *>(Child<QLineEdit>(blockDock, "m_pScaleE"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetKind(), 2);
    auto *block = dynamic_cast<CUnsBlock *>(simulation->GetItemList(CUnsBlock::kItemType).first());
    ASSERT_NE(block, nullptr);
    Type(scale, "two");
    EXPECT_TRUE(MarkedRed(*scale));
    // The imported block has no scale of its own, so kNotSet here shows that "two" wasn't turned
    // into some number such as 0.
    EXPECT_EQ(block->GetGridScale(), CUnsBlock::kNotSet);
    Type(scale, "2");
    EXPECT_FALSE(MarkedRed(*scale));
    EXPECT_EQ(block->GetGridScale(), 2.0);
}

// Follows one wall from the docks into the file's text. The import is done by hand instead of
// through ImportWing because the grid needs a folder of its own and one prompt service has to
// answer both the import and the export.
TEST_F(KelvoBoundaryWindowTest, AWallEditedInTheDocksReachesTheInputFile)
{
    ASSERT_TRUE(m_Root.isValid());
    // The space in the folder's name is on purpose: the file has to carry it as "?", as the
    // expected "/my?grids/wing" shows.
    ASSERT_TRUE(QDir(m_Root.path()).mkpath("my grids"));
    const QString grid = QDir(m_Root.path()).filePath("my grids/wing.cgns");
    ASSERT_TRUE(
        CUnstructuredCgnsWriter::WriteZones(grid, {CUnstructuredCgnsWriter::FlowZone("wing", {"body", "farfield"})}));
    auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    // The answer is queued before the action is triggered, so it is ready when the file prompt
    // asks for it.
    prompts.Answer(grid);
    QAction *import = ShownMenuAction("CGNS...");
    ASSERT_NE(import, nullptr);
    import->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(simulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    auto *block = dynamic_cast<CUnsBlock *>(simulation->GetItemList(CUnsBlock::kItemType).first());
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->GetName(0), "wing");

    // The boundary condition.
    ASSERT_TRUE(DoubleClickRow("body"));
    auto *bcDock = m_Window->findChild<CKelvoBCDataDock *>();
    ASSERT_NE(bcDock, nullptr);
    ASSERT_TRUE(bcDock->isVisible());
    // A null name matches any object, and the search is held to direct children, so this is a
    // label of the dock itself and not one nested in its inner widgets.
    EXPECT_EQ(bcDock->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->text(), "Boundary: body");
    auto *type = Child<QComboBox>(bcDock, "m_pTypeCB");
    // findText gives -1 for an entry that isn't there, which would clear the selection; the type
    // expected in the file then wouldn't appear.
    type->setCurrentIndex(type->findText("Wall"));
    auto *distance = Child<QComboBox>(bcDock, "m_pIsDistanceCB");
    // Asks whether the box would show along with its dock, whatever the state of the windows above
    // it. It is checked after "Wall" is chosen and before the box is used.
    ASSERT_TRUE(distance->isVisibleTo(bcDock));
    distance->setCurrentIndex(distance->findText("No"));

    // The block.
    ASSERT_TRUE(DoubleClickRow("wing"));
    auto *blockDock = m_Window->findChild<CKelvoUnsBlockDataDock *>();
    ASSERT_NE(blockDock, nullptr);
    ASSERT_TRUE(blockDock->isVisible());
    // The block's dock takes the place of the boundary's, so the edits made there must already be
    // stored by now.
    EXPECT_FALSE(bcDock->isVisible());
    EXPECT_EQ(blockDock->windowTitle(), "Block: wing");
    auto *scale = Child<QLineEdit>(blockDock, "m_pScaleE");
    scale->setFocus();
    // Real key presses go to the focused field, and Return ends the edit.
    QTest::keyClicks(scale, "2");
    QTest::keyClick(scale, Qt::Key_Return);

    QAction *exportInput = ShownEntry({"File", "Export", "Input File..."});
    ASSERT_NE(exportInput, nullptr);
    const QString path = QDir(m_Root.path()).filePath("kelvo_input");
    prompts.Answer(QStringList{path});
    exportInput->trigger();
    QCoreApplication::processEvents();
    // The farfield came without a type: it is named, not written.
    ASSERT_EQ(prompts.Kinds().mid(prompts.Kinds().size() - 3), (QStringList{"save", "warning", "information"}));
    // The warning is the last prompt but one, followed by the closing information. Counting from
    // the end keeps the prompts of the import out of it.
    EXPECT_TRUE(prompts.Prompts().at(prompts.Prompts().size() - 2).text.endsWith("\nwing: farfield"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The file's tail as the edits should give it: the single scale 2 stands for all three axes,
    // the grid's path goes without its ".cgns" ending, and "No" for the distance becomes
    // "-no.wall.distance". As the file must end here, a "--bc" part for the farfield after the
    // body's would fail the test.
    const QString section = "\n\n!%%%%%!\n! UNS !\n!%%%%%!\n--uns\n\t-name wing\n\t-prefix.cgns " + m_Root.path() +
                            "/my?grids/wing\n\t-scale 2 2 2\n--bc\n\t-name body\n\t-type noslip.wall\n"
                            "\t-no.wall.distance\n";
    EXPECT_TRUE(text.endsWith(section)) << text.right(400).toStdString();
}

namespace
{
// Says which dock a table row edits. It decides both how the loop opens the dock and where
// StoredValue reads the result.
enum EDock { BCDock, BlockDock, SolverDock };

// The stored value a field of the dock edits.
double StoredValue(const CKelvoSimulation &simulation, const CUnsBlock &block, qint64 bcId,
                   const SNumberFieldEdit &edit)
{
    // Made a QString so that the comparisons below compare the text and not the addresses of two
    // character arrays.
    const QString field = edit.field;
    switch (edit.dock) {
    case BCDock: {
        // Any name other than the first two is read as the pressure, so a new boundary field in
        // the table needs its own branch here.
        const QString name = field == "m_pAlphaE" ? "Alpha" : field == "m_pMachE" ? "Mach" : "Pressure";
        return GetBCParameter(block, bcId, name);
    }
    case BlockDock: return block.GetGridScale();
    default: break;
    }
    const CKelvoSolver &solver = simulation.GetSolverSettings();
    // The fallback -1.0 comes back while nothing is stored. The row typing "abc" expects kNotSet
    // at that point, so the two have to agree.
    if (field == "m_pExternalAccelerationXE")
        return solver.GetDouble("Physical.ExternalAccelerationX", -1.0);
    if (field == "m_pRefLengthE")
        return solver.GetRefLength();
    if (field == "m_pRefAreaE")
        return solver.GetRefArea();
    if (field == "m_pRefVelocityE")
        return solver.GetRefVelocity();
    // A point by its first number.
    if (field == "m_pRefMomentsLengthE")
        return solver.GetRefMomentLength().x;
    if (field == "m_pRefMomentsPointE")
        return solver.GetRefMomentPoint().x;
    // The fallbacks 0.4 and 288 are what the refused rows expect before a valid value is stored:
    // "-1" for the Mach number leaves 0.4, "0" for the temperature leaves 288. Every solver field
    // not named above ends up here as well.
    return field == "m_pMachE" ? solver.GetDouble("Flow.Mach", 0.4) : solver.GetDouble("Flow.Temperature", 288.0);
}
} // namespace

// Runs a table of edits one after another on a single simulation. Each row types a text, then
// checks the mark, the stored value, and what the export and the run make of it.
TEST_F(KelvoBoundaryWindowTest, WhatTheDocksShowIsWhatTheInputFileGets)
{
    ASSERT_TRUE(m_Root.isValid());
    CKelvoSimulation *simulation = ImportWing();
    ASSERT_NE(simulation, nullptr);
    auto *block = dynamic_cast<CUnsBlock *>(simulation->GetItemList(CUnsBlock::kItemType).first());
    ASSERT_NE(block, nullptr);
    // The grid was written with "body" ahead of "farfield", so the first id should be the body's;
    // the name is checked next, because StoredValue reads through this id.
    const qint64 body = block->GetBCIds().first();
    ASSERT_EQ(block->GetString(QString("BC.%1.Name").arg(body), QString()), "body");
    ASSERT_TRUE(DoubleClickRow("body"));
    auto *bcDock = m_Window->findChild<CKelvoBCDataDock *>();
    ASSERT_NE(bcDock, nullptr);
    auto *type = Child<QComboBox>(bcDock, "m_pTypeCB");
    // A boundary without a type isn't written to the file, so the rows that expect a line such as
    // "-alpha 2" need one set first.
    type->setCurrentIndex(type->findText("Wall"));

    constexpr double unset = CUnsBlock::kNotSet;
    // The order of the rows matters, as values carry over. A field's refused text comes before its
    // valid one and expects the earlier value: "1,5e2" still finds 288, while the emptied
    // temperature finds the 250 stored just before. The valid row also replaces the refused text,
    // so the next field's export isn't held up by it. "1e400" has the form of a number but exceeds
    // the range of a double, hence "no finite number"; "9e4" is written out as 90000.
    const SNumberFieldEdit edits[] = {
        {BCDock, nullptr, "m_pAlphaE", "1e400", true, unset, nullptr,
         "the field \"Alpha [deg]\" of boundary condition 'body' of block 'wing' holds \"1e400\", which is no "
         "finite number"},
        {BCDock, nullptr, "m_pAlphaE", "2", false, 2.0, "\t-alpha 2\n", nullptr},
        {BCDock, nullptr, "m_pMachE", "-0.5", true, unset, nullptr,
         "the field \"Mach\" of boundary condition 'body' of block 'wing' holds \"-0.5\", which must not be below 0"},
        {BCDock, nullptr, "m_pMachE", "0.8", false, 0.8, "\t-mach 0.8\n", nullptr},
        {BCDock, nullptr, "m_pPressureE", "0", true, unset, nullptr,
         "the field \"Pressure [Pa]\" of boundary condition 'body' of block 'wing' holds \"0\", which must be above 0"},
        {BCDock, nullptr, "m_pPressureE", "9e4", false, 9e4, "\t-p 90000\n", nullptr},
        {BlockDock, nullptr, "m_pScaleE", "-1", true, unset, nullptr,
         "the field \"Grid Scaling\" of block 'wing' holds \"-1\", which must be above 0"},
        {BlockDock, nullptr, "m_pScaleE", "2", false, 2.0, "\t-scale 2 2 2\n", nullptr},
        {SolverDock, nullptr, "m_pMachE", "-1", true, 0.4, nullptr,
         "the field \"Mach\" holds \"-1\", which must not be below 0"},
        {SolverDock, nullptr, "m_pMachE", "2.5", false, 2.5, "\t-Mach 2.5\n", nullptr},
        {SolverDock, nullptr, "m_pTemperatureE", "0", true, 288.0, nullptr,
         "the field \"Temperature [K]\" holds \"0\", which must be above 0"},
        {SolverDock, nullptr, "m_pTemperatureE", "1,5e2", true, 288.0, nullptr,
         "the field \"Temperature [K]\" holds \"1,5e2\", which is no finite number"},
        {SolverDock, nullptr, "m_pTemperatureE", "250", false, 250.0, "\t-ref.T 250\n", nullptr},
        // An emptied temperature is no value: the one stored stays and nothing is written.
        {SolverDock, nullptr, "m_pTemperatureE", "", true, 250.0, nullptr,
         "the field \"Temperature [K]\" is empty, but must hold a number above 0"},
        {SolverDock, nullptr, "m_pTemperatureE", "250", false, 250.0, "\t-T 250\n", nullptr},
        // Marked and not stored; no input file takes it, so the export goes on.
        {SolverDock, "Physical Model", "m_pExternalAccelerationXE", "abc", true, unset, nullptr, nullptr, "abc"},
        // Stored, yet no line of the file carries it.
        {SolverDock, "Physical Model", "m_pExternalAccelerationXE", "-9.81", false, -9.81, nullptr, nullptr},
        {SolverDock, "Reference Values", "m_pRefLengthE", "0", true, unset, nullptr,
         "the field \"Reference Length\" holds \"0\", which must be above 0"},
        {SolverDock, "Reference Values", "m_pRefLengthE", "2", false, 2.0, "\t-ref.length 2\n", nullptr},
        {SolverDock, "Reference Values", "m_pRefAreaE", "-1", true, unset, nullptr,
         "the field \"Reference Area\" holds \"-1\", which must be above 0"},
        {SolverDock, "Reference Values", "m_pRefAreaE", "0.5", false, 0.5, "\t-reference.area 0.5\n", nullptr},
        {SolverDock, "Reference Values", "m_pRefVelocityE", "-20", true, unset, nullptr,
         "the field \"Reference Velocity\" holds \"-20\", which must be above 0"},
        {SolverDock, "Reference Values", "m_pRefVelocityE", "20", false, 20.0,
         "\t-reference.velocity 20\n\t-reference.velocity.trb 20\n", nullptr},
        {SolverDock, "Reference Values", "m_pRefMomentsLengthE", "1,5e5", true, unset, nullptr,
         "the field \"Moments Reference Length\" holds \"1,5e5\", which is not three finite numbers"},
        {SolverDock, "Reference Values", "m_pRefMomentsLengthE", "0 1 1", true, unset, nullptr,
         "the field \"Moments Reference Length\" holds \"0 1 1\", which must be three numbers above 0"},
        {SolverDock, "Reference Values", "m_pRefMomentsLengthE", "1.5 2 3", false, 1.5, "\t-reference.len 1.5 2 3\n",
         nullptr},
        {SolverDock, "Reference Values", "m_pRefMomentsPointE", "1 2", true, unset, nullptr,
         "the field \"Moments Reference Point\" holds \"1 2\", which is not three finite numbers"},
        {SolverDock, "Reference Values", "m_pRefMomentsPointE", "1, 2, -0.5", false, 1.0,
         "\t-reference.point 1 2 -0.5\n", nullptr},
        // An emptied length shows "Default": nothing is set, the solver takes its own.
        {SolverDock, "Reference Values", "m_pRefLengthE", "", false, unset, nullptr, nullptr, "-ref.length"},
    };
    const QString path = QDir(m_Root.path()).filePath("kelvo_input");
    // "Start Run..." with the run dialog filled and Start pressed: a refused
    // field leaves the run folder as it was and starts nothing.
    const QString run = QDir(m_Root.path()).filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    // Kept in a named variable so that it lives through the whole loop, not just this statement.
    const auto opener = StartRunDialogsIn<CKelvoRunDialog>(run, StandinSolver::Script());
    // Looks for two signs of a start, a process or a "save" entry in the run folder. It is
    // evaluated anew at each call, so it tells the state at that moment.
    const auto started = [&] { return simulation->HasProcess() || QFileInfo::exists(run + "/save"); };
    for (const SNumberFieldEdit &edit : edits) {
        // Many fields appear in several rows, so a failure is labelled with the typed text too.
        SCOPED_TRACE(std::string(edit.field) + " = " + edit.text);
        QWidget *dock = nullptr;
        if (edit.dock == SolverDock) {
            QAction *solver = ShownMenuAction("Solver...");
            ASSERT_NE(solver, nullptr);
            solver->trigger();
            QCoreApplication::processEvents();
            dock = m_Window->findChild<CKelvoSolverDataDock *>();
            // Rows without a page leave the tool box as it is; in the table those solver rows
            // stand before the ones that switch pages.
            if (edit.page)
                OpenToolBoxPage(*dock, edit.page);
        } else {
            // The item is opened again for each row, since an earlier row may have brought another
            // dock to the front.
            ASSERT_TRUE(DoubleClickRow(edit.dock == BCDock ? "body" : "wing"));
            // The two docks are of different classes, so one branch is cast to QWidget to give the
            // expression a common type.
            dock = edit.dock == BCDock ? static_cast<QWidget *>(bcDock)
                                       : m_Window->findChild<CKelvoUnsBlockDataDock *>();
        }
        // A fatal failure ends the whole test and not just this row, which fits because later rows
        // build on the values stored by earlier ones.
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isVisible());
        auto *field = Child<QLineEdit>(dock, edit.field);
        ASSERT_NE(field, nullptr);
        // The stored value is passed as a function and not as a number, so that it can be read
        // after the text has been typed.
        ExpectFieldEditReachesTheInputFile(
            *m_Window, *field, edit, [&] { return StoredValue(*simulation, *block, body, edit); }, path, started);
    }
}
