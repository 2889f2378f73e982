// The integrator dock: zones added through the check list become subjects
// over their whole Kmin face, the current row's face and M and N rows edit
// the subject, and rows are deleted by the subject each one shows.
#include "modules/frisa/docks/chimera/CIntegratorDataDock.h"

#include "gui/dialogs/CCheckList.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/model/chimera/CIntegrator.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace
{
// Works an integrator dock over a simulation with two zones, Wing and Tail, and one integrator.
// Each test adds zones through the table's context menu and the check list it opens, then edits or
// deletes through the dock's widgets. Results are read from the integrator's subjects, which have
// ids of their own apart from the zones' ids and the table's rows. The tests depend on that
// difference, since one zone can be in several subjects and a subject can be without a row.
constexpr qint64 kViewId = 1;

class CIntegratorDataDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pZone = AddZone("Wing", IVector3D{65, 33, 17});
        AddZone("Tail", IVector3D{5, 4, 3});
        const qint64 id = m_pSimulation->CreateItem(CIntegrator::kItemType, -1, false, -1, -1, 0);
        m_pIntegrator = dynamic_cast<CIntegrator *>(m_pSimulation->FindItem(id, -1));
        // The selectables must exist before the next line asks for the main one, whose double
        // click opens the integrator in the dock.
        m_pIntegrator->CreateSelectables(-1);
        m_Dock.SlotSelectableDoubleClicked(m_pIntegrator->GetMainSelectable(kViewId));
    }
    // The simulation manager outlives a test, so it is emptied here and the next test starts with
    // its own simulation.
    void TearDown() override { ResetSimulationManager(); }

    CZone *AddZone(const QString &name, const IVector3D &dims)
    {
        // The fixture keeps only a plain pointer and never deletes the zone, which is handed to
        // the simulation.
        auto *zone = new CZone();
        zone->SetDimensions(dims);
        m_pSimulation->Add(zone, name);
        zone->CreateSelectables(-1);
        return zone;
    }

    // "Add Zones" from the table's context menu with the named zones ticked.
    bool AddZones(const QStringList &names)
    {
        // The menu answer and the list's driver must both be in place before the right click,
        // because the menu and the modal list run inside that emit.
        CScriptedPromptService prompts;
        prompts.Answer(0);
        TModalDialogDriver<CCheckList> tick([&](CCheckList *list) {
            for (QTreeWidgetItem *entry : list->GetEntryItems())
                entry->setCheckState(0, names.contains(entry->text(0)) ? Qt::Checked : Qt::Unchecked);
            list->findChild<QPushButton *>("m_pOKB")->click();
        });
        // Row -1 stands for a click beside the rows, which also works while the table is empty.
        emit Table().SignalMouseRelease(Qt::RightButton, -1);
        // True only if the list came up and the menu was the sole prompt, so an unexpected message
        // fails the calling test as well.
        return tick.Driven() && prompts.Kinds() == QStringList{"menu"};
    }

    template <class T> T &Child(const char *name) { return *m_Dock.findChild<T *>(QString::fromLatin1(name)); }
    CTableWidget &Table() { return Child<CTableWidget>("m_pSubjectTable"); }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    CZone *m_pZone = nullptr;
    CIntegrator *m_pIntegrator = nullptr;
    CIntegratorDataDock m_Dock;
};

TEST_F(CIntegratorDataDockTest, AnAddedZoneIsASubjectWhoseRowsEditItsRange)
{
    EXPECT_EQ(Child<QComboBox>("m_pTypeCB").currentText(), "Force");
    EXPECT_EQ(Child<QComboBox>("m_pSubTypeCB").currentText(), "Default");
    // The dock is never shown here, so isVisible would be false for every widget. isVisibleTo
    // tells whether the widget would appear if the dock did.
    EXPECT_FALSE(Child<QComboBox>("m_pFaceCB").isVisibleTo(&m_Dock));
    // Steps are counted from here, so whatever the setup added does not matter.
    const int steps = m_pSimulation->GetUndoCount();
    ASSERT_TRUE(AddZones({"Wing"}));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
    const QVector<qint64> subjects = m_pIntegrator->GetSubjectIds();
    ASSERT_EQ(subjects.size(), 1);
    EXPECT_EQ(m_pIntegrator->GetSubjectIJKMax(subjects[0]), (IVector3D{65, 33, 17}));
    ASSERT_EQ(Table().rowCount(), 1);
    EXPECT_EQ(Table().item(0, 0)->text(), "Wing");
    // The range is left out of the text while it covers the whole face.
    EXPECT_EQ(Table().item(0, 1)->text(), "Kmin ");

    Table().setCurrentCell(0, 0);
    EXPECT_TRUE(Child<QComboBox>("m_pFaceCB").isVisibleTo(&m_Dock));
    EXPECT_EQ(Child<QLabel>("m_pMDirectionT").text(), "I [65]");
    EXPECT_EQ(Child<QLabel>("m_pNDirectionT").text(), "J [33]");
    Child<QSpinBox>("m_pMDirectionStartE").setValue(5);
    EXPECT_EQ(m_pIntegrator->GetSubjectIJKMin(subjects[0]), (IVector3D{5, 1, 1}));
    // Only the narrowed direction is written out; J still runs over its full length and is not
    // mentioned.
    EXPECT_EQ(Table().item(0, 1)->text(), "Kmin i = 5, 65 ");
    // The end may not go below the start, so its minimum follows to 5.
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionEndE").minimum(), 5);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 2);

    Child<QComboBox>("m_pFaceCB").setCurrentText(QStringLiteral("Imin"));
    EXPECT_EQ(m_pIntegrator->GetSubjectFace(subjects[0]), 0);
    EXPECT_EQ(m_pIntegrator->GetSubjectIJKMin(subjects[0]), (IVector3D{5, 1, 1}));
    EXPECT_EQ(Child<QLabel>("m_pMDirectionT").text(), "J [33]");
    EXPECT_EQ(Child<QLabel>("m_pNDirectionT").text(), "K [17]");

    Child<QComboBox>("m_pTypeCB").setCurrentText(QStringLiteral("Mass Flow"));
    EXPECT_FALSE(Child<QComboBox>("m_pSubTypeCB").isVisibleTo(&m_Dock));
    Child<QComboBox>("m_pTypeCB").setCurrentText(QStringLiteral("Force"));
    EXPECT_TRUE(Child<QComboBox>("m_pSubTypeCB").isVisibleTo(&m_Dock));
}

TEST_F(CIntegratorDataDockTest, OneZoneAddedTwiceIsTwoSubjectsDeletedInOneStep)
{
    ASSERT_TRUE(AddZones({"Wing"}));
    ASSERT_TRUE(AddZones({"Wing"}));
    ASSERT_EQ(m_pIntegrator->GetSubjectIds().size(), 2);
    ASSERT_EQ(Table().rowCount(), 2);
    const int steps = m_pSimulation->GetUndoCount();
    // Selecting all gives several items for each row, one per filled cell, yet each subject is to
    // be deleted once and both in a single step.
    Table().selectAll();
    emit Table().SignalDeleteItem(Table().selectedItems(), -1);
    EXPECT_TRUE(m_pIntegrator->GetSubjectIds().isEmpty());
    EXPECT_EQ(Table().rowCount(), 0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
}

// Row numbers and subject positions differ here: row 0 shows the second subject. Using the row as
// an index would edit or delete the first one instead.
TEST_F(CIntegratorDataDockTest, ARowAddressesTheSubjectItShows)
{
    // The first subject's zone is not in the simulation: it has no row.
    const qint64 lost = m_pIntegrator->AddSubject();
    m_pIntegrator->SetSubject(lost, 999, 4, IVector3D{1, 1, 1}, IVector3D{2, 2, 1});
    ASSERT_TRUE(AddZones({"Tail"}));
    ASSERT_EQ(Table().rowCount(), 1);
    EXPECT_EQ(Table().item(0, 0)->text(), "Tail");
    Table().setCurrentCell(0, 0);
    // The 5 is Tail's length in I, so the current row led to the right subject.
    EXPECT_EQ(Child<QLabel>("m_pMDirectionT").text(), "I [5]");
    Table().selectRow(0);
    emit Table().SignalDeleteItem(Table().selectedItems(), -1);
    // The subject without a row survives, as it could not be selected.
    EXPECT_EQ(m_pIntegrator->GetSubjectIds(), QVector<qint64>{lost});
}
} // namespace
