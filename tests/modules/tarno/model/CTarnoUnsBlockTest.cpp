// Tarno blocks: boundary-condition ids, their face selectables and texts.
#include "modules/tarno/model/CTarnoUnsBlock.h"

#include "modules/tarno/model/CTarnoBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "support/modules/tarno/CTarnoScene.h"

namespace
{
class CTarnoUnsBlockTest : public CTarnoScene
{
protected:
    QVector<ISelectable *> Faces(const CTarnoUnsBlock &block) const
    {
        // Asks the manager, not the block, so it sees what is registered for the view, including a
        // face whose condition is already gone.
        return CSelectableManager::Instance()->GetItemSelectables(kViewId, m_nSimulationId, block.GetId(), 2);
    }
};

TEST_F(CTarnoUnsBlockTest, ANewBlockIsAnUnnamedUnstructuredGrid)
{
    // Stands alone, outside any simulation, so the values below are those of the constructor.
    CTarnoUnsBlock block;
    EXPECT_EQ(block.GetName(0), "NONAME");
    EXPECT_EQ(block.GetInt("#GridType", 0), 2);
    EXPECT_EQ(block.GetItemType(), 0);
    EXPECT_EQ(block.GetCategory(), 1);
}

TEST_F(CTarnoUnsBlockTest, TheNextIdFollowsTheLastInListOrder)
{
    CTarnoUnsBlock *block = AddBlock("B1", Path("b1.cgns"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->AddBoundaryCondition("first", 0, false), 1);
    block->SetString("BC.2.Name", "two", {});
    block->SetString("BC.5.Name", "five", {});
    // The id is the last one plus one, 5 + 1 = 6, although the block has only three conditions;
    // counting them would give 4.
    EXPECT_EQ(block->AddBoundaryCondition("next", 1, false), 6);
    EXPECT_EQ(block->GetInt("BC.6.BCType", 0), 1);
    EXPECT_EQ(block->GetInt("BC.6.BCSubType", 1), 1);
}

TEST_F(CTarnoUnsBlockTest, AnUnnamedWallKeepsItsCondition)
{
    CTarnoUnsBlock *block = AddBlock("B1", Path("b1.cgns"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->AddBoundaryCondition(QString(), 0, false), 1);
    EXPECT_EQ(block->GetBCIds(), QVector<qint64>{1});
    // The second id shows that the unnamed condition is really stored. Had it left no entry, this
    // call would give 1 again.
    EXPECT_EQ(block->AddBoundaryCondition(QString(), 0, false), 2);
}

TEST_F(CTarnoUnsBlockTest, FacesAreMadeOncePerViewAndGoWithTheirCondition)
{
    CTarnoUnsBlock *block = AddBlock("B1", Path("b1.cgns"));
    ASSERT_NE(block, nullptr);
    // With false as the last argument no face is made until CreateSelectables runs; the text test
    // below passes true and finds its face at once.
    const qint64 bc = block->AddBoundaryCondition("Wall_top", 0, false);
    EXPECT_TRUE(Faces(*block).isEmpty());
    block->CreateSelectables(kViewId);
    // The repeated call must find the face already there and add no second one.
    block->CreateSelectables(kViewId);
    ASSERT_EQ(Faces(*block).size(), 1);
    EXPECT_NE(dynamic_cast<CTarnoBCSelectable *>(Faces(*block).first()), nullptr);
    // The qualified call runs CDataPack's own RemoveChild and no override of it. Only the data
    // goes, so the next CreateSelectables has to notice the face without a condition and drop it.
    block->CDataPack::RemoveChild(QStringLiteral("BC.%1").arg(bc));
    block->CreateSelectables(kViewId);
    EXPECT_TRUE(Faces(*block).isEmpty());
}

struct STextCase {
    qint64 type;
    const char *status;
    const char *column;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class TarnoFaceTextTest : public CTarnoUnsBlockTest, public ::testing::WithParamInterface<STextCase>
{
};

// The type column names the block too: BCs of several blocks share their names.
TEST_P(TarnoFaceTextTest, ShowsTheNameAndTypeCaptionAtTheBlock)
{
    CTarnoUnsBlock *block = AddBlock("B1", Path("b1.cgns"));
    ASSERT_NE(block, nullptr);
    const qint64 bc = block->AddBoundaryCondition("Wall_top", GetParam().type, true);
    const QVector<ISelectable *> faces = block->GetBCSelectables(kViewId, bc);
    ASSERT_EQ(faces.size(), 1);
    const auto *face = dynamic_cast<const CTarnoBCSelectable *>(faces.first());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetStatusbarString(), GetParam().status);
    EXPECT_EQ(face->GetColumnText(0), "Wall_top");
    EXPECT_EQ(face->GetColumnText(1), GetParam().column);
    // A column past the name and the type gives an empty text.
    EXPECT_EQ(face->GetColumnText(2), "");
}

// Type 7 has no caption: the brackets stay empty, and the column begins at the "@" with no blank
// before it.
INSTANTIATE_TEST_SUITE_P(Types, TarnoFaceTextTest,
                         ::testing::Values(STextCase{2, "Face Wall_top [Symmetry]", "Symmetry @ B1"},
                                           STextCase{0, "Face Wall_top [Wall]", "Wall @ B1"},
                                           STextCase{7, "Face Wall_top []", "@ B1"}));
} // namespace
