// The formation dock: reference values shared by several formations, the
// vector fields' texts, the pick, the stage list with its spans, the items
// inside changed by drops, Delete and the check list, and deletions.
#include "modules/frisa/docks/chimera/CFormationDataDock.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/DragRecordBytes.h"
#include "support/modules/frisa/TFrisaDockTest.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace
{
// Drives the formation dock through its child widgets and compares what they show with what the
// formations store. Formations are filled directly in the model, which adds no undo step, so the
// undo count in each test starts at zero and counts only what the dock did. A test then opens the
// dock on one or more formations, types, clicks or drops, and reads back the model, the widgets
// and the undo count. The large value below is passed as the default when reading and writing, so
// getting it back means nothing else is stored.
constexpr double kUnset = 999999.0;
const DVector3D kUnsetVector{kUnset, kUnset, kUnset};

// The dock, the simulation, and the helpers that add items and open the dock come from the base
// fixture; this class adds access to the formation dock's own widgets.
class CFormationDataDockTest : public TFrisaDockTest<CFormationDataDock>
{
protected:
    CFormation *AddFormation(const QString &name) { return AddItem<CFormation>(name); }
    // QLineEdit::setText does not emit editingFinished, so the signal is emitted by hand, as if
    // the user had left the field. Calling setText alone leaves a draft that the dock has not
    // stored.
    void Type(const char *name, const QString &text)
    {
        Edit(name).setText(text);
        emit Edit(name).editingFinished();
    }
    // The record goes straight to the dock's drop method, with no drag events. The mime data is
    // freed when this returns.
    void Drop(const QByteArray &bytes)
    {
        const std::unique_ptr<QMimeData> data = DragRecordData(bytes);
        m_Dock.DropMimeData(0, data.get());
    }

    // Finds a field by its object name. findChild returns null for an unknown name and the result
    // is dereferenced at once, so the names used in the tests must match the dock's form.
    QLineEdit &Edit(const char *name) { return *m_Dock.findChild<QLineEdit *>(QLatin1String(name)); }
    QSpinBox &Stages() { return *m_Dock.findChild<QSpinBox *>(QStringLiteral("m_pStagesE")); }
    QWidget &Widget(const char *name) { return *m_Dock.findChild<QWidget *>(QLatin1String(name)); }
    CTableWidget &Table() { return *m_Dock.findChild<CTableWidget *>(QStringLiteral("m_pItemsInsideTable")); }
};

TEST_F(CFormationDataDockTest, TwoFormationsShowTheCommonAreaAndShareATypedOneInOneStep)
{
    CFormation *first = AddFormation("A");
    CFormation *second = AddFormation("B");
    for (CFormation *formation : {first, second})
        formation->SetDouble("1D.RefArea", 2.5, kUnset);
    first->SetDVector3D("1D.RefLength", DVector3D{1, 1, 1}, kUnsetVector);
    second->SetDVector3D("1D.RefLength", DVector3D{2, 2, 2}, kUnsetVector);
    // Only the first formation gets an item inside, so the empty table expected below shows that
    // the dock lists no items at all for a multiple selection, not even those of the first
    // formation.
    first->AddChild(AddItem<CZone>("Z")->GetId(), true);
    Open({first, second});
    EXPECT_EQ(m_Dock.windowTitle(), "Formation: Multiple Selection");
    // The areas agree at 2.5 and are shown; the lengths differ, 1 1 1 against 2 2 2, and give the
    // placeholder; the reference point is set in neither and stays empty.
    EXPECT_EQ(Edit("m_pRefAreaE").text(), "2.5");
    EXPECT_EQ(Edit("m_pRefLengthE").text(), "-Multiple-");
    EXPECT_EQ(Edit("m_pRefPointE").text(), "");
    for (const char *name : {"m_pNameE", "m_pPositionE", "m_pItemsInsideTable", "m_pStageAddB", "m_pStagesE"})
        EXPECT_FALSE(Widget(name).isEnabled()) << name;
    EXPECT_EQ(Edit("m_pNameE").text(), "");
    EXPECT_EQ(Table().rowCount(), 0);

    // Leaving the field while it holds the placeholder must not write to the formations, or their
    // different lengths would be lost.
    emit Edit("m_pRefLengthE").editingFinished();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
    Type("m_pRefAreaE", "7");
    EXPECT_EQ(first->GetDouble("1D.RefArea", kUnset), 7.0);
    EXPECT_EQ(second->GetDouble("1D.RefArea", kUnset), 7.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);

    Type("m_pRefAreaE", "");
    // Read with another default on purpose: 0.0 comes back only if the value is really gone. Had
    // the dock stored 999999 as a number, this read would return it.
    EXPECT_EQ(first->GetDouble("1D.RefArea", 0.0), 0.0);
    EXPECT_EQ(second->GetDouble("1D.RefArea", kUnset), kUnset);
    // A text that is no number is refused, so the count stays at two: one step for the 7 and one
    // for clearing it.
    Type("m_pRefAreaE", "wide");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 2);
}

// Fewer than three numbers are marked, as other texts that are no point,
// and store nothing.
TEST_F(CFormationDataDockTest, AVectorFieldStoresThreeNumbersSplitOnBlanksOrCommas)
{
    // Every case starts from this value, so a refused text is seen as 9 9 9 left in place, while
    // an empty text is seen as the value cleared. In the cases, "1  2" has two blanks: the gap
    // between them must not pass for a third number.
    const DVector3D before{9, 9, 9};
    const struct {
        const char *text;
        bool stored;
        DVector3D value;
    } cases[] = {
        {"1 2 3", true, {1, 2, 3}}, {"1,2,3", true, {1, 2, 3}},    {"1, 2, 3", true, {1, 2, 3}},
        {"1 2", false, before},     {"", true, kUnsetVector},      {"1 2 3 4", false, before},
        {"1  2", false, before},    {"-Multiple-", false, before}, {"1,2,3,4", false, before},
    };
    // A marked text goes when the next formation opens, and is told.
    bool marked = false;
    // The flag is declared outside both loops because the mark outlives a field's cases: "1,2,3,4"
    // ends the first field marked, so the first formation opened for the second field is expected
    // to bring the prompt.
    for (const char *field : {"m_pRefLengthE", "m_pRefPointE"}) {
        const QString key = QString::fromLatin1(field) == "m_pRefLengthE" ? "1D.RefLength" : "1D.RefPoint";
        for (const auto &c : cases) {
            CFormation *formation = AddFormation("F");
            formation->SetDVector3D(key, before, kUnsetVector);
            // Created before the dock opens the formation, because opening is what raises the
            // prompt about the marked text left by the previous case.
            CScriptedPromptService prompts;
            Open({formation});
            EXPECT_EQ(prompts.Titles(), marked ? QStringList{"Formation"} : QStringList()) << field << " '" << c.text;
            // The placeholder is refused without being marked. So "1 2" makes the next opening
            // prompt, while after "-Multiple-" the next one is silent.
            marked = !c.stored && QLatin1String(c.text) != QLatin1String("-Multiple-");
            // All cases share one simulation and its steps add up, so each case compares with the
            // count taken just before typing.
            const int steps = m_pSimulation->GetUndoCount();
            Type(field, c.text);
            EXPECT_EQ(formation->GetDVector3D(key, kUnsetVector), c.value) << field << " '" << c.text << "'";
            EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + (c.stored ? 1 : 0)) << field << " '" << c.text << "'";
        }
    }
}

TEST_F(CFormationDataDockTest, APickedReferencePointEndsThePickAndReachesEveryFormation)
{
    CFormation *first = AddFormation("A");
    CFormation *second = AddFormation("B");
    Open({first, second});
    QVector<IMouseClickReceiver *> receivers;
    // Connected before the button is clicked, so that the signal starting the pick is recorded as
    // well as the one ending it.
    QObject::connect(&m_Dock, &CDockWidget::SignalMouseClickReceiver,
                     [&](IMouseClickReceiver *receiver) { receivers.append(receiver); });
    QTest::mouseClick(m_Dock.findChild<QPushButton *>(QStringLiteral("m_pRefPointB")), Qt::LeftButton);
    m_Dock.ReceivePoint(DVector3D{1.5, 2, 3.25}, IVector3D{});
    // The dock announces itself as receiver when the pick starts, and null once the point has
    // arrived, which releases the mouse again.
    EXPECT_EQ(receivers, (QVector<IMouseClickReceiver *>{&m_Dock, nullptr}));
    EXPECT_EQ(Edit("m_pRefPointE").text(), "1.5 2 3.25");
    for (const CFormation *formation : {first, second}) {
        EXPECT_EQ(formation->GetDVector3D("1D.RefPoint", kUnsetVector), (DVector3D{1.5, 2, 3.25}));
        // The length field lies beside the point and is a vector too; it must stay unset.
        EXPECT_EQ(formation->GetDVector3D("1D.RefLength", kUnsetVector), kUnsetVector);
    }
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    m_Dock.show();
    m_Dock.SlotRefreshAll();
    // The picked point is first written with blanks, and the refresh writes the stored value with
    // commas. Both forms can be typed back, as the vector field cases show.
    EXPECT_EQ(Edit("m_pRefPointE").text(), "1.5, 2, 3.25");

    // A second point after the pick ended stores nothing.
    m_Dock.ReceivePoint(DVector3D{7, 7, 7}, IVector3D{});
    EXPECT_EQ(first->GetDVector3D("1D.RefPoint", kUnsetVector), (DVector3D{1.5, 2, 3.25}));
}

// The spin box counts positions from 1, while the stored keys use stage ids, and the two part as
// soon as a stage is removed. Here the ids 1, 2, 3 become 1, 3, so position 2 is stage 3.
TEST_F(CFormationDataDockTest, AnAddedStageFollowsTheLastIdAndIsShownLast)
{
    CFormation *formation = AddFormation("F");
    for (int i = 0; i < 3; ++i)
        formation->AddStage();
    formation->RemoveStage(2);
    formation->SetDouble("Stage.3.SpanMin", 5.0, kUnset);
    Open({formation});
    EXPECT_EQ(Stages().maximum(), 2);
    // Opening shows the last stage, whose start of 5 was stored under id 3.
    EXPECT_EQ(Stages().value(), 2);
    EXPECT_EQ(Edit("m_pSpanStartE").text(), "5");

    QTest::mouseClick(m_Dock.findChild<QPushButton *>(QStringLiteral("m_pStageAddB")), Qt::LeftButton);
    // The new id is one above the last, 3 + 1 = 4; the free id 2 is not used again.
    EXPECT_EQ(formation->GetStageIds(), (QVector<qint64>{1, 3, 4}));
    EXPECT_EQ(Stages().minimum(), 1);
    EXPECT_EQ(Stages().maximum(), 3);
    EXPECT_EQ(Stages().value(), 3);
    EXPECT_EQ(Edit("m_pSpanStartE").text(), "");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);

    Type("m_pSpanEndE", "12.5");
    // The third position writes to the key of id 4. A key built from the position would have
    // reached stage 3.
    EXPECT_EQ(formation->GetDouble("Stage.4.SpanMax", kUnset), 12.5);
    Type("m_pSpanStartE", "20");
    EXPECT_EQ(formation->GetDouble("Stage.4.SpanMin", kUnset), 20.0);
    Type("m_pSpanStartE", "soon");
    EXPECT_EQ(formation->GetDouble("Stage.4.SpanMin", kUnset), 20.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 3);

    // Back at position 2 the span of stage 3 is read again, untouched by the edits to stage 4.
    Stages().setValue(2);
    EXPECT_EQ(Edit("m_pSpanStartE").text(), "5");
}

TEST_F(CFormationDataDockTest, RemovingAStageShowsTheFollowingOneAndTheLastDisablesTheStageWidgets)
{
    CFormation *formation = AddFormation("F");
    for (int i = 0; i < 3; ++i)
        formation->AddStage();
    formation->SetDouble("Stage.3.SpanMin", 8.0, kUnset);
    Open({formation});
    // Position 2 of 3 is chosen so that a stage follows the one removed.
    Stages().setValue(2);
    auto *remove = m_Dock.findChild<QPushButton *>(QStringLiteral("m_pStageRemoveB"));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(formation->GetStageIds(), (QVector<qint64>{1, 3}));
    // The position stays at 2 but now means stage 3, so the field shows its start of 8.
    EXPECT_EQ(Stages().value(), 2);
    EXPECT_EQ(Edit("m_pSpanStartE").text(), "8");

    // The first click removes stage 3, the last in the list, which leaves only stage 1 for the
    // second click.
    QTest::mouseClick(remove, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(formation->GetStageIds().isEmpty());
    EXPECT_EQ(Stages().maximum(), 0);
    EXPECT_EQ(Stages().value(), 0);
    for (const char *name : {"m_pStagesE", "m_pStageData", "m_pStageRemoveB"})
        EXPECT_FALSE(Widget(name).isEnabled()) << name;
    // Adding has to stay possible, as it is the only way shown here to get from no stages back to
    // one.
    EXPECT_TRUE(Widget("m_pStageAddB").isEnabled());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 3);
}

// A disabled group box or tab page disables the widgets within it, so checking the containers is
// enough.
TEST_F(CFormationDataDockTest, TheDryRunAndTheStageTabsBesideTheSpanTakeNoInput)
{
    CFormation *formation = AddFormation("F");
    formation->AddStage();
    Open({formation});
    EXPECT_FALSE(m_Dock.findChild<QGroupBox *>(QStringLiteral("m_pDryRunBox"))->isEnabled());
    const QTabWidget &tabs = *m_Dock.findChild<QTabWidget *>(QStringLiteral("m_pStageData"));
    ASSERT_EQ(tabs.count(), 5);
    EXPECT_EQ(tabs.tabText(0), "Span");
    EXPECT_TRUE(tabs.isTabEnabled(0));
    // Starts at 1 because tab 0, the span, is the one that takes input.
    for (int tab = 1; tab < tabs.count(); ++tab)
        EXPECT_FALSE(tabs.isTabEnabled(tab)) << tabs.tabText(tab).toStdString();
}

TEST_F(CFormationDataDockTest, DropsMoveNewItemsOfTheAcceptedKindsInOneStep)
{
    CFormation *formation = AddFormation("F");
    CZone *inside = AddItem<CZone>("In");
    formation->AddChild(inside->GetId(), true);
    CBody *body = AddItem<CBody>("B");
    CZone *bodyZone = AddItem<CZone>("BZ");
    // The zone starts inside the body, so that the drop has to take it out of there and not merely
    // add it to the formation.
    body->AddChild(bodyZone->GetId(), false);
    CCylinderPhantom *phantom = AddItem<CCylinderPhantom>("P");
    CFormation *inner = AddFormation("Inner");
    CVertex *vertex = AddItem<CVertex>("V");
    Open({formation});
    ASSERT_EQ(Table().rowCount(), 1);

    // Four of these seven can be added. The formation itself, the zone already inside and the body
    // are to be skipped. Ids and masks are matched by position, so the two lists must keep the
    // same order.
    const QVector<qint64> ids{bodyZone->GetId(), phantom->GetId(), formation->GetId(), inside->GetId(),
                              inner->GetId(),    vertex->GetId(),  body->GetId()};
    const QVector<qint64> masks{CZone::kCategory,
                                CPhantom::kCategory,
                                CFormation::kCategory,
                                CZone::kCategory,
                                CFormation::kCategory,
                                CVertex::kCategory,
                                1024};
    // The refused records below each differ from this one in a single respect or carry only
    // entries that add nothing, so each refusal has one cause.
    const QByteArray whole = DragRecordBytes(-1, kViewId, SimulationId(), ids, masks);
    const QVector<qint64> shortMasks = masks.mid(0, 3);
    const struct {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        {"another simulation", DragRecordBytes(-1, kViewId, SimulationId() + 1, ids, masks)},
        {"a table's record", DragRecordBytes(0, kViewId, SimulationId(), ids, masks)},
        {"a cut record", whole.left(whole.size() - 1)},
        {"a cut id", whole.left(40)},
        {"fewer categories than ids", DragRecordBytes(-1, kViewId, SimulationId(), ids, shortMasks, &ids)},
        {"itself and an item inside",
         DragRecordBytes(-1, kViewId, SimulationId(), {formation->GetId(), inside->GetId()},
                         {CFormation::kCategory, CZone::kCategory})},
        {"a forcing", DragRecordBytes(-1, kViewId, SimulationId(), {body->GetId()}, {1024})},
    };
    // The refused drops run first and share the formation with the good one. Each must leave the
    // single child and no undo step, not even an empty one.
    for (const auto &r : refused) {
        Drop(r.bytes);
        EXPECT_EQ(formation->GetChildIds(-1, false), QVector<qint64>{inside->GetId()}) << r.name;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), 0) << r.name;
    }

    Drop(whole);
    // New items follow the one already inside, in the order of the record: the body's zone, the
    // phantom, the inner formation, the vertex.
    EXPECT_EQ(formation->GetChildIds(-1, false),
              (QVector<qint64>{inside->GetId(), bodyZone->GetId(), phantom->GetId(), inner->GetId(), vertex->GetId()}));
    // The zone has moved: it is no longer inside the body.
    EXPECT_TRUE(body->GetChildIds(-1, false).isEmpty());
    EXPECT_EQ(Table().rowCount(), 5);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

TEST_F(CFormationDataDockTest, DeleteRemovesTheSelectedItemsExceptInAnAnalysisSimulation)
{
    CFormation *formation = AddFormation("F");
    for (const char *name : {"Z1", "Z2", "Z3"})
        formation->AddChild(AddItem<CZone>(name)->GetId(), true);
    // The steps and expectations are in the shared helper. This test supplies a formation with
    // three zones and the table, and does not open the dock itself.
    ExpectRowsDeletedOnlyWhileSettingUp(*formation, Table());
}

TEST_F(CFormationDataDockTest, TheCheckListKeepsTheFormationsAndVerticesItNeverOffered)
{
    CFormation *formation = AddFormation("F");
    CZone *zone = AddItem<CZone>("Z");
    CCylinderPhantom *phantom = AddItem<CCylinderPhantom>("P");
    CFormation *inner = AddFormation("Inner");
    CVertex *vertex = AddItem<CVertex>("V");
    CBody *body = AddItem<CBody>("B");
    // The inner formation and the vertex are never among the ticks below, yet each expected list
    // contains them: accepting the check list may only change items that it offers.
    for (CItem *item : QVector<CItem *>{zone, inner, vertex})
        formation->AddChild(item->GetId(), true);
    Open({formation});

    const struct {
        const char *name;
        QStringList ticked;
        QVector<qint64> children;
    } cases[] = {
        {"unchanged", {"Z"}, {zone->GetId(), inner->GetId(), vertex->GetId()}},
        {"a body and a phantom ticked, the zone not",
         {"B", "P"},
         {inner->GetId(), vertex->GetId(), body->GetId(), phantom->GetId()}},
        {"nothing ticked", {}, {inner->GetId(), vertex->GetId()}},
    };
    int steps = 0;
    // The cases build on each other: the second starts with the zone inside, the third with the
    // body and the phantom.
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        prompts.Answer(1);
        QString title;
        QString headline;
        // Sets every entry, ticked or not, because entries already inside may come up ticked. The
        // click on OK closes the modal list; until then the right click below does not return.
        TModalDialogDriver<CCheckList> driver([&](CCheckList *list) {
            title = list->windowTitle();
            for (QTreeWidgetItem *entry : list->GetEntryItems())
                entry->setCheckState(0, c.ticked.contains(entry->text(0)) ? Qt::Checked : Qt::Unchecked);
            list->findChild<QPushButton *>(QStringLiteral("m_pOKB"))->click();
        });
        emit Table().SignalMouseRelease(Qt::RightButton, 0);
        // Without this check the unchanged case would pass even if no list had appeared.
        ASSERT_TRUE(driver.Driven()) << c.name;
        EXPECT_EQ(title, "Formation: F") << c.name;
        EXPECT_EQ(formation->GetChildIds(-1, false), c.children) << c.name;
        EXPECT_EQ(Table().rowCount(), c.children.size()) << c.name;
        // Only the unchanged case ends with three children, so it is the one that adds no step;
        // the others end with four and two.
        steps += c.children.size() == 3 ? 0 : 1;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps) << c.name;
    }
}

TEST_F(CFormationDataDockTest, DeletionsRefillTheTableAndTheLastFormationLeavesTheDockOpen)
{
    CFormation *formation = AddFormation("F");
    CZone *zone = AddItem<CZone>("Z");
    formation->AddChild(zone->GetId(), true);
    Open({formation});
    ASSERT_EQ(Table().rowCount(), 1);
    // The test makes this connection itself, so that deletions in the simulation reach the dock.
    QObject::connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, &m_Dock,
                     &CFormationDataDock::SlotSelectableDeleted);
    // A dock that was never shown is not visible, so the last check needs it shown first.
    m_Dock.show();
    m_pSimulation->DeleteItem(zone->GetId(), -1);
    EXPECT_EQ(Table().rowCount(), 0);
    EXPECT_TRUE(formation->GetChildIds(-1, false).isEmpty());

    m_pSimulation->DeleteItem(formation->GetId(), -1);
    EXPECT_TRUE(m_Dock.GetCurrentSelection().isEmpty());
    EXPECT_EQ(m_Dock.windowTitle(), "Formation: Not Selected");
    EXPECT_FALSE(Edit("m_pNameE").isEnabled());
    EXPECT_FALSE(Edit("m_pRefAreaE").isEnabled());
    EXPECT_TRUE(m_Dock.isVisible());
}

TEST_F(CFormationDataDockTest, TheNameIsStoredOnceAndTheSameFormationOpensWithoutARefresh)
{
    CFormation *formation = AddFormation("F");
    Open({formation});
    EXPECT_EQ(m_Dock.windowTitle(), "Formation: F");
    // Neither an empty name nor the present one is stored. This differs from the reference area,
    // where an empty text clears the value in a step of its own.
    Type("m_pNameE", "");
    Type("m_pNameE", "F");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
    Type("m_pNameE", "Lead");
    EXPECT_EQ(formation->GetName(0), "Lead");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    EXPECT_EQ(m_Dock.windowTitle(), "Formation: " + formation->GetDisplayName());
    Type("m_pPositionE", "front");
    EXPECT_EQ(formation->GetPositionName(), "front");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 2);

    // Reopened unchanged, the typed but unstored area stays in the field.
    Edit("m_pRefAreaE").setText("draft");
    // Opening the same selection again does not refill the fields; a refill would replace the
    // draft with the empty text of an unset area.
    Open({formation});
    EXPECT_EQ(Edit("m_pRefAreaE").text(), "draft");
}
TEST_F(CFormationDataDockTest, EachSimulationKeepsTheFormationLastOpenedInIt)
{
    CFormation *formation = AddFormation("F");
    formation->SetDouble("1D.RefArea", 4.0, kUnset);
    Open({formation});
    // A second simulation in the same view, in which no formation has been opened.
    CFrisaTestSimulation *other = CFrisaTestSimulation::Added(kViewId);

    m_Dock.SetViewAndSimulation(kViewId, other->GetSimulationId());
    EXPECT_EQ(m_Dock.windowTitle(), "Formation: Not Selected");
    EXPECT_EQ(Edit("m_pRefAreaE").text(), "");
    EXPECT_FALSE(Edit("m_pRefAreaE").isEnabled());
    // An empty selection does not make the dock unavailable.
    EXPECT_TRUE(m_Dock.IsAvailable());

    // Nothing is opened again here: the dock itself has to remember the formation for this
    // simulation.
    m_Dock.SetViewAndSimulation(kViewId, SimulationId());
    EXPECT_EQ(m_Dock.windowTitle(), "Formation: F");
    EXPECT_EQ(Edit("m_pRefAreaE").text(), "4");
    EXPECT_TRUE(Edit("m_pRefAreaE").isEnabled());
}
} // namespace
