// The derived objects a Kelvo simulation makes in a view: their categories,
// subjects (from the selection, else from the blocks), the serial returned,
// the registration, and the opening and selecting of an interactive one.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Creates cuts, ISO surfaces, extreme points and streamlines in one view and checks what each is
// made from. The fixture fills the view with selectables of known masks, and one table then drives
// the four creation operations through the same steps. For each row the selection is set, the
// object is created and found again by the returned serial, and its mask, subjects and effect on
// the selection are compared. The object is removed at the end of its row, so the rows do not
// build on one another.
constexpr qint64 kViewId = 3;

// Holds a simulation with two blocks and selectables on and beside them. The masks used are 1 for
// blocks, 2 for boundary conditions, 4 for cuts and 32 for a kind that no creation here accepts as
// a subject.
class CKelvoDerivedObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = new CKelvoSimulation();
        // The id returned here goes into each selectable, so the simulation has to be added before
        // Make is called.
        m_nId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, -1);
        m_nBlock0 = m_pSimulation->CreateItem(CUnsBlock::kItemType, 0, false, -1, -1, 0);
        // An item of another type lies between the two blocks, so code that took every item, or a
        // run of neighbouring ones, for blocks would give wrong subjects.
        m_pSimulation->CreateItem(CKelvoSimulation::GeometryItemType, 0, false, -1, -1, 0);
        m_nBlock1 = m_pSimulation->CreateItem(CUnsBlock::kItemType, 0, false, -1, -1, 0);
        // Block 0 has two block selectables, block 1 one.
        m_pBlock0 = Make(1, m_nBlock0, true);
        m_pBlock0b = Make(1, m_nBlock0, true);
        m_pBlock1 = Make(1, m_nBlock1, true);
        m_pBC = Make(2, m_nBlock1, true);
        m_pCut = Make(4, -1, true);
        m_pLog = Make(32, -1, false);
        // Lies on block 1 but in the next view, so it must not turn up among the subjects of an
        // object made in this view.
        m_pOtherView = new CTestSelectable(1, m_nId, kViewId + 1, m_nBlock1);
        // Creating an object interactively announces a double click on it, which is recorded here
        // in the order of arrival.
        m_DoubleClicks = QObject::connect(CSelectableManager::Instance(),
                                          qOverload<ISelectable *>(&CSelectableManager::SignalSelectableDoubleClicked),
                                          [this](ISelectable *selectable) { m_DoubleClicked.append(selectable); });
    }

    void TearDown() override
    {
        // The connection has no receiver object that would end it, and its lambda holds this
        // fixture. Left connected, a later signal would write into a destroyed list; it is cut
        // before the reset so that signals sent meanwhile are not recorded either.
        QObject::disconnect(m_DoubleClicks);
        ResetSimulationManager();
    }

    // An item id of -1 stands for a selectable that belongs to no item, as with the cut and the
    // log.
    CTestSelectable *Make(qint64 mask, qint64 itemId, bool canCut)
    {
        auto *selectable = new CTestSelectable(mask, m_nId, kViewId, itemId);
        // This flag decides whether a cut takes the selectable as a subject: with both m_pBC and
        // m_pLog selected, m_pBC alone is used.
        selectable->SetBool("CanCalculatePlaneIntersection", canCut, false);
        return selectable;
    }

    CKelvoSimulation *m_pSimulation = nullptr;
    qint64 m_nId = -1;
    qint64 m_nBlock0 = -1;
    qint64 m_nBlock1 = -1;
    CTestSelectable *m_pBlock0 = nullptr;
    CTestSelectable *m_pBlock0b = nullptr;
    CTestSelectable *m_pBlock1 = nullptr;
    CTestSelectable *m_pBC = nullptr;
    CTestSelectable *m_pCut = nullptr;
    CTestSelectable *m_pLog = nullptr;
    CTestSelectable *m_pOtherView = nullptr;
    QVector<ISelectable *> m_DoubleClicked;
    QMetaObject::Connection m_DoubleClicks;
};

// The subjects the new selectable holds: serials, or for an ISO surface
// item ids.
QVector<qint64> SubjectsOf(const ISelectable *made)
{
    if (const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(made))
        return surface->GetIntersector()->GetSubjects();
    if (const auto *iso = dynamic_cast<const CISOSurfaceSelectable *>(made))
        return iso->GetSubjectItems();
    if (const auto *extreme = dynamic_cast<const CExtremePointSelectable *>(made))
        return extreme->GetSubjects();
    // Other types give an empty list, which is what the streamline rows compare with.
    return {};
}

TEST_F(CKelvoDerivedObjectsTest, EachCreationTakesItsCategoryAndSubjects)
{
    // The creation operations, called through std::function: GCC's
    // undefined-behaviour checks of a call through a member pointer to a
    // non-virtual function read a stale object pointer and report a
    // misaligned fixture.
    using Create = std::function<qint64(CKelvoSimulation &, qint64, bool)>;
    struct Case
    {
        const char *name;
        Create create;
        // True asks for the set-up: subjects are filled in, and the new object is selected and
        // opened.
        bool interactive;
        std::function<QVector<ISelectable *>()> selection;
        qint64 category;
        // Compared in order, so the blocks' subjects must come in the order in which the blocks
        // were created.
        std::function<QVector<qint64>()> subjects;
    };
    auto serials = [](const QVector<CTestSelectable *> &list) {
        QVector<qint64> out;
        for (const CTestSelectable *selectable : list)
            out.append(selectable->GetSerial());
        return out;
    };
    auto none = [] { return QVector<ISelectable *>{}; };
    // Without a selection a cut takes the first selectable of each block, so m_pBlock0b is left
    // out, while an extreme point takes all three. An ISO surface takes both blocks although m_pBC
    // is selected. Without set-up, an extreme point still takes the fitting part of the selection
    // but does not fall back on the blocks.
    const Case cases[] = {
        {"cut of the blocks' first selectables", &CKelvoSimulation::CreateCoordinateSurface, true, none, 4,
         [&] { return serials({m_pBlock0, m_pBlock1}); }},
        {"cut of the selection a plane can cut", &CKelvoSimulation::CreateCoordinateSurface, true,
         [&] { return QVector<ISelectable *>{m_pBC, m_pLog}; }, 4, [&] { return serials({m_pBC}); }},
        {"cut without set-up", &CKelvoSimulation::CreateCoordinateSurface, false, none, 4,
         [] { return QVector<qint64>{}; }},
        {"ISO surface of every block", &CKelvoSimulation::CreateISOSurface, true,
         [&] { return QVector<ISelectable *>{m_pBC}; }, 8, [&] { return QVector<qint64>{m_nBlock0, m_nBlock1}; }},
        {"ISO surface without set-up", &CKelvoSimulation::CreateISOSurface, false, none, 8,
         [] { return QVector<qint64>{}; }},
        {"extreme point of every block selectable", &CKelvoSimulation::CreateExtremePoint, true, none, 16,
         [&] { return serials({m_pBlock0, m_pBlock0b, m_pBlock1}); }},
        {"extreme point of blocks, conditions and cuts selected", &CKelvoSimulation::CreateExtremePoint, true,
         [&] { return QVector<ISelectable *>{m_pBlock1, m_pBC, m_pCut, m_pLog}; }, 16,
         [&] { return serials({m_pBlock1, m_pBC, m_pCut}); }},
        {"extreme point of the selection without set-up", &CKelvoSimulation::CreateExtremePoint, false,
         [&] { return QVector<ISelectable *>{m_pBC, m_pLog}; }, 16, [&] { return serials({m_pBC}); }},
        {"extreme point without set-up or selection", &CKelvoSimulation::CreateExtremePoint, false, none, 16,
         [] { return QVector<qint64>{}; }},
        {"streamline", &CKelvoSimulation::CreateStreamline, true, none, 64, [] { return QVector<qint64>{}; }},
        {"streamline without set-up", &CKelvoSimulation::CreateStreamline, false, none, 64,
         [] { return QVector<qint64>{}; }},
    };
    CSelectableManager *selectables = CSelectableManager::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<ISelectable *> selection = c.selection();
        // Set for each row, even to nothing, because an interactive creation replaces the
        // selection.
        selectables->SetSelection(kViewId, m_nId, selection);
        m_DoubleClicked.clear();
        const qint64 serial = c.create(*m_pSimulation, kViewId, c.interactive);
        ISelectable *made = selectables->FindSelectable(kViewId, m_nId, serial);
        // Has to stop the test, since the lines below use the pointer.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetSerial(), serial);
        EXPECT_EQ(made->GetMask(), c.category);
        EXPECT_EQ(made->GetItemId(), -1);
        EXPECT_EQ(SubjectsOf(made), c.subjects());
        const QVector<ISelectable *> selected = selectables->GetSelectedSelectables(kViewId, m_nId, -1);
        // An interactive object becomes the sole selection and is double-clicked once; a quiet one
        // leaves the selection exactly as it was and opens nothing.
        if (c.interactive) {
            EXPECT_EQ(selected, QVector<ISelectable *>{made});
            EXPECT_EQ(m_DoubleClicked, QVector<ISelectable *>{made});
        } else {
            EXPECT_EQ(selected, selection);
            EXPECT_TRUE(m_DoubleClicked.isEmpty());
        }
        // Would otherwise stay in the view as a further cut, surface or point for the following
        // rows; the pointer is not used afterwards.
        selectables->RemoveSelectable(made, true);
    }
}
} // namespace
