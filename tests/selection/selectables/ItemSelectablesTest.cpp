// The item and vertex selectables: texts, the vertex's point and clones.
#include "selection/selectables/CItemSelectable.h"
#include "selection/selectables/CVertexSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "selection/CSelectableManager.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "view/drawables/points/CPointDrawable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 4;

// Opens a simulation with one log item whose name and description the texts are checked against.
// The fixture does not own what its pointers refer to: once the simulation is closed or reset,
// they must not be used.
class ItemSelectablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Also fills m_pSimulation, which the next line needs.
        m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
        m_pItem = m_pSimulation->Add(TestModule::kLogType);
        m_pItem->SetName(QStringLiteral("wing"), 0);
        m_pItem->SetDescription(QStringLiteral("left"));
    }
    void TearDown() override { ResetSimulationManager(); }

    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulation = -1;
    CItem *m_pItem = nullptr;
};

TEST_F(ItemSelectablesTest, ColumnsShowTheItemUntilItsSimulationCloses)
{
    CItemSelectable selectable(TestModule::kLogCategory, m_nSimulation, kView, m_pItem->GetId(), false);
    EXPECT_EQ(selectable.GetColumnCount(), 2);
    EXPECT_EQ(selectable.GetColumnText(0), m_pItem->GetDisplayName());
    EXPECT_EQ(selectable.GetColumnText(1), QStringLiteral("left"));
    EXPECT_TRUE(selectable.GetStatusbarString().endsWith(QStringLiteral(": ") + m_pItem->GetDisplayName()));
    // A higher count adds no text: a column without content reads as a single space, not as an
    // empty string.
    selectable.SetColumnCount(3);
    EXPECT_EQ(selectable.GetColumnText(2), QStringLiteral(" "));

    // The simulation was opened in this one view, so closing it there ends it, as the assertion
    // checks. The selectable outlives it and must notice that its item is gone. From here on
    // m_pItem must not be dereferenced.
    CSimulationManager::Instance()->CloseSimulationInView(m_nSimulation, kView);
    ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(m_nSimulation), nullptr);
    EXPECT_EQ(selectable.GetColumnText(0), QStringLiteral(" "));
    EXPECT_EQ(selectable.GetColumnText(1), QStringLiteral(" "));
    // Unlike the columns, which fall back to a space, the status text becomes empty.
    EXPECT_TRUE(selectable.GetStatusbarString().isEmpty());
}

TEST_F(ItemSelectablesTest, TheVertexPointIsKeptUnderXyzAndNotSetReadsAsTheOrigin)
{
    CVertexSelectable vertex(4096, m_nSimulation, kView, m_pItem->GetId(), false);
    ASSERT_EQ(vertex.GetOwnDrawables().size(), 1);
    EXPECT_EQ(vertex.GetPointDrawable()->GetPoint(), DVector3D());
    EXPECT_EQ(vertex.GetPointDrawable()->GetSelectable(), &vertex);
    // SetXYZ keeps the point as a property and also passes it to the drawable; the two must agree.
    vertex.SetXYZ(DVector3D::Set(1, 2, 3));
    EXPECT_EQ(vertex.GetXYZ(), DVector3D::Set(1, 2, 3));
    EXPECT_EQ(vertex.GetPointDrawable()->GetPoint(), DVector3D::Set(1, 2, 3));
    // Three times 999999 counts as not set: the XYZ entry leaves DVector3DNames, and GetXYZ gives
    // the origin instead of the marker value.
    vertex.SetXYZ(DVector3D::Set(999999, 999999, 999999));
    EXPECT_FALSE(vertex.DVector3DNames.contains(QStringLiteral("XYZ")));
    EXPECT_EQ(vertex.GetXYZ(), DVector3D());
}

TEST_F(ItemSelectablesTest, ClonesKeepTheirSourcesPropertiesUnderANewSerial)
{
    CVertexSelectable vertex(4096, m_nSimulation, kView, m_pItem->GetId(), false);
    vertex.SetXYZ(DVector3D::Set(1, 2, 3));
    // These are changed after construction, so a clone that merely repeated the constructor
    // arguments would lose them.
    vertex.SetMainSelectable(true);
    vertex.SetSupportAnnotationColormap(true);
    vertex.SetWireframeColor(QColor(1, 2, 3), false);
    std::unique_ptr<ISelectable> clone(vertex.Clone(kView + 1, m_pItem->GetId()));
    auto *copy = dynamic_cast<CVertexSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetXYZ(), DVector3D::Set(1, 2, 3));
    // The copy's drawable needs the point as well; copying the property alone would leave the
    // drawn point at the origin.
    EXPECT_EQ(copy->GetPointDrawable()->GetPoint(), DVector3D::Set(1, 2, 3));
    EXPECT_TRUE(copy->IsMainSelectable());
    EXPECT_EQ(copy->GetStatusbarString(), vertex.GetStatusbarString());
    EXPECT_TRUE(copy->IsSupportAnnotationColormap());
    EXPECT_EQ(copy->GetMask(), 4096);
    EXPECT_EQ(copy->GetWireframeColor(), QColor(1, 2, 3));
    // The manager finds selectables by serial, so a copy sharing its source's serial could not be
    // told from it.
    EXPECT_NE(copy->GetSerial(), vertex.GetSerial());
    EXPECT_EQ(CSelectableManager::Instance()->FindSelectable(kView + 1, m_nSimulation, copy->GetSerial()), copy);

    // The plain item selectable is cloned with another mask than the vertex, so the mask has to be
    // taken from the source.
    CItemSelectable plain(32, m_nSimulation, kView, m_pItem->GetId(), false);
    plain.SetMainSelectable(true);
    std::unique_ptr<ISelectable> plainClone(plain.Clone(kView + 1, m_pItem->GetId()));
    EXPECT_TRUE(plainClone->IsMainSelectable());
    EXPECT_EQ(plainClone->GetMask(), 32);
}
} // namespace
