// The region and fan docks in the real main window: a region made from the
// Create menu, opened from "Simulations' Items", named, its corners typed
// with one side left open and an imported zone dropped on its kill table;
// a fan whose points come from a points file read through its import
// button. The exported geometry file writes both as edited.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/phantoms/CFanDataDock.h"
#include "modules/frisa/docks/phantoms/CRegionDataDock.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/points/CPointDrawable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Drives the phantom docks through the window and view that the base fixture supplies. Each test
// makes a simulation, lets CreateAndOpen find the new phantom and its dock, edits through Type and
// ends in ExportGeometry, so an edit is checked both in the model or dock and in the written
// lines. The folder holds the input files as well as the export, and lives as long as the fixture.
class FrisaPhantomDocksWindowTest : public CModuleWindowFixture
{
protected:
    // Types the text into the field and presses Return, as a user does.
    static void Type(QWidget &dock, const char *field, const QString &text)
    {
        auto *edit = dock.findChild<QLineEdit *>(QLatin1String(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setFocus();
        // Selecting the old text makes the first key replace it; without this the new text would
        // be added to it. An empty text types no key, so Return would then enter the old value
        // again.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The new phantom of the Create > Phantom entry, opened in its dock from
    // the item panel.
    template <class Phantom, class Dock>
    bool CreateAndOpen(CFrisaSimulation &simulation, const char *entry, Phantom *&phantom, Dock *&dock)
    {
        if (!TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Phantom", entry})))
            return false;
        phantom = nullptr;
        // The item type is shared by the phantom classes, so the cast picks by class. The last
        // match wins, and with none the null set above makes the return value false.
        for (CItem *item : simulation.GetItemList(CPhantom::kItemType)) {
            if (auto *made = dynamic_cast<Phantom *>(item))
                phantom = made;
        }
        // The dock is looked up before the double click, so it must already exist in the window,
        // hidden or not.
        dock = m_Window->findChild<Dock *>();
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation.GetSimulationId());
        // The null checks come first because the later operands dereference panel, phantom and
        // dock. The dock may need further events before it shows, hence the wait.
        return phantom && dock && panel && DoubleClickItemPanelEntry(*panel, phantom->GetMainSelectable(m_nViewId)) &&
               WaitUntil([&] { return dock->isVisible(); });
    }

    // "File" > "Export" > "Input File..." into the folder; the geometry file's lines.
    QStringList ExportGeometry()
    {
        CScriptedPromptService prompts;
        const QString path = QDir(m_Folder.path()).filePath("case");
        prompts.Answer(QStringList{path});
        if (!TriggerEntry(ShownMenuPath(*m_Window, {"File", "Export", "Input File..."})))
            return {};
        // EXPECT and not ASSERT, since a fatal check cannot return from a function with a result.
        // The exact list also fails on an extra prompt, such as an error.
        EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
        return FileLines(path + "_geometry");
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
};

TEST_F(FrisaPhantomDocksWindowTest, ARegionOpenOnOneSideKillsTheZoneDroppedOnIt)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    CRegionPhantom *region = nullptr;
    CRegionDataDock *dock = nullptr;
    ASSERT_TRUE(CreateAndOpen(*simulation, "Region", region, dock));

    Type(*dock, "m_pNameE", "Box");
    EXPECT_EQ(dock->windowTitle(), "Phantom: Box");
    // m_pZmaxE is not in the list, so the upper z keeps CPhantom::kNotSet. The end corner becomes
    // (1, 2, kNotSet), and the exported line has no "z <" term.
    const struct {
        const char *field;
        const char *text;
    } fields[] = {{"m_pXminE", "0"}, {"m_pYminE", "0"}, {"m_pZminE", "0"}, {"m_pXmaxE", "1"}, {"m_pYmaxE", "2"}};
    for (const auto &f : fields)
        Type(*dock, f.field, QString::fromLatin1(f.text));
    EXPECT_TRUE(region->GetStart().Equals(DVector3D{0, 0, 0}));
    EXPECT_TRUE(region->GetEnd().Equals(DVector3D{1, 2, CPhantom::kNotSet}));

    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    // The drag is built from the panel's selection, so the zone has to be selected first.
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {zones[0]->GetMainSelectable(m_nViewId)}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    // The drop is a direct call without a drag loop; the test keeps ownership of the mime data.
    dock->DropMimeData(0, drag.get());
    EXPECT_EQ(dock->findChild<QTableWidget *>("m_pKillTable")->rowCount(), 1);

    const QStringList geometry = ExportGeometry();
    EXPECT_TRUE(geometry.contains("-phantom kill_Box region x > 0 x < 1 y > 0 y < 2 z > 0 inside"))
        << geometry.join('\n').toStdString();
}

TEST_F(FrisaPhantomDocksWindowTest, AFanFollowsThePointsFileImportedThroughItsButton)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CFanPhantom *fan = nullptr;
    CFanDataDock *dock = nullptr;
    ASSERT_TRUE(CreateAndOpen(*simulation, "Fan", fan, dock));
    Type(*dock, "m_pNameE", "Fan");

    const QString points = QDir(m_Folder.path()).filePath("corners.dat");
    QFile file(points);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    // The first line gives the number of points, then comes one point a line: the corners of a 2
    // by 3 rectangle at z = 0.
    file.write("4\n0 0 0\n2 0 0\n2 3 0\n0 3 0\n");
    file.close();
    {
        // The block ends this service before ExportGeometry makes its own.
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{points});
        auto *import = dock->findChild<QPushButton *>("m_pImportB");
        ASSERT_NE(import, nullptr);
        QTest::mouseClick(import, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.Kinds(), QStringList{"open"});
    }
    EXPECT_EQ(dock->findChild<QLineEdit *>("m_pXYZE")->text(), "0 0 0");
    // The marker follows the current point in the pane's view.
    auto *current = dock->findChild<QSpinBox *>("m_pPointSB");
    ASSERT_NE(current, nullptr);
    current->setFocus();
    // Down on the first point wraps round to the last: with four points 1 becomes 4, whose
    // coordinates are 0 3 0.
    QTest::keyClick(current, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(current->value(), 4);
    EXPECT_EQ(dock->findChild<QLineEdit *>("m_pXYZE")->text(), "0 3 0");
    EXPECT_TRUE(dock->Marker().IsVisible());
    EXPECT_TRUE(dock->Marker().GetPoint().Equals(DVector3D{0, 3, 0}));
    // The list is searched by address; the cast drops const to fit its element type and changes
    // nothing.
    EXPECT_TRUE(CDrawableManager::Instance()
                    ->GetDrawables(m_nViewId, simulation->GetSimulationId())
                    .contains(const_cast<CPointDrawable *>(&dock->Marker())));

    // The fan block: its corners, then its kill command over them.
    const QStringList geometry = ExportGeometry();
    const QStringList expected{"    -vertex Fan.p1 0 0 0", "    -vertex Fan.p2 2 0 0", "    -vertex Fan.p3 2 3 0",
                               "    -vertex Fan.p4 0 3 0",
                               "-phantom kill_Fan fan.cylinder np Fan.p1 np Fan.p2 np Fan.p3 np Fan.p4 span 1 inside"};
    // The five lines must follow each other without a gap. mid returns fewer lines when the file
    // ends early, so a cut block fails the comparison.
    const int first = geometry.indexOf(expected.first());
    ASSERT_NE(first, -1) << geometry.join('\n').toStdString();
    EXPECT_EQ(geometry.mid(first, expected.size()), expected) << geometry.join('\n').toStdString();
}
} // namespace
