// The real window's "Analyze..." -> "CGNS" entry: a structured CGNS folder
// becomes a "CGNS" simulation whose two blocks the panes show, with its
// histories as a category; a layout folder becomes an unstructured "CGNS"
// simulation; files that cannot be analysed are refused with the reason.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTabWidget.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/ModuleTable.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CCgnsStructSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CShownMessageBoxes.h"
#include "support/gui/ShownText.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/io/CStandInHdf5Plugin.h"
#include "support/io/CForeignCgnsLayouts.h"
#include "support/modules/kelvo/shared/ExpectLayoutBlocks.h"
#include "support/modules/kelvo/shared/ExpectLibraryValues.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/FittedView.h"
#include "support/view/ViewInput.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWindow>

#include <hdf5.h>

#include <memory>

namespace
{
using Writer = CCgnsWriter;

class CgnsAnalyzeWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    // Colours the view by "Pressure" of the simulation's one block, which
    // its file refuses: the one box, once the paint that loaded the field
    // is done, names the field and holds the reason. The block; null when
    // it could not be coloured.
    CItem *ColourRefused(ISimulation &simulation, const CScriptedPromptService &prompts, const QString &reason)
    {
        const QVector<CItem *> blocks = simulation.GetItemList(CUnsBlock::kItemType);
        EXPECT_EQ(blocks.size(), 1);
        const qint64 pressure =
            CVariableManager::Instance()->FindByName(simulation.GetSimulationId(), "Pressure", 1);
        EXPECT_NE(pressure, -1);
        if (blocks.size() != 1 || pressure == -1 || ColourBy(*blocks.first(), "Pressure") == nullptr) {
            ADD_FAILURE() << "the view cannot be coloured by Pressure";
            return nullptr;
        }
        // The colouring is refused with the field: no step records it.
        EXPECT_NE(simulation.GetViewScalarVariable(m_View->m_nViewId), pressure);
        EXPECT_EQ(simulation.GetUndoCount(), 0);
        Render(m_View);
        QCoreApplication::processEvents();
        const QStringList boxes = Boxes(prompts);
        EXPECT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.value(0).contains("'Pressure'")) << qPrintable(boxes.value(0));
        EXPECT_TRUE(boxes.value(0).contains(reason)) << qPrintable(boxes.value(0));
        return blocks.first();
    }
};
} // namespace

TEST_F(CgnsAnalyzeWindowTest, AStructuredFolderGivesATabWithBothBlocksDrawnAndItsHistories)
{
    const QString folder = Folder("wing");
    Writer::SBase base = Writer::MakeBase({FlowBlock({5, 4, 3}, {}), FlowBlock({3, 3, 2}, {10.0, 0.0, 0.0})});
    base.flow.historyArrays = {Writer::Array("CL", {0.1, 0.2, 0.3})};
    ASSERT_TRUE(Writer::Write(folder + "/wing.cgns", {base}));

    CScriptedPromptService prompts;
    const qint64 opened = CCgnsFile::OpenCount();
    auto *simulation = dynamic_cast<CCgnsStructSimulation *>(Analyze(folder, prompts));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    // Detection, the choice of kind and the reads share one open file.
    EXPECT_EQ(CCgnsFile::OpenCount() - opened, 1);
    EXPECT_EQ(prompts.Kinds().value(0), "directory");
    EXPECT_EQ(prompts.Titles().value(0), "Analyze CGNS Folder");
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    EXPECT_EQ(simulation->GetName(), "CGNS");
    EXPECT_EQ(simulation->GetModuleType(), 7);
    const qint64 simulationId = simulation->GetSimulationId();
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0]->GetDescription(), "(5 x 4 x 3)");
    EXPECT_EQ(blocks[1]->GetDescription(), "(3 x 3 x 2)");
    CVariableManager *variables = CVariableManager::Instance();
    EXPECT_NE(variables->FindByName(simulationId, "Pressure", 1), -1);
    EXPECT_NE(variables->FindByName(simulationId, "RU", 1), -1);
    EXPECT_EQ(variables->FindByName(simulationId, "MomentumX", 1), -1);

    // The histories: their items and the module's category for them.
    EXPECT_EQ(simulation->GetItemList(CCgnsStructSimulation::kConvergenceItemType).size(), 1);
    IModuleInterface *module = FindModuleByType(GetModuleRegistry(), 7);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetName(), "CGNS Structured");
    EXPECT_TRUE(module->GetItemTypes(simulationId).contains(256));
    EXPECT_FALSE(module->GetItemTypes(simulationId).contains(1));
    EXPECT_EQ(module->GetCategoryName(256), "Convergence History");

    // Its own tab of "Simulations' Items" lists the blocks.
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "CGNS");
    CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulationId);
    ASSERT_NE(panel, nullptr);
    for (CItem *block : blocks) {
        const ISelectable *shown = block->GetMainSelectable(m_View->m_nViewId);
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(panel->FindCategoryEntry(shown), nullptr) << block->GetName(0).toStdString();
    }

    // Each block adds to the picture.
    auto showBlock = [&](int b, bool visible) {
        for (ISelectable *face :
             CSelectableManager::Instance()->GetItemSelectables(m_View->m_nViewId, simulationId, blocks[b]->GetId(), 8))
            face->SetVisible(visible, false);
    };
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
    const int both = Render(m_View);
    showBlock(1, false);
    const int first = Render(m_View);
    showBlock(1, true);
    showBlock(0, false);
    const int second = Render(m_View);
    showBlock(0, true);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_GT(both, first);
    EXPECT_GT(both, second);

    // A copy split shows the blocks as well, and the grab of the view has
    // their pixels in both panes.
    m_Window->SlotViewerSplit(1, Qt::Horizontal, ViewSplitCopy, 0);
    ASSERT_EQ(m_Window->GetViewers().size(), 2);
    COpenGLDrawer *copy = m_Window->FindViewerByIndex(2)->m_pDrawer;
    ASSERT_TRUE(WaitUntil([copy] { return copy->isValid() && copy->width() > 0; }));
    EXPECT_EQ(CSimulationManager::Instance()->FindViewSimulation(copy->m_nViewId), simulation);
    ASSERT_TRUE(WaitUntil([&] { return Render(copy) > 0; }));
    CWidgetManager::Instance()->UpdateViews(m_View->m_nViewId, true, false);
    const QImage grab = m_Window->GrabViewImage(m_Window->width(), m_Window->height(), 0, false, false, false, false);
    ASSERT_FALSE(grab.isNull());
    const double ratio = double(grab.width()) / m_Window->width();
    for (COglViewer *pane : m_Window->GetViewers()) {
        const QRect area(pane->m_pDrawer->mapTo(m_Window.get(), QPoint(0, 0)) * ratio, pane->m_pDrawer->size() * ratio);
        EXPECT_GT(CountScenePixels(grab, area.intersected(grab.rect())), 0) << pane->m_nViewIndex;
    }
    m_View->makeCurrent();
}

// More zones than a node's children are scanned for (32): each zone is
// its own block with its own dims, fields and wall, read from its own zone.
TEST_F(CgnsAnalyzeWindowTest, AFileOfManyZonesGivesEachItsBlockFieldsAndWall)
{
    const QString folder = Folder("many");
    const int zones = 40;
    std::vector<Writer::SZone> written;
    for (int z = 0; z < zones; ++z) {
        // Every third zone has no pressure; every other one a wall on its k-min face.
        const std::vector<qint64> dims{2 + z % 3, 2, 2 + z % 2};
        Writer::SZone zone =
            Writer::Named(Writer::Lattice(dims, {10.0 * z, 0.0, 0.0}), QByteArray("Zone") + QByteArray::number(z).rightJustified(2, '0'));
        std::vector<Writer::SField> fields{{"Density", std::vector<double>(zone.nodes.size(), 1.0 + z)}};
        if (z % 3 != 0)
            fields.push_back({"Pressure", std::vector<double>(zone.nodes.size(), 100.0 + z)});
        zone.solutions = {Writer::MakeSolution("FlowSolution", 2, fields)};
        if (z % 2 == 0) {
            Writer::SBoundaryCondition wall{"wall" + QByteArray::number(z), CCgnsFile::kPointRange,
                                            CCgnsFile::kLocationVertex, {1, 1, 1, dims[0], 2, 1}};
            zone.boundaryConditions = {wall};
        }
        written.push_back(zone);
    }
    ASSERT_TRUE(Writer::Write(folder + "/many.cgns", {Writer::MakeBase(written)}));

    CScriptedPromptService prompts;
    auto *simulation = dynamic_cast<CCgnsStructSimulation *>(Analyze(folder, prompts));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    const qint64 simulationId = simulation->GetSimulationId();
    const QHash<qint64, qint64> blocks = simulation->GetBlockIdsByFileIndex();
    ASSERT_EQ(blocks.size(), zones);
    CVariableManager *variables = CVariableManager::Instance();
    const qint64 density = variables->FindByName(simulationId, "R", 1);
    const qint64 pressure = variables->FindByName(simulationId, "Pressure", 1);
    ASSERT_NE(density, -1);
    ASSERT_NE(pressure, -1);
    const auto valueOf = [&](qint64 variable, qint64 blockId) {
        ISolution *solution = CSolutionManager::Instance().GetSolution(
            variable, simulationId, blockId, -1.0, CSolutionManager::WholeWindowMin(), CSolutionManager::WholeWindowMax());
        if (!solution)
            return -1.0;
        const double value = solution->GetValue(0);
        solution->Dispose();
        return value;
    };
    for (int z = 0; z < zones; ++z) {
        SCOPED_TRACE(z);
        auto *block = dynamic_cast<CBlock *>(simulation->FindItem(blocks.value(z, -1), -1));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetDescription(), QString("(%1 x 2 x %2)").arg(2 + z % 3).arg(2 + z % 2));
        EXPECT_DOUBLE_EQ(valueOf(density, block->GetId()), 1.0 + z);
        EXPECT_DOUBLE_EQ(valueOf(pressure, block->GetId()), z % 3 != 0 ? 100.0 + z : -1.0);
        const QVector<BlockFaceBoundary> walls = block->GetBoundarySurfaces();
        ASSERT_EQ(walls.size(), z % 2 == 0 ? 1 : 0);
        if (!walls.isEmpty()) {
            EXPECT_EQ(walls.first().conditionName, QString("wall%1").arg(z));
        }
    }
    EXPECT_TRUE(simulation->HasBoundarySurfaces());
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));

    // Drawn again after their data were let go, the blocks read their grids
    // through one open of the file.
    CMemoryManager::Instance().ClearMemory();
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectableList(m_View->m_nViewId, simulationId))
        selectable->InvalidateDrawables();
    const qint64 opens = CCgnsFile::OpenCount();
    EXPECT_GT(Render(m_View), 0);
    EXPECT_EQ(CCgnsFile::OpenCount() - opens, 1);
    m_View->makeCurrent();
}

TEST_F(CgnsAnalyzeWindowTest, ALayoutFolderGivesAnUnstructuredCgnsSimulation)
{
    const QString folder = Folder("layout");
    ASSERT_TRUE(WriteLayoutFolder(folder));

    CScriptedPromptService prompts;
    auto *simulation = dynamic_cast<CCgnsUnstructSimulation *>(Analyze(folder, prompts));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    EXPECT_EQ(simulation->GetName(), "CGNS");
    EXPECT_EQ(simulation->GetModuleType(), 8);
    EXPECT_EQ(simulation->GetSimulationMode(), 2);
    EXPECT_EQ(simulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    IModuleInterface *module = FindModuleByType(GetModuleRegistry(), 8);
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->GetItemTypes(simulation->GetSimulationId()).contains(32));
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
    m_View->makeCurrent();
}

// A boundary patch without a scalar of its own, picked in the view, reads
// the variable the view is coloured by at the picked node.
TEST_F(CgnsAnalyzeWindowTest, APickedPatchWithoutItsOwnScalarReadsTheVariableTheViewShows)
{
    using Uns = CUnstructuredCgnsWriter;
    const QString folder = Folder("patch");
    // The unit hexahedron, its pressure 10 n at node n; "Wall" is its y = 0 face.
    Uns::SZone zone = Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2);
    for (size_t n = 0; n < zone.solutions[0].fields[0].values.size(); ++n)
        zone.solutions[0].fields[0].values[n] = 10.0 * double(n + 1);
    ASSERT_TRUE(Uns::Write(folder + "/part-t10.cgns", zone));
    ASSERT_TRUE(WriteLayout(folder));
    CScriptedPromptService prompts;
    ISimulation *simulation = Analyze(folder, prompts);
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    const qint64 viewId = m_View->m_nViewId;
    const qint64 simulationId = simulation->GetSimulationId();
    ASSERT_EQ(simulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    CItem *block = simulation->GetItemList(CUnsBlock::kItemType).first();
    CUnstructuredBCSelectable *wall = nullptr;
    for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, simulationId)) {
        auto *patch = dynamic_cast<CUnstructuredBCSelectable *>(selectable);
        if (patch && GetBCName(*block, patch->GetBCIndex()) == "Wall")
            wall = patch;
    }
    ASSERT_NE(wall, nullptr);
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    auto *panel = tabs ? qobject_cast<CItemPanel *>(tabs->currentWidget()) : nullptr;
    ASSERT_NE(panel, nullptr);

    // The block coloured by the pressure, through its entry and the scalar field.
    QTreeWidgetItem *blockEntry = ColourBy(*block, "Pressure");
    ASSERT_NE(blockEntry, nullptr);
    const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 1);
    ASSERT_NE(pressure, -1);
    ASSERT_EQ(simulation->GetViewScalarVariable(viewId), pressure);
    blockEntry->setSelected(false);
    ASSERT_EQ(wall->GetScalarVariable(), -1);

    // The wall picked at its corner (0, 0, 1), in front of node 1 in the
    // view along z: the probe reads the pressure of the node it finds.
    QTreeWidgetItem *wallEntry = panel->FindCategoryEntry(wall);
    ASSERT_NE(wallEntry, nullptr);
    wallEntry->setSelected(true);
    ASSERT_TRUE(wall->IsSelected());
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
    SendMouse(m_View, QEvent::MouseMove, m_View->ProjectToWidget(DVector3D{0.0, 0.0, 1.0}), Qt::NoButton,
              Qt::NoButton);
    m_View->ProbeRect(m_View->SelectionBoxAtPointer());
    ASSERT_TRUE(m_View->IsProbeFound());
    const DVector3D &picked = m_View->GetProbePosition();
    ASSERT_EQ(picked.y, 0.0);
    const int node = picked.z == 0.0 ? (picked.x == 0.0 ? 1 : 2) : (picked.x == 0.0 ? 5 : 6);
    EXPECT_TRUE(m_View->ProbeText(true).startsWith("Face Wall")) << qPrintable(m_View->ProbeText(true));
    EXPECT_TRUE(m_View->ProbeText(true).endsWith(QString("Pressure: %1").arg(10 * node)))
        << qPrintable(m_View->ProbeText(true));
    m_View->makeCurrent();
}

TEST_F(CgnsAnalyzeWindowTest, FoldersThatCannotBeAnalysedAreRefusedWithTheReason)
{
    struct SCase {
        const char *name;
        std::vector<Writer::SBase> bases;
        QString box;
    };
    const std::vector<SCase> cases = {
        {"flat",
         {Writer::MakeBase({Writer::Lattice({4, 3})}, 2, 3)},
         "critical CGNS (Structured): The CGNS file 'flat.cgns' is 2-D (CellDimension 2, PhysicalDimension 3). "
         "The structured CGNS reader supports 3-D grids only."},
        {"empty",
         {Writer::MakeBase({})},
         "critical CGNS: Could not determine whether 'empty.cgns' is structured or unstructured - no base of the "
         "file holds a zone."},
    };
    for (const SCase &test : cases) {
        const QString folder = Folder(test.name);
        ASSERT_TRUE(Writer::Write(folder + "/" + test.name + ".cgns", test.bases)) << test.name;
        CScriptedPromptService prompts;
        EXPECT_EQ(Analyze(folder, prompts), nullptr) << test.name;
        EXPECT_EQ(Boxes(prompts), QStringList{test.box}) << test.name;
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty()) << test.name;
    }
    m_View->makeCurrent();
}

// A folder analysed twice gives two simulations whose names, and so their
// tabs, tell them apart by the data file's name.
TEST_F(CgnsAnalyzeWindowTest, TwoSimulationsOfOneFolderAreNamedApart)
{
    const QString structured = Folder("wing");
    ASSERT_TRUE(Writer::Write(structured + "/wing.cgns", {Writer::MakeBase({FlowBlock({3, 3, 2}, {})})}));
    const QString layout = Folder("layout");
    ASSERT_TRUE(WriteLayoutFolder(layout));

    const struct
    {
        QString folder;
        QStringList names;
    } cases[] = {
        {structured, {"CGNS", "CGNS (wing.cgns)", "CGNS (wing.cgns) 2"}},
        {layout, {"CGNS", "CGNS (part-t10.cgns)"}},
    };
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    for (const auto &c : cases) {
        QStringList names;
        for (int n = 0; n < c.names.size(); ++n) {
            CScriptedPromptService prompts;
            ISimulation *simulation = Analyze(c.folder, prompts);
            ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
            names.append(simulation->GetName());
        }
        EXPECT_EQ(names, c.names);
        QStringList shown;
        for (int t = 0; t < tabs->count(); ++t)
            shown.append(tabs->tabText(t));
        EXPECT_EQ(shown, c.names);
        for (const qint64 id : CSimulationManager::Instance()->GetSimulationIds())
            CSimulationManager::Instance()->CloseSimulationInView(id, m_View->m_nViewId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

TEST_F(CgnsAnalyzeWindowTest, FilesOfOtherWritersGiveTheirGridAndBoundariesUnderAnyPath)
{
    // The folders: a short one and one of more than 4,000 characters.
    const QString deep = CForeignCgnsFiles::DeepFolder(m_Root.filePath("deep"), 4000);
    ASSERT_GE(deep.size(), 4000);
    int n = 0;
    for (const QString &root : {m_Root.path(), deep}) {
        for (const CForeignCgnsFiles::SReadable &c : CForeignCgnsFiles::Readable()) {
            SCOPED_TRACE(testing::Message() << c.name << " under a path of " << root.size() << " characters");
            const QString folder = root + QStringLiteral("/case%1").arg(++n);
            ASSERT_TRUE(QDir().mkpath(folder));
            // The library writes where its buffers allow; the file is moved.
            const QString scratch = m_Root.filePath(QStringLiteral("scratch%1.cgns").arg(n));
            ASSERT_TRUE(c.write(scratch));
            ASSERT_TRUE(QFile::rename(scratch, folder + "/box.cgns"));
            ExpectReadAsWritten(folder, c);
        }
    }
    m_View->makeCurrent();
}

TEST_F(CgnsAnalyzeWindowTest, UnreadableFilesAreRefusedWithTheirReasonAndAddNothing)
{
    // Damaged and foreign files, and files made to go past what the CGNS
    // library checks.
    std::vector<CForeignCgnsFiles::SRefused> cases = CForeignCgnsFiles::Refused();
    for (const CHostileCgnsFiles::SCase &c : CHostileCgnsFiles::Refused())
        cases.push_back(c);
    int n = 0;
    for (const CForeignCgnsFiles::SRefused &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("refused%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/file.cgns"));
        CScriptedPromptService prompts;
        EXPECT_EQ(Analyze(folder, prompts), nullptr);
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        // A file whose kind is known is refused for what it holds.
        EXPECT_TRUE(boxes.first().startsWith(
                        "critical CGNS: Could not determine whether 'file.cgns' is structured or unstructured - ") ||
                    boxes.first().startsWith("critical CGNS: Could not read 'file.cgns' - "))
            << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(c.reason)) << boxes.first().toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
        // Nor is the file left open.
        EXPECT_EQ(H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL), 0);
    }
    m_View->makeCurrent();
}

// A file that opens but whose zone does not read as a grid is refused with
// the reader's reason before a simulation is made, alone in its folder or
// as the first frame a layout lists.
TEST_F(CgnsAnalyzeWindowTest, DamagedZonesAreRefusedWithTheirReasonAndAddNothing)
{
    int n = 0;
    for (const CDamagedCgnsZones::SDamaged &c : CDamagedCgnsZones::Zones()) {
        for (const bool layout : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (layout ? " in a layout" : ""));
            const QString folder = Folder(QStringLiteral("damaged%1").arg(++n));
            ASSERT_TRUE(c.write(folder + "/part-t10.cgns"));
            if (layout) {
                ASSERT_TRUE(WriteLayout(folder));
            }
            CScriptedPromptService prompts;
            EXPECT_EQ(Analyze(folder, prompts), nullptr);
            const QStringList boxes = Boxes(prompts);
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            // Every refusal is titled by the gesture, whether the probe
            // refuses the zone or the zone check does. A layout's frames
            // have their boundaries listed first: a damaged node on their
            // way is then what the probe names.
            const QString read = QStringLiteral("critical CGNS: Could not read 'part-t10.cgns' - ");
            if (c.probeRefusal.isEmpty()) {
                EXPECT_TRUE(boxes.first().startsWith(read + "zone 'Box' cannot be read: ") ||
                            (layout && boxes.first().startsWith(read + c.reason)))
                    << boxes.first().toStdString();
                EXPECT_TRUE(boxes.first().contains(c.reason)) << boxes.first().toStdString();
            } else {
                EXPECT_TRUE(boxes.first().startsWith(read + c.probeRefusal) ||
                            boxes.first().startsWith("critical CGNS: Could not determine whether 'part-t10.cgns' is "
                                                     "structured or unstructured - " +
                                                     c.probeRefusal))
                    << boxes.first().toStdString();
            }
            EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
        }
    }
    m_View->makeCurrent();
}

// Arrays in the stored forms other writers use (chunks never written, read
// as their fill value; filters in any order; many small chunks; one chunk
// larger than its data; compact data) give the values the library reads.
TEST_F(CgnsAnalyzeWindowTest, StoredFormsOfOtherWritersGiveTheValuesTheLibraryReads)
{
    int n = 0;
    for (const CHostileCgnsStorage::SReadable &c : CHostileCgnsStorage::Readable()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("stored%1").arg(++n));
        const QString path = folder + "/box.cgns";
        ASSERT_TRUE(c.write(path));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        ExpectLibraryValues(*simulation, path, true);
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// A field whose array is kept in a form the program does not read (another
// file, a virtual data set) is named with its zone, base and reason in the
// Analyze's one box and is not registered; the grid and the other fields
// are.
TEST_F(CgnsAnalyzeWindowTest, FieldsStoredInFormsNotReadAreNamedOnceAndLeftOut)
{
    int n = 0;
    for (const CDamagedCgnsZones::SDamaged &c : CHostileCgnsStorage::Fields()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("field%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/box.cgns"));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith("warning CGNS")) << qPrintable(boxes.first());
        EXPECT_TRUE(boxes.first().contains(": These fields are not read:\n")) << qPrintable(boxes.first());
        EXPECT_EQ(boxes.first().count(c.reason), 1) << qPrintable(boxes.first());
        const qint64 simulationId = simulation->GetSimulationId();
        EXPECT_EQ(CVariableManager::Instance()->FindByName(simulationId, "Pressure", 1), -1);
        if (dynamic_cast<CCgnsStructSimulation *>(simulation) != nullptr) {
            EXPECT_NE(CVariableManager::Instance()->FindByName(simulationId, "RU", 1), -1);
        }
        EXPECT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// A field whose storage is read but whose chunks do not give its values
// (stored short, failing their checksum) is refused when the view colours
// by it: the user is told once, naming the field and the reason, the
// colouring is refused, and the field gives no value the file does not hold.
TEST_F(CgnsAnalyzeWindowTest, AFieldRefusedWhenTheViewColoursByItIsToldOnceAndGivesNoValue)
{
    int n = 0;
    for (const CHostileCgnsStorage::SLyingField &c : CHostileCgnsStorage::LyingFields()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("lying%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/box.cgns"));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        const qint64 simulationId = simulation->GetSimulationId();
        CItem *block = ColourRefused(*simulation, prompts, c.reason);
        ASSERT_NE(block, nullptr);
        const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 1);
        // Coloured by it again, the colouring is refused without a word.
        ASSERT_NE(ColourBy(*block, "Pressure"), nullptr);
        EXPECT_NE(simulation->GetViewScalarVariable(m_View->m_nViewId), pressure);
        EXPECT_EQ(simulation->GetUndoCount(), 0);
        // Asked again, as a filter asks it, the field is not available.
        ISolution *solution = CSolutionManager::Instance().GetSolution(
            pressure, simulationId, block->GetId(), -1.0, IVector3D{1, 1, 1}, IVector3D{32000, 32000, 32000});
        if (solution != nullptr) {
            for (qint64 v = 0; v < 100; ++v)
                EXPECT_NE(solution->GetValue(v), 999999.0) << "vertex " << v;
            solution->Dispose();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(Boxes(prompts).size(), 1) << Boxes(prompts).join('\n').toStdString();
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// No file makes the program load a library: analysed while HDF5's plugin
// folder holds a stand-in library, files naming filters HDF5 does not have
// are refused naming the filter where a chunk applied it (a field when the
// view colours by it), and read as the library reads them where every
// chunk skipped it; the stand-in is never loaded.
TEST_F(CgnsAnalyzeWindowTest, FilesNamingFiltersHdf5DoesNotHaveMakeItLoadNoLibrary)
{
    if (!CStandInHdf5Plugin::InRun()) {
        const QString failure = CStandInHdf5Plugin::RunThisTest();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return;
    }
    int n = 0;
    for (const CHostileCgnsStorage::SUnknownFilter &c : CHostileCgnsStorage::UnknownFilters()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("filter%1").arg(++n));
        const QString path = folder + "/box.cgns";
        ASSERT_TRUE(c.write(path));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        if (!c.reason.isEmpty() && !c.field) {
            EXPECT_EQ(simulation, nullptr);
            const QStringList boxes = Boxes(prompts);
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.first().contains(c.reason)) << qPrintable(boxes.first());
            continue;
        }
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        if (c.reason.isEmpty())
            ExpectLibraryValues(*simulation, path, c.field);
        else
            EXPECT_NE(ColourRefused(*simulation, prompts, c.reason), nullptr);
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
    CStandInHdf5Plugin::ExpectNoneLoaded();
}

TEST_F(CgnsAnalyzeWindowTest, BoundaryConditionsOfTwoBlocksWithOneNameAreToldApartByTheirBlocks)
{
    const QString folder = Folder("two");
    using Uns = CUnstructuredCgnsWriter;
    ASSERT_TRUE(Uns::WriteZones(folder + "/part-t10.cgns",
                                {Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2),
                                 Uns::WithField(Uns::FlowZone("tail", {"Wall"}, DVector3D{2.0, 0.0, 0.0}), "Pressure",
                                                2)}));
    ASSERT_TRUE(WriteLayout(folder));

    CScriptedPromptService prompts;
    auto *simulation = dynamic_cast<CCgnsUnstructSimulation *>(Analyze(folder, prompts));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
    ASSERT_EQ(blocks.size(), 2);
    CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    // In the category view each block's "Wall" names its block.
    QStringList rows;
    for (const CItem *block : blocks) {
        const QVector<ISelectable *> walls = CSelectableManager::Instance()->GetItemSelectables(
            m_View->m_nViewId, simulation->GetSimulationId(), block->GetId(), CUnsBlock::kBCMask);
        ASSERT_EQ(walls.size(), 1) << block->GetName(0).toStdString();
        const QTreeWidgetItem *entry = panel->FindCategoryEntry(walls.first());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(0), "Wall");
        EXPECT_TRUE(entry->text(1).endsWith("@ " + block->GetDisplayName())) << entry->text(1).toStdString();
        rows.append(entry->text(0) + " " + entry->text(1));
    }
    EXPECT_NE(rows.first(), rows.last());
    m_View->makeCurrent();
}

TEST_F(CgnsAnalyzeWindowTest, ConvertedGridsAnalyseWithTheBoundariesTheirFilesDefine)
{
    int n = 0;
    for (const CForeignCgnsFiles::SConverted &c : CForeignCgnsFiles::Converted()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QString("converted%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/part-t10.cgns"));
        ASSERT_TRUE(WriteLayout(folder));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
        ASSERT_EQ(blocks.size(), int(c.zones.size()));
        for (int b = 0; b < blocks.size(); ++b) {
            auto *block = dynamic_cast<CUnsBlock *>(blocks[b]);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(BCTypesAndFaces(*simulation, *block).join('\n').toStdString(),
                      ExpectedBCTypesAndFaces(c.zones[size_t(b)], true).join('\n').toStdString());
        }
    }
    m_View->makeCurrent();
}

TEST_F(CgnsAnalyzeWindowTest, ZoomToFitShowsEveryNodeOfALongModelFarFromTheOrigin)
{
    const QString folder = Folder("long");
    Writer::SZone zone = FlowBlock({7, 3, 3}, {});
    // 6 km long, 1000 m from the origin.
    for (DVector3D &node : zone.nodes)
        node = DVector3D{1000.0 + 1000.0 * node.x, 100.0 * node.y, 100.0 * node.z};
    ASSERT_TRUE(Writer::Write(folder + "/long.cgns", {Writer::MakeBase({zone})}));
    CScriptedPromptService prompts;
    ISimulation *simulation = Analyze(folder, prompts);
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 1);
    const QVector<DVector3D> nodes = GridNodes(simulation->GetSimulationId(), blocks.first()->GetId());
    ASSERT_EQ(nodes.size(), 63);
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));

    // Turned so that the long axis points into the screen, then fitted from the menu.
    m_View->RotateAboutPoint(DVector3D{4000.0, 100.0, 100.0}, DVector3D{0.0, 1.0, 0.0}, 60.0);
    m_View->RotateAboutPoint(DVector3D{4000.0, 100.0, 100.0}, DVector3D{1.0, 0.0, 0.0}, 25.0);
    QAction *fit = nullptr;
    for (QAction *action : m_Window->GetWindowActions()) {
        if (action->text() == "Zoom To Fit")
            fit = action;
    }
    ASSERT_NE(fit, nullptr);
    fit->trigger();
    QCoreApplication::processEvents();
    const QStringList outside = PointsOutsideView(*m_View, nodes);
    EXPECT_TRUE(outside.isEmpty()) << outside.join('\n').toStdString();
    m_View->makeCurrent();
}

// A FIFO named like a result file is not opened: the folder holds no CGNS
// file.
TEST_F(CgnsAnalyzeWindowTest, AFifoNamedLikeAResultFileIsNotOpened)
{
    const QString folder = Folder(QStringLiteral("fifo"));
    ASSERT_TRUE(CHostileCgnsFiles::MakeFifo(folder + "/file.cgns"));
    CScriptedPromptService prompts;
    EXPECT_EQ(Analyze(folder, prompts), nullptr);
    EXPECT_EQ(Boxes(prompts), QStringList{QStringLiteral("critical Analyze Error: Failed to analyze simulation. No "
                                                         "fvlayout files found and no CGNS files with non-empty Flow "
                                                         "Solution in '%1'")
                                              .arg(folder)});
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
    m_View->makeCurrent();
}

// A result folder of more files than are kept open, none of which holds a
// reference state or a history: the searches for them open no file again.
TEST_F(CgnsAnalyzeWindowTest, EachFileOfAResultFolderIsOpenedOnce)
{
    const QString folder = Folder("results");
    using Uns = CUnstructuredCgnsWriter;
    const int files = 100;
    const Uns::SZone zone = Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2);
    for (int n = 1; n <= files; ++n)
        ASSERT_TRUE(Uns::Write(folder + QStringLiteral("/flow-t%1.cgns").arg(n), zone));
    CScriptedPromptService prompts;
    const qint64 opened = CCgnsFile::OpenCount();
    auto *simulation = dynamic_cast<CCgnsUnstructSimulation *>(
        Analyze(folder, prompts, {QVariant(int(QMessageBox::No))}));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    EXPECT_EQ(simulation->GetTimeCount(), files);
    EXPECT_EQ(CCgnsFile::OpenCount() - opened, files);
    EXPECT_FALSE(simulation->HasConvergenceHistories());
    m_View->makeCurrent();
}

// The layouts of other writers, as Kelvo's import reads or refuses them;
// structured files that read go the structured way, tested above.
TEST_F(CgnsAnalyzeWindowTest, LayoutsOfOtherWritersGiveTheirBlocksOrAreRefusedWithTheReason)
{
    int n = 0;
    for (const CForeignCgnsLayouts::SLayout &c : CForeignCgnsLayouts::Layouts()) {
        if (c.blocks.empty() && c.analyzeRefusal.isEmpty())
            continue;
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("layout%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/file.cgns"));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        const QStringList boxes = Boxes(prompts);
        if (!c.analyzeRefusal.isEmpty()) {
            EXPECT_EQ(simulation, nullptr);
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.first().startsWith("critical CGNS")) << boxes.first().toStdString();
            EXPECT_TRUE(boxes.first().contains(c.analyzeRefusal)) << boxes.first().toStdString();
            EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
            continue;
        }
        ASSERT_NE(dynamic_cast<CCgnsUnstructSimulation *>(simulation), nullptr) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        ExpectLayoutBlocks(*simulation, c.blocks);
        EXPECT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// Names a file gives show as they are wherever they reach, never as markup:
// a zone named like an image would make its refusal box read the file the
// image names, and a bold or headline name would restyle it. The refusal
// box (the program's own), the item panel's rows and the tab's tool tip
// show each name literally.
TEST_F(CgnsAnalyzeWindowTest, NamesOfMarkupAreShownAsTheyAre)
{
    // The names the files hold: CGNS node names cannot hold '/', the names
    // the nodes hold (HDF5's "name" attributes) can.
    const QByteArray names[] = {"<img src=/dev/zero>", "<b>x</b>", "<h1>y</h1>"};
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    int n = 0;
    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.constData());
        const QString text = QString::fromUtf8(name);
        // A zone of the name whose cells name a node beyond its vertices.
        const QString damaged = Folder(QStringLiteral("damaged%1").arg(++n));
        const QString damagedFile = damaged + "/part-t10.cgns";
        Writer::SZone zone = CForeignCgnsFiles::Box(CForeignCgnsFiles::EBoundaries::Ranges);
        zone.sections[0].connectivity[5] = 13;
        ASSERT_TRUE(Writer::Write(damagedFile, {Writer::MakeBase({zone})}));
        ASSERT_TRUE(CCgnsNodeEditor::WriteNodeName(damagedFile, "/Base/" + zone.name, name));
        CShownMessageBoxes refusal;
        EXPECT_EQ(Analyze(damaged, refusal), nullptr);
        ASSERT_EQ(refusal.Boxes().size(), 1);
        const CShownMessageBoxes::SShownBox &box = refusal.Boxes().first();
        EXPECT_EQ(box.title, "CGNS");
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.shown, box.text);
        EXPECT_TRUE(box.shown.contains("zone '" + text + "' cannot be read: CGNS element node 13 lies outside the 12 "
                                       "vertices of zone '" + text + "'"))
            << box.shown.toStdString();

        // A block and a boundary of the name, in a layout folder of a name
        // of markup as well.
        const QString valid = Folder(QStringLiteral("<b>wing %1").arg(n));
        const QString validFile = valid + "/part-t10.cgns";
        using Uns = CUnstructuredCgnsWriter;
        ASSERT_TRUE(Uns::Write(validFile, Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2)));
        ASSERT_TRUE(CCgnsNodeEditor::WriteNodeName(validFile, "/Base/wing", name));
        ASSERT_TRUE(CCgnsNodeEditor::WriteNodeName(validFile, "/Base/wing/ZoneBC/Wall", name));
        ASSERT_TRUE(WriteLayout(valid));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(valid, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulation->GetSimulationId());
        ASSERT_NE(panel, nullptr);
        QStringList rows;
        for (QTreeWidget *tree : panel->findChildren<QTreeWidget *>())
            for (QTreeWidgetItemIterator row(tree); *row; ++row)
                rows.append((*row)->text(0));
        EXPECT_GE(rows.filter(text).size(), 2) << rows.join(", ").toStdString();
        const int tab = tabs->currentIndex();
        ASSERT_GE(tab, 0);
        EXPECT_TRUE(simulation->GetToolTip().contains(valid)) << simulation->GetToolTip().toStdString();
        EXPECT_EQ(ShownToolTip(tabs->tabToolTip(tab)), simulation->GetToolTip());
        CSimulationManager::Instance()->CloseSimulationInView(simulation->GetSimulationId(), m_View->m_nViewId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}
