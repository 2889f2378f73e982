/*
 * Checks the single marker point and the point cloud through their data alone, without making a
 * view. Bounds and pick points are read from the drawables directly, and the pick tree is
 * flattened by a small helper. The record tests save from one cloud and load into another that
 * starts with different contents, so a load that did nothing would be noticed. Where a record is
 * refused, both the points and the base settings must be as before.
 */
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/points/CPointDrawable.h"

#include "view/drawables/pick/BoxTreeNode.h"
#include "view/drawables/pick/CGLPoint.h"

#include <QDataStream>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
constexpr qint64 kView = 312;
const DVector3D kA = DVector3D::Set(1, 2, 3);
const DVector3D kB = DVector3D::Set(4, 5, 6);
const DVector3D kC = DVector3D::Set(-1, 0, 7);

// Goes through the tree depth first, a node's items before those of its three children, and stops
// at a null child. It appends to the list without owning the items, so callers clear it before
// collecting again.
void Collect(const BoxTreeNode *node, std::vector<const CGLItem *> &items)
{
    if (!node)
        return;
    for (const auto &item : node->GetItems())
        items.push_back(item.get());
    for (int child = 0; child < 3; ++child)
        Collect(node->GetChild(child), items);
}
} // namespace

TEST(CPointDrawableTest, ANewPointSitsAtTheOriginWithATinyBoxAndOnePickPoint)
{
    CPointDrawable point(-1, kView, -1);
    EXPECT_EQ(point.GetPoint(), DVector3D());
    ASSERT_NE(point.GetBoundingBoxMin(), nullptr);
    EXPECT_EQ(*point.GetBoundingBoxMin(), DVector3D::Set(-DBL_EPSILON, -DBL_EPSILON, -DBL_EPSILON));
    EXPECT_EQ(*point.GetBoundingBoxMax(), DVector3D::Set(DBL_EPSILON, DBL_EPSILON, DBL_EPSILON));
    EXPECT_TRUE(point.IsUploadPending());
    EXPECT_FALSE(point.NeedsPrepare());
    std::vector<const CGLItem *> items;
    Collect(point.GetPickTree(), items);
    ASSERT_EQ(items.size(), 1u);
    const auto *pick = dynamic_cast<const CGLPoint *>(items[0]);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->m_dValue, 999999.0);

    point.SetPoint(kA);
    items.clear();
    Collect(point.GetPickTree(), items);
    EXPECT_EQ(items.size(), 1u);
    DVector3D position;
    // The outputs start with values that differ from the expected ones, so the checks show that
    // DescribePick writes them even without a pick.
    IVector3D index = IVector3D::Set(5, 5, 5);
    QString variable = "x", text = "y";
    double value = 0;
    point.DescribePick(nullptr, position, index, variable, value, text);
    EXPECT_EQ(position, kA);
    EXPECT_EQ(index, IVector3D::Set(0, 0, 0));
    EXPECT_TRUE(variable.isEmpty() && text.isEmpty());
    EXPECT_EQ(value, DBL_MAX);
}

TEST(CPointCloudDrawableTest, MaskedPointsKeepThoseWithANonZeroEntry)
{
    CPointCloudDrawable cloud({}, -1, kView, -1);
    cloud.SetMaskedPoints({kA, kB, kC}, {1, 0, 1});
    EXPECT_EQ(cloud.GetPoints(), (QVector<DVector3D>{kA, kC}));
    EXPECT_TRUE(cloud.NeedsPrepare());
    cloud.Prepare();
    // Covers the two kept points. Had kB been counted, the maximum would be (4, 5, 7).
    EXPECT_EQ(*cloud.GetBoundingBoxMin(), DVector3D::Set(-1, 0, 3));
    EXPECT_EQ(*cloud.GetBoundingBoxMax(), DVector3D::Set(1, 2, 7));
}

TEST(CPointCloudDrawableTest, TheBinaryRecordAppendsThePointsAfterTheBaseRecordAndLoadsBack)
{
    CPointCloudDrawable cloud({kA, kB}, -1, kView, -1);
    cloud.SetLineThickness(4.5);
    const QByteArray record = cloud.SaveDisplaySettings();
    const QByteArray base = cloud.CDrawable::SaveDisplaySettings();
    // A length of 4 bytes precedes the base record, then come a count of 4 bytes and three
    // doubles, 24 bytes, for each of the two points.
    EXPECT_EQ(record.size(), 4 + base.size() + 4 + 2 * 24);

    CPointCloudDrawable copy({kC}, -1, kView, -1);
    ASSERT_TRUE(copy.LoadDisplaySettings(record, 1.7));
    EXPECT_EQ(copy.GetPoints(), (QVector<DVector3D>{kA, kB}));
    EXPECT_EQ(copy.GetLineThickness(), 4.5);
}

// A record cut inside its points, or claiming more points than it holds,
// used to empty the points and report success.
TEST(CPointCloudDrawableTest, ACutOrOverlongRecordIsRefusedWithNothingChanged)
{
    CPointCloudDrawable cloud({kA, kB}, -1, kView, -1);
    const QByteArray record = cloud.SaveDisplaySettings();
    QByteArray overlong = record;
    {
        QDataStream in(record);
        QByteArray base;
        in >> base;
        QDataStream out(&overlong, QIODevice::WriteOnly);
        // Writing begins at the front of the copied record, so this replaces the old count in
        // place. The record then claims 2147483647 points and holds two.
        out << base << quint32(0x7fffffff);
    }
    for (const QByteArray &bad : {record.left(record.size() - 5), overlong, QByteArray("x")}) {
        CPointCloudDrawable target({kC}, -1, kView, -1);
        target.SetLineThickness(1.25);
        EXPECT_FALSE(target.LoadDisplaySettings(bad, 1.7));
        EXPECT_EQ(target.GetPoints(), QVector<DVector3D>{kC});
        // The base part of the first two records is intact, so this fails if it is applied before
        // the points have been read.
        EXPECT_EQ(target.GetLineThickness(), 1.25);
    }
}

TEST(CPointCloudDrawableTest, TheDisplayFileObjectCarriesTheListAndShortEntriesReadAsTheOrigin)
{
    CPointCloudDrawable cloud({kA}, -1, kView, -1);
    const QJsonObject object = cloud.DisplaySettingsToJson();
    EXPECT_EQ(object.value("xyzList").toArray(), (QJsonArray{QJsonArray{1.0, 2.0, 3.0}}));

    QJsonObject edited = object;
    // An entry with fewer than three values becomes the origin as a whole, while a value that is
    // not a number reads as 0 and its neighbours are kept.
    edited.insert("xyzList", QJsonArray{QJsonArray{1, 2, 3}, QJsonArray{4, 5}, QJsonArray{"a", 1, 2}});
    CPointCloudDrawable target({}, -1, kView, -1);
    ASSERT_TRUE(target.DisplaySettingsFromJson(edited, 1.7));
    EXPECT_EQ(target.GetPoints(),
              (QVector<DVector3D>{DVector3D::Set(1, 2, 3), DVector3D(), DVector3D::Set(0, 1, 2)}));
    // Without the key the points are emptied, not kept.
    edited.remove("xyzList");
    ASSERT_TRUE(target.DisplaySettingsFromJson(edited, 1.7));
    EXPECT_TRUE(target.GetPoints().isEmpty());
}
