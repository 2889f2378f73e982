// Kelvo and Tarno simulations saved on CGNS grids, opened again through
// "Open..." in the real main window: boundary conditions named as the
// previous release named them (after the grid's face sections) keep their
// faces and their settings, names the grid does not have are told once,
// and a grid file that moved is found again through the "Grid Not Found"
// dialog; without a grid nothing is exported or run.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/tarno/dialogs/CTarnoRunDialog.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "selection/selectables/CSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/RunDialogGestures.h"
#include "view/drawables/CUnsBCDrawable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>

namespace
{
QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 1, 2), QTime(3, 4));
}

const QColor kPatchColour(200, 40, 90);
constexpr double kUnset = 999999.0;

CForeignCgnsFiles::SConverted Converted(const char *name)
{
    for (const CForeignCgnsFiles::SConverted &converted : CForeignCgnsFiles::Converted()) {
        if (QLatin1String(converted.name) == QLatin1String(name))
            return converted;
    }
    ADD_FAILURE() << "no converted grid " << name;
    return CForeignCgnsFiles::Converted().front();
}

CUnsBlock *OnlyBlock(const ISimulation &simulation)
{
    const QVector<CItem *> blocks = simulation.GetItemList(CUnsBlock::kItemType);
    return blocks.size() == 1 ? dynamic_cast<CUnsBlock *>(blocks.first()) : nullptr;
}

qint64 FindBC(const CUnsBlock &block, const QString &name)
{
    for (const qint64 bcId : block.GetBCIds()) {
        if (block.GetString(QString("BC.%1.Name").arg(bcId), "") == name)
            return bcId;
    }
    return -1;
}

// The settings the module's solver dock edits.
CDataPack &SolverOf(CKelvoSimulation &simulation)
{
    if (auto *tarno = dynamic_cast<CTarnoSimulation *>(&simulation))
        return tarno->GetTarnoSolver();
    return simulation.GetSolverSettings();
}

class KelvoSavedCaseWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        ASSERT_TRUE(m_Root.isValid());
        CKelvoSimulation::SetInputFileClock(&FixedClock);
        CTarnoSimulation::SetInputFileClock(&FixedClock);
    }
    void TearDown() override
    {
        CKelvoSimulation::SetInputFileClock(nullptr);
        CTarnoSimulation::SetInputFileClock(nullptr);
        CModuleWindowFixture::TearDown();
    }

    QString Path(const QString &name) const { return QDir(m_Root.path()).filePath(name); }

    // A new simulation of the module given the grid through "CGNS...".
    CKelvoSimulation *Import(const QString &module, const QString &grid)
    {
        auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation(module));
        EXPECT_NE(simulation, nullptr);
        if (!simulation)
            return nullptr;
        EXPECT_TRUE(ImportCgns(grid));
        return simulation;
    }

    // "Export" → "Input File..." to the file of the name; its text, empty
    // when none was written.
    QString ExportInput(CScriptedPromptService &prompts, const QString &name)
    {
        const QString path = Path(name);
        QFile::remove(path);
        QAction *exportInput = ShownMenuPath(*m_Window, {"File", "Export", "Input File..."});
        EXPECT_NE(exportInput, nullptr);
        if (!exportInput)
            return QString();
        prompts.Answer(QStringList{path});
        exportInput->trigger();
        QCoreApplication::processEvents();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // "Save As..." to "case" in the test's folder; the input file it
    // exports then (the name it was saved under is in it); the tab closed.
    QString SaveExportAndClose(qint64 id)
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{Path("case")});
        QAction *saveAs = ShownMenuAction("Save As...");
        EXPECT_NE(saveAs, nullptr);
        if (!saveAs)
            return QString();
        saveAs->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QFileInfo::exists(Path("case.morva"))) << prompts.Titles().join(", ").toStdString();
        const QString input = ExportInput(prompts, "saved_input");
        EXPECT_FALSE(input.isEmpty()) << prompts.Titles().join(", ").toStdString();
        CScriptedPromptService closing;
        closing.AnswerYesWithoutDisplayFile();
        EXPECT_TRUE(CloseTab(id));
        EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
        return input;
    }

    // The saved simulation opened through "Open...", every other question
    // answered by `answer` (cancelled without it).
    ISimulation *OpenSaved(CScriptedPromptService &opening,
                           const std::function<QVariant(const CScriptedPromptService::SPrompt &)> &answer = {})
    {
        opening.SetOnPrompt([&opening, answer](const CScriptedPromptService::SPrompt &prompt) {
            // "Open Simulation" takes the path OpenThroughMenu gives.
            if (prompt.title != "Open Simulation")
                opening.Answer(answer ? answer(prompt) : QVariant());
        });
        return OpenThroughMenu(opening, Path("case.morva"));
    }

    // The saved simulation opened, its missing grid browsed for through
    // "Browse grid file..." in each of the files in turn (then left).
    ISimulation *OpenBrowsingTo(CScriptedPromptService &opening, const QStringList &picks)
    {
        // The answers are copied for each prompt: the files left are shared.
        const auto left = std::make_shared<QStringList>(picks);
        return OpenSaved(opening, [left](const CScriptedPromptService::SPrompt &prompt) -> QVariant {
            if (prompt.title == "Grid Not Found" && !left->isEmpty())
                return QStringLiteral("m_pBrowseB");
            if (prompt.title == "Select grid file" && !left->isEmpty())
                return QStringList{left->takeFirst()};
            return QVariant();
        });
    }

    // "<block>: <name> <triangles>" of every boundary condition as its
    // patch in the view draws it (-1: no patch), sorted.
    QStringList DrawnConditions(const ISimulation &simulation) const
    {
        QStringList drawn;
        for (const CItem *item : simulation.GetItemList(CUnsBlock::kItemType)) {
            const auto *block = dynamic_cast<const CUnsBlock *>(item);
            if (!block)
                continue;
            for (const qint64 bcId : block->GetBCIds()) {
                qint64 triangles = -1;
                const QVector<ISelectable *> faces = block->GetBCSelectables(m_nViewId, bcId);
                const auto *face = faces.isEmpty() ? nullptr : dynamic_cast<const CSelectable *>(faces.first());
                for (IDrawable *drawable : face ? face->GetOwnDrawables() : QVector<IDrawable *>()) {
                    if (const auto *patch = dynamic_cast<const CUnsBCDrawable *>(drawable)) {
                        QVector<DVector3D> positions;
                        QVector<qint64> nodes;
                        QVector<quint32> indices;
                        triangles =
                            patch->GetBoundaryTriangles(positions, nodes, indices, -DBL_MAX) ? indices.size() / 3 : 0;
                    }
                }
                drawn.append(QString("%1: %2 %3")
                                 .arg(block->GetName(0), block->GetString(QString("BC.%1.Name").arg(bcId), ""))
                                 .arg(triangles));
            }
        }
        drawn.sort();
        return drawn;
    }

    // "<name> <extent>" of each boundary condition whose patch draws faces,
    // its extent along a slanted direction as plane cuts and "Zoom to"
    // measure it, "<name> measures another patch" where that differs from
    // the extent of the faces drawn.
    QStringList MismeasuredPatches(const ISimulation &simulation) const
    {
        QStringList wrong;
        const DVector3D direction{1, 2, 4};
        const CUnsBlock *block = OnlyBlock(simulation);
        for (const qint64 bcId : block ? block->GetBCIds() : QVector<qint64>()) {
            const CSelectable *patch = Patch(*block, bcId);
            const auto *drawable =
                patch ? dynamic_cast<const CUnsBCDrawable *>(patch->GetOwnDrawables().value(0)) : nullptr;
            QVector<DVector3D> positions;
            QVector<qint64> nodes;
            QVector<quint32> indices;
            if (!drawable || !drawable->GetBoundaryTriangles(positions, nodes, indices, -DBL_MAX))
                continue;
            std::pair<double, double> drawn{DBL_MAX, -DBL_MAX};
            for (const DVector3D &position : positions) {
                drawn.first = std::min(drawn.first, position.Dot(direction));
                drawn.second = std::max(drawn.second, position.Dot(direction));
            }
            if (patch->GetExtentAlongDirection(direction, -1.0) != drawn)
                wrong.append(block->GetString(QString("BC.%1.Name").arg(bcId), ""));
        }
        return wrong;
    }

    CSelectable *Patch(const CUnsBlock &block, qint64 bcId) const
    {
        const QVector<ISelectable *> faces = block.GetBCSelectables(m_nViewId, bcId);
        return faces.isEmpty() ? nullptr : dynamic_cast<CSelectable *>(faces.first());
    }

    // What a user leaves on a case: a wall with a temperature, a far field
    // with Mach number, pressure and temperature, a solver value and a
    // colour on the wall's patch.
    void SetUpConditions(CKelvoSimulation &simulation, const QString &wall, const QString &farfield)
    {
        CUnsBlock *block = OnlyBlock(simulation);
        ASSERT_NE(block, nullptr);
        const qint64 wallId = FindBC(*block, wall);
        const qint64 farfieldId = FindBC(*block, farfield);
        ASSERT_NE(wallId, -1);
        ASSERT_NE(farfieldId, -1);
        block->SetBCType(wallId, 0);
        block->SetDouble(QString("BC.%1.Parameter.Temperature").arg(wallId), 310.0, kUnset);
        CSelectable *patch = Patch(*block, wallId);
        ASSERT_NE(patch, nullptr);
        patch->SetShadeColor(kPatchColour, false);
        block->SetBCType(farfieldId, 1);
        block->SetDouble(QString("BC.%1.Parameter.Mach").arg(farfieldId), 0.8, kUnset);
        block->SetDouble(QString("BC.%1.Parameter.Pressure").arg(farfieldId), 90000.0, kUnset);
        block->SetDouble(QString("BC.%1.Parameter.Temperature").arg(farfieldId), 250.0, kUnset);
        SolverOf(simulation).SetString("Steps.SaveDirectory", "./kept", QString());
    }

    // The settings of SetUpConditions, as the opened simulation has them.
    void ExpectConditions(CKelvoSimulation &simulation, const QString &wall, const QString &farfield)
    {
        const CUnsBlock *block = OnlyBlock(simulation);
        ASSERT_NE(block, nullptr);
        const qint64 wallId = FindBC(*block, wall);
        const qint64 farfieldId = FindBC(*block, farfield);
        ASSERT_NE(wallId, -1);
        ASSERT_NE(farfieldId, -1);
        EXPECT_EQ(block->GetInt(QString("BC.%1.BCType").arg(wallId), 0), 0);
        EXPECT_EQ(block->GetDouble(QString("BC.%1.Parameter.Temperature").arg(wallId), kUnset), 310.0);
        EXPECT_EQ(block->GetInt(QString("BC.%1.BCType").arg(farfieldId), -1), 1);
        EXPECT_EQ(block->GetDouble(QString("BC.%1.Parameter.Mach").arg(farfieldId), kUnset), 0.8);
        EXPECT_EQ(block->GetDouble(QString("BC.%1.Parameter.Pressure").arg(farfieldId), kUnset), 90000.0);
        EXPECT_EQ(SolverOf(simulation).GetString("Steps.SaveDirectory", QString()), "./kept");
        const CSelectable *patch = Patch(*block, wallId);
        ASSERT_NE(patch, nullptr);
        EXPECT_EQ(patch->GetShadeColor(), kPatchColour);
    }

    static QStringList Texts(const CScriptedPromptService &prompts, const QString &title)
    {
        QStringList texts;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            if (prompt.title == title)
                texts.append(prompt.kind + ": " + prompt.text);
        }
        return texts;
    }

    QTemporaryDir m_Root;
};

// A saved case: its module, the names its boundary conditions were saved
// under instead of today's import's, and the one the grid does not have
// (empty: none, and no warning).
struct SSavedNames
{
    const char *label;
    const char *module;
    QMap<QString, QString> saved;
    QString unplaced;
};

// The previous release named each patch of the MIXED grid after its face
// section; today's import names them after the file's conditions.
QMap<QString, QString> PreviousReleaseNames()
{
    return {{"BC1_on_B_WEST", "B_WEST"},
            {"BC2_on_B_EAST", "B_EAST"},
            {"BC3_on_B_SOUTH", "B_SOUTH"},
            {"BC4_on_B_NORTH", "B_NORTH"},
            {"BC5_on_B_BOTTOM", "B_BOTTOM"}};
}

QMap<QString, QString> WithLostName()
{
    QMap<QString, QString> names = PreviousReleaseNames();
    names["BC4_on_B_NORTH"] = "B_GONE";
    return names;
}

class SavedNamesWindowTest : public KelvoSavedCaseWindowTest, public ::testing::WithParamInterface<SSavedNames>
{
};
} // namespace

TEST_P(SavedNamesWindowTest, EachSavedConditionKeepsItsFacesAndSettingsOrIsToldOnce)
{
    const SSavedNames &c = GetParam();
    const QString grid = Path("converted.cgns");
    ASSERT_TRUE(Converted("vertex conditions over MIXED face sections").write(grid));
    CKelvoSimulation *simulation = Import(c.module, grid);
    ASSERT_NE(simulation, nullptr);
    CUnsBlock *block = OnlyBlock(*simulation);
    ASSERT_NE(block, nullptr);
    // The faces each condition has under today's name, and the one a
    // name the grid lacks keeps none of.
    QStringList expected;
    for (QString line : DrawnConditions(*simulation)) {
        for (auto name = c.saved.begin(); name != c.saved.end(); ++name)
            line.replace(": " + name.key() + " ", ": " + name.value() + " ");
        if (!c.unplaced.isEmpty() && line.contains(": " + c.unplaced + " "))
            line = line.left(line.lastIndexOf(' ')) + " 0";
        expected.append(line);
    }
    expected.sort();
    EXPECT_TRUE(MismeasuredPatches(*simulation).isEmpty()) << MismeasuredPatches(*simulation).join(' ').toStdString();
    // The record the previous release wrote: today's, under the saved
    // names, numbered in their order as it made them.
    QStringList savedNames;
    for (const qint64 bcId : block->GetBCIds()) {
        const QString name = block->GetString(QString("BC.%1.Name").arg(bcId), "");
        savedNames.append(c.saved.value(name, name));
    }
    savedNames.sort();
    for (const qint64 bcId : block->GetBCIds())
        block->SetString(QString("BC.%1.Name").arg(bcId), savedNames.takeFirst(), QString());
    // The symmetry made a wall, the far field given its values.
    const QString wall = c.saved.value("BC3_on_B_SOUTH");
    const QString farfield = c.saved.value("BC2_on_B_EAST");
    SetUpConditions(*simulation, wall, farfield);
    const QString saved = SaveExportAndClose(simulation->GetSimulationId());
    ASSERT_TRUE(saved.contains(" " + wall + "\n")) << saved.toStdString();

    CScriptedPromptService opening;
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenSaved(opening));
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    const QStringList warnings = Texts(opening, "Boundary Conditions");
    if (c.unplaced.isEmpty()) {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    } else {
        ASSERT_EQ(warnings.size(), 1) << opening.Titles().join(", ").toStdString();
        EXPECT_EQ(warnings.first(),
                  QString("warning: Block \"converted\": the grid %1 has no boundary or face section named '%2'.\n"
                          "These boundary conditions keep their settings but show no faces.")
                      .arg(grid, c.unplaced));
    }
    EXPECT_EQ(DrawnConditions(*opened).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(MismeasuredPatches(*opened).isEmpty()) << MismeasuredPatches(*opened).join(' ').toStdString();
    ExpectConditions(*opened, wall, farfield);
    CScriptedPromptService exporting;
    EXPECT_EQ(ExportInput(exporting, "opened_input").toStdString(), saved.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedNamesWindowTest,
    ::testing::Values(SSavedNames{"KelvoPreviousRelease", "Kelvo", PreviousReleaseNames(), QString()},
                      SSavedNames{"TarnoPreviousRelease", "Tarno", PreviousReleaseNames(), QString()},
                      SSavedNames{"KelvoNameTheGridLacks", "Kelvo", WithLostName(), "B_GONE"}),
    [](const ::testing::TestParamInfo<SSavedNames> &info) { return std::string(info.param.label); });

TEST_F(KelvoSavedCaseWindowTest, CasesSavedOnTodaysReadingOpenAsSaved)
{
    int n = 0;
    for (const CForeignCgnsFiles::SConverted &c : CForeignCgnsFiles::Converted()) {
        SCOPED_TRACE(c.name);
        const QString grid = Path(QString("converted%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(grid));
        CKelvoSimulation *simulation = Import("Kelvo", grid);
        ASSERT_NE(simulation, nullptr);
        const QStringList drawn = DrawnConditions(*simulation);
        const QString saved = SaveExportAndClose(simulation->GetSimulationId());
        CScriptedPromptService opening;
        ISimulation *opened = OpenSaved(opening);
        ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
        EXPECT_TRUE(Texts(opening, "Boundary Conditions").isEmpty())
            << Texts(opening, "Boundary Conditions").join('\n').toStdString();
        EXPECT_EQ(DrawnConditions(*opened).join('\n').toStdString(), drawn.join('\n').toStdString());
        CScriptedPromptService exporting;
        EXPECT_EQ(ExportInput(exporting, "opened_input").toStdString(), saved.toStdString());
        Discard(opened->GetSimulationId());
        QFile::remove(Path("case.morva"));
    }
}

TEST_F(KelvoSavedCaseWindowTest, AMovedCgnsGridIsPointedAtAgainAndKeepsItsConditions)
{
    const QString grid = Path("converted.cgns");
    ASSERT_TRUE(Converted("vertex conditions over MIXED face sections").write(grid));
    CKelvoSimulation *simulation = Import("Kelvo", grid);
    ASSERT_NE(simulation, nullptr);
    SetUpConditions(*simulation, "BC3_on_B_SOUTH", "BC2_on_B_EAST");
    const QStringList drawn = DrawnConditions(*simulation);
    const QString saved = SaveExportAndClose(simulation->GetSimulationId());
    const QString moved = Path("moved.cgns");
    ASSERT_TRUE(QFile::rename(grid, moved));
    const QString notAGrid = Path("notes.cgns");
    {
        QFile notes(notAGrid);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("no grid here\n");
    }

    // "Browse grid file..." to a file that is no CGNS grid, then to the
    // moved grid.
    CScriptedPromptService opening;
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenBrowsingTo(opening, {notAGrid, moved}));
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    EXPECT_EQ(opening.Titles(), (QStringList{"Open Simulation", "Grid Not Found", "Select grid file",
                                             "Invalid Grid File", "Grid Not Found", "Select grid file"}));
    QStringList filters;
    for (const CScriptedPromptService::SPrompt &prompt : opening.Prompts()) {
        if (prompt.title == "Select grid file")
            filters.append(prompt.filter);
        if (prompt.title == "Invalid Grid File") {
            EXPECT_EQ(prompt.text, "The selected file is not a valid CGNS grid file");
        }
    }
    const QString cgnsFilter = "CGNS Files (*.cgns);; All Files (*)";
    EXPECT_EQ(filters, (QStringList{cgnsFilter, cgnsFilter}));
    const CUnsBlock *block = OnlyBlock(*opened);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetGridFile(), moved);
    EXPECT_EQ(block->GetGridStatus(), -1);
    EXPECT_EQ(DrawnConditions(*opened).join('\n').toStdString(), drawn.join('\n').toStdString());
    ExpectConditions(*opened, "BC3_on_B_SOUTH", "BC2_on_B_EAST");
    // The export names the moved grid and is otherwise the same.
    const QString prefix = [](const QString &path) {
        const QFileInfo info(path);
        return QString(QDir(info.path()).absoluteFilePath(info.completeBaseName())).replace(' ', '?');
    }(grid);
    ASSERT_TRUE(saved.contains(prefix + "\n")) << saved.toStdString();
    CScriptedPromptService exporting;
    EXPECT_EQ(ExportInput(exporting, "opened_input").toStdString(),
              QString(saved).replace(prefix + "\n", prefix.left(prefix.lastIndexOf('/') + 1) + "moved\n").toStdString());
}

// A saved case whose grid moved: the module, and whether its folder moved
// with it (so that browsing starts in the folder above) or only the file.
struct SMovedGrid
{
    const char *module;
    bool folderMoved;
};

class MovedGridWindowTest : public KelvoSavedCaseWindowTest, public ::testing::WithParamInterface<SMovedGrid>
{
protected:
    // "<folder>/<name>" of the path, blanks as the input file writes them.
    static QString Prefix(const QString &path)
    {
        const QFileInfo info(path);
        return QString(info.absolutePath() + "/" + info.completeBaseName()).replace(' ', '?');
    }
};

TEST_P(MovedGridWindowTest, OnlyTheBlocksOwnGridIsTakenAndEveryPathFollowsIt)
{
    const SMovedGrid moving = GetParam();
    ASSERT_TRUE(QDir().mkpath(Path("grids")));
    const QString grid = Path("grids/gk.cgns");
    ASSERT_TRUE(Converted("vertex conditions over MIXED face sections").write(grid));
    CKelvoSimulation *simulation = Import(moving.module, grid);
    ASSERT_NE(simulation, nullptr);
    const CUnsBlock *imported = OnlyBlock(*simulation);
    ASSERT_NE(imported, nullptr);
    QStringList conditions;
    for (const qint64 bcId : imported->GetBCIds())
        conditions.append(imported->GetString(QString("BC.%1.Name").arg(bcId), ""));
    SetUpConditions(*simulation, "BC3_on_B_SOUTH", "BC2_on_B_EAST");
    const QString saved = SaveExportAndClose(simulation->GetSimulationId());

    QString moved;
    if (moving.folderMoved) {
        ASSERT_TRUE(QDir().rename(Path("grids"), Path("moved")));
        moved = Path("moved/t_moved.cgns");
        ASSERT_TRUE(QFile::rename(Path("moved/gk.cgns"), moved));
    } else {
        ASSERT_TRUE(QDir().mkpath(Path("grids/moved")));
        moved = Path("grids/moved/t_moved.cgns");
        ASSERT_TRUE(QFile::rename(grid, moved));
    }
    // Two other meshes: one whose zone is named otherwise though it has two
    // of the block's conditions, one of the block's zone with none of them.
    using Writer = CUnstructuredCgnsWriter;
    const QString otherZone = Path("other_zone.cgns");
    ASSERT_TRUE(Writer::Write(otherZone, Writer::FlowZone("Zone", {"BC3_on_B_SOUTH", "BC2_on_B_EAST"})));
    const QString otherConditions = Path("other_conditions.cgns");
    ASSERT_TRUE(Writer::Write(otherConditions, Writer::FlowZone("Box", {"inlet", "outlet"})));

    CScriptedPromptService opening;
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenBrowsingTo(opening, {otherZone, otherConditions, moved}));
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    // Each wrong mesh is refused with its reason, and the dialog asks again.
    EXPECT_EQ(opening.Titles(),
              (QStringList{"Open Simulation", "Grid Not Found", "Select grid file", "Invalid Grid File",
                           "Grid Not Found", "Select grid file", "Invalid Grid File", "Grid Not Found",
                           "Select grid file"}));
    EXPECT_EQ(Texts(opening, "Invalid Grid File"),
              (QStringList{QString("critical: %1 is not the grid of block \"gk\": it has no zone \"Box\"")
                               .arg(otherZone),
                           QString("critical: %1 is not the grid of block \"gk\": it holds none of its boundary "
                                   "conditions (%2)")
                               .arg(otherConditions, conditions.join(", "))}));
    // Browsing starts beside the missing grid, or in the nearest folder
    // that is still there.
    const QString start = moving.folderMoved ? QDir(m_Root.path()).absolutePath() : grid;
    for (const CScriptedPromptService::SPrompt &prompt : opening.Prompts()) {
        if (prompt.title == "Select grid file") {
            EXPECT_EQ(prompt.directory, start);
        }
    }
    const CUnsBlock *block = OnlyBlock(*opened);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetGridFile(), moved);
    EXPECT_EQ(block->GetGridStatus(), -1);
    ExpectConditions(*opened, "BC3_on_B_SOUTH", "BC2_on_B_EAST");

    // Every path of the block follows the grid: the input file names it,
    // and the display files go beside it.
    ASSERT_TRUE(saved.contains(" " + Prefix(grid) + "\n")) << saved.toStdString();
    CScriptedPromptService exporting;
    EXPECT_EQ(ExportInput(exporting, "opened_input").toStdString(),
              QString(saved).replace(" " + Prefix(grid) + "\n", " " + Prefix(moved) + "\n").toStdString());
    EXPECT_EQ(opened->GetString("Directory", QString()), moved);

    // The grid found again is not in the saved file: the close asks, and No
    // keeps the simulation.
    const qint64 id = opened->GetSimulationId();
    {
        CScriptedPromptService closing;
        closing.Answer(int(QMessageBox::No));
        ASSERT_TRUE(CloseTab(id));
        EXPECT_EQ(closing.Titles(), QStringList{"Close Simulation"});
        EXPECT_EQ(closing.Prompts().value(0).text,
                  QString("Simulation '%1' data is not saved. Continue?").arg(opened->GetName()));
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(id), opened);
    }
    // The view turned, then saved: the close asks only about the display
    // file, and "Close" writes it beside the moved grid; the next open finds
    // the grid.
    const QDir beside(QFileInfo(moved).absolutePath());
    const QDateTime turned = QDateTime::currentDateTime().addMSecs(-50);
    {
        auto *pane = m_Window->findChild<COglViewer *>();
        ASSERT_NE(pane, nullptr);
        pane->m_pDrawer->RotateAboutPoint(DVector3D{0.5, 0.5, 0.5}, DVector3D{0.0, 1.0, 0.0}, 30.0);
        CScriptedPromptService saving;
        QAction *save = ShownMenuPath(*m_Window, {"File", "Save"});
        ASSERT_NE(save, nullptr);
        save->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(saving.Prompts().isEmpty()) << saving.Titles().join(", ").toStdString();
    }
    {
        CScriptedPromptService closing;
        closing.Answer(1);
        ASSERT_TRUE(CloseTab(id));
        EXPECT_EQ(closing.Titles(), QStringList{"Close Simulation"});
        EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    }
    // A display file that moved with its folder may stay beside the new one.
    const QFileInfoList written = beside.entryInfoList({"*~analyze.disp"}, QDir::Files, QDir::Time);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_GE(written.first().lastModified(), turned);
    if (!moving.folderMoved) {
        EXPECT_EQ(written.size(), 1);
    }
    CScriptedPromptService reopening;
    ISimulation *again = OpenSaved(reopening);
    ASSERT_NE(again, nullptr) << reopening.Titles().join(", ").toStdString();
    EXPECT_EQ(reopening.Titles(), QStringList{"Open Simulation"});
    ASSERT_NE(OnlyBlock(*again), nullptr);
    EXPECT_EQ(OnlyBlock(*again)->GetGridFile(), moved);
}

INSTANTIATE_TEST_SUITE_P(Modules, MovedGridWindowTest,
                         ::testing::Values(SMovedGrid{"Kelvo", false}, SMovedGrid{"Tarno", true}),
                         [](const ::testing::TestParamInfo<SMovedGrid> &info) {
                             return std::string(info.param.module) + (info.param.folderMoved ? "Folder" : "File");
                         });

class NoGridWindowTest : public KelvoSavedCaseWindowTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(NoGridWindowTest, ABlockWithoutItsGridIsNeitherExportedNorRun)
{
    const QString grid = Path("converted.cgns");
    ASSERT_TRUE(Converted("vertex conditions over MIXED face sections").write(grid));
    CKelvoSimulation *simulation = Import(GetParam(), grid);
    ASSERT_NE(simulation, nullptr);
    SaveExportAndClose(simulation->GetSimulationId());
    ASSERT_TRUE(QFile::rename(grid, Path("moved.cgns")));

    CScriptedPromptService opening;
    ISimulation *opened = OpenSaved(opening, [](const CScriptedPromptService::SPrompt &prompt) -> QVariant {
        return prompt.title == "Grid Not Found" ? QVariant(QStringLiteral("m_pDiscardDisplayB")) : QVariant();
    });
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    ASSERT_NE(OnlyBlock(*opened), nullptr);
    const QString refusal =
        QString("block \"converted\" has no grid: its grid file %1 was not found").arg(grid);

    CScriptedPromptService exporting;
    EXPECT_TRUE(ExportInput(exporting, "opened_input").isEmpty());
    EXPECT_EQ(Texts(exporting, "Input File"), QStringList{"critical: The input file was not written: " + refusal});

    // Start Run with the run dialog filled in: refused for the same reason,
    // nothing started.
    const QString run = Path("run");
    ASSERT_TRUE(QDir().mkpath(run));
    const auto fill = [&run](QDialog &dialog) { return FillFoldersAndStart(dialog, run, "/bin/true"); };
    const CKelvoRunDialog::Opener kelvo = CKelvoRunDialog::SetOpener(fill);
    const CTarnoRunDialog::Opener tarno = CTarnoRunDialog::SetOpener(fill);
    CScriptedPromptService starting;
    QAction *start = ShownMenuAction("Start Run...");
    EXPECT_NE(start, nullptr);
    if (start) {
        start->trigger();
        QCoreApplication::processEvents();
    }
    CKelvoRunDialog::SetOpener(kelvo);
    CTarnoRunDialog::SetOpener(tarno);
    EXPECT_FALSE(opened->HasProcess());
    EXPECT_FALSE(QFileInfo::exists(QDir(run).filePath("inputfile")));
    QStringList texts;
    for (const CScriptedPromptService::SPrompt &prompt : starting.Prompts())
        texts.append(prompt.text);
    EXPECT_TRUE(texts.contains("The run was not started: " + refusal)) << texts.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modules, NoGridWindowTest, ::testing::Values("Kelvo", "Tarno"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

namespace
{
// A saved case on a tetrahedral grid whose file moved, browsed for with
// "Browse grid file..." to the hexahedral grid of the same zone and
// conditions: the module, whether the case is in the previous release's
// form (which kept no mesh size) and, for that form, whether it was opened
// and saved once while its grid was still there, and whether the other
// mesh is told.
struct SOtherMesh
{
    const char *label;
    const char *module;
    bool previousRelease;
    bool openedWithItsGrid;
    bool told;
};

class OtherMeshWindowTest : public KelvoSavedCaseWindowTest, public ::testing::WithParamInterface<SOtherMesh>
{
protected:
    // "File" > "Save", then the tab closed with every question answered.
    void SaveAndClose(qint64 id)
    {
        CScriptedPromptService closing;
        closing.AnswerYesWithoutDisplayFile();
        EXPECT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Save"}));
        EXPECT_TRUE(CloseTab(id));
    }
};

TEST_P(OtherMeshWindowTest, AGridOfAnotherMeshIsTakenAndToldWithBothSizes)
{
    const SOtherMesh &c = GetParam();
    using Writer = CUnstructuredCgnsWriter;
    const QString grid = Path("mesh.cgns");
    ASSERT_TRUE(Writer::Write(grid, Writer::TetrahedralFlowZone("Zone", {"wall", "farfield"})));
    CKelvoSimulation *simulation = Import(c.module, grid);
    ASSERT_NE(simulation, nullptr);
    SetUpConditions(*simulation, "wall", "farfield");
    // The previous release wrote the block without its mesh size.
    if (c.previousRelease) {
        CUnsBlock *block = OnlyBlock(*simulation);
        ASSERT_NE(block, nullptr);
        block->SetInt("Grid.ZoneVertices", -1, -1);
        block->SetInt("Grid.ZoneCells", -1, -1);
    }
    SaveExportAndClose(simulation->GetSimulationId());
    if (c.openedWithItsGrid) {
        CScriptedPromptService opening;
        ISimulation *opened = OpenSaved(opening);
        ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
        EXPECT_EQ(opening.Titles(), QStringList{"Open Simulation"});
        SaveAndClose(opened->GetSimulationId());
    }
    ASSERT_TRUE(QFile::rename(grid, Path("moved.cgns")));
    const QString hexahedral = Path("hexahedral.cgns");
    ASSERT_TRUE(Writer::Write(hexahedral, Writer::FlowZone("Zone", {"wall", "farfield"})));

    CScriptedPromptService opening;
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenBrowsingTo(opening, {hexahedral}));
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    QStringList titles{"Open Simulation", "Grid Not Found", "Select grid file"};
    if (c.told)
        titles.append("Other Mesh");
    EXPECT_EQ(opening.Titles(), titles);
    if (c.told) {
        EXPECT_EQ(Texts(opening, "Other Mesh"),
                  QStringList{QString("warning: %1 holds another mesh for block \"mesh\": its zone has 8 vertices and "
                                      "1 cell, where the block's grid had 5 vertices and 2 cells. The block now "
                                      "stands on this mesh and keeps its boundary conditions by name.")
                                  .arg(hexahedral)});
    }
    const CUnsBlock *block = OnlyBlock(*opened);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetGridFile(), hexahedral);
    EXPECT_EQ(block->GetGridStatus(), -1);
    ExpectConditions(*opened, "wall", "farfield");

    // Saved on the mesh it now stands on, the case is compared with that
    // one: the same mesh found again elsewhere is taken without a word.
    SaveAndClose(opened->GetSimulationId());
    const QString again = Path("hexahedral_again.cgns");
    ASSERT_TRUE(QFile::rename(hexahedral, again));
    CScriptedPromptService reopening;
    ISimulation *reopened = OpenBrowsingTo(reopening, {again});
    ASSERT_NE(reopened, nullptr) << reopening.Titles().join(", ").toStdString();
    EXPECT_EQ(reopening.Titles(), (QStringList{"Open Simulation", "Grid Not Found", "Select grid file"}));
    ASSERT_NE(OnlyBlock(*reopened), nullptr);
    EXPECT_EQ(OnlyBlock(*reopened)->GetGridFile(), again);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherMeshWindowTest,
    ::testing::Values(SOtherMesh{"Kelvo", "Kelvo", false, false, true}, SOtherMesh{"Tarno", "Tarno", false, false, true},
                      // Its grid gone at the first open: the names alone are compared, as before.
                      SOtherMesh{"KelvoPreviousReleaseGridGone", "Kelvo", true, false, false},
                      // Its grid there at the first open: the size is taken from it.
                      SOtherMesh{"TarnoPreviousReleaseGridThere", "Tarno", true, true, true}),
    [](const ::testing::TestParamInfo<SOtherMesh> &info) { return std::string(info.param.label); });
} // namespace
