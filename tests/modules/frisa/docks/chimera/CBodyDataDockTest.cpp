// The body dock: several bodies edited at once, the choices stored in every
// body, the zones inside changed by drops, Delete and the check list, and
// the read-only state of an analysis simulation.
#include "modules/frisa/docks/chimera/CBodyDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/DragRecordBytes.h"
#include "support/modules/frisa/TFrisaDockTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace
{
// The tests drive the dock through its widgets, looked up by object name, and then read the result
// from the bodies and from the simulation's undo count.
class CBodyDataDockTest : public TFrisaDockTest<CBodyDataDock>
{
protected:
    CBody *AddBody(const QString &name) { return AddItem<CBody>(name); }
    CZone *AddZone(const QString &name, bool withSelectables = true) { return AddItem<CZone>(name, withSelectables); }

    QComboBox &Combo(const char *name) { return Child<QComboBox>(name); }
    QLineEdit &Edit(const char *name) { return Child<QLineEdit>(name); }
    CTableWidget &Table() { return Child<CTableWidget>("m_pItemsInsideTable"); }

    // Whether the key is absent: it reads as either default.
    static bool Unset(const CItem &item, const QString &key)
    {
        // A stored true fails the first half and a stored false the second, so only a missing key
        // passes both.
        return !item.GetBool(key, false) && item.GetBool(key, true);
    }
};

TEST_F(CBodyDataDockTest, SeveralBodiesShowTheirCommonNameAndNoZonesTable)
{
    // In the second row the first and last names are equal, so a comparison of just these two
    // would miss the different one in the middle.
    const struct {
        QStringList names;
        const char *shown;
    } cases[] = {{{"Wing", "Wing", "Wing"}, "Wing"}, {{"Wing", "Tail", "Wing"}, "-Multiple-"}};
    for (const auto &c : cases) {
        QVector<CItem *> bodies;
        for (const QString &name : c.names)
            bodies.append(AddBody(name));
        // The first body does hold a zone, so the empty table comes from the multiple selection
        // and not from a lack of zones.
        bodies.first()->AddChild(AddZone("Z")->GetId(), true);
        Open(bodies);
        EXPECT_EQ(m_Dock.windowTitle(), "Body: Multiple Selection") << c.shown;
        EXPECT_EQ(Edit("m_pNameE").text(), c.shown);
        EXPECT_EQ(Table().rowCount(), 0);
        EXPECT_FALSE(Table().isEnabled());
    }
}

TEST_F(CBodyDataDockTest, AListWithAnotherItemOpensNothing)
{
    CBody *body = AddBody("B");
    CZone *zone = AddZone("Z");
    QSignalSpy closes(&m_Dock, &CDockWidget::SignalCloseExcept);
    Open({body, zone});
    // The refused list must not make the dock ask for other docks to be closed, as it does not
    // open itself.
    EXPECT_EQ(closes.count(), 0);
    EXPECT_TRUE(m_Dock.GetCurrentSelection().isEmpty());
    EXPECT_EQ(m_Dock.windowTitle(), "Body: Not Selected");
}

TEST_F(CBodyDataDockTest, AChoiceIsStoredInEveryBodyInOneStep)
{
    CBody *first = AddBody("A");
    CBody *second = AddBody("B");
    // The last argument is the default. False differs from it and is stored, while the first body
    // has no key and reads as true, so the two bodies disagree and the box shows no entry.
    second->SetBool("1D.External", false, true);
    Open({first, second});
    EXPECT_EQ(Combo("m_pExternalCB").currentIndex(), -1);
    EXPECT_EQ(Combo("m_pCutZonesCB").currentIndex(), 1);
    EXPECT_EQ(Combo("m_pMultiblockCB").currentIndex(), 0);

    // Entry 1 is the default, so choosing it removes the key from both bodies instead of storing
    // true. Both changes together count as one undo step.
    Combo("m_pExternalCB").setCurrentIndex(1);
    EXPECT_TRUE(Unset(*first, "1D.External"));
    EXPECT_TRUE(Unset(*second, "1D.External"));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);

    // Entry 0 is not the default here, so the value has to be stored in each body.
    Combo("m_pCutZonesCB").setCurrentIndex(0);
    for (const CBody *body : {first, second}) {
        EXPECT_FALSE(Unset(*body, "1D.CutZones"));
        EXPECT_FALSE(body->GetBool("1D.CutZones", true));
    }
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 2);
}

TEST_F(CBodyDataDockTest, NamesOfSeveralBodiesChangeOnlyWhenTyped)
{
    CBody *first = AddBody("A");
    CBody *second = AddBody("B");
    first->SetPositionName("p1");
    Open({first, second});
    EXPECT_EQ(Edit("m_pPositionE").text(), "-Multiple-");
    // A QLineEdit also emits this when it merely loses the focus. The placeholder must then not be
    // written to the bodies as their position name.
    emit Edit("m_pPositionE").editingFinished();
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
    Edit("m_pNameE").setText("Both");
    // Emitted by hand, because setText() changes the text without emitting editingFinished.
    emit Edit("m_pNameE").editingFinished();
    EXPECT_EQ(first->GetName(0), "Both");
    EXPECT_EQ(second->GetName(0), "Both");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    EXPECT_EQ(m_Dock.windowTitle(), "Body: Multiple Selection");
}

TEST_F(CBodyDataDockTest, DropsAddNewZonesOfTheSimulationInOneStep)
{
    CBody *body = AddBody("B");
    CZone *inside = AddZone("In");
    body->AddChild(inside->GetId(), true);
    CZone *z1 = AddZone("Z1");
    CZone *z2 = AddZone("Z2");
    CCylinderPhantom *phantom = AddItem<CCylinderPhantom>("P");
    Open({body});
    ASSERT_EQ(Table().rowCount(), 1);

    // Only z1 and z2 are fit to be added: the phantom is of another category, and the last zone is
    // already in the body.
    const QVector<qint64> ids{z1->GetId(), phantom->GetId(), z2->GetId(), inside->GetId()};
    const QVector<qint64> masks{CZone::kCategory, CPhantom::kCategory, CZone::kCategory, CZone::kCategory};
    const QByteArray whole = DragRecordBytes(-1, kViewId, SimulationId(), ids, masks);
    // Three categories for four ids, so the two lists in the record no longer match.
    const QVector<qint64> shortMasks = masks.mid(0, 3);
    // Each record differs from the accepted one in a single respect, so each row tests one reason
    // for refusing. The accepted one starts with -1, the one from a table with 0.
    const struct {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        {"another simulation", DragRecordBytes(-1, kViewId, SimulationId() + 1, ids, masks)},
        {"a table's record", DragRecordBytes(0, kViewId, SimulationId(), ids, masks)},
        {"a cut record", whole.left(whole.size() - 1)},
        {"fewer categories than ids", DragRecordBytes(-1, kViewId, SimulationId(), ids, shortMasks, &ids)},
    };
    // The body is shared by the rows and by the accepted drop below, so a refused record has to
    // leave it with its single zone and without an undo step.
    for (const auto &r : refused) {
        const std::unique_ptr<QMimeData> data = DragRecordData(r.bytes);
        m_Dock.DropMimeData(0, data.get());
        EXPECT_EQ(body->GetChildIds(-1, false), QVector<qint64>{inside->GetId()}) << r.name;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), 0) << r.name;
    }

    const std::unique_ptr<QMimeData> data = DragRecordData(whole);
    m_Dock.DropMimeData(0, data.get());
    // New zones go behind the existing one in the order of the record. Both together are one undo
    // step.
    EXPECT_EQ(body->GetChildIds(-1, false), (QVector<qint64>{inside->GetId(), z1->GetId(), z2->GetId()}));
    EXPECT_EQ(Table().rowCount(), 3);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

TEST_F(CBodyDataDockTest, DeleteRemovesTheSelectedZonesExceptInAnAnalysisSimulation)
{
    CBody *body = AddBody("B");
    // Several zones give the shared check enough rows to tell the deleted ones from those that
    // stay.
    for (const char *name : {"Z1", "Z2", "Z3"})
        body->AddChild(AddZone(name)->GetId(), true);
    ExpectRowsDeletedOnlyWhileSettingUp(*body, Table());
}

TEST_F(CBodyDataDockTest, TheChooserRemovesOnlyZonesItListedAndTheUserUnticked)
{
    CBody *body = AddBody("B");
    CZone *listed = AddZone("Listed");
    // A zone without selectables is still a child of the body and has a row in the table, but the
    // check list does not offer it.
    CZone *unlisted = AddZone("Hidden", false);
    CZone *other = AddZone("Other");
    body->AddChild(listed->GetId(), true);
    body->AddChild(unlisted->GetId(), true);
    Open({body});
    ASSERT_EQ(Table().rowCount(), 2);

    CScriptedPromptService prompts;
    prompts.Answer(1);
    QString title;
    // The driver has to be in place before the right click is emitted, because the check list runs
    // modally inside that emit and nothing after it is reached until the list is closed.
    TModalDialogDriver<CCheckList> driver([&](CCheckList *list) {
        title = list->windowTitle();
        for (QTreeWidgetItem *entry : list->GetEntryItems()) {
            if (entry->text(0) == "Other")
                entry->setCheckState(0, Qt::Checked);
        }
        list->findChild<QPushButton *>(QStringLiteral("m_pOKB"))->click();
    });
    emit Table().SignalMouseRelease(Qt::RightButton, 0);
    // Without this a list that never opened would go unnoticed here, as the code in the driver
    // would simply not run.
    ASSERT_TRUE(driver.Driven());
    EXPECT_EQ(title, "Body: B");
    // The hidden zone was not ticked in the list, but it was not unticked by the user either, so
    // it must stay.
    EXPECT_EQ(body->GetChildIds(-1, false), (QVector<qint64>{listed->GetId(), unlisted->GetId(), other->GetId()}));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);

    prompts.Answer(1);
    TModalDialogDriver<CCheckList> untick([&](CCheckList *list) {
        for (QTreeWidgetItem *entry : list->GetEntryItems()) {
            if (entry->text(0) == "Listed")
                entry->setCheckState(0, Qt::Unchecked);
        }
        list->findChild<QPushButton *>(QStringLiteral("m_pOKB"))->click();
    });
    emit Table().SignalMouseRelease(Qt::RightButton, 0);
    ASSERT_TRUE(untick.Driven());
    // Only the zone that was listed and then unticked goes. The hidden one survives this round as
    // well.
    EXPECT_EQ(body->GetChildIds(-1, false), (QVector<qint64>{unlisted->GetId(), other->GetId()}));
}

TEST_F(CBodyDataDockTest, DeletingABodyOfTheSelectionKeepsTheOther)
{
    CBody *first = AddBody("A");
    CBody *second = AddBody("B");
    Open({first, second});
    // The dock learns of a deletion through the main selectable of the item. With one body left it
    // changes from the multiple to the single selection and shows that body's name.
    m_Dock.SlotSelectableDeleted(first->GetMainSelectable(kViewId));
    EXPECT_EQ(m_Dock.GetCurrentSelection(), QVector<qint64>{second->GetId()});
    EXPECT_EQ(m_Dock.windowTitle(), "Body: B");
    // With the last body gone the dock returns to its empty state, where nothing can be edited.
    m_Dock.SlotSelectableDeleted(second->GetMainSelectable(kViewId));
    EXPECT_EQ(m_Dock.windowTitle(), "Body: Not Selected");
    EXPECT_FALSE(Edit("m_pNameE").isEnabled());
}
} // namespace
