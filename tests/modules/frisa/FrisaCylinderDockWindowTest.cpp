// The cylinder dock in the real main window: a cylinder made from the
// Create menu, opened from "Simulations' Items", renamed, its second face
// widened and an imported zone dragged from the panel onto its kill table;
// the exported geometry file kills that zone with the edited cylinder.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/phantoms/CCylinderDataDock.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace
{
class FrisaCylinderDockWindowTest : public CModuleWindowFixture
{
protected:
    // Types the text into the field and presses Return, as a user does.
    static void Type(QWidget &field, const QString &text)
    {
        field.setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(&field))
            edit->selectAll();
        if (auto *box = qobject_cast<QAbstractSpinBox *>(&field))
            box->selectAll();
        QTest::keyClicks(&field, text);
        QTest::keyClick(&field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The cylinder opened in its dock by a double-click in "Simulations' Items".
    bool OpenInDock(CFrisaSimulation &simulation, CCylinderPhantom &cylinder, CCylinderDataDock &dock)
    {
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation.GetSimulationId());
        return panel && DoubleClickItemPanelEntry(*panel, cylinder.GetMainSelectable(m_nViewId)) &&
               WaitUntil([&] { return dock.isVisible(); });
    }

    // A new Frisa case with a cylinder made from the Create menu and opened
    // in its dock, the window active.
    void MakeCylinder(CFrisaSimulation *&simulation, CCylinderPhantom *&cylinder, CCylinderDataDock *&dock)
    {
        simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
        ASSERT_NE(simulation, nullptr);
        ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Phantom", "Cylinder"})));
        const QVector<CItem *> phantoms = simulation->GetItemList(CPhantom::kItemType);
        ASSERT_EQ(phantoms.size(), 1);
        cylinder = dynamic_cast<CCylinderPhantom *>(phantoms.first());
        ASSERT_NE(cylinder, nullptr);
        dock = m_Window->findChild<CCylinderDataDock *>();
        ASSERT_NE(dock, nullptr);
        m_Window->activateWindow();
        QApplication::setActiveWindow(m_Window.get());
        ASSERT_TRUE(OpenInDock(*simulation, *cylinder, *dock));
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
};

TEST_F(FrisaCylinderDockWindowTest, ANamedWidenedCylinderKillsTheZoneDraggedOntoIt)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Phantom", "Cylinder"})));
    const QVector<CItem *> phantoms = simulation->GetItemList(CPhantom::kItemType);
    ASSERT_EQ(phantoms.size(), 1);
    auto *cylinder = dynamic_cast<CCylinderPhantom *>(phantoms.first());
    ASSERT_NE(cylinder, nullptr);

    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    auto *dock = m_Window->findChild<CCylinderDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, cylinder->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));

    Type(*dock->findChild<QLineEdit *>("m_pNameE"), "Cyl");
    EXPECT_EQ(dock->windowTitle(), "Phantom: Cyl");
    Type(*dock->findChild<QDoubleSpinBox *>("m_pOuter2E"), "0.6");
    Type(*dock->findChild<QDoubleSpinBox *>("m_pInner2E"), "0.1");
    EXPECT_EQ(cylinder->GetR1(), QPointF(0.1, 0.6));

    // The first zone dragged from "Simulations' Items" onto "Kill".
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {zones[0]->GetMainSelectable(m_nViewId)}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    dock->DropMimeData(0, drag.get());
    EXPECT_EQ(dock->findChild<QTableWidget *>("m_pKillTable")->rowCount(), 1);

    CScriptedPromptService prompts;
    const QString path = QDir(m_Folder.path()).filePath("case");
    prompts.Answer(QStringList{path});
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"File", "Export", "Input File..."})));
    EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
    const QStringList geometry = FileLines(path + "_geometry");
    EXPECT_TRUE(
        geometry.contains("-phantom kill_Cyl cylinder c1 Cyl.c1 c2 Cyl.c2 rmax1 0.5 rmax2 0.6 rmin1 0 rmin2 0.1"))
        << geometry.join('\n').toStdString();
}

TEST_F(FrisaCylinderDockWindowTest, FieldsLeftWithoutAnEditKeepTheirDigits)
{
    CFrisaSimulation *simulation = nullptr;
    CCylinderPhantom *cylinder = nullptr;
    CCylinderDataDock *dock = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeCylinder(simulation, cylinder, dock));

    // Values of more digits than the fields show, typed by the user.
    auto *centre = dock->findChild<QLineEdit *>("m_pCenter1E");
    auto *outer = dock->findChild<QDoubleSpinBox *>("m_pOuter1E");
    auto *initial = dock->findChild<QCheckBox *>("m_pInitialParameterCB");
    auto *temperature = dock->findChild<QLineEdit *>("m_pTE");
    ASSERT_TRUE(centre && outer && initial && temperature);
    Type(*centre, "0.123456789 1.0000001 2");
    Type(*outer, "0.7654321");
    initial->click();
    Type(*temperature, "288.150000001");
    const DVector3D typed{0.123456789, 1.0000001, 2};
    ASSERT_TRUE(cylinder->GetP0().Equals(typed));
    ASSERT_EQ(cylinder->GetR0(), QPointF(0.0, 0.765432));
    ASSERT_EQ(cylinder->GetParameter("Temperature"), 288.150000001);
    const QPointF radii = cylinder->GetR0();
    const int steps = simulation->GetUndoCount();

    // Shown again, each field shows fewer digits; leaving it stores nothing.
    dock->Close();
    ASSERT_TRUE(OpenInDock(*simulation, *cylinder, *dock));
    EXPECT_EQ(centre->text(), "0.123457 1 2");
    EXPECT_EQ(temperature->text(), "288.15");
    for (QWidget *field : std::initializer_list<QWidget *>{centre, outer, temperature}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(EnterAndTabOut(*field));
        EXPECT_TRUE(cylinder->GetP0().Equals(typed));
        EXPECT_EQ(cylinder->GetR0(), radii);
        EXPECT_EQ(cylinder->GetParameter("Temperature"), 288.150000001);
        EXPECT_EQ(simulation->GetUndoCount(), steps);
    }
}

// A centre typed into the cylinder dock without Tab or Return is stored as
// the tab's close comes, so that the close asks about the unsaved case;
// answered No, the cylinder keeps the typed centre.
TEST_F(FrisaCylinderDockWindowTest, ATabCloseStoresACentreTypedWithoutReturn)
{
    CFrisaSimulation *simulation = nullptr;
    CCylinderPhantom *cylinder = nullptr;
    CCylinderDataDock *dock = nullptr;
    ASSERT_NO_FATAL_FAILURE(MakeCylinder(simulation, cylinder, dock));
    auto *centre = dock->findChild<QLineEdit *>("m_pCenter1E");
    ASSERT_NE(centre, nullptr);
    centre->setFocus();
    centre->selectAll();
    QTest::keyClicks(centre, "1 2 3");
    QCoreApplication::processEvents();
    ASSERT_FALSE(cylinder->GetP0().Equals(DVector3D{1, 2, 3}));
    {
        CScriptedPromptService refusing;
        refusing.Answer(int(QMessageBox::No));
        ASSERT_TRUE(CloseTab(simulation->GetSimulationId()));
        EXPECT_EQ(refusing.Titles(), QStringList{"Close Simulation"});
    }
    EXPECT_TRUE(cylinder->GetP0().Equals(DVector3D{1, 2, 3}));
    CScriptedPromptService closing;
    closing.AnswerYesWithoutDisplayFile();
    ASSERT_TRUE(CloseTab(simulation->GetSimulationId()));
    EXPECT_TRUE(closing.Warnings().isEmpty()) << closing.Warnings().join("\n").toStdString();
}
} // namespace
