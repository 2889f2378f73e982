// The formation dock in the real main window: a new formation takes both
// imported zones dragged from "Simulations' Items", opens again on a
// double-click there, a typed reference area and length and a
// stage with its time span, which the exported geometry file then holds,
// until Edit > Undo takes the span's end back.
#include "support/modules/frisa/CFrisaWingWindowFixture.h"

#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/chimera/CFormationDataDock.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/WaitUntil.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace
{
class FrisaFormationDockWindowTest : public CFrisaWingWindowFixture
{
protected:
    // Types the text into the dock's field and finishes it with Return.
    static void TypeInto(QWidget &dock, const char *field, const QString &text)
    {
        auto *edit = dock.findChild<QLineEdit *>(QLatin1String(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(FrisaFormationDockWindowTest, TypedValuesAStageAndADroppedZoneReachTheGeometryFileUntilUndo)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);

    // "Create" > "Formation" with nothing selected makes an empty one and
    // shows it in the dock.
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Formation"})));
    const QVector<CItem *> formations = simulation->GetItemList(CFormation::kItemType);
    ASSERT_EQ(formations.size(), 1);
    auto *formation = dynamic_cast<CFormation *>(formations.first());
    ASSERT_NE(formation, nullptr);
    auto *dock = m_Window->findChild<CFormationDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    auto *table = dock->findChild<QTableWidget *>("m_pItemsInsideTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 0);

    // Both zones dragged together from the panel onto "Items Inside".
    ASSERT_TRUE(ClickItemPanelEntries(
        *panel, {zones[0]->GetMainSelectable(m_nViewId), zones[1]->GetMainSelectable(m_nViewId)}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    dock->DropMimeData(0, drag.get());
    const QVector<qint64> inside = formation->GetChildIds(-1, false);
    EXPECT_EQ(inside.size(), 2);
    EXPECT_TRUE(inside.contains(zones[0]->GetId()) && inside.contains(zones[1]->GetId()));

    // Closed, then opened again by a double-click on its entry.
    CloseDockByButton(dock);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, formation->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    EXPECT_EQ(dock->windowTitle(), "Formation: " + formation->GetDisplayName());
    EXPECT_EQ(table->rowCount(), 2);

    TypeInto(*dock, "m_pRefAreaE", "2.5");
    TypeInto(*dock, "m_pRefLengthE", "1, 2, 3");
    QTest::mouseClick(dock->findChild<QPushButton *>("m_pStageAddB"), Qt::LeftButton);
    TypeInto(*dock, "m_pSpanStartE", "0.5");
    TypeInto(*dock, "m_pSpanEndE", "10");
    EXPECT_EQ(formation->GetDouble("Stage.1.SpanMax", 999999.0), 10.0);
    ExpectGeometry("formed", "formation_dock_geometry");

    ASSERT_TRUE(TriggerEntry(WindowAction(*m_Window, "Undo")));
    ExpectGeometry("undone", "formation_dock_undone_geometry");
}
} // namespace

namespace
{
// A reference area not above 0 and a reference length of fewer than three
// numbers are marked in the dock, store nothing and refuse the export in one
// box naming the field of the formation; a negative span start too. Corrected,
// they are written.
TEST_F(FrisaFormationDockWindowTest, AReferenceAreaOrLengthOutOfRangeRefusesTheExport)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation).size(), 2);
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(*m_Window, {"Create", "Formation"})));
    const QVector<CItem *> formations = simulation->GetItemList(CFormation::kItemType);
    ASSERT_EQ(formations.size(), 1);
    auto *formation = dynamic_cast<CFormation *>(formations.first());
    auto *dock = m_Window->findChild<CFormationDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    const QString owner = QStringLiteral("formation '%1'").arg(formation->GetDisplayName());
    QTest::mouseClick(dock->findChild<QPushButton *>("m_pStageAddB"), Qt::LeftButton);
    const QString path = QDir(m_Folder.path()).filePath("formation");

    const struct {
        const char *field;
        const char *text;
        const char *refusal; // %1: the owner; null: written
        const char *written;
    } cases[] = {
        {"m_pRefAreaE", "-1", "The field \"Reference Area\" of %1 holds \"-1\", which must be above 0.",
         nullptr},
        {"m_pRefAreaE", "2.5", nullptr, "-formation refarea 2.5"},
        {"m_pRefLengthE", "1, 2", "The field \"Reference Length\" of %1 holds \"1, 2\", which is not three finite "
                                  "numbers.",
         nullptr},
        {"m_pRefLengthE", "1 0 3", "The field \"Reference Length\" of %1 holds \"1 0 3\", which must be three numbers "
                                   "above 0.",
         nullptr},
        {"m_pRefLengthE", "1 2 3", nullptr, "-formation reflen 1 2 3"},
        {"m_pSpanStartE", "-0.5", "The field \"Time Span Start\" of %1 holds \"-0.5\", which must not be below 0.",
         nullptr},
        {"m_pSpanStartE", "0.5", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        ASSERT_NO_FATAL_FAILURE(TypeInto(*dock, c.field, QLatin1String(c.text)));
        auto *edit = dock->findChild<QLineEdit *>(QLatin1String(c.field));
        EXPECT_EQ(IsMarkedRed(*edit), c.refusal != nullptr);
        QFile::remove(path + "_geometry");
        const QString boxes = ExportInputThroughMenu(*m_Window, path).join('\n');
        if (c.refusal) {
            EXPECT_EQ(boxes.toStdString(),
                      ("no save dialog\ncritical: Export Input File: " + QString::fromLatin1(c.refusal).arg(owner) +
                       " The input file was not written.")
                          .toStdString());
            continue;
        }
        EXPECT_TRUE(boxes.startsWith("information: ")) << boxes.toStdString();
        if (c.written) {
            QFile file(path + "_geometry");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(c.written));
        }
    }
    EXPECT_EQ(formation->GetDouble("1D.RefArea", 999999.0), 2.5);
    EXPECT_EQ(formation->GetRefLength().z, 3.0);
}
} // namespace
