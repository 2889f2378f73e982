// The cylinder dock with the phantom frame: typed and picked centres, the
// radius boxes' ranges, the kill and revive lists with their drops, drags
// and Delete, and the initial parameters.
#include "modules/frisa/docks/phantoms/CCylinderDataDock.h"

#include "foundation/geometry/STransformMatrix.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/DragRecordBytes.h"
#include "support/modules/frisa/TPhantomDockFixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Adds one cylinder named "Cyl" to the dock and simulation of the phantom fixture. Tests open the
// dock themselves, so they can prepare the cylinder first.
class CCylinderDataDockTest : public TPhantomDockFixture<CCylinderDataDock>
{
protected:
    void SetUp() override
    {
        // The base runs first because AddItem needs the simulation it sets up.
        TPhantomDockFixture::SetUp();
        m_pCylinder = AddItem<CCylinderPhantom>("Cyl");
    }

    CTableWidget &Table(const char *name) { return Child<CTableWidget>(name); }
    // Kind and simulation are parameters so that a test can also build records the dock has to
    // refuse. Ids and masks are filled in one loop, which keeps entry i of both on the same item.
    std::unique_ptr<QMimeData> Record(qint64 kind, qint64 simulationId, const QVector<CItem *> &items)
    {
        QVector<qint64> ids;
        QVector<qint64> masks;
        for (const CItem *item : items) {
            ids.append(item->GetId());
            masks.append(item->GetCategory());
        }
        return DragRecordData(DragRecordBytes(kind, kViewId, simulationId, ids, masks));
    }

    CCylinderPhantom *m_pCylinder = nullptr;
};

// A comma with a blank after it counts as one separator, but two blanks in a row do not, so "1, 2,
// 3" reads and "1  2" fails. Coordinates left out become 0.
TEST(CPhantomDataDockPointTest, APointIsOneToThreeNumbersSplitByBlanksOrCommas)
{
    const struct {
        const char *text;
        bool ok;
        DVector3D point;
    } cases[] = {
        {"1 2 3", true, {1, 2, 3}},
        {"1,2,3", true, {1, 2, 3}},
        {" 1, 2, 3 ", true, {1, 2, 3}},
        {"4", true, {4, 0, 0}},
        {"1 2", true, {1, 2, 0}},
        {"1 2 3 4", false, {}},
        {"1  2", false, {}},
        {"", false, {}},
        {"   ", false, {}},
        {"1 x 3", false, {}},
        {"1e2,-0.5", true, {100, -0.5, 0}},
    };
    for (const auto &c : cases) {
        // Starting from 7, 7, 7 shows two rules at once: a failed read leaves the point untouched,
        // and a good one sets all three coordinates, so "4" gives 4, 0, 0 and not 4, 7, 7.
        DVector3D point{7, 7, 7};
        EXPECT_EQ(CPhantomDataDock::ParsePoint(QString::fromLatin1(c.text), point), c.ok) << c.text;
        EXPECT_TRUE(point.Equals(c.ok ? c.point : DVector3D{7, 7, 7})) << c.text;
    }
}

TEST_F(CCylinderDataDockTest, ANewCylinderShowsItsRadiiWithinRangesThatFollowThem)
{
    Open(m_pCylinder);
    EXPECT_EQ(m_Dock.windowTitle(), "Phantom: Cyl");
    EXPECT_EQ(Edit("m_pCenter1E").text(), "0 0 0");
    EXPECT_EQ(Edit("m_pCenter2E").text(), "1 0 0");
    // The upper limit of each inner box is the outer radius of the same face, here 0.5, so the
    // inner radius cannot pass it.
    for (const char *inner : {"m_pInner1E", "m_pInner2E"}) {
        EXPECT_EQ(Box(inner).value(), 0.0);
        EXPECT_EQ(Box(inner).minimum(), 0.0);
        EXPECT_EQ(Box(inner).maximum(), 0.5);
        EXPECT_EQ(Box(inner).singleStep(), 0.0);
    }
    EXPECT_EQ(Box("m_pOuter1E").value(), 0.5);

    // A wide cylinder shown next: its outer radius is not clipped, and
    // leaving the box stores nothing.
    auto *wide = AddItem<CCylinderPhantom>("Wide");
    // In these pairs the first number is the inner radius and the second the outer one.
    ASSERT_TRUE(wide->SetR1(QPointF(0.0, 150.0), false));
    // A spin box clips a value to its range, so the dock must widen the range left by the earlier
    // cylinder before it sets 150.
    Open(wide);
    EXPECT_EQ(Box("m_pOuter2E").value(), 150.0);
    // Leaving the box without a change must not write, which would otherwise add a step just for
    // looking at the cylinder.
    emit Box("m_pOuter2E").editingFinished();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);

    // Inner equal to outer is taken; the outer box cannot go below it.
    Box("m_pInner2E").setValue(150.0);
    // The new value is stored as soon as the box changes, without editingFinished, and only the
    // inner number of the pair moves.
    EXPECT_EQ(wide->GetR1(), QPointF(150.0, 150.0));
    EXPECT_EQ(Box("m_pOuter2E").minimum(), 150.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

TEST_F(CCylinderDataDockTest, ATypedCentreIsOneStepAndTheSameCentreNone)
{
    Open(m_pCylinder);
    Type("m_pCenter2E", "0 0 1");
    EXPECT_TRUE(m_pCylinder->GetP1().Equals(DVector3D{0, 0, 1}));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    // Written differently but the same point: the comparison is made on the numbers, not on the
    // text.
    Type("m_pCenter2E", "0, 0, 1");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    Type("m_pCenter2E", "1 2 3 4");
    EXPECT_TRUE(m_pCylinder->GetP1().Equals(DVector3D{0, 0, 1}));
    // The refused text with four numbers stays in the field for the user to correct, while the
    // cylinder keeps its last valid centre.
    EXPECT_EQ(Edit("m_pCenter2E").text(), "1 2 3 4");
}

TEST_F(CCylinderDataDockTest, FieldsLeftAsShownKeepValuesOfMoreDigits)
{
    // These values have more digits than the form shows. Writing any shown text or box value back
    // would shorten them, so a field left untouched must not be stored.
    m_pCylinder->SetP0(DVector3D{0.123456789, 1.0000001, -2.5e-7});
    m_pCylinder->SetP1(DVector3D{3.14159265358979, 0, 1});
    ASSERT_TRUE(m_pCylinder->SetR0(QPointF(0.1234567, 0.7654321), false));
    ASSERT_TRUE(m_pCylinder->SetR1(QPointF(0.0000004, 150.0000001), false));
    m_pCylinder->SetBool("IsShape", true, false);
    m_pCylinder->SetDouble("Parameter.Vx", 1.23456789012, CPhantom::kUnsetParameter);
    m_pCylinder->SetDouble("Parameter.Temperature", 288.150000001, CPhantom::kUnsetParameter);
    // The saved bytes cover the whole item, so a change to a value other than that of the field
    // being left is noticed too.
    const QByteArray stored = m_pCylinder->Save();
    Open(m_pCylinder);
    // The form shows six significant digits: 0.123456789 becomes 0.123457 and 1.0000001 becomes 1.
    ASSERT_EQ(Edit("m_pCenter1E").text(), "0.123457 1 -2.5e-07");
    // The box holds the rounded number as its value, not only as its text, so the stored radius
    // cannot be recovered from it.
    ASSERT_EQ(Box("m_pInner1E").value(), 0.123457);
    const char *const fields[] = {"m_pCenter1E", "m_pCenter2E", "m_pInner1E", "m_pOuter1E", "m_pInner2E",
                                  "m_pOuter2E",  "m_pUE",       "m_pTE"};
    for (const char *name : fields) {
        SCOPED_TRACE(name);
        QWidget &field = Child<QWidget>(name);
        // Line edits and spin boxes each declare their own editingFinished, with no common base
        // that has it, hence the casts.
        if (auto *edit = qobject_cast<QLineEdit *>(&field))
            emit edit->editingFinished();
        else
            emit qobject_cast<QDoubleSpinBox *>(&field)->editingFinished();
        EXPECT_EQ(m_pCylinder->Save(), stored);
        EXPECT_EQ(Undos(), 0);
    }
    // What is typed is stored as typed.
    Type("m_pCenter1E", "0.123456789 1 2");
    // Rounding applies to the display only: all nine decimals of the typed number reach the
    // cylinder.
    EXPECT_TRUE(m_pCylinder->GetP0().Equals(DVector3D{0.123456789, 1, 2}));
    Type("m_pUE", "1.2345678");
    EXPECT_EQ(m_pCylinder->GetParameter("Vx"), 1.2345678);
    EXPECT_EQ(Undos(), 2);
}

TEST_F(CCylinderDataDockTest, APickDeliversOnePointAndTypingTheOtherFaceKeepsItPending)
{
    Open(m_pCylinder);
    QSignalSpy receivers(&m_Dock, &CDockWidget::SignalMouseClickReceiver);
    Child<QPushButton>("m_pCenter1B").click();
    ASSERT_TRUE(m_Dock.IsPickPending());
    // Typing the second centre stores that face and leaves the pick for the first one waiting.
    Type("m_pCenter2E", "0 0 2");
    EXPECT_TRUE(m_Dock.IsPickPending());
    // The point goes to the face whose button was clicked and ends the pick, unlike in the vertex
    // dock, where it stays pending.
    m_Dock.ReceivePoint(DVector3D{1.5, 2, 3.25}, IVector3D{});
    EXPECT_FALSE(m_Dock.IsPickPending());
    EXPECT_EQ(Edit("m_pCenter1E").text(), "1.5 2 3.25");
    EXPECT_TRUE(m_pCylinder->GetP0().Equals(DVector3D{1.5, 2, 3.25}));
    // With no pick pending, the point is ignored and the first centre keeps its value.
    m_Dock.ReceivePoint(DVector3D{9, 9, 9}, IVector3D{});
    EXPECT_TRUE(m_pCylinder->GetP0().Equals(DVector3D{1.5, 2, 3.25}));
    // Asked for the points once, withdrawn after the pick and after the stray point.
    EXPECT_EQ(receivers.count(), 3);
}

TEST_F(CCylinderDataDockTest, ACentreTypedOnARotatedCylinderStaysWhereItWasTyped)
{
    DMatrix4x4 turn;
    // A quarter turn about z takes the second centre from 1, 0, 0 to 0, 1, 0, which is the
    // position GetP1 returns below.
    turn.Rotation(M_PI / 2.0, DVector3D{0, 0, 1});
    m_pCylinder->SetAppliedTransform(STransformMatrix::FromMatrix(turn));
    Open(m_pCylinder);
    const DVector3D shown = m_pCylinder->GetP1();
    EXPECT_NEAR(shown.y, 1.0, 1e-12);
    // The typed centre is meant in the turned position the user sees. Stored without undoing the
    // transform first, it would be turned once more and end up at -2, 0, 0.
    Type("m_pCenter2E", "0 2 0");
    const DVector3D typed = m_pCylinder->GetP1();
    // The rotation is computed in floating point, so x may keep a tiny remainder; the form must
    // still show a plain 0.
    EXPECT_NEAR(typed.x, 0.0, 1e-12);
    EXPECT_NEAR(typed.y, 2.0, 1e-12);
    EXPECT_NEAR(typed.z, 0.0, 1e-12);
    m_Dock.RefreshForm();
    EXPECT_EQ(Edit("m_pCenter2E").text(), "0 2 0");
}

// List 1 is the revive list and list 0 the kill list, both for DropMimeData and for the subjects
// of the cylinder.
TEST_F(CCylinderDataDockTest, DropsOnAListTakeZonesBodiesAndFormationsOfTheSimulation)
{
    CZone *zone = AddItem<CZone>("Z");
    CBody *body = AddItem<CBody>("B");
    auto *other = AddItem<CCylinderPhantom>("Other");
    Open(m_pCylinder);
    const qint64 simulationId = m_pSimulation->GetSimulationId();

    // Each record is wrong in a single respect: its kind, its simulation or the category of its
    // only item. None may change the list or leave an undo step.
    const struct {
        const char *name;
        std::unique_ptr<QMimeData> data;
    } refused[] = {{"kind 2", Record(2, simulationId, {zone})},
                   {"another simulation", Record(-1, simulationId + 1, {zone})},
                   {"only a phantom", Record(-1, simulationId, {other})}};
    for (const auto &r : refused) {
        m_Dock.DropMimeData(1, r.data.get());
        EXPECT_TRUE(m_pCylinder->GetSubjectIds(1).isEmpty()) << r.name;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), 0) << r.name;
    }

    // In a mixed record the phantom is passed over and the rest is taken in the order of the
    // record.
    m_Dock.DropMimeData(1, Record(-1, simulationId, {zone, other, body}).get());
    EXPECT_EQ(m_pCylinder->GetSubjectIds(1), (QVector<qint64>{zone->GetId(), body->GetId()}));
    EXPECT_EQ(Table("m_pReviveTable").rowCount(), 2);

    // A revive row dragged onto the kill table moves in one step.
    Table("m_pReviveTable").sortItems(0);
    // Sorting puts B before Z, so row 1 must be the zone. The drag below then shows that the
    // record follows the table item, not the order of the list.
    ASSERT_EQ(Table("m_pReviveTable").item(1, 0)->text(), "Z");
    // The caller owns the returned data and keeps it alive until the drop has been handled.
    const std::unique_ptr<QMimeData> drag(m_Dock.CreateTableMimeData(1, {Table("m_pReviveTable").item(1, 0)}));
    const int before = m_pSimulation->GetUndoCount();
    m_Dock.DropMimeData(0, drag.get());
    EXPECT_EQ(m_pCylinder->GetSubjectIds(0), QVector<qint64>{zone->GetId()});
    EXPECT_EQ(m_pCylinder->GetSubjectIds(1), QVector<qint64>{body->GetId()});
    // Taking the zone off one list and adding it to the other is a single step, so one undo cannot
    // leave it on both lists or on neither.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
}

// Each list holds one item, so a deletion that reached the wrong list would show at once.
TEST_F(CCylinderDataDockTest, DeleteTakesKillRowsOffAndLeavesTheReviveList)
{
    CZone *zone = AddItem<CZone>("Z");
    CBody *body = AddItem<CBody>("B");
    m_pCylinder->AddSubject(0, zone->GetId());
    m_pCylinder->AddSubject(1, body->GetId());
    Open(m_pCylinder);
    ASSERT_EQ(Table("m_pKillTable").rowCount(), 1);
    emit Table("m_pKillTable").SignalDeleteItem({Table("m_pKillTable").item(0, 0)}, 0);
    EXPECT_TRUE(m_pCylinder->GetSubjectIds(0).isEmpty());
    EXPECT_EQ(m_pCylinder->GetSubjectIds(1), QVector<qint64>{body->GetId()});
    EXPECT_EQ(Table("m_pKillTable").rowCount(), 0);
}

TEST_F(CCylinderDataDockTest, AConfirmedChooserWithUnchangedTicksRecordsNothing)
{
    CZone *zone = AddItem<CZone>("Z");
    m_pCylinder->AddSubject(0, zone->GetId());
    Open(m_pCylinder);
    CScriptedPromptService prompts;
    // Index 1 chooses the second menu entry, "Modify Killed Items", which opens the check list.
    prompts.Answer(1);
    QString title;
    // Set up before the mouse release, because the modal dialog blocks inside that emit until the
    // driver has clicked OK.
    TModalDialogDriver<CCheckList> driver([&](CCheckList *list) {
        title = list->windowTitle();
        list->findChild<QPushButton *>(QStringLiteral("m_pOKB"))->click();
    });
    emit Table("m_pKillTable").SignalMouseRelease(Qt::RightButton, 0);
    ASSERT_TRUE(driver.Driven());
    EXPECT_EQ(prompts.Prompts().value(0).options, (QStringList{"Select Items", "Modify Killed Items"}));
    EXPECT_EQ(title, "Phantom: Cyl");
    EXPECT_EQ(m_pCylinder->GetSubjectIds(0), QVector<qint64>{zone->GetId()});
    // Confirming compares the ticks with the current list; with no difference, nothing is written
    // and no step is recorded.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
}

TEST_F(CCylinderDataDockTest, AParameterOfTheUnsetNumberOrEmptyIsRemoved)
{
    Open(m_pCylinder);
    EXPECT_FALSE(Edit("m_pUE").isEnabled());
    // The parameter fields are enabled only after the check box is ticked, which also sets
    // "IsShape" on the cylinder.
    Child<QCheckBox>("m_pInitialParameterCB").click();
    EXPECT_TRUE(Edit("m_pUE").isEnabled());
    EXPECT_TRUE(m_pCylinder->GetBool("IsShape", false));
    // The steps build on each other: "abc" cannot be read and keeps the 12.5 before it, while
    // 999999 and an empty text both leave the parameter unset and the field empty. 3.14159265 is
    // stored in full but shown as 3.1415927.
    const struct {
        const char *text;
        double stored;
        const char *shown;
    } steps[] = {{"12.5", 12.5, "12.5"},
                 {"abc", 12.5, "12.5"},
                 {"999999", CPhantom::kUnsetParameter, ""},
                 {"3.14159265", 3.14159265, "3.1415927"},
                 {"", CPhantom::kUnsetParameter, ""}};
    for (const auto &s : steps) {
        Type("m_pPE", s.text);
        EXPECT_EQ(m_pCylinder->GetParameter("Pressure"), s.stored) << s.text;
        // Reloading the form shows what the cylinder now holds in place of the text just typed, so
        // "abc" turns back into 12.5.
        m_Dock.RefreshForm();
        EXPECT_EQ(Edit("m_pPE").text(), s.shown) << s.text;
    }
}
} // namespace
