// A Kelvo simulation loaded from a CGNS file with flow and structural
// zones, in the real main window: saved, moved with its folder and opened
// again, it finds its sources, draws its blocks, lists the structural
// points under their block and deletes the selected blocks when asked.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/ISelectable.h"
#include "selection/selectables/CSelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/panels/CItemPanel.h"
#include "modules/kelvo/CKelvoModule.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// The temporary folder holds both the CGNS source and the saved case, and is removed with the
// fixture.
class KelvoCgnsSourcesWindowTest : public CModuleWindowFixture
{
protected:
    QTemporaryDir m_Root;
};

// The steps build on each other: load and analyse, save, rename the folder, open again, then check
// sources, display, hierarchy and deletion on the reopened simulation.
TEST_F(KelvoCgnsSourcesWindowTest, AMovedCaseOpensWithItsSourcesAndDeletesTheSelectedBlocks)
{
    ASSERT_TRUE(m_Root.isValid());
    QDir root(m_Root.path());
    ASSERT_TRUE(root.mkpath("case"));
    // The source lies in the folder the case is saved to, so renaming that folder moves both
    // together.
    const QString source = root.filePath("case/wing.cgns");
    ASSERT_TRUE(Writer::WriteZones(source, {Writer::FlowZone("cfd-wing-l", {"Wall", "inflow"}),
                                            Writer::FlowZone("cfd-wing-r", {"Wall", "inflow"}, DVector3D{2, 0, 0}),
                                            Writer::PointZone("STRUCT_Wing_L", {{0, 0, 0}, {1, 1, 1}})}));
    auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    // Loading the sources and analysing them happen inside one edit, which is closed before the
    // case is saved.
    simulation->BeginEdit();
    ASSERT_TRUE(simulation->LoadCgnsSources({{0, source}}, false, {})) << prompts.Titles().join(", ").toStdString();
    ASSERT_TRUE(FindModule<CKelvoModule>(CKelvoModule::kType)->AnalyzeSources(simulation));
    simulation->EndEdit(false);

    // The name is given without an extension; the check below expects case.morva.
    prompts.Answer(QStringList{root.filePath("case/case")});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    ASSERT_TRUE(QFileInfo::exists(root.filePath("case/case.morva")));
    // The simulation is discarded before the rename, so what is checked later comes from the saved
    // file and not from memory. The simulation pointer must not be used after this.
    Discard(simulation->GetSimulationId());
    // From here the old path no longer exists, so a source still looked up under "case" could not
    // be found.
    ASSERT_TRUE(root.rename("case", "moved"));

    const int promptsBefore = prompts.Prompts().size();
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenThroughMenu(prompts, root.filePath("moved/case.morva")));
    ASSERT_NE(opened, nullptr);
    // Exactly one prompt more than before: the dialog that asks for the file to open. A further
    // box, such as a complaint about a source, would raise the count.
    EXPECT_EQ(prompts.Prompts().size(), promptsBefore + 1) << prompts.Titles().join(", ").toStdString();
    const QString moved = root.filePath("moved/wing.cgns");
    EXPECT_EQ(opened->GetStringList("StructuralSourceFiles", {}), QStringList{moved});
    const QVector<CItem *> blocks = opened->GetItemList(CUnsBlock::kItemType);
    ASSERT_EQ(blocks.size(), 2);
    const QVector<CItem *> points = opened->GetItemList(CAeroPointsItem::kItemType);
    ASSERT_EQ(points.size(), 1);
    const auto *structural = dynamic_cast<const CAeroPointsItem *>(points.first());
    ASSERT_NE(structural, nullptr);
    // Both the simulation's source list and the points item must name the file at its new place.
    EXPECT_EQ(structural->GetModeFileList(), QStringList{moved});
    EXPECT_EQ(structural->GetPointsAtFrame(0).size(), 2);

    // The faces come back as the saved display had them: shaded, the walls
    // only. Drawn as wireframes, both blocks draw.
    for (const CItem *block : blocks) {
        const auto *unsBlock = dynamic_cast<const CUnsBlock *>(block);
        ASSERT_NE(unsBlock, nullptr);
        for (const qint64 bcId : unsBlock->GetBCIds()) {
            const bool wall = unsBlock->GetString(QString("BC.%1.Name").arg(bcId), QString()) == "Wall";
            for (ISelectable *face : unsBlock->GetBCSelectables(m_nViewId, bcId)) {
                const auto *shown = dynamic_cast<const CSelectable *>(face);
                ASSERT_NE(shown, nullptr);
                // Display type 2 is the shaded form; the 1 set below is the wireframe.
                EXPECT_EQ(shown->GetDisplayType(), 2);
                EXPECT_EQ(shown->IsVisible(false), wall);
                // Changed only after the saved state has been checked. Every face is made visible
                // so that the inflow patches, hidden until now, are drawn too.
                face->SetDisplayType(1, false);
                face->SetVisible(true, false);
            }
        }
    }
    // The box runs to 3.5 in x to take in the second block, which was written with an offset of 2.
    m_Window->findChild<COglViewer *>()->m_pDrawer->FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{3.5, 1.5, 1.5});
    // The reference image is taken only once something is drawn; an empty one would make the
    // comparisons below meaningless.
    ASSERT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    // One block at a time is hidden and then shown again, so each comparison with this image
    // differs by that block alone.
    const QImage both = SceneImage();
    for (const CItem *block : blocks) {
        const auto *unsBlock = dynamic_cast<const CUnsBlock *>(block);
        ASSERT_NE(unsBlock, nullptr);
        QVector<ISelectable *> faces;
        for (const qint64 bcId : unsBlock->GetBCIds())
            faces += unsBlock->GetBCSelectables(m_nViewId, bcId);
        // One face for each of the zone's two conditions, Wall and inflow.
        ASSERT_EQ(faces.size(), 2);
        for (ISelectable *face : faces)
            face->SetVisible(false, false);
        // No changed pixel would mean that hiding the block made no difference, so it had not been
        // drawn.
        EXPECT_GT(ChangedPixels(both, SceneImage()), 0) << block->GetName(0).toStdString();
        for (ISelectable *face : faces)
            face->SetVisible(true, false);
    }

    // The structural points are listed under their block.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, opened->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    // The order of the blocks after opening is not assumed: if the first is not cfd-wing-l, the
    // second is taken.
    const CItem *left = blocks[0]->GetName(0) == "cfd-wing-l" ? blocks[0] : blocks[1];
    // The parent is checked in the model first, then in the panel's tree, which must show the same
    // nesting.
    EXPECT_EQ(points.first()->GetParentId(), left->GetId());
    QTreeWidgetItem *pointsEntry = panel->FindHierarchyEntry(points.first()->GetMainSelectable(m_nViewId));
    QTreeWidgetItem *blockEntry = panel->FindHierarchyEntry(left->GetMainSelectable(m_nViewId));
    ASSERT_NE(pointsEntry, nullptr);
    ASSERT_NE(blockEntry, nullptr);
    // The zone STRUCT_Wing_L is listed without its prefix and with a hyphen for the underscore.
    EXPECT_EQ(pointsEntry->text(0), "Wing-L");
    EXPECT_EQ(blockEntry->text(0), "cfd-wing-l");
    EXPECT_EQ(pointsEntry->parent(), blockEntry);

    // Both blocks selected, Edit > Delete asks first.
    ASSERT_TRUE(ClickItemPanelEntries(
        *panel, {blocks[0]->GetMainSelectable(m_nViewId), blocks[1]->GetMainSelectable(m_nViewId)}));
    QAction *remove = FindMenuAction(*m_Window, "Delete");
    ASSERT_NE(remove, nullptr);
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
    QCoreApplication::processEvents();
    // Triggering a disabled QAction does nothing, so no question would come up; this check makes
    // that cause visible.
    ASSERT_TRUE(remove->isEnabled());
    const QString question =
        "Would you like to delete the selected items from the simulation? [2 items selected]";
    // No is answered first and must leave both blocks. Yes then acts on the same selection, which
    // is not made again in between.
    prompts.Answer(int(QMessageBox::No));
    remove->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Prompts().last().title, "Delete Items");
    EXPECT_EQ(prompts.Prompts().last().text, question);
    EXPECT_EQ(opened->GetItemList(CUnsBlock::kItemType).size(), 2);
    prompts.Answer(int(QMessageBox::Yes));
    remove->trigger();
    QCoreApplication::processEvents();
    // The same text, still with 2 items, shows that answering No kept the selection.
    EXPECT_EQ(prompts.Prompts().last().text, question);
    EXPECT_TRUE(opened->GetItemList(CUnsBlock::kItemType).isEmpty());
}
} // namespace
