// The shared protocol of the data docks: binding on a double click, recall
// per view and simulation, availability, the subject drop, point requests
// and the transparency pair, on probe docks in the real main window.
#include "gui/docks/CDataDock.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"

#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"
#include "support/selection/CTestSelectable.h"

#include <QMimeData>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Stands in for a selectable of a chosen kind: the mask passed in decides which dock answers its
// double click. It records each opacity it is given instead of drawing, so a test can see how
// often and with what value the dock applied it.
class CProbeSelectable : public CTestSelectable
{
public:
    CProbeSelectable(qint64 dockMask, qint64 simulationId, qint64 viewId)
        : CTestSelectable(1, simulationId, viewId, -1)
    {
        SetBaseDataDockMask(dockMask);
    }
    void SetAlphaPercent(int percent, bool) override { m_Alphas.append(percent); }
    QVector<int> m_Alphas;
};

// Makes the base class's behavior visible by counting refreshes and listing accepted subjects.
// RecalledSerial is brought into the public part so that tests can read what the dock remembers
// for each view and simulation.
class CProbeDock : public CDataDock
{
public:
    // The pair is created here because the transparency test works on the slider and spin box it
    // makes.
    CProbeDock(QWidget *parent, qint64 mask) : CDataDock(parent, mask) { CreateTransparencyPair(this); }
    using CDataDock::RecalledSerial;

    int m_nRefreshes = 0;
    QVector<qint64> m_Subjects;

protected:
    void Refresh() override
    {
        ++m_nRefreshes;
        // Follows the binding, so a dock without a selectable shows up as disabled.
        setEnabled(FindBound() != nullptr);
    }
    // Accepts whatever arrives, so m_Subjects holds exactly what the base class let through its
    // own checks.
    bool AddSubject(ISelectable *, ISelectable *subject) override
    {
        m_Subjects.append(subject->GetSerial());
        return true;
    }
};

// Sets up a real main window with two probe docks of masks 6 and 4. The docks are not among the
// window's own, so SetUp connects them by hand; without that, opening one would not close the
// other and point requests would not reach the window.
class DataDockProtocolTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        m_nSimulationId = OpenTestSimulation(kView);
        for (CProbeDock *dock : {m_pGeometry, m_pExtreme}) {
            // As the main window docks and wires every dock it registers.
            dock->hide();
            // Together with the next connection this makes a round trip: a dock's close request
            // goes to the window, whose signal then reaches both probe docks, and each decides
            // whether it is the exception.
            QObject::connect(dock, &CDockWidget::SignalCloseExcept, m_Window.get(), &CMainWindow::SignalCloseExcept);
            QObject::connect(m_Window.get(), &CMainWindow::SignalCloseExcept, dock, &CDockWidget::SlotCloseExcept);
            QObject::connect(dock, &CDockWidget::SignalMouseClickReceiver, m_Window.get(),
                             &CMainWindow::SlotMouseClickReceiver);
        }
    }
    void TearDown() override
    {
        // The window goes first and deletes the docks as its children, so no dock is left when the
        // simulation manager is reset.
        m_Window.reset();
        ResetSimulationManager();
    }
    QByteArray Record(qint64 marker, qint64 simulationId, const QVector<qint64> &serials) const
    {
        SSelectableDragRecord record;
        record.marker = marker;
        record.viewId = kView;
        record.simulationId = simulationId;
        record.serials = serials;
        // The item ids and masks run parallel to the serials, so they get the same length, filled
        // with 1.
        record.itemIds = record.masks = QVector<qint64>(serials.size(), 1);
        return record.ToBytes();
    }
    // Hands the bytes straight to the dock's drop handler, without a drag event or mouse movement.
    void Drop(CDataDock *dock, const QByteArray &bytes) const
    {
        QMimeData data;
        data.setData(SSelectableDragRecord::kMimeType, bytes);
        dock->DropMimeData(0, &data);
    }

    static constexpr qint64 kView = CMainWindow::kFirstViewId;
    CTemporarySettings m_Settings;
    // Has to be declared before the two docks, whose initializers take it as parent. The docks are
    // plain pointers because the window owns them.
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
    CProbeDock *m_pGeometry = new CProbeDock(m_Window.get(), 6);
    CProbeDock *m_pExtreme = new CProbeDock(m_Window.get(), 4);
    qint64 m_nSimulationId = -1;
};
} // namespace

TEST_F(DataDockProtocolTest, ADoubleClickOpensOnlyTheDockOfItsKindAndLeavesTheTerminal)
{
    CDockWidget *terminal = m_Window->GetCommonDock(CommonDock_e::Terminal);
    ASSERT_NE(terminal, nullptr);
    terminal->show();
    m_pExtreme->show();
    // Mask 0 matches neither dock, so both stay as they were: one hidden, one shown.
    CProbeSelectable blockFace(0, m_nSimulationId, kView);
    m_pGeometry->SlotSelectableDoubleClicked(&blockFace);
    m_pExtreme->SlotSelectableDoubleClicked(&blockFace);
    EXPECT_TRUE(m_pGeometry->isHidden());
    EXPECT_FALSE(m_pExtreme->isHidden());

    // Masks are compared as a whole. 6 and 4 share a bit, yet the dock with mask 4 does not open
    // for this one; it was visible and is closed by the other dock's opening. The terminal is left
    // out of that closing.
    CProbeSelectable geometry(6, m_nSimulationId, kView);
    m_pGeometry->SlotSelectableDoubleClicked(&geometry);
    m_pExtreme->SlotSelectableDoubleClicked(&geometry);
    EXPECT_FALSE(m_pGeometry->isHidden());
    EXPECT_TRUE(m_pExtreme->isHidden());
    EXPECT_FALSE(terminal->isHidden());
    EXPECT_EQ(m_pGeometry->GetSerial(), geometry.GetSerial());
    EXPECT_EQ(m_pGeometry->m_nRefreshes, 1);

    // The same selectable again shows the dock without refilling it.
    m_pGeometry->hide();
    m_pGeometry->SlotSelectableDoubleClicked(&geometry);
    EXPECT_FALSE(m_pGeometry->isHidden());
    EXPECT_EQ(m_pGeometry->m_nRefreshes, 1);
}

TEST_F(DataDockProtocolTest, EachViewRecallsItsOwnAndAViewWithoutSimulationLosesNoEntry)
{
    // Puts the same simulation in a second view, so the two entries below differ in the view
    // alone.
    CSimulationManager::Instance()->AddSimulationToView(m_nSimulationId, kView + 1, kView);
    CProbeSelectable first(4, m_nSimulationId, kView);
    CProbeSelectable second(4, m_nSimulationId, kView + 1);
    m_pExtreme->SlotSelectableDoubleClicked(&first);
    m_pExtreme->SlotSelectableDoubleClicked(&second);
    EXPECT_EQ(m_pExtreme->RecalledSerial(kView, m_nSimulationId), first.GetSerial());
    // Ids that differ only above 32 bits name the same pair.
    EXPECT_EQ(m_pExtreme->RecalledSerial(kView + 1 + (qint64(1) << 32), m_nSimulationId), second.GetSerial());

    m_pExtreme->SetViewAndSimulation(kView, m_nSimulationId);
    EXPECT_EQ(m_pExtreme->GetSerial(), first.GetSerial());
    EXPECT_FALSE(m_pExtreme->isHidden());
    m_pExtreme->SetViewAndSimulation(kView + 1, m_nSimulationId);
    EXPECT_EQ(m_pExtreme->GetSerial(), second.GetSerial());

    // A simulation id of -1 means the view is empty. The dock hides and becomes unavailable, but
    // what it remembers for other views has to survive, as the next lines check.
    m_pExtreme->SetViewAndSimulation(kView + 2, -1);
    EXPECT_TRUE(m_pExtreme->isHidden());
    EXPECT_FALSE(m_pExtreme->IsAvailable());
    EXPECT_FALSE(m_pExtreme->isEnabled());
    m_pExtreme->SetViewAndSimulation(kView, m_nSimulationId);
    EXPECT_EQ(m_pExtreme->GetSerial(), first.GetSerial());
    EXPECT_EQ(m_pExtreme->RecalledSerial(kView + 1, m_nSimulationId), second.GetSerial());
    // Coming back binds the remembered serial again but does not reopen a dock that was hidden in
    // the meantime.
    EXPECT_TRUE(m_pExtreme->isHidden());

    // Close forgets the pair's entry.
    m_pExtreme->Close();
    EXPECT_EQ(m_pExtreme->RecalledSerial(kView, m_nSimulationId), -1);
    // Close drops the bound selectable and its entry, while the dock keeps the view it is on.
    EXPECT_EQ(m_pExtreme->GetViewId(), kView);
    EXPECT_EQ(m_pExtreme->GetSerial(), -1);
}

TEST_F(DataDockProtocolTest, ATransparencyDragAppliesOnlyAtRelease)
{
    CProbeSelectable geometry(6, m_nSimulationId, kView);
    m_pGeometry->SlotSelectableDoubleClicked(&geometry);
    // Marks the slider as held, so the values that follow count as steps of a drag. They reach the
    // spin box at once but not the selectable.
    m_pGeometry->m_pTransparencyS->setSliderDown(true);
    for (int value : {20, 50, 80})
        m_pGeometry->m_pTransparencyS->setValue(value);
    EXPECT_TRUE(geometry.m_Alphas.isEmpty());
    EXPECT_EQ(m_pGeometry->m_pTransparencySB->value(), 80);
    m_pGeometry->m_pTransparencyS->setSliderDown(false);
    // Transparency is turned into opacity: 100 - 80 = 20, applied once for the whole drag. The
    // spin box has no drag, so its 30 is applied at once as 70.
    EXPECT_EQ(geometry.m_Alphas, QVector<int>{20});

    m_pGeometry->m_pTransparencySB->setValue(30);
    EXPECT_EQ(geometry.m_Alphas, (QVector<int>{20, 70}));
}

TEST_F(DataDockProtocolTest, ADockWhosePickWasReplacedCancelsNothing)
{
    CProbeSelectable geometry(6, m_nSimulationId, kView);
    m_pGeometry->SlotSelectableDoubleClicked(&geometry);
    emit m_pGeometry->SignalMouseClickReceiver(m_pGeometry);
    // The window keeps one receiver, so this request replaces the one before it. When the first
    // dock closes it must leave the second dock's request alone, and closing the second then
    // clears it.
    emit m_pExtreme->SignalMouseClickReceiver(m_pExtreme);
    m_pGeometry->Close();
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), static_cast<IMouseClickReceiver *>(m_pExtreme));
    m_pExtreme->Close();
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), nullptr);
}

TEST_F(DataDockProtocolTest, OnlyItemPanelRecordsOfTheDocksSimulationAndViewAddSubjects)
{
    // Opened in the same view, so a record naming it is refused for its simulation and not for its
    // view.
    const qint64 otherSimulation = OpenTestSimulation(kView);
    CProbeSelectable extreme(4, m_nSimulationId, kView);
    CProbeSelectable subject(1, m_nSimulationId, kView);
    CProbeSelectable elsewhere(1, m_nSimulationId, kView + 1);
    m_pExtreme->SlotSelectableDoubleClicked(&extreme);
    const QByteArray good = Record(-1, m_nSimulationId, {subject.GetSerial()});
    // The accepted marker is -1; its neighbors 0 and -2 are refused, as are an empty list and a
    // record one byte short. In the patched record the last 12 bytes are a 4-byte count and one
    // 8-byte serial. The count becomes 7fffffff, over two billion entries with 8 bytes left, and
    // reading must fail without trusting it.
    const QByteArray refused[] = {
        Record(0, m_nSimulationId, {subject.GetSerial()}),
        Record(-2, m_nSimulationId, {subject.GetSerial()}),
        Record(-1, otherSimulation, {subject.GetSerial()}),
        Record(-1, m_nSimulationId, {}),
        good.left(good.size() - 1),
        // A list count far beyond the bytes left.
        good.left(good.size() - 12) + QByteArray::fromHex("7fffffff") + good.right(8),
        QByteArray(),
    };
    for (const QByteArray &bytes : refused) {
        Drop(m_pExtreme, bytes);
        EXPECT_TRUE(m_pExtreme->m_Subjects.isEmpty()) << bytes.toHex().constData();
    }
    // A serial of another view is not the dock's.
    Drop(m_pExtreme, Record(-1, m_nSimulationId, {elsewhere.GetSerial(), subject.GetSerial(), 99999}));
    // The record itself is valid, so its serials are judged one by one: the one from the other
    // view and 99999, which names no selectable, are skipped without losing the good one between
    // them.
    EXPECT_EQ(m_pExtreme->m_Subjects, QVector<qint64>{subject.GetSerial()});
}
