// The frame of the Frisa item docks with the vertex and log docks: which
// double-clicks open them in which simulation, the target kept per
// simulation, Close and deletion; the vertex's typed and picked positions
// and their undo steps; the log's table, re-read from its growing file.
#include "modules/frisa/docks/items/CLogDataDock.h"
#include "modules/frisa/docks/phantoms/CVertexDataDock.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "selection/CSelectableManager.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// Simulations, selectables and docks in these tests all use this one view id, so a dock never
// refuses an item here because of its view.
constexpr qint64 kViewId = 1;

// A log whose last row is still being written: shorter than its header.
class CGrowingLog : public CFrisaItem
{
public:
    // The type and category are those of CLogItem although the class does not derive from it, so
    // the log dock has to work through the CFrisaItem interface to show the rows below.
    CGrowingLog()
    {
        SetItemType(CLogItem::kItemType);
        SetCategory(CLogItem::kCategory);
    }
    QStringList GetHistoryColumnNames() const override { return {"Iter", "Resid", "Cl"}; }
    // Two rows against three columns: the first is full, the second holds only "2", so its Resid
    // and Cl cells have no value behind them.
    QVariantList GetHistoryData() const override { return {QStringList{"1", "0.5", "0.1"}, QStringList{"2"}}; }
};

// Each test starts with one Frisa simulation in a manager that is reset afterwards, so further
// simulations a test adds do not reach the next one. The module is registered once for the whole
// suite, before the first simulation is created.
class CFrisaItemDocksTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // Routes deletions to the dock as the main window does.
    static void FollowDeletions(CDockWidget &dock)
    {
        // The selection manager is a shared instance that outlives the dock; with the dock as
        // receiver, Qt drops the connection when the dock is destroyed at the end of the test.
        QObject::connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, &dock,
                         &CDockWidget::SlotSelectableDeleted);
    }

    // The position is set straight on the vertex, not through a dock. Selectables are created
    // last, once the vertex belongs to the simulation, because the tests double-click the one that
    // Main returns.
    CVertex *AddVertex(CFrisaTestSimulation &simulation, const QString &name, const DVector3D &point = {})
    {
        auto *vertex = new CVertex();
        vertex->SetXYZ(point);
        simulation.Add(vertex, name);
        vertex->CreateSelectables(-1);
        return vertex;
    }

    // Call it only for items whose CreateSelectables has run; what it returns is handed straight
    // to the docks.
    static ISelectable *Main(const CItem &item) { return item.GetMainSelectable(kViewId); }

    // Types the text into the field as a user does and leaves it.
    static void Type(QLineEdit &edit, const QString &text)
    {
        // Real key events mark the line edit as modified, which setText would not do, and the
        // docks tell a typed field from one merely left. With an empty text no further key is
        // sent, so the field simply ends up cleared.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
        // Focus does not move in these tests, so the signal that normally follows leaving the
        // field is emitted by hand. The dock's slot runs within this call, and the result can be
        // checked on the next line.
        emit edit.editingFinished();
    }

    // Finds the widget by its object name and type at any depth below the dock. Renaming a widget
    // in a dock therefore means changing the names used here.
    template <class T> static T &Child(QWidget &dock, const char *name)
    {
        T *child = dock.findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
};

// The refused double-click comes first, while the dock is still hidden, so that the later
// visibility and the single close request can only stem from the accepted one.
TEST_F(CFrisaItemDocksTest, AVertexOpensItsDockOnlyInAFrisaSimulationAndClosesTheOthers)
{
    CVertex *vertex = AddVertex(*m_pSimulation, "V1");
    CVertexDataDock dock;
    QSignalSpy closes(&dock, &CDockWidget::SignalCloseExcept);
    EXPECT_EQ(dock.windowTitle(), "Vertex: Not Selected");

    // A vertex-masked selectable of a Kelvo simulation opens nothing.
    auto *kelvo = new CTestSimulation();
    kelvo->SetModuleType(2);
    const qint64 kelvoId = CSimulationManager::Instance()->AddSimulation(kelvo, kViewId);
    // The category is the vertex's own, so the mask alone cannot be the ground for refusing it.
    CTestSelectable foreign(CVertex::kCategory, kelvoId, kViewId, 1);
    dock.SlotSelectableDoubleClicked(&foreign);
    EXPECT_TRUE(dock.isHidden());
    // A refused double-click must not close the other docks either; the request goes out only
    // together with an actual opening.
    EXPECT_EQ(closes.count(), 0);

    dock.SlotSelectableDoubleClicked(Main(*vertex));
    EXPECT_FALSE(dock.isHidden());
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(dock.windowTitle(), "Vertex: V1");
    EXPECT_EQ(dock.GetCurrentItemId(), vertex->GetId());
}

// Two simulations share one view and hold one vertex each. The dock remembers a target for each of
// them, and SetViewAndSimulation brings the remembered one back without a new double-click.
TEST_F(CFrisaItemDocksTest, TheTargetIsKeptPerSimulationForgottenOnCloseAndOnDeletion)
{
    CVertex *first = AddVertex(*m_pSimulation, "A1");
    CFrisaTestSimulation *other = CFrisaTestSimulation::Added(kViewId);
    CVertex *second = AddVertex(*other, "B1");
    CVertexDataDock dock;
    FollowDeletions(dock);

    dock.SlotSelectableDoubleClicked(Main(*first));
    // Opening B1 changes what is shown but leaves the record of the first simulation alone, which
    // the switch back to A1 then proves.
    dock.SlotSelectableDoubleClicked(Main(*second));
    EXPECT_EQ(dock.windowTitle(), "Vertex: B1");
    dock.SetViewAndSimulation(kViewId, m_pSimulation->GetSimulationId());
    EXPECT_EQ(dock.windowTitle(), "Vertex: A1");
    EXPECT_FALSE(dock.isHidden());

    // Close forgets A's target; B's stays.
    dock.Close();
    // Setting the simulation again makes the dock look up its record; after Close there is none,
    // so the title falls back to "Not Selected".
    dock.SetViewAndSimulation(kViewId, m_pSimulation->GetSimulationId());
    EXPECT_EQ(dock.windowTitle(), "Vertex: Not Selected");
    dock.SetViewAndSimulation(kViewId, other->GetSimulationId());
    EXPECT_EQ(dock.windowTitle(), "Vertex: B1");

    // The dock is opened again after the earlier Close, so the visibility check after the deletion
    // means something: losing the target empties the dock but does not hide it.
    dock.SlotSelectableDoubleClicked(Main(*second));
    other->DeleteItem(second->GetId(), 0);
    EXPECT_FALSE(dock.isHidden());
    EXPECT_EQ(dock.windowTitle(), "Vertex: Not Selected");
    // Without a target the dock reports -1 as its simulation.
    EXPECT_EQ(dock.GetCurrentSimulationId(), -1);
}

// A step is recorded only if the typed value differs from the stored one, and a field counts as
// typed only if the user changed it. The checks run in sequence, each on the position left by the
// one before.
TEST_F(CFrisaItemDocksTest, TypedCoordinatesMakeOneUndoStepPerChange)
{
    CVertex *vertex = AddVertex(*m_pSimulation, "V1", DVector3D{4.0, 5.0, 6.0});
    CVertexDataDock dock;
    dock.SlotSelectableDoubleClicked(Main(*vertex));
    auto &x = Child<QLineEdit>(dock, "m_pXE");
    auto &y = Child<QLineEdit>(dock, "m_pYE");
    auto &z = Child<QLineEdit>(dock, "m_pZE");
    // Read after the vertex is added and shown, so that only the steps made by typing are counted.
    const int before = m_pSimulation->GetUndoCount();

    Type(x, "1.5");
    EXPECT_TRUE(vertex->GetXYZ().Equals(DVector3D{1.5, 5.0, 6.0}));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
    // Typing the same number again marks the field as modified but gives an equal position, so the
    // count stays at one step.
    Type(x, "1.5");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);

    // Leaving fields the user did not change writes nothing, even when the
    // shown text is rounded.
    vertex->SetXYZ(DVector3D{1.23456789, 5.0, 6.0});
    // The position was set behind the dock's back, so the form has to be reloaded before its
    // fields stand for the new value.
    dock.RefreshForm();
    emit x.editingFinished();
    emit y.editingFinished();
    // Compared exactly on purpose: storing the shortened text again would change the last digits,
    // which a tolerant comparison might let pass.
    EXPECT_EQ(vertex->GetXYZ().x, 1.23456789);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);

    // An emptied coordinate is stored as 0, not refused; the reloaded form then shows it as "0".
    Type(y, "");
    EXPECT_EQ(vertex->GetXYZ().y, 0.0);
    dock.RefreshForm();
    EXPECT_EQ(y.text(), "0");

    // A decimal comma does not read: x stays, y and z are written.
    x.selectAll();
    // The keys are sent without the Type helper, so the unreadable text still stands in x while y
    // and z are left. Each of those must be stored without dragging x along: the result is
    // 1.23456789, 2, 3.
    QTest::keyClick(&x, Qt::Key_Delete);
    QTest::keyClicks(&x, "1,5");
    Type(y, "2");
    Type(z, "3");
    EXPECT_TRUE(vertex->GetXYZ().Equals(DVector3D{1.23456789, 2.0, 3.0}));
}

// A vertex at the origin has no stored position at all: setting x from 1 to 0 gives 0, 0, 0 and
// the key disappears, while the form still has to show numbers.
TEST_F(CFrisaItemDocksTest, TheOriginRemovesThePositionKeyAndStillShowsZeros)
{
    CVertex *vertex = AddVertex(*m_pSimulation, "V1", DVector3D{1.0, 0.0, 0.0});
    CVertexDataDock dock;
    dock.SlotSelectableDoubleClicked(Main(*vertex));
    // This default is returned when the key is missing. It differs from the origin, so a missing
    // key can be told from stored zeros.
    const DVector3D absent{7.0, 7.0, 7.0};
    // Proves that the key exists at the start; otherwise the check after typing would pass without
    // anything having been removed.
    ASSERT_FALSE(vertex->GetDVector3D(QStringLiteral("1D.XYZ"), absent).Equals(absent));
    Type(Child<QLineEdit>(dock, "m_pXE"), "0");
    EXPECT_TRUE(vertex->GetDVector3D(QStringLiteral("1D.XYZ"), absent).Equals(absent));
    dock.RefreshForm();
    EXPECT_EQ(QStringList({Child<QLineEdit>(dock, "m_pXE").text(), Child<QLineEdit>(dock, "m_pYE").text(),
                           Child<QLineEdit>(dock, "m_pZE").text()}),
              (QStringList{"0", "0", "0"}));
}

// A pick in this dock is not used up by the first point: it stays pending, and each click writes
// the position at once, until Close ends it.
TEST_F(CFrisaItemDocksTest, APendingPickMovesTheVertexOnEveryClickUntilClose)
{
    CVertex *vertex = AddVertex(*m_pSimulation, "V1");
    CVertexDataDock dock;
    dock.SlotSelectableDoubleClicked(Main(*vertex));
    QVector<IMouseClickReceiver *> receivers;
    // The last pointer received tells the state: the dock itself while it waits for points, null
    // once it has withdrawn.
    QObject::connect(&dock, &CDockWidget::SignalMouseClickReceiver,
                     [&receivers](IMouseClickReceiver *receiver) { receivers.append(receiver); });
    Child<QPushButton>(dock, "m_pPickB").click();
    ASSERT_EQ(receivers.size(), 1);
    EXPECT_EQ(receivers.last(), static_cast<IMouseClickReceiver *>(&dock));

    const int before = m_pSimulation->GetUndoCount();
    // Three points make three separate undo steps, so a user can go back click by click.
    for (double x : {1.0, 2.0, 3.0}) {
        dock.ReceivePoint(DVector3D{x, 0.5, 0.25}, IVector3D{});
        EXPECT_TRUE(vertex->GetXYZ().Equals(DVector3D{x, 0.5, 0.25}));
    }
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 3);
    EXPECT_EQ(Child<QLineEdit>(dock, "m_pXE").text(), "3");

    dock.Close();
    EXPECT_EQ(receivers.last(), nullptr);
    // A point that still arrives after Close must find no target; the vertex stays where the third
    // click put it.
    dock.ReceivePoint(DVector3D{9.0, 9.0, 9.0}, IVector3D{});
    EXPECT_TRUE(vertex->GetXYZ().Equals(DVector3D{3.0, 0.5, 0.25}));
}

// The name must be non-empty and of one line, while the position name may be empty. Refused
// entries leave both the item and the undo count unchanged.
TEST_F(CFrisaItemDocksTest, ANameWithALineBreakIsRefusedAndAnEmptyPositionClearsIt)
{
    CVertex *vertex = AddVertex(*m_pSimulation, "V1");
    vertex->SetPositionName("Nose");
    CVertexDataDock dock;
    dock.SlotSelectableDoubleClicked(Main(*vertex));
    auto &name = Child<QLineEdit>(dock, "m_pNameE");
    const int before = m_pSimulation->GetUndoCount();

    // The text is set directly because a key click for the line break would not put the character
    // into a line edit.
    name.setText("V2\n-zone evil");
    emit name.editingFinished();
    EXPECT_EQ(vertex->GetName(0), "V1");
    // The refusal is shown by red text in the field, not by a message.
    EXPECT_EQ(name.palette().color(QPalette::Text), QColor(Qt::red));
    Type(name, "");
    EXPECT_EQ(vertex->GetName(0), "V1");
    // Counted after both refusals, the one for the line break and the one for the empty name.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before);

    // Here the empty text is a valid value: it replaces "Nose" in one step, and the title, which
    // comes from the name, does not change.
    Type(Child<QLineEdit>(dock, "m_pPositionE"), "");
    EXPECT_EQ(vertex->GetPositionName(), "");
    EXPECT_EQ(dock.windowTitle(), "Vertex: V1");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
}

TEST_F(CFrisaItemDocksTest, AnAnalysedRunShowsItsVertexReadOnly)
{
    CVertex *vertex = AddVertex(*m_pSimulation, "V1");
    // The kind is set before the dock opens. The vertex is still loaded and named in the title,
    // but the dock is disabled as a whole, and Qt passes that on to every field in it.
    m_pSimulation->SetAnalysisKind(2);
    CVertexDataDock dock;
    dock.SlotSelectableDoubleClicked(Main(*vertex));
    EXPECT_EQ(dock.windowTitle(), "Vertex: V1");
    EXPECT_FALSE(dock.isEnabled());
}

TEST_F(CFrisaItemDocksTest, TheLogMaskFollowsTheSimulationType)
{
    // Pairs of module type and the log mask expected for it. A mask of 0 goes with a type the dock
    // does not serve, such as type 1 in the next test.
    const QVector<QPair<qint64, qint64>> masks{{0, 262144}, {1, 0},   {2, 32}, {3, 32},
                                               {6, 0},      {7, 256}, {8, 32}, {9, 0}};
    for (const auto &mask : masks)
        EXPECT_EQ(CLogDataDock::LogMask(mask.first), mask.second) << mask.first;

    auto *log = new CLogItem();
    m_pSimulation->Add(log, "Global");
    log->CreateSelectables(-1);
    CLogDataDock dock;
    // The selectable carries the id of the existing log but the mask of other module types, so a
    // matching id alone must not open the dock.
    CTestSelectable phantomMasked(32, m_pSimulation->GetSimulationId(), kViewId, log->GetId());
    dock.SlotSelectableDoubleClicked(&phantomMasked);
    EXPECT_TRUE(dock.isHidden());

    // A list of two opens nothing, a list of one opens it.
    dock.SlotSelectableDoubleClicked(QVector<ISelectable *>{Main(*log), Main(*log)});
    EXPECT_TRUE(dock.isHidden());
    dock.SlotSelectableDoubleClicked(QVector<ISelectable *>{Main(*log)});
    EXPECT_FALSE(dock.isHidden());

    auto *kelvo = new CTestSimulation();
    kelvo->SetModuleType(2);
    const qint64 kelvoId = CSimulationManager::Instance()->AddSimulation(kelvo, kViewId);
    auto *kelvoLog = new CTestLogItem();
    kelvoLog->SetString("LogName", "Residuals", QString());
    kelvo->AdoptForTest(kelvoLog);
    // Module type 2 has the log mask 32, so the mask refused above for the Frisa simulation is the
    // right one here. The log is adopted first because the selectable needs its id.
    CTestSelectable kelvoSelectable(32, kelvoId, kViewId, kelvoLog->GetId());
    dock.SlotSelectableDoubleClicked(&kelvoSelectable);
    EXPECT_EQ(dock.windowTitle(), "Log: Residuals");
    dock.SetViewAndSimulation(kViewId, kelvoId);
    EXPECT_TRUE(dock.IsAvailable());
}

TEST_F(CFrisaItemDocksTest, ASimulationTheLogDockDoesNotServeClosesItAndKeepsTheRecord)
{
    auto *log = new CLogItem();
    log->SetString("LogName", "Global", QString());
    m_pSimulation->Add(log, "Global");
    log->CreateSelectables(-1);
    CLogDataDock dock;
    dock.SlotSelectableDoubleClicked(Main(*log));
    // The dock must be open at this point, or finding it hidden after the switch would prove
    // nothing.
    ASSERT_FALSE(dock.isHidden());

    auto *plot3d = new CTestSimulation();
    // Module type 1 has the log mask 0, so switching to this simulation hides the dock and makes
    // it unavailable.
    plot3d->SetModuleType(1);
    const qint64 plot3dId = CSimulationManager::Instance()->AddSimulation(plot3d, kViewId);
    dock.SetViewAndSimulation(kViewId, plot3dId);
    EXPECT_TRUE(dock.isHidden());
    EXPECT_FALSE(dock.IsAvailable());
    // The record of the simulation left stays: switching back loads it into
    // the hidden dock.
    dock.SetViewAndSimulation(kViewId, m_pSimulation->GetSimulationId());
    // Availability and visibility are separate states: returning to a served simulation restores
    // the first but does not open the dock by itself.
    EXPECT_TRUE(dock.IsAvailable());
    EXPECT_TRUE(dock.isHidden());
    EXPECT_EQ(dock.windowTitle(), "Log: Global");
}

TEST_F(CFrisaItemDocksTest, TheLogTableShowsTheFileAndItsAppendedLines)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("global.log");
    // Five header lines precede the data; the dashes in the last one mark three columns, which the
    // table must show as well.
    const QStringList header{"#! run", "# Iter   Resid    Cl    ", "# No     L2       -     ",
                             "#                       ", "# ------ -------- ------"};
    // Each call writes the whole file anew, header included, so appended lines are imitated by
    // passing the earlier rows again together with the new one.
    const auto write = [&](const QStringList &rows) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(((header + rows).join('\n') + '\n').toLocal8Bit());
    };
    write({"       1  0.5000   0.10"});
    auto *log = new CLogItem();
    log->SetFileName(path);
    // The log is read once before the dock opens, so the table has its first row without a
    // refresh.
    ASSERT_TRUE(log->ReadLogFile());
    m_pSimulation->Add(log, "Global");
    log->CreateSelectables(-1);
    CLogDataDock dock;
    dock.SlotSelectableDoubleClicked(Main(*log));
    // No LogName was set on this item, so nothing follows the colon.
    EXPECT_EQ(dock.windowTitle(), "Log: ");
    EXPECT_EQ(Child<QLineEdit>(dock, "m_pFileNameE").text(), path);
    auto &table = Child<QTableWidget>(dock, "m_pLogDataTable");
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.horizontalHeaderItem(2)->text(), log->GetHistoryColumnNames().at(2));
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, 1)->text(), "0.5000");

    write({"       1  0.5000   0.10", "       2  0.2500   0.12"});
    // The dock does not follow the file by itself: the second row is on disk, but the table keeps
    // one row until Refresh is clicked.
    EXPECT_EQ(table.rowCount(), 1);
    Child<QPushButton>(dock, "m_pRefreshB").click();
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(1, 2)->text(), "0.12");
    // Reading a log again changes no user data, so neither opening nor refreshing may leave an
    // undo step.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
}

TEST_F(CFrisaItemDocksTest, ARowShorterThanTheHeaderShowsEmptyCells)
{
    auto *log = new CGrowingLog();
    m_pSimulation->Add(log, "Growing");
    // The selectable is built by hand with the log category, as CreateSelectables is not called
    // for this item.
    CTestSelectable shown(CLogItem::kCategory, m_pSimulation->GetSimulationId(), kViewId, log->GetId());
    CLogDataDock dock;
    dock.SlotSelectableDoubleClicked(&shown);
    auto &table = Child<QTableWidget>(dock, "m_pLogDataTable");
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(1, 0)->text(), "2");
    // The missing cells still get a table item with an empty text; without one, item() would
    // return null here.
    EXPECT_EQ(table.item(1, 2)->text(), "");
}
} // namespace
