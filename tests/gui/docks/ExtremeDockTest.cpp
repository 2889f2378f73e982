// The extreme-point dock in the real main window: what it shows of the
// extremes, its subject list with drops and deletion, and the marker settings.
#include "gui/docks/CExtremeDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/IVariable.h"
#include "gui/widgets/CTableWidget.h"
#include "selection/selectables/CExtremePointSelectable.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TMainWindowDockTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Binds the extreme-point dock to a selectable and compares what its fields show with what the
// selectable stores. The fixture makes a variable f and an extreme point on it, and Open() binds
// the dock through the selectable's own double click. Tests then create subjects with preset
// records and hand their serials to Drop(), after which the dock's texts and the selectable's
// subject list must agree. Index 0 of the dock's field arrays is the minimum and index 1 the
// maximum. The fixture owns the extreme point and the subjects, and releases them before the base
// class tears down.
constexpr qint64 kView = CMainWindow::kFirstViewId;

// A subject whose extreme record the test sets.
class CExtremeSubject : public CSelectable
{
public:
    // The points reuse the extreme values as coordinates, so a field filled from the wrong source
    // shows up. A subject with -2 and 3 has its minimum at (-2, 0.5, 0) and its maximum at (0, 3,
    // 0.25), and the two index triples share no number.
    CExtremeSubject(qint64 simulationId, const QString &name, double minimum, double maximum, qint64 viewId = kView)
        : CSelectable(1, simulationId, viewId, -1, true)
    {
        SetStatusbarString(name);
        SetCanCalculateScalarExtreme(true);
        // The initial record has to come first, because this assignment replaces the whole record
        // and would wipe values set earlier.
        record = InitScalarExtreme(GetSerial());
        record.minValue = minimum;
        record.maxValue = maximum;
        record.minPoint = DVector3D{minimum, 0.5, 0.0};
        record.maxPoint = DVector3D{0.0, maximum, 0.25};
        record.minIJK = IVector3D{1, 2, 3};
        record.maxIJK = IVector3D{4, 5, 6};
    }
    ISelectable *Clone(qint64, qint64) const override { return nullptr; }
    // Ignores its argument and returns the stored record, so the extremes stay the same whichever
    // variable the dock works with.
    SScalarExtreme ComputeScalarExtreme(qint64) override { return record; }

    SScalarExtreme record;
};

class ExtremeDockTest : public TMainWindowDockTest<CExtremeDataDock, CommonDock_e::Extreme>
{
protected:
    // The base class runs first because the variable and the extreme point both need its
    // simulation id.
    void SetUp() override
    {
        TMainWindowDockTest::SetUp();
        m_nF = MakeField(m_nSimulationId, "f")->GetId();
        m_pExtreme = std::make_unique<CExtremePointSelectable>(32, m_nSimulationId, kView, -1, true);
        m_pExtreme->SetExtremeVariable(m_nF);
    }
    void TearDown() override
    {
        m_pExtreme.reset();
        m_Subjects.clear();
        TMainWindowDockTest::TearDown();
    }
    // The returned pointer is borrowed. It stays valid while further subjects are added, because a
    // growing vector moves the unique_ptrs and not the objects they own.
    CExtremeSubject *Subject(const QString &name, double minimum, double maximum, qint64 viewId = kView)
    {
        m_Subjects.push_back(std::make_unique<CExtremeSubject>(m_nSimulationId, name, minimum, maximum, viewId));
        return m_Subjects.back().get();
    }
    void Open() { m_pExtreme->DoubleClicked(); }

    qint64 m_nF = -1;
    std::unique_ptr<CExtremePointSelectable> m_pExtreme;
    std::vector<std::unique_ptr<CExtremeSubject>> m_Subjects;
};
} // namespace

TEST_F(ExtremeDockTest, ADoubleClickOpensTheDockOnTheExtremePoint)
{
    // The state before anything is bound: no point can be added, but the dock can still be closed.
    EXPECT_EQ(m_pDock->windowTitle(), "Extreme Point: Not Selected");
    EXPECT_FALSE(m_pDock->m_pAddPointB->isEnabled());
    EXPECT_TRUE(m_pDock->m_pCloseB->isEnabled());
    Open();
    EXPECT_FALSE(m_pDock->isHidden());
    EXPECT_EQ(m_pDock->GetSerial(), m_pExtreme->GetSerial());
    EXPECT_EQ(m_pDock->windowTitle(), "Modify Extreme Point");
    EXPECT_TRUE(m_pDock->m_pAddPointB->isEnabled());
    EXPECT_EQ(m_pDock->m_pVariableE->text(), "f");
    // No subject holds an extreme: every field is empty while editing.
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(m_pDock->m_pItemE[k]->text().isEmpty());
        EXPECT_TRUE(m_pDock->m_pXYZE[k][0]->text().isEmpty());
        EXPECT_TRUE(m_pDock->m_pValueE[k]->text().isEmpty());
    }
}

TEST_F(ExtremeDockTest, OfEqualExtremesTheFirstSubjectIsNamedAndIndicesShowOnlyOnStructuredGrids)
{
    const struct
    {
        qint64 gridType;
        bool indicesShown;
    } cases[] = {{0, false}, {1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gridType);
        m_pSimulation->Add(TestModule::kBlockType)->SetGridType(c.gridType);
        // Both subjects have the minimum -2, so the tie goes to Block A, which is dropped first.
        // The maxima differ, 3 against 7.5, so Block B is named there.
        CExtremeSubject *first = Subject("Block A", -2.0, 3.0);
        CExtremeSubject *second = Subject("Block B", -2.0, 7.5);
        Open();
        Drop({first->GetSerial(), second->GetSerial()});
        EXPECT_EQ(m_pDock->m_pItemE[0]->text(), "Block A");
        EXPECT_EQ(m_pDock->m_pValueE[0]->text(), "-2");
        EXPECT_EQ(m_pDock->m_pXYZE[0][0]->text(), "-2");
        EXPECT_EQ(m_pDock->m_pXYZE[0][1]->text(), "0.5");
        EXPECT_EQ(m_pDock->m_pItemE[1]->text(), "Block B");
        EXPECT_EQ(m_pDock->m_pValueE[1]->text(), "7.5");
        EXPECT_EQ(m_pDock->m_pXYZE[1][2]->text(), "0.25");
        // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also
        // depend on its parents being on screen.
        EXPECT_EQ(!m_pDock->m_pIJKLabel[0]->isHidden(), c.indicesShown);
        EXPECT_EQ(!m_pDock->m_pIJKE[1][0]->isHidden(), c.indicesShown);
        if (c.indicesShown) {
            // The third index of the minimum (1, 2, 3) and the second index of the maximum (4, 5,
            // 6).
            EXPECT_EQ(m_pDock->m_pIJKE[0][2]->text(), "3");
            EXPECT_EQ(m_pDock->m_pIJKE[1][1]->text(), "5");
        }
        EXPECT_EQ(m_pDock->m_pItemList->rowCount(), 2);
        // The next pass needs a simulation without this block's grid type and an empty subject
        // list, or its row count would exceed 2. The old subjects themselves live on in the
        // fixture until TearDown().
        m_pSimulation->DeleteAllItems();
        m_pExtreme->SetSubjects({});
    }
}

TEST_F(ExtremeDockTest, ADropAddsOnlyNewSubjectsThatComputeExtremes)
{
    CExtremeSubject *able = Subject("Able", 1.0, 2.0);
    CExtremeSubject *unable = Subject("Unable", 0.0, 9.0);
    unable->SetCanCalculateScalarExtreme(false);
    CExtremeSubject *otherView = Subject("Other view", -5.0, 5.0, kView + 1);
    Open();
    // One serial of four qualifies. The others fail for separate reasons: the ability is switched
    // off, the subject belongs to another view, or the serial was not taken from any subject here.
    Drop({able->GetSerial(), unable->GetSerial(), otherView->GetSerial(), 987654});
    // Dropping a subject that is already listed must not add a second row.
    Drop({able->GetSerial()});
    EXPECT_EQ(m_pExtreme->GetSubjects(), QVector<qint64>{able->GetSerial()});
    EXPECT_EQ(m_pDock->m_pItemList->rowCount(), 1);
    // The maximum is Able's 2. A 9 would mean that Unable was counted, a 5 that the subject of the
    // other view was.
    EXPECT_EQ(m_pDock->m_pValueE[1]->text(), "2");
}

TEST_F(ExtremeDockTest, DeletingSeveralRowsRemovesTheirSubjectsInOneEditStep)
{
    CExtremeSubject *a = Subject("A", 1.0, 2.0);
    CExtremeSubject *b = Subject("B", 3.0, 4.0);
    CExtremeSubject *c = Subject("C", 5.0, 6.0);
    Open();
    Drop({a->GetSerial(), b->GetSerial(), c->GetSerial()});
    ASSERT_EQ(m_pDock->m_pItemList->rowCount(), 3);
    // Reset after the drop, so that the count covers the deletion alone.
    m_pSimulation->snapshots = 0;
    // Rows 0 and 2 are not adjacent: once row 0 is gone, C moves up to row 1. The rows must
    // therefore be matched to their subjects regardless of that shift, leaving B.
    m_pDock->SlotDeleteItem({m_pDock->m_pItemList->item(0, 0), m_pDock->m_pItemList->item(2, 0)}, -1);
    EXPECT_EQ(m_pSimulation->snapshots, 2); // one Begin and one End
    EXPECT_EQ(m_pExtreme->GetSubjects(), QVector<qint64>{b->GetSerial()});
    EXPECT_EQ(m_pDock->m_pItemList->rowCount(), 1);
    EXPECT_EQ(m_pDock->m_pItemE[0]->text(), "B");
}

TEST_F(ExtremeDockTest, APointSizeNotAboveZeroShowsTen)
{
    const struct
    {
        double stored;
        // Sizes of zero or less show as 10, 4.5 shows unchanged and 80 shows as 50.
        double shown;
    } cases[] = {{-1.0, 10.0}, {0.0, 10.0}, {4.5, 4.5}, {80.0, 50.0}};
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // The dock is already open, so the new size has to reach the spin box through the
        // selectable's change and not through another double click.
        m_pExtreme->SetPointSize(c.stored);
        EXPECT_DOUBLE_EQ(m_pDock->m_pSizeSB->value(), c.shown);
        EXPECT_DOUBLE_EQ(m_pExtreme->GetPointSize(), c.stored); // loading writes nothing back
    }
    // The opposite direction: a change made in the spin box is stored in the extreme point.
    m_pDock->m_pSizeSB->setValue(12.0);
    EXPECT_DOUBLE_EQ(m_pExtreme->GetPointSize(), 12.0);
}

TEST_F(ExtremeDockTest, TheMarkerSettingsGoToTheExtremePoint)
{
    Open();
    CScriptedPromptService prompts;
    // The answer is queued before the click, because the click asks for the colour and needs the
    // reply at once.
    prompts.Answer(QColor(Qt::green));
    m_pDock->m_pMinColorB->click();
    EXPECT_EQ(m_pExtreme->GetMinimumColor(), QColor(Qt::green));
    EXPECT_EQ(m_pDock->m_pMinColorB->styleSheet(), "background-color: #00ff00; border: 1px solid gray;");
    m_pDock->m_pShowMaxCB->setChecked(false);
    EXPECT_FALSE(m_pExtreme->GetShowMaximum());
    m_pDock->m_pShowLabelCB->setChecked(false);
    EXPECT_FALSE(m_pExtreme->GetShowLabel());
    // The minimum's switch was not touched, so it must still be on after the maximum and the label
    // were turned off.
    EXPECT_TRUE(m_pExtreme->GetShowMinimum());
}

TEST_F(ExtremeDockTest, TheVariableButtonTakesTheChosenScalarVariable)
{
    const qint64 g = MakeField(m_nSimulationId, "g")->GetId();
    CExtremeSubject *subject = Subject("A", 1.0, 2.0);
    Open();
    Drop({subject->GetSerial()});
    // The click on the variable button does not return until the modal dialog closes. The timer is
    // therefore started beforehand and fires inside the dialog's own event loop, where it picks
    // the row and confirms.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves the lambda and not the test, so the checks after the click
        // still run.
        ASSERT_NE(dialog, nullptr);
        auto *tree = dialog->findChild<QTreeWidget *>("m_pVariableTree");
        // The recursive flag also finds variables below the top level of the tree.
        const QList<QTreeWidgetItem *> rows = tree->findItems("g", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(rows.isEmpty());
        tree->setCurrentItem(rows.first());
        dialog->findChild<QPushButton *>("m_pOKB")->click();
    });
    m_pDock->m_pVariableB->click();
    EXPECT_EQ(m_pExtreme->GetExtremeVariable(), g);
    EXPECT_EQ(m_pDock->m_pVariableE->text(), "g");
}

TEST_F(ExtremeDockTest, DeletingTheBoundExtremePointClearsTheDockButLeavesItOpen)
{
    Open();
    // Destroys the selectable while the dock is still bound to it. The dock has to let go of it
    // and report the serial -1.
    m_pExtreme.reset();
    EXPECT_FALSE(m_pDock->isHidden());
    EXPECT_EQ(m_pDock->GetSerial(), -1);
    EXPECT_EQ(m_pDock->windowTitle(), "Extreme Point: Not Selected");
    // Unbinding does not disable the whole form: the variable button is off while the check box
    // for the minimum stays usable.
    EXPECT_FALSE(m_pDock->m_pVariableB->isEnabled());
    EXPECT_TRUE(m_pDock->m_pShowMinCB->isEnabled());
}
