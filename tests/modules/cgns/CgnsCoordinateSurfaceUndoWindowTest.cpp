// "Analyze..." > "CGNS" of unstructured zones, a coordinate surface made
// over selected boundary conditions of one zone or over the zones, its
// plane set in its dock: Edit > Undo and Edit > Redo give back the surface
// each step took, with its subjects, its value and its drawn cut.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTableWidget.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include <QDockWidget>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{
constexpr qint64 kCoordinateSurfaceMask = 4;

// What the window shows of the surface: its dock's subject rows, plane
// value and range and intersection warning, and the view.
struct SShownSurface
{
    QStringList subjects;
    QString value;
    QString minimum;
    QString maximum;
    bool warned = false;
    QImage view;
};

class CgnsCoordinateSurfaceUndoWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    bool Choose(const QStringList &path) const { return ChooseShownMenuPath(*m_Window, path); }

    QVector<ISelectable *> Surfaces(qint64 simulationId) const
    {
        return CSelectableManager::Instance()->GetSelectablesByMask(m_View->m_nViewId, simulationId,
                                                                    kCoordinateSurfaceMask, false);
    }
    CCoordinateSurfaceDataDock *ShownDock() const
    {
        auto *dock =
            qobject_cast<CCoordinateSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::CoordinateSurface));
        return dock && dock->isVisible() ? dock : nullptr;
    }
    // The only surface's dock, opened from its entry in the item panel, read
    // and closed; then the view with nothing selected.
    SShownSurface Shown(qint64 simulationId)
    {
        SShownSurface shown;
        CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulationId);
        const QVector<ISelectable *> surfaces = Surfaces(simulationId);
        EXPECT_EQ(surfaces.size(), 1);
        if (!panel || surfaces.size() != 1 || !DoubleClickItemPanelEntry(*panel, surfaces.first()))
            return shown;
        CCoordinateSurfaceDataDock *dock = ShownDock();
        EXPECT_NE(dock, nullptr);
        if (!dock)
            return shown;
        for (int row = 0; row < dock->m_pItemList->rowCount(); ++row)
            shown.subjects.append(dock->m_pItemList->item(row, 0) ? dock->m_pItemList->item(row, 0)->text() : "");
        shown.subjects.sort();
        shown.value = dock->m_pPlaneCurE->text();
        shown.minimum = dock->m_pPlaneMinE->text();
        shown.maximum = dock->m_pPlaneMaxE->text();
        shown.warned = dock->m_pNoIntersectionWarningLabel->isVisible();
        QTest::mouseClick(dock->findChild<QPushButton *>("m_pCloseB"), Qt::LeftButton);
        EXPECT_TRUE(Choose({"Selection", "Deselect All"}));
        // The item panel keeps its width: the view keeps its size.
        if (auto *panelDock = m_Window->findChild<QDockWidget *>("m_pSimulationItemPanel"))
            panelDock->setFixedWidth(panelDock->width());
        CWidgetManager::Instance()->UpdateViews(m_View->m_nViewId, true, false);
        QCoreApplication::processEvents();
        shown.view = m_View->grabFramebuffer();
        return shown;
    }
    static void ExpectSame(const SShownSurface &now, const SShownSurface &expected, const char *step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(now.subjects.join(", ").toStdString(), expected.subjects.join(", ").toStdString());
        EXPECT_EQ(now.value.toStdString(), expected.value.toStdString());
        EXPECT_EQ(now.minimum.toStdString(), expected.minimum.toStdString());
        EXPECT_EQ(now.maximum.toStdString(), expected.maximum.toStdString());
        EXPECT_EQ(now.warned, expected.warned);
        ASSERT_EQ(now.view.size(), expected.view.size());
        EXPECT_TRUE(now.view == expected.view);
    }
};

// The "subjects" of every coordinate surface in the display file's JSON.
void CollectSurfaceSubjects(const QJsonValue &value, QVector<QJsonArray> &found)
{
    if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray())
            CollectSurfaceSubjects(entry, found);
        return;
    }
    const QJsonObject object = value.toObject();
    if (object.contains("planeNormal") && object.value("subjects").isArray())
        found.append(object.value("subjects").toArray());
    for (const QJsonValue &entry : object)
        CollectSurfaceSubjects(entry, found);
}

// The JSON with the subjects' entries as earlier releases wrote them: name
// and mask, no index.
QJsonValue WithoutIndices(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &entry : value.toArray())
            array.append(WithoutIndices(entry));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    if (object.contains("name") && object.contains("mask"))
        object.remove("index");
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = WithoutIndices(it.value());
    return object;
}

// The selectables of the simulation in the view that the test picks.
using Pick = std::function<QVector<const ISelectable *>(const QVector<ISelectable *> &)>;

struct SCase
{
    const char *name;
    std::vector<CCgnsWriter::SZone> zones;
    Pick pick;
    int subjects;
};

// A result: the zone with a pressure field.
CCgnsWriter::SZone Flow(const CCgnsWriter::SZone &zone)
{
    return CUnstructuredCgnsWriter::WithField(zone, "Pressure", 2);
}

QVector<const ISelectable *> BoundaryConditions(const QVector<ISelectable *> &all)
{
    QVector<const ISelectable *> picked;
    for (const ISelectable *selectable : all) {
        if (dynamic_cast<const CUnstructuredBCSelectable *>(selectable))
            picked.append(selectable);
    }
    return picked;
}

QVector<const ISelectable *> Blocks(const QVector<ISelectable *> &all)
{
    QVector<const ISelectable *> picked;
    for (const ISelectable *selectable : all) {
        if (selectable->GetMask() == CUnsBlock::kCategory && selectable->IsMainSelectable())
            picked.append(selectable);
    }
    return picked;
}
} // namespace

// The cube's six faces, each a boundary condition of its one zone, all
// selected; or three cubes side by side along x, each a zone. The surface
// made over them is turned to y with the Y button and moved to y = 0.25;
// each of the three steps undone and redone, one at a time.
TEST_F(CgnsCoordinateSurfaceUndoWindowTest, EachStepUndoneAndRedoneGivesBackItsSubjectsValueAndCut)
{
    using Uns = CUnstructuredCgnsWriter;
    const std::vector<QByteArray> faces = {"ZMin", "YMin", "XMax", "YMax", "XMin", "ZMax"};
    const SCase cases[] = {
        {"six conditions of one zone", {Flow(Uns::FlowZone("box", faces))}, BoundaryConditions, 6},
        {"three zones",
         {Flow(Uns::FlowZone("a", {"wall"})), Flow(Uns::FlowZone("b", {"wall"}, DVector3D{1, 0, 0})),
          Flow(Uns::FlowZone("c", {"wall"}, DVector3D{2, 0, 0}))},
         Blocks,
         3},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(c.name);
        ASSERT_TRUE(Uns::WriteZones(folder + "/case.cgns", c.zones));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        const qint64 simulationId = simulation->GetSimulationId();
        ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulationId);
        ASSERT_NE(panel, nullptr);
        const QVector<const ISelectable *> picked =
            c.pick(CSelectableManager::Instance()->GetSelectableList(m_View->m_nViewId, simulationId));
        ASSERT_EQ(picked.size(), c.subjects);
        ASSERT_TRUE(ClickItemPanelEntries(*panel, picked));

        QAction *create = FindToolBarAction(*m_Window, "Create coordinate surface");
        ASSERT_NE(create, nullptr);
        create->trigger();
        QCoreApplication::processEvents();
        CCoordinateSurfaceDataDock *dock = ShownDock();
        ASSERT_NE(dock, nullptr);
        const SShownSurface made = Shown(simulationId);
        ASSERT_EQ(made.subjects.size(), c.subjects);
        ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, Surfaces(simulationId).value(0)));
        dock = ShownDock();
        ASSERT_NE(dock, nullptr);
        QTest::mouseClick(dock->m_pAxisB[1], Qt::LeftButton);
        const SShownSurface turned = Shown(simulationId);
        ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, Surfaces(simulationId).value(0)));
        dock = ShownDock();
        ASSERT_NE(dock, nullptr);
        TypeIntoField(*dock->m_pPlaneCurE, "0.25");
        const SShownSurface moved = Shown(simulationId);
        EXPECT_EQ(moved.value.toStdString(), "0.25");
        EXPECT_FALSE(moved.warned);
        EXPECT_EQ(moved.subjects, made.subjects);
        EXPECT_FALSE(moved.view == turned.view);
        EXPECT_FALSE(turned.view == made.view);

        // Each step back and forth, then all of them.
        ASSERT_TRUE(Choose({"Edit", "Undo"}));
        ExpectSame(Shown(simulationId), turned, "the distance undone");
        ASSERT_TRUE(Choose({"Edit", "Redo"}));
        ExpectSame(Shown(simulationId), moved, "the distance redone");
        ASSERT_TRUE(Choose({"Edit", "Undo"}));
        ASSERT_TRUE(Choose({"Edit", "Undo"}));
        ExpectSame(Shown(simulationId), made, "the normal undone");
        ASSERT_TRUE(Choose({"Edit", "Undo"}));
        EXPECT_TRUE(Surfaces(simulationId).isEmpty());
        for (int step = 0; step < 3; ++step)
            ASSERT_TRUE(Choose({"Edit", "Redo"})) << step;
        ExpectSame(Shown(simulationId), moved, "all redone");

        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// The surface over the cube's six boundary conditions, at x = 0.3, written to
// a display file as the tab closes: each entry names its condition, besides
// the zone's name and the mask that earlier releases read, and the file
// chosen as the folder is analysed again brings the six conditions and the
// value back; the dock opened on it changes nothing and adds no step. The
// file as an earlier release wrote it still opens, with the first condition
// (a face at x = 1), and its dock shows the value 0.3 it holds and keeps it.
TEST_F(CgnsCoordinateSurfaceUndoWindowTest, SixConditionsOfOneZoneComeBackFromTheDisplayFile)
{
    using Uns = CUnstructuredCgnsWriter;
    const QString folder = Folder("display");
    ASSERT_TRUE(Uns::WriteZones(folder + "/case.cgns",
                                {Flow(Uns::FlowZone("box", {"ZMin", "YMin", "XMax", "YMax", "XMin", "ZMax"}))}));
    CScriptedPromptService prompts;
    ISimulation *simulation = Analyze(folder, prompts);
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    qint64 simulationId = simulation->GetSimulationId();
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
    CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulationId);
    ASSERT_NE(panel, nullptr);
    const QVector<const ISelectable *> picked =
        BoundaryConditions(CSelectableManager::Instance()->GetSelectableList(m_View->m_nViewId, simulationId));
    ASSERT_EQ(picked.size(), 6);
    ASSERT_TRUE(ClickItemPanelEntries(*panel, picked));
    QAction *create = FindToolBarAction(*m_Window, "Create coordinate surface");
    ASSERT_NE(create, nullptr);
    create->trigger();
    QCoreApplication::processEvents();
    CCoordinateSurfaceDataDock *dock = ShownDock();
    ASSERT_NE(dock, nullptr);
    QTest::mouseClick(dock->m_pAxisB[0], Qt::LeftButton);
    TypeIntoField(*dock->m_pPlaneCurE, "0.3");
    const SShownSurface made = Shown(simulationId);
    ASSERT_EQ(made.subjects.size(), 6);
    ASSERT_EQ(made.value.toStdString(), "0.3");

    const QString path = folder + "/surface.disp";
    {
        CScriptedPromptService closing;
        closing.Answer(0); // "Save As..."
        closing.Answer(QStringList{path});
        // The tab's close, as its ✕ asks for it.
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        ASSERT_NE(tabs, nullptr);
        const int index = tabs->GetTabBar()->m_SimulationIds.indexOf(simulationId);
        ASSERT_GE(index, 0);
        emit tabs->tabCloseRequested(index);
        QCoreApplication::processEvents();
        EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(simulationId), nullptr)
            << Boxes(closing).join('\n').toStdString();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QVector<QJsonArray> surfaces;
    CollectSurfaceSubjects(QJsonDocument::fromJson(file.readAll()).object(), surfaces);
    ASSERT_EQ(surfaces.size(), 1);
    // Each entry names the zone's item and the conditions' mask, and which
    // condition of the item it is.
    QSet<int> indices;
    QSet<QString> items;
    QSet<double> masks;
    for (const QJsonValue &entry : surfaces.first()) {
        const QJsonObject subject = entry.toObject();
        items.insert(subject.value("name").toString());
        masks.insert(subject.value("mask").toDouble(-1));
        indices.insert(subject.value("index").toInt(-1));
    }
    EXPECT_EQ(items.size(), 1);
    EXPECT_FALSE(items.contains(QString()));
    EXPECT_EQ(masks.size(), 1);
    EXPECT_FALSE(masks.contains(-1));
    EXPECT_EQ(indices, (QSet<int>{0, 1, 2, 3, 4, 5}));

    CScriptedPromptService reopening;
    simulation = Analyze(folder, reopening, {0}); // the display file's row
    ASSERT_NE(simulation, nullptr) << Boxes(reopening).join('\n').toStdString();
    EXPECT_TRUE(Boxes(reopening).join('\n').contains("Select Display File")) << Boxes(reopening).join('\n').toStdString();
    simulationId = simulation->GetSimulationId();
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
    const int steps = simulation->GetUndoCount();
    const SShownSurface back = Shown(simulationId);
    EXPECT_EQ(back.subjects, made.subjects);
    EXPECT_EQ(back.value.toStdString(), "0.3");
    EXPECT_EQ(simulation->GetUndoCount(), steps);
    const SShownSurface again = Shown(simulationId);
    EXPECT_EQ(again.value.toStdString(), "0.3");
    EXPECT_EQ(simulation->GetUndoCount(), steps);
    CSimulationManager::Instance()->DiscardSimulation(simulationId);
    QCoreApplication::processEvents();

    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    const QJsonValue earlier = WithoutIndices(QJsonDocument::fromJson(older.readAll()).object());
    older.close();
    ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(older.write(QJsonDocument(earlier.toObject()).toJson()), 0);
    older.close();
    CScriptedPromptService opening;
    simulation = Analyze(folder, opening, {0});
    ASSERT_NE(simulation, nullptr) << Boxes(opening).join('\n').toStdString();
    simulationId = simulation->GetSimulationId();
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
    const int before = simulation->GetUndoCount();
    const SShownSurface first = Shown(simulationId);
    EXPECT_EQ(first.subjects.size(), 1);
    EXPECT_EQ(first.minimum.toStdString(), "1");
    EXPECT_EQ(first.maximum.toStdString(), "1");
    EXPECT_EQ(first.value.toStdString(), "0.3");
    EXPECT_EQ(simulation->GetUndoCount(), before);
    EXPECT_EQ(Shown(simulationId).value.toStdString(), "0.3");

    CSimulationManager::Instance()->DiscardSimulation(simulationId);
    QCoreApplication::processEvents();
    m_View->makeCurrent();
}
