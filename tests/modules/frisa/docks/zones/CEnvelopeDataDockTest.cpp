// The envelope dock: the index box shown and stored key by key, the slider
// handles, the kill and revive boxes that exclude each other, and the cut
// items taken from drops and the check list, never the envelope's own zone.
#include "modules/frisa/docks/zones/CEnvelopeDataDock.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/DragRecordBytes.h"
#include "support/modules/frisa/TFrisaDockTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace
{
// Fallback for reading integer keys; getting it back means that the envelope carries no such key.
constexpr qint64 kUnset = 999999;

class CEnvelopeDataDockTest : public TFrisaDockTest<CEnvelopeDataDock>
{
protected:
    void SetUp() override
    {
        // The base class has to run first, since AddZone works on the simulation it provides.
        TFrisaDockTest::SetUp();
        m_pZone = AddZone("Wing");
        // The envelope spans the zone from its first to its last index, which the tests rely on as
        // the state in which no index key is stored.
        m_nEnvelope = m_pZone->AddEnvelope({1, 1, 1}, {33, 17, 9}, true);
    }
    CZone *AddZone(const QString &name)
    {
        auto *zone = new CZone();
        zone->SetDimensions({33, 17, 9});
        m_pSimulation->Add(zone, name);
        zone->CreateSelectables(-1);
        return zone;
    }

    // Opens the dock through a double-click on the envelope's selectable in the view. The
    // assertion needs a function returning void, which is why this is not an expression that
    // returns the selectable.
    void Open()
    {
        const QVector<CFrisaEnvelopeSelectable *> shown = m_pZone->FindEnvelopeSelectables(kViewId, m_nEnvelope);
        ASSERT_FALSE(shown.isEmpty());
        m_Dock.SlotSelectableDoubleClicked(shown.first());
    }

    QSpinBox &Box(const char *name) { return Child<QSpinBox>(name); }
    CTableWidget &Table() { return Child<CTableWidget>("m_pCutHolesTable"); }
    // Reads one field of this envelope straight from the zone, so that a test can compare what is
    // stored with what the boxes show.
    qint64 Stored(const char *field) const
    {
        return m_pZone->GetInt(QStringLiteral("Envelope.%1.%2").arg(m_nEnvelope).arg(QLatin1String(field)), kUnset);
    }
    // The index keys the envelope carries, as "KStart=4".
    QStringList IndexKeys() const
    {
        QStringList keys;
        // Keys come out in this fixed order, whichever was stored first, so the expected lists do
        // not depend on the order of edits.
        for (const char *field : {"IStart", "JStart", "KStart", "IEnd", "JEnd", "KEnd"}) {
            if (Stored(field) != kUnset)
                keys.append(QStringLiteral("%1=%2").arg(QLatin1String(field)).arg(Stored(field)));
        }
        return keys;
    }

    CZone *m_pZone = nullptr;
    qint64 m_nEnvelope = -1;
};

TEST_F(CEnvelopeDataDockTest, TheWholeZoneShowsAndEachIndexIsStoredAlone)
{
    Open();
    EXPECT_EQ(m_Dock.windowTitle(), "Envelope: [Zone Wing]");
    EXPECT_EQ(Child<QLabel>("m_pDimensionE").text(), "33 x 17 x 9");
    const struct {
        const char *box;
        int value;
    } shown[] = {{"m_pISE", 1}, {"m_pJSE", 1}, {"m_pKSE", 1}, {"m_pIEE", 33}, {"m_pJEE", 17}, {"m_pKEE", 9}};
    for (const auto &s : shown)
        EXPECT_EQ(Box(s.box).value(), s.value) << s.box;
    // Opening must not write anything: the boxes show 1 and the zone's sizes although none of the
    // six keys exists.
    EXPECT_TRUE(IndexKeys().isEmpty()) << IndexKeys().join(' ').toStdString();

    Box("m_pKSE").setValue(4);
    EXPECT_EQ(IndexKeys(), QStringList{"KStart=4"});
    // The end box cannot go below the new start, so the range cannot be turned around.
    EXPECT_EQ(Box("m_pKEE").minimum(), 4);
    // Going back to the zone's own first index removes the key again instead of storing KStart=1.
    // It is still an edit, so the two changes make two undo steps.
    Box("m_pKSE").setValue(1);
    EXPECT_TRUE(IndexKeys().isEmpty());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 2);
}

TEST_F(CEnvelopeDataDockTest, TheEndHandleSetsTheEndAndCapsTheStart)
{
    Open();
    // Stands for a drag of the upper handle. The fraction is dropped, and 20 reaches the stored
    // key, the end box, the cap of the start box and the handle itself.
    emit Child<CRangeSlider>("m_pISlider").MaxValueChanged(20.4);
    EXPECT_EQ(Box("m_pIEE").value(), 20);
    EXPECT_EQ(Stored("IEnd"), 20);
    EXPECT_EQ(Box("m_pISE").maximum(), 20);
    EXPECT_EQ(Child<CRangeSlider>("m_pISlider").GetHandleValue(1), 20.0);
    // The start cannot pass the end.
    Box("m_pISE").setValue(25);
    EXPECT_EQ(Box("m_pISE").value(), 20);
    EXPECT_EQ(Stored("IStart"), 20);
}

TEST_F(CEnvelopeDataDockTest, KillAndReviveExcludeEachOther)
{
    Open();
    // The steps build on one another: kill is set, then clicking revive replaces it, and clicking
    // revive again clears the usage to 0.
    const struct {
        const char *clicked;
        qint64 usage;
        bool kill;
        bool revive;
    } steps[] = {{"m_pKillRegionCB", 1, true, false},
                 {"m_pReviveRegionCB", 2, false, true},
                 {"m_pReviveRegionCB", 0, false, false}};
    for (const auto &s : steps) {
        Child<QCheckBox>(s.clicked).click();
        EXPECT_EQ(m_pZone->GetEnvelopeUsage(m_nEnvelope), s.usage) << s.clicked;
        EXPECT_EQ(Child<QCheckBox>("m_pKillRegionCB").isChecked(), s.kill) << s.clicked;
        EXPECT_EQ(Child<QCheckBox>("m_pReviveRegionCB").isChecked(), s.revive) << s.clicked;
    }
    // The second click changes both boxes but still counts as one step, so three clicks make
    // three.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 3);
}

TEST_F(CEnvelopeDataDockTest, ADropAddsOnlyOtherZonesBodiesAndFormations)
{
    CBody *body = AddItem<CBody>("Body");
    CCylinderPhantom *phantom = AddItem<CCylinderPhantom>("Cyl");
    Open();
    // Three rows of which one may be taken: the envelope's own zone and the phantom are passed
    // over, and the body after them is still added.
    const QVector<qint64> ids{m_pZone->GetId(), phantom->GetId(), body->GetId()};
    const QVector<qint64> masks{CZone::kCategory, CPhantom::kCategory, CBody::kCategory};
    const QByteArray bytes = DragRecordBytes(-1, kViewId, m_pSimulation->GetSimulationId(), ids, masks);
    // The same record short of its last two bytes cannot be read, so the drop must change nothing
    // and leave no undo step.
    const std::unique_ptr<QMimeData> cut = DragRecordData(bytes.left(bytes.size() - 2));
    m_Dock.DropMimeData(0, cut.get());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
    const std::unique_ptr<QMimeData> data = DragRecordData(bytes);
    m_Dock.DropMimeData(0, data.get());
    EXPECT_EQ(m_pZone->GetEnvelopeCutItems(m_nEnvelope), QVector<qint64>{body->GetId()});
    ASSERT_EQ(Table().rowCount(), 1);
    EXPECT_EQ(Table().item(0, 0)->text(), "Body");
    // The truncated drop added nothing to the count, and the good one adds a single step.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);

    // The row is selected first because the delete signal carries the table's selected items, from
    // which the dock learns what to remove.
    Table().item(0, 0)->setSelected(true);
    emit Table().SignalDeleteItem(Table().selectedItems(), 0);
    EXPECT_TRUE(m_pZone->GetEnvelopeCutItems(m_nEnvelope).isEmpty());
    EXPECT_EQ(Table().rowCount(), 0);
}

TEST_F(CEnvelopeDataDockTest, TheOwnZoneIsListedDisabledInTheChooser)
{
    CZone *other = AddZone("Tail");
    Open();
    CScriptedPromptService prompts;
    // Option 1 is Modify Cut Items, which opens the check list.
    prompts.Answer(1);
    bool ownDisabled = false;
    bool ownListed = false;
    // Set up before the right click, because the modal list opens and runs inside that call. The
    // two flags are kept outside since the list's entries should not be touched once it has
    // closed.
    TModalDialogDriver<CCheckList> driver([&](CCheckList *list) {
        for (QTreeWidgetItem *entry : list->GetEntryItems()) {
            if (entry->text(0) == "Wing") {
                ownListed = true;
                ownDisabled = !(entry->flags() & Qt::ItemIsEnabled);
            }
            if (entry->text(0) == "Tail")
                entry->setCheckState(0, Qt::Checked);
        }
        // Accepting with OK is what turns the checked entry into a cut item.
        list->findChild<QPushButton *>(QStringLiteral("m_pOKB"))->click();
    });
    emit Table().SignalMouseRelease(Qt::RightButton, 0);
    // If the list had not opened, the flags would still be false and the later checks would say
    // little about the reason, so the test stops here.
    ASSERT_TRUE(driver.Driven());
    EXPECT_EQ(prompts.Prompts().value(0).options, (QStringList{"Select Items", "Modify Cut Items"}));
    EXPECT_TRUE(ownListed);
    EXPECT_TRUE(ownDisabled);
    // Tail is the only entry the driver checks, and the disabled own zone does not slip in with
    // it.
    EXPECT_EQ(m_pZone->GetEnvelopeCutItems(m_nEnvelope), QVector<qint64>{other->GetId()});
    EXPECT_EQ(Table().rowCount(), 1);
}

TEST_F(CEnvelopeDataDockTest, AnAnalysisSimulationShowsTheEnvelopeDisabled)
{
    // Comes before Open so that the envelope is bound under the analysis kind. It is still shown
    // with its title, while the whole dock is disabled.
    m_pSimulation->SetAnalysisKind(2);
    Open();
    EXPECT_EQ(m_Dock.windowTitle(), "Envelope: [Zone Wing]");
    EXPECT_FALSE(m_Dock.isEnabled());
}

TEST_F(CEnvelopeDataDockTest, ARemovedEnvelopeShowsTheNotSelectedState)
{
    Open();
    const QVector<CFrisaEnvelopeSelectable *> shown = m_pZone->FindEnvelopeSelectables(kViewId, m_nEnvelope);
    // The slot is called directly and the envelope stays in the zone, so the dock has to let go on
    // the notice alone, without looking whether the envelope still exists.
    m_Dock.SlotSelectableDeleted(shown.first());
    EXPECT_EQ(m_Dock.windowTitle(), "Envelope: Not Selected");
    EXPECT_EQ(m_Dock.GetCurrentEnvelopeId(), -1);
}
} // namespace
