// The PLOT3D module's interface and commands on a simulation of two blocks
// loaded from files the tests write.
#include "modules/structured/CPlot3DModule.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "data/grid/IGrid.h"
#include "io/detection/GridFileDetection.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationFile.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "support/CFileSizeLimit.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QAction>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Exercises the module's menus, categories and files together with the editing commands of the
// simulation it serves. Most tests load the same two blocks of 5x4x3 and 3x3x2 nodes, set a
// selection through the selectable manager, call a command and read the outcome from the manager
// or from recorded prompts. Managers and preferences are shared by the whole process, so what a
// test changes there has to be undone before the next. Numbers passed as masks pick kinds of
// selectables and are not the item types that GetItemList takes.
constexpr qint64 kViewId = 1;

class CPlot3DModuleTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Module.CreateUi(); }
    void TearDown() override
    {
        ResetSimulationManager();
        ResetVariableManager();
        // Grids of the files this test wrote stay registered otherwise.
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
    }

    // Loads a grid written for this test, with no solution. The simulation goes into the view
    // before its data is loaded, and block 0 is the larger one.
    CPlot3DSimulation *LoadTwoBlocks()
    {
        CPlot3DWriter::SOptions options;
        const QString grid =
            m_Files.Write("wing.x", options, CPlot3DWriter::MakeBlocks({{5, 4, 3}, {3, 3, 2}}, options));
        auto *simulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        CDataPack set = ProbeFileSet(grid, FileSetRole_e::Grid);
        set.SetIntList("FileIndexList", {0, 1}, {});
        simulation->LoadDataSet(set, CDataPack(), {}, true, false);
        return simulation;
    }

    // The block is a position in the item list, not an id, and must be 0 or 1: value() gives a
    // null pointer beyond the end.
    ISelectable *Main(CPlot3DSimulation *simulation, int block) const
    {
        return simulation->GetItemList(0).value(block)->GetMainSelectable(kViewId);
    }

    // Finds a command by the exact texts of its menu and entry. It returns null when either
    // differs, so callers check the result before using it.
    QAction *Action(const QString &menu, const QString &text) const
    {
        for (QMenu *m : m_Module.GetMenus()) {
            for (QAction *action : m->actions()) {
                if (m->title() == menu && action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

    CPlot3DModule m_Module;
    CPlot3DTestDir m_Files;
};

TEST_F(CPlot3DModuleTest, WithoutASimulationOnlyTheFieldViewImportShows)
{
    // The state without a simulation is set explicitly, since SetUp has just created the whole
    // interface.
    m_Module.HideUi();
    QStringList visible;
    // Export actions are searched too, so an export entry that stayed visible would appear in the
    // list and fail the comparison.
    for (QAction *action : m_Module.GetImportActions() + m_Module.GetExportActions()) {
        if (action->isVisible())
            visible.append(action->text());
    }
    for (QMenu *menu : m_Module.GetMenus())
        EXPECT_FALSE(menu->menuAction()->isVisible()) << qPrintable(menu->title());
    EXPECT_EQ(visible, QStringList{"FieldView Restart..."});
}

TEST_F(CPlot3DModuleTest, ABlockSimulationOffersItsCategoriesInOrder)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 id = simulation->GetSimulationId();
    // Order counts here as well as content. Six types are listed but seven categories follow,
    // because faces have an action of their own.
    EXPECT_EQ(m_Module.GetItemTypes(id), QVector<qint64>({16, 1, 2, 4, 32, 64}));
    QStringList offered;
    for (QAction *action : m_Module.GetCategoryActionsFor(id))
        offered.append(action->text());
    EXPECT_EQ(offered, QStringList({"Surfaces", "Faces", "Blocks", "Coordinate Surfaces", "ISO Surfaces",
                                    "Extreme Point", "Streamlines"}));
    m_Module.UpdateUi(id);
    int shown = 0;
    // Each visible action adds one, as true converts to 1.
    for (QAction *action : m_Module.GetCategoryActions())
        shown += action->isVisible();
    EXPECT_EQ(shown, 7);
    // The category's name is plural although its action reads "Extreme Point". An unknown mask
    // such as 256 gives an empty name rather than an error.
    EXPECT_EQ(m_Module.GetCategoryName(32), "Extreme Points");
    EXPECT_EQ(m_Module.GetCategoryName(256), "");
    EXPECT_TRUE(m_Module.IsBoundaryCategory(128));
    EXPECT_FALSE(m_Module.IsBoundaryCategory(16));
    // This takes an item type, not a mask: 1 is the mask of surfaces, yet as an item type it has
    // no name here.
    EXPECT_EQ(m_Module.GetItemTypeName(0), "Block");
    EXPECT_EQ(m_Module.GetItemTypeName(1), "Unknown");
    // An id that belongs to no simulation gives an empty list.
    EXPECT_TRUE(m_Module.GetItemTypes(-5).isEmpty());
}

TEST_F(CPlot3DModuleTest, SurfaceNeedsBlocksOrFacesAloneAndMakesOneSurfacePerBlock)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 id = simulation->GetSimulationId();
    QAction *surface = Action("Create", "Surface");
    QAction *unify = Action("Tools", "Unify item data");
    ASSERT_TRUE(surface && unify);
    CSelectableManager *selectables = CSelectableManager::Instance();
    const QVector<ISelectable *> faces =
        selectables->GetItemSelectables(kViewId, id, simulation->GetItemList(0).first()->GetId(), 8);
    // A block has six faces; the rows below index into this list, so the test stops here if they
    // are missing.
    ASSERT_EQ(faces.size(), 6);

    // Surface accepts blocks or faces but not a mixture, and the second row shows that one face
    // beside a block is enough to disable it. Unify is enabled for a single block and disabled for
    // two, for a face and for the mixture.
    const struct {
        QVector<ISelectable *> selection;
        bool surface;
        bool unify;
    } cases[] = {
        {{Main(simulation, 0)}, true, true},
        {{Main(simulation, 0), faces[2]}, false, false},
        {{Main(simulation, 0), Main(simulation, 1)}, true, false},
        {{faces[1]}, true, false},
    };
    for (const auto &c : cases) {
        selectables->SetSelection(kViewId, id, c.selection);
        // The actions do not follow a selection by themselves in this test, so they are refreshed
        // after each change.
        m_Module.UpdateActions(kViewId, id);
        EXPECT_EQ(surface->isEnabled(), c.surface) << c.selection.size();
        EXPECT_EQ(unify->isEnabled(), c.unify) << c.selection.size();
    }

    selectables->SetSelection(kViewId, id, {Main(simulation, 0), Main(simulation, 1)});
    simulation->CreateSurfaces(kViewId);
    QStringList made;
    for (ISelectable *selectable : selectables->GetSelectablesByMask(kViewId, id, 1, false)) {
        const auto *made1 = dynamic_cast<CSurfaceSelectable *>(selectable);
        ASSERT_NE(made1, nullptr);
        // Block ids are assigned at run time, so item and face are joined into text and compared
        // with ids read from the simulation. This checks the number of surfaces, their order and
        // their face in one go.
        made.append(QString("%1:%2").arg(selectable->GetItemId()).arg(made1->GetBlockFace()));
    }
    const QVector<qint64> blocks = simulation->GetItemIdList(0);
    EXPECT_EQ(made, QStringList({QString("%1:4").arg(blocks[0]), QString("%1:4").arg(blocks[1])}));
    // The new surfaces are selected in place of the two blocks they came from, ready for the next
    // command.
    EXPECT_EQ(selectables->GetSelectedSelectables(kViewId, id, 1).size(), 2);
}

TEST_F(CPlot3DModuleTest, AStreamlineIsMadeSelectedAndWithoutSeeds)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 serial = simulation->CreateStreamline(kViewId, true);
    // Mask -1 takes selectables of every kind, so a size of one also rules out something else
    // being selected beside the streamline.
    const QVector<ISelectable *> selected =
        CSelectableManager::Instance()->GetSelectedSelectables(kViewId, simulation->GetSimulationId(), -1);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->GetSerial(), serial);
    EXPECT_EQ(selected.first()->GetMask(), 64);
}

TEST_F(CPlot3DModuleTest, SelectionsAreHighlightedOnlyWhenEitherPreferenceAsksForIt)
{
    CPreferences &preferences = CPreferences::Instance();
    // The preferences are shared by the whole process. The old values are read first and put back
    // at the end, and the checks in between use EXPECT so that a failure does not skip this.
    const bool inAnalyze = preferences.Get(PreferenceKey::HighlightSelectInAnalyze);
    const bool outline = preferences.Get(PreferenceKey::HighlightSelectOutline);
    // This simulation stays outside the manager: highlighting depends on the preferences and needs
    // neither a view nor blocks.
    CPlot3DSimulation simulation;
    // The first pair is spelled out because it fixes the element type; the bare braces after it
    // have no type to deduce from.
    for (const auto &c : {std::make_pair(false, false), {true, false}, {false, true}}) {
        preferences.Set(PreferenceKey::HighlightSelectInAnalyze, c.first);
        preferences.Set(PreferenceKey::HighlightSelectOutline, c.second);
        EXPECT_EQ(simulation.IsSelectionHighlighted(), c.first || c.second);
        EXPECT_EQ(simulation.IsHoverHighlighted(), c.first || c.second);
    }
    preferences.Set(PreferenceKey::HighlightSelectInAnalyze, inAnalyze);
    preferences.Set(PreferenceKey::HighlightSelectOutline, outline);
}

TEST_F(CPlot3DModuleTest, ExportWritesEveryBlockIntoOneGridFileThatReadsBackEqual)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 id = simulation->GetSimulationId();
    // The name has no extension; the export adds ".x" itself.
    const QString out = m_Files.Path("out");
    ASSERT_TRUE(simulation->ExportPlot3D(kViewId, out, true));
    ASSERT_TRUE(QFileInfo::exists(out + ".x"));
    const std::vector<IVector3D> dims = ReadGridDimensions(out + ".x");
    // Checked before the loop, which uses these dimensions both to register the copies and to
    // count the nodes.
    ASSERT_EQ(dims, std::vector<IVector3D>({{5, 4, 3}, {3, 3, 2}}));

    CGridManager &grids = CGridManager::Instance();
    const QVector<qint64> blocks = simulation->GetItemIdList(0);
    for (int b = 0; b < 2; ++b) {
        // The copies are registered under item ids 9000 and 9001 in the same simulation, so that
        // original and copy can be fetched side by side.
        const qint64 copyId = 9000 + b;
        ASSERT_GT(grids.AddStructuredGrid(id, copyId, 0, out + ".x", b, -1.0, dims[size_t(b)], {1, 1, 1}), 0);
        IGrid *original = grids.getGrid(id, blocks[b], -1, -1.0);
        IGrid *copy = grids.getGrid(id, copyId, -1, -1.0);
        ASSERT_TRUE(original && copy);
        // The node index runs over I, J and K together: 5*4*3 = 60 nodes in the first block and
        // 3*3*2 = 18 in the second.
        for (qint64 n = 0; n < dims[size_t(b)].i * dims[size_t(b)].j * dims[size_t(b)].k; ++n) {
            DVector3D a, c;
            original->GetNodeInto(n, a);
            copy->GetNodeInto(n, c);
            // An exact comparison: the coordinates must come back without any rounding from the
            // file format.
            ASSERT_EQ(a, c) << "block " << b << " node " << n;
        }
        // A grid obtained from getGrid is given back with Dispose once it has been read.
        original->Dispose();
        copy->Dispose();
    }

    // Without a file name the export asks for one. No answer is scripted, so it gives up and
    // returns false.
    CScriptedPromptService prompts;
    EXPECT_FALSE(simulation->ExportPlot3D(kViewId, QString(), false));
    EXPECT_EQ(prompts.Titles(), QStringList{"Select grid file"});
}

} // namespace

TEST_F(CPlot3DModuleTest, TheSelectionDecidesWhichEditCommandsApply)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 id = simulation->GetSimulationId();
    const qint64 block = simulation->GetItemList(0)[0]->GetId();
    // These surfaces need no further call to become selectable, because the last argument true
    // registers them with the manager.
    auto *first = new CSurfaceSelectable(1, id, kViewId, block, 0, true);
    auto *second = new CSurfaceSelectable(1, id, kViewId, block, 1, true);
    ISelectable *face = CSelectableManager::Instance()->GetItemSelectables(kViewId, id, block, 8).value(0);
    ASSERT_NE(face, nullptr);
    // Modify needs exactly one surface, while Delete and Duplicate also take two. A face alone
    // permits nothing. In the mixed row the block is enough for Transform, but the face beside it
    // blocks Delete.
    const struct
    {
        const char *name;
        QVector<ISelectable *> selection;
        bool modify, remove, duplicate, transform;
    } cases[] = {
        // No dock edits a block: Modify would do nothing for blocks.
        {"two blocks", {Main(simulation, 0), Main(simulation, 1)}, false, true, false, true},
        {"one block", {Main(simulation, 0)}, false, true, false, true},
        {"two surfaces", {first, second}, false, true, true, false},
        {"one surface", {first}, true, true, true, false},
        {"one face", {face}, false, false, false, false},
        {"a face and a block", {face, Main(simulation, 0)}, false, false, false, true},
        {"nothing", {}, false, false, false, false},
    };
    for (const auto &c : cases) {
        CSelectableManager::Instance()->SetSelection(kViewId, id, c.selection);
        EXPECT_EQ(simulation->CanModifySelection(kViewId), c.modify) << c.name;
        EXPECT_EQ(simulation->CanDelete(kViewId), c.remove) << c.name;
        EXPECT_EQ(simulation->CanDuplicate(kViewId), c.duplicate) << c.name;
        EXPECT_EQ(simulation->CanTransform(kViewId), c.transform) << c.name;
    }
}

TEST_F(CPlot3DModuleTest, DeleteAsksOnlyForItemsAndBoundarySurfaces)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 id = simulation->GetSimulationId();
    const qint64 block = simulation->GetItemList(0)[0]->GetId();
    CSelectableManager *selectables = CSelectableManager::Instance();
    // One service records the whole test, so titles and prompts pile up and the later checks look
    // at the last entry.
    CScriptedPromptService prompts;

    auto *surface = new CSurfaceSelectable(1, id, kViewId, block, 4, true);
    selectables->SetSelection(kViewId, id, {surface});
    simulation->DeleteSelection(kViewId);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    // The manager is asked rather than the surface, which may no longer exist after the deletion.
    EXPECT_FALSE(selectables->IsRegistered(surface));

    // The same class with mask 128 is a boundary surface, and that alone brings up the question.
    auto *boundary = new CSurfaceSelectable(128, id, kViewId, block, 2, true);
    selectables->SetSelection(kViewId, id, {boundary});
    // The answer has to be queued before the call, as the question is asked inside it.
    prompts.Answer(int(QMessageBox::No));
    simulation->DeleteSelection(kViewId);
    // A list of one title also confirms that deleting the plain surface asked nothing.
    EXPECT_EQ(prompts.Titles(), QStringList{"Delete Boundary Surfaces"});
    EXPECT_EQ(prompts.Prompts().last().text,
              "Would you like to delete the selected boundary surfaces? [1 items selected]");
    EXPECT_TRUE(selectables->IsRegistered(boundary));

    // The boundary surface still exists but is no longer selected, so the count in the message is
    // 2 and not 3.
    selectables->SetSelection(kViewId, id, {Main(simulation, 0), Main(simulation, 1)});
    prompts.Answer(int(QMessageBox::Yes));
    simulation->DeleteSelection(kViewId);
    EXPECT_EQ(prompts.Titles().last(), "Delete Items");
    EXPECT_EQ(prompts.Prompts().last().text,
              "Would you like to delete the selected items from the simulation? [2 items selected]");
    EXPECT_TRUE(simulation->GetItemList(0).isEmpty());
}

TEST_F(CPlot3DModuleTest, CutsAndExtremePointsTakeTheSelectionElseEveryBlock)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 id = simulation->GetSimulationId();
    CSelectableManager *selectables = CSelectableManager::Instance();
    // Cuts and extreme points refer to their subjects by serial, so the main serials of the blocks
    // are what an unrestricted one should hold.
    const QVector<qint64> blocks = simulation->GetBlockMainSerials(kViewId);
    ASSERT_EQ(blocks.size(), 2);
    auto *surface = new CSurfaceSelectable(1, id, kViewId, simulation->GetItemList(0)[1]->GetId(), 4, true);

    // An empty selection stands for all blocks.
    selectables->SetSelection(kViewId, id, {});
    auto *allCut = dynamic_cast<CCoordinateSurfaceSelectable *>(
        selectables->FindSelectable(kViewId, id, simulation->CreateCoordinateSurface(kViewId, true)));
    ASSERT_NE(allCut, nullptr);
    EXPECT_EQ(allCut->GetMask(), 2);
    EXPECT_EQ(allCut->GetIntersector()->GetSubjects(), blocks);

    selectables->SetSelection(kViewId, id, {surface});
    const qint64 cut = simulation->CreateCoordinateSurface(kViewId, true);
    auto *surfaceCut = dynamic_cast<CCoordinateSurfaceSelectable *>(selectables->FindSelectable(kViewId, id, cut));
    ASSERT_NE(surfaceCut, nullptr);
    // With a surface selected, its serial is the one subject; the block it lies on is not added.
    EXPECT_EQ(surfaceCut->GetIntersector()->GetSubjects(), QVector<qint64>{surface->GetSerial()});

    // Cleared again because a selected cut would become the subject itself, as the next extreme
    // point shows.
    selectables->SetSelection(kViewId, id, {});
    auto *allExtreme = dynamic_cast<CExtremePointSelectable *>(
        selectables->FindSelectable(kViewId, id, simulation->CreateExtremePoint(kViewId, true)));
    ASSERT_NE(allExtreme, nullptr);
    EXPECT_EQ(allExtreme->GetMask(), 32);
    EXPECT_EQ(allExtreme->GetSubjects(), blocks);
    selectables->SetSelection(kViewId, id, {surfaceCut});
    const qint64 extreme = simulation->CreateExtremePoint(kViewId, true);
    auto *cutExtreme = dynamic_cast<CExtremePointSelectable *>(selectables->FindSelectable(kViewId, id, extreme));
    ASSERT_NE(cutExtreme, nullptr);
    EXPECT_EQ(cutExtreme->GetSubjects(), QVector<qint64>{cut});

    // The selection is not cleared here, yet the ISO surface covers both blocks.
    auto *iso = dynamic_cast<CISOSurfaceSelectable *>(
        selectables->FindSelectable(kViewId, id, simulation->CreateISOSurface(kViewId, true)));
    ASSERT_NE(iso, nullptr);
    // The new ISO surface replaces the previous selection instead of joining it.
    EXPECT_EQ(selectables->GetSelectedSelectables(kViewId, id, -1), QVector<ISelectable *>{iso});
    EXPECT_EQ(iso->GetMask(), 4);
    // An ISO surface names its subjects by item id, so this compares with the item list and not
    // with the serials used above.
    EXPECT_EQ(iso->GetSubjectItems(), simulation->GetItemIdList(0));
}

TEST_F(CPlot3DModuleTest, AnotherModulesFileOrRestartRecordMakesNoSimulation)
{
    SSimulationFileContents contents;
    // The file is well formed and differs by its module name, so reading it succeeds and the
    // refusal comes from the name.
    contents.moduleName = "Kelvo";
    const QString kelvo = m_Files.Path("kelvo.morva");
    ASSERT_EQ(CSimulationFile::Write(kelvo, contents), CSimulationFile::Status_e::Ok);
    QByteArray otherType;
    // A restart record is a number followed by a path. With 2 the record is dropped silently
    // although the file exists; with 1 the module goes on to open the path, which is why the
    // unsaved record ends in a message.
    QDataStream(&otherType, QIODevice::WriteOnly) << qint64(2) << kelvo;
    QByteArray unsaved;
    QDataStream(&unsaved, QIODevice::WriteOnly) << qint64(1) << QString();
    const struct
    {
        const char *name;
        // The calls are stored rather than made, so that each one runs in the loop after its own
        // prompt service is in place.
        std::function<qint64()> open;
        QStringList texts;
    } cases[] = {
        {"another module's file", [&] { return m_Module.OpenSimulation(kelvo, kViewId); },
         {"The selected file is not a valid Frisa simulation"}},
        {"a missing file", [&] { return m_Module.OpenSimulation(m_Files.Path("none.morva"), kViewId); },
         {"Failed to open the selected file"}},
        {"an empty record", [&] { return m_Module.RestoreSimulation(QByteArray(), kViewId); }, {}},
        {"another module's record", [&] { return m_Module.RestoreSimulation(otherType, kViewId); }, {}},
        {"a record of an unsaved simulation", [&] { return m_Module.RestoreSimulation(unsaved, kViewId); },
         {"Failed to open the selected file"}},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        EXPECT_EQ(c.open(), -1) << c.name;
        // Comparing the whole list catches a second message as well as a missing one; the two
        // silent rows expect it to be empty.
        QStringList texts;
        for (const auto &prompt : prompts.Prompts()) {
            EXPECT_EQ(prompt.title, "Open Simulation") << c.name;
            texts.append(prompt.text);
        }
        EXPECT_EQ(texts, c.texts) << c.name;
        // Besides returning -1, a failed open must leave no half-made simulation behind in the
        // view.
        EXPECT_EQ(CSimulationManager::Instance()->FindViewSimulation(kViewId), nullptr) << c.name;
    }
}

TEST_F(CPlot3DModuleTest, AFailedSaveKeepsTheOldFileAndTheUnsavedState)
{
    CPlot3DSimulation *simulation = LoadTwoBlocks();
    const qint64 id = simulation->GetSimulationId();
    const QString path = m_Files.Path("case.morva");
    // This first save succeeds and sets the path, the bytes on disk and the saved data that the
    // failed one must leave alone.
    ASSERT_TRUE(m_Module.SaveSimulation(path, id));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray onDisk = saved.readAll();
    // Closed so that the file is not held open during the next save and can be opened afresh
    // afterwards.
    saved.close();
    const QByteArray savedData = simulation->GetSavedData();
    // An unsaved change makes the simulation's current data differ from what was last saved.
    simulation->SetString("QFile", "changed.q", QString());

    CScriptedPromptService prompts;
    // Declared outside the block so that the result outlives the limit, and set to true so that it
    // takes a real failure to turn it false.
    bool written = true;
    {
        // The limit makes writing fail partway, as a full disk would. It ends with this block,
        // before the checks that follow.
        CFileSizeLimit full(64);
        // Without an active limit the save would succeed and the checks below would say nothing
        // about a failure.
        ASSERT_TRUE(full.IsActive());
        written = m_Module.SaveSimulation(path, id);
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(prompts.Titles(), QStringList{"Save Simulation"});
    EXPECT_EQ(prompts.Prompts()[0].kind, "critical");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The earlier contents must still be there byte for byte, neither truncated nor partly
    // overwritten.
    EXPECT_EQ(saved.readAll(), onDisk);
    EXPECT_EQ(simulation->GetFilePath(), path);
    EXPECT_EQ(simulation->GetSavedData(), savedData);
    // Current and saved data still differ, so the change continues to count as unsaved.
    EXPECT_NE(simulation->Save(), savedData);
}
