// Creating chimera items in the real main window: "Create" > "Phantom" >
// "Cylinder" draws a cylinder in the pane, "Export" > "Input File..." writes
// its block into the geometry file, Delete asks before it removes the
// phantom and Undo brings it back; "Create" > "Vertex" adds a vertex that
// the geometry file declares.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

namespace
{
// The tests trigger the window's own menu entries and commands, then check the outcome in the
// simulation's item list, the current selection and the exported geometry file, with pixel counts
// added for the cylinder. Two helpers serve both tests: one opens a simulation and hands it over
// as its concrete type, the other exports with a scripted file name and returns the lines read
// back. A simulation has to be created first, since the later steps act on it through the window.
class FrisaCreateWindowTest : public CModuleWindowFixture
{
protected:
    // The cast gives null both for a failed creation and for a simulation of another type, so
    // callers assert on it before use.
    CFrisaSimulation *NewFrisaSimulation() { return dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa")); }

    // "Export" > "Input File..." into the folder: the geometry file's lines.
    QStringList ExportGeometry(const QString &name)
    {
        QAction *exportInput = ShownMenuPath(*m_Window, {"File", "Export", "Input File..."});
        // The marker line stands in for the export, so a caller's check on the geometry fails with
        // readable text instead of a null dereference here.
        if (!exportInput)
            return {"<no Input File... entry>"};
        // The service and its answer must be in place before the trigger, because the save dialog
        // asks for its path while the action runs.
        CScriptedPromptService prompts;
        const QString path = QDir(m_Folder.path()).filePath(name);
        prompts.Answer(QStringList{path});
        exportInput->trigger();
        // EXPECT is needed here: a failing ASSERT returns without a value, which a function
        // returning QStringList cannot do.
        EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
        return FileLines(path + "_geometry");
    }

    QTemporaryDir m_Folder;
};

TEST_F(FrisaCreateWindowTest, ACylinderIsDrawnWrittenDeletedOnYesAndBroughtBackByUndo)
{
    UsePlainBackground();
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    COpenGLDrawer *view = m_Window->findChild<COglViewer *>()->m_pDrawer;
    // The cylinder spans x 0 to 1 with radius 0.5, so this box leaves 0.5 around it on every side.
    // The camera is set before the baseline count so that both counts share one view.
    view->FitToBox(DVector3D{-0.5, -1.0, -1.0}, DVector3D{1.5, 1.0, 1.0});
    const int empty = ScenePixels();

    QAction *cylinderEntry = ShownMenuPath(*m_Window, {"Create", "Phantom", "Cylinder"});
    ASSERT_NE(cylinderEntry, nullptr);
    ASSERT_TRUE(cylinderEntry->isEnabled());
    cylinderEntry->trigger();
    QCoreApplication::processEvents();
    const QVector<CItem *> phantoms = simulation->GetItemList(CPhantom::kItemType);
    ASSERT_EQ(phantoms.size(), 1);
    auto *cylinder = dynamic_cast<CCylinderPhantom *>(phantoms.first());
    ASSERT_NE(cylinder, nullptr);
    ISelectable *shown = cylinder->GetMainSelectable(m_nViewId);
    ASSERT_NE(shown, nullptr);
    // The new phantom is the view's selection.
    EXPECT_EQ(CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, simulation->GetSimulationId(), -1),
              QVector<ISelectable *>{shown});

    // Drawing may lag behind the command, so the count is polled. With a baseline of 40, at least
    // 141 pixels are required.
    ASSERT_TRUE(WaitUntil([&] { return ScenePixels() > empty + 100; })) << ScenePixels() << " " << empty;

    const QStringList geometry = ExportGeometry("case");
    const int header = geometry.indexOf("# Phantom: NONAME (2001)");
    ASSERT_GE(header, 0) << geometry.join('\n').toStdString();
    // mid() silently returns fewer lines near the end. With the header at index 10, the list needs
    // 15 lines for 11 to 14 to exist.
    ASSERT_GT(geometry.size(), header + 4);
    EXPECT_EQ(geometry.mid(header + 1, 4),
              (QStringList{"-vertex NONAME.c1 0 0 0", "-vertex NONAME.c2 1 0 0",
                           "-phantom kill_NONAME cylinder c1 NONAME.c1 c2 NONAME.c2 rmax1 0.5 rmax2 0.5 rmin1 0 "
                           "rmin2 0",
                           "-chimera do.not.cut.holes.in all"}));

    // Delete works on the selection, which still holds the new phantom, so nothing is clicked
    // first.
    QAction *remove = WindowAction(*m_Window, "Delete");
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    {
        // Closing the question keeps the phantom.
        CScriptedPromptService prompts;
        prompts.Answer(int(QMessageBox::NoButton));
        remove->trigger();
        QCoreApplication::processEvents();
        // One prompt shows that the question was really asked, so the surviving phantom is due to
        // the answer.
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(simulation->GetItemList(CPhantom::kItemType).size(), 1);
    }
    // A fresh service counts only the second question.
    CScriptedPromptService prompts;
    prompts.Answer(int(QMessageBox::Yes));
    remove->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().kind, "warning");
    EXPECT_EQ(prompts.Prompts().first().title, "Delete Items");
    EXPECT_EQ(prompts.Prompts().first().text,
              "Would you like to delete the selected items from the simulation? [1 items selected]");
    EXPECT_TRUE(simulation->GetItemList(CPhantom::kItemType).isEmpty());
    // As the event loop would, once the command returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No margin is allowed here: the count must fall back to the baseline.
    EXPECT_TRUE(WaitUntil([&] { return ScenePixels() <= empty; })) << ScenePixels() << " " << empty;

    QAction *undo = WindowAction(*m_Window, "Undo");
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    // The restored item is looked up again, because pointers taken before the deletion may no
    // longer be valid.
    const QVector<CItem *> back = simulation->GetItemList(CPhantom::kItemType);
    ASSERT_EQ(back.size(), 1);
    EXPECT_NE(dynamic_cast<CCylinderPhantom *>(back.first()), nullptr);
    EXPECT_NE(back.first()->GetMainSelectable(m_nViewId), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ScenePixels() > empty + 100; }));
}

TEST_F(FrisaCreateWindowTest, ANewVertexIsNotSelectedAndIsDeclaredInTheGeometryFile)
{
    CFrisaSimulation *simulation = NewFrisaSimulation();
    ASSERT_NE(simulation, nullptr);
    QAction *vertexEntry = ShownMenuPath(*m_Window, {"Create", "Vertex"});
    ASSERT_NE(vertexEntry, nullptr);
    vertexEntry->trigger();
    QCoreApplication::processEvents();
    const QVector<CItem *> vertices = simulation->GetItemList(CVertex::kItemType);
    ASSERT_EQ(vertices.size(), 1);
    EXPECT_NE(vertices.first()->GetMainSelectable(m_nViewId), nullptr);
    // Unlike the new phantom, a new vertex leaves the selection empty.
    EXPECT_TRUE(
        CSelectableManager::Instance()->GetSelectedSelectables(m_nViewId, simulation->GetSimulationId(), -1).isEmpty());
    // contains() compares whole lines, so a cylinder's "-vertex NONAME.c1 0 0 0" would not match.
    EXPECT_TRUE(ExportGeometry("points").contains("-vertex NONAME 0 0 0"));
}
} // namespace
