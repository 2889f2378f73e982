/*
 * Follows a geometry item from its STL file through to the views that show it. The first tests
 * write small files to a temporary folder and check how path, name, mesh and missing flag move
 * together, also across saving, loading and copying. The next ones feed matrices to the scale
 * extraction and to the item's change handler, which must both tell a composed change from a
 * replacing one. The last fixture registers a simulation in two views through a global manager, so
 * its tests depend on teardown to reset that shared state.
 */
#include "io/stl/CStlGeometryItem.h"

#include "core/simulation/CSimulationManager.h"
#include "io/stl/StlGeometryEntries.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStlGeometrySelectable.h"
#include "view/drawables/shapes/CStlGeometryDrawable.h"

#include "support/core/CStlTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/io/CStlTestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class StlGeometryItemTest : public ::testing::Test
{
protected:
    // The checks inside use EXPECT because a gtest ASSERT needs a function that returns void.
    // After a failed write the path is still returned.
    QString WriteCube(const QString &name) const
    {
        const QString path = m_Dir.filePath(name);
        EXPECT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(CStlTestFiles::Cube())));
        return path;
    }

    // gtest builds a new fixture for each test, so equal file names in two tests land in different
    // folders. The folder is deleted with the fixture.
    QTemporaryDir m_Dir;
};

TEST_F(StlGeometryItemTest, FileNamesTheItemByItsBaseName)
{
    // Only the last suffix is dropped, so "wing.v2.stl" gives "wing.v2". The name of "/data/.stl"
    // is empty once its suffix is gone, and an empty path has none at all; in both cases the old
    // name has to stay while the path is still stored.
    const struct
    {
        QString path;
        QString name;
    } cases[] = {
        {QStringLiteral("/data/wing.stl"), QStringLiteral("wing")},
        {QStringLiteral("/data/wing.v2.stl"), QStringLiteral("wing.v2")},
        {QStringLiteral("/data/.stl"), QStringLiteral("before")},
        {QString(), QStringLiteral("before")},
    };
    for (const auto &c : cases) {
        CStlGeometryItem item;
        item.SetName(QStringLiteral("before"), 0);
        item.SetStlFile(c.path);
        EXPECT_EQ(item.GetStlFile(), c.path);
        EXPECT_EQ(item.GetName(0), c.name) << c.path.toStdString();
    }
}

TEST_F(StlGeometryItemTest, UpdateReadsTheFileOrMarksItMissing)
{
    const QString good = WriteCube(QStringLiteral("cube.stl"));
    const QString bad = m_Dir.filePath(QStringLiteral("bad.stl"));
    // The text opens like an ASCII STL file but its facet has no vertices, so the file exists and
    // still yields no mesh.
    ASSERT_TRUE(CStlTestFiles::Write(bad, "solid x\nfacet\n"));
    const struct
    {
        QString path;
        bool missing;
        int triangles;
    } cases[] = {
        {good, false, 12},
        {QString(), true, 0},
        {m_Dir.filePath(QStringLiteral("gone.stl")), true, 0},
        {bad, true, 0},
    };
    for (const auto &c : cases) {
        CStlGeometryItem item;
        // One degenerate triangle, with all three corners on vertex 0. Its count of 1 differs from
        // both expected results, 12 and 0, so a mesh left over from the previous file can't pass
        // for either.
        StlMesh stale;
        stale.Indices = {0, 0, 0};
        stale.Vertices = {DVector3D{}};
        item.SetStlFileAndMesh(QStringLiteral("/elsewhere.stl"), stale);
        // The path goes in through the string property, which leaves the item with a new file name
        // beside the old mesh. UpdateGridFileNames has to notice this, and must clear the mesh
        // when the new file can't be read.
        item.SetString(QStringLiteral("Grid.AbsoluteFileName"), c.path, QString());
        item.UpdateGridFileNames();
        EXPECT_EQ(item.IsMissing(), c.missing) << c.path.toStdString();
        EXPECT_EQ(item.GetMesh().GetTriangleCount(), c.triangles) << c.path.toStdString();
    }
}

// An item rebuilt from its saved bytes (redo, reopening) must show its
// geometry again; one that already holds the file's mesh keeps it.
TEST_F(StlGeometryItemTest, LoadReadsTheMeshOnlyForANewFile)
{
    const QString path = WriteCube(QStringLiteral("cube.stl"));
    CStlGeometryItem original;
    original.SetId(4);
    original.SetStlFile(path);
    original.UpdateGridFileNames();
    ASSERT_EQ(original.GetMesh().GetTriangleCount(), 12);
    const QByteArray bytes = original.Save();

    // This item starts without a mesh, so the 12 triangles can only come from Load reading the
    // file named in the bytes.
    CStlGeometryItem rebuilt;
    ASSERT_TRUE(rebuilt.Load(bytes, -1));
    EXPECT_EQ(rebuilt.GetMesh().GetTriangleCount(), 12);
    EXPECT_FALSE(rebuilt.IsMissing());

    // With the file gone, reading it again would give no triangles and set the missing flag. The
    // mesh survives only if Load sees that the path is unchanged and skips the read.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(original.Load(bytes, -1));
    EXPECT_EQ(original.GetMesh().GetTriangleCount(), 12);
    EXPECT_FALSE(original.IsMissing());

    // The file no longer exists here, so Assign has to take the mesh from the other item. It takes
    // over the id 4 as well.
    CStlGeometryItem copy;
    copy.Assign(original);
    EXPECT_EQ(copy.GetMesh().GetTriangleCount(), 12);
    EXPECT_EQ(copy.GetId(), 4);
}

DMatrix4x4 Scaled(double s)
{
    DMatrix4x4 m;
    m.Scaling(s);
    return m;
}

// The axis is not of unit length (about 2.26), yet the tests expect a scale of exactly 1 from this
// matrix, so they rely on Rotation normalising it.
DMatrix4x4 Rotated(double angle)
{
    DMatrix4x4 m;
    m.Rotation(angle, DVector3D{0.3, -1.0, 2.0});
    return m;
}

// A uniform factor is multiplied onto the previous scale when composing and stands alone when
// replacing: 2.0 with 1.5 gives 3.0, while a replacing 4 gives 4.0. A matrix without one usable
// factor counts as 1, which keeps 2.0 when composing and gives 1.0 when replacing.
TEST(ExtractUniformScaleTest, FollowsUniformScalingsOnly)
{
    DMatrix4x4 stretch;
    stretch.AxisScaling(DVector3D{1, 1, 2});
    DMatrix4x4 shear;
    // One axis vector becomes sqrt(1.25), about 1.118, long while the others stay at 1, so there
    // is no common factor.
    shear.At(0, 1) = 0.5;
    // Rotation and shift must not hide the factor: 2.0 * 2.5 = 5.0.
    DMatrix4x4 rotatedScale = Rotated(0.7);
    rotatedScale.Scaling(2.5);
    rotatedScale.Translation(DVector3D{4, 5, 6});
    // A factor of 0 would turn the stored scale into 0, and no later composed change could bring
    // it back.
    DMatrix4x4 zero;
    for (double &value : zero.m)
        value = 0.0;
    DMatrix4x4 brokenColumn;
    // Comparisons with NaN are false, so a test that merely rejects lengths differing by too much
    // would let this matrix through.
    brokenColumn.At(1, 2) = std::nan("");
    const struct
    {
        const char *what;
        double previous;
        DMatrix4x4 matrix;
        bool compose;
        double expected;
    } cases[] = {
        {"composed uniform 1.5", 2.0, Scaled(1.5), true, 3.0},
        {"composed one-axis stretch", 2.0, stretch, true, 2.0},
        {"replaced by a rotation", 2.0, Rotated(1.1), false, 1.0},
        {"replaced by a uniform 4", 2.0, Scaled(4.0), false, 4.0},
        {"replaced by a stretch", 2.0, stretch, false, 1.0},
        {"composed rotation with scale and shift", 2.0, rotatedScale, true, 5.0},
        {"composed shear", 2.0, shear, true, 2.0},
        {"composed zero matrix", 2.0, zero, true, 2.0},
        {"composed column not a number", 2.0, brokenColumn, true, 2.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(ExtractUniformScale(c.previous, c.matrix, c.compose), c.expected, 1e-12) << c.what;
}

TEST(StlGeometryTransformTest, ComposedChangeActsAfterTheTransform)
{
    CStlGeometryItem item;
    item.SetScale(2.0);
    DMatrix4x4 shift;
    shift.Translation(DVector3D{1, 0, 0});
    item.SetTransform(shift);
    // The origin is first shifted to (1, 0, 0) and then scaled to (1.5, 0, 0). In the opposite
    // order it would end at (1, 0, 0). The scale goes from 2.0 to 3.0.
    item.GridChanged(STransformMatrix::FromMatrix(Scaled(1.5)), true);
    EXPECT_DOUBLE_EQ(item.GetScale(), 3.0);
    // Scaling after the shift moves the shift too.
    EXPECT_EQ(item.GetTransform().MapPoint(DVector3D{0, 0, 0}), (DVector3D{1.5, 0, 0}));

    // Without composing, the earlier shift and the scale of 3.0 are both discarded.
    item.GridChanged(STransformMatrix::FromMatrix(Rotated(0.4)), false);
    EXPECT_DOUBLE_EQ(item.GetScale(), 1.0);
    EXPECT_EQ(item.GetTransform(), Rotated(0.4));
}
// A geometry item of a simulation shown in views 3 and 7.
class StlGeometrySelectablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = new CStlTestSimulation();
        CSimulationManager *manager = CSimulationManager::Instance();
        manager->AddSimulation(m_pSimulation, kFirstView);
        manager->AddSimulationToView(m_pSimulation->GetSimulationId(), kSecondView, -1);
    }
    // The manager is a singleton that outlives the fixture, so without the reset the simulation
    // and its views would still be there for the next test.
    void TearDown() override { ResetSimulationManager(); }

    QVector<ISelectable *> Selectables(qint64 viewId, const CItem *item) const
    {
        return CSelectableManager::Instance()->GetItemSelectables(viewId, m_pSimulation->GetSimulationId(),
                                                                  item->GetId(), -1);
    }

    static constexpr qint64 kFirstView = 3;
    static constexpr qint64 kSecondView = 7;
    CStlTestSimulation *m_pSimulation = nullptr;
};

TEST_F(StlGeometrySelectablesTest, OneGeometrySelectablePerViewHoweverOftenAsked)
{
    CItem *item = m_pSimulation->Add(TestModule::kStlType);
    ASSERT_NE(dynamic_cast<CStlGeometryItem *>(item), nullptr);
    item->CreateSelectables(kFirstView);
    item->CreateSelectables(kFirstView);
    // View -1 stands for all views of the simulation. View 3 has now been asked three times and
    // view 7 once, and both must hold exactly one selectable.
    item->CreateSelectables(-1);
    for (const qint64 view : {kFirstView, kSecondView}) {
        const QVector<ISelectable *> selectables = Selectables(view, item);
        ASSERT_EQ(selectables.size(), 1) << view;
        auto *geometry = dynamic_cast<CStlGeometrySelectable *>(selectables.at(0));
        ASSERT_NE(geometry, nullptr) << view;
        EXPECT_TRUE(geometry->IsMainSelectable());
        EXPECT_EQ(geometry->GetMask(), TestModule::kStlCategory);
        EXPECT_EQ(geometry->GetInt(QStringLiteral("BaseDataDockMask"), 0), 6);
        EXPECT_EQ(item->GetMainSelectable(view), geometry);
    }
    const ISelectable *original = Selectables(kFirstView, item).at(0);
    // Clone hands over a raw pointer that the caller has to delete. View 11 is not a view of the
    // simulation; the clone just takes the id it is given.
    std::unique_ptr<ISelectable> clone(original->Clone(11, item->GetId()));
    EXPECT_NE(dynamic_cast<CStlGeometrySelectable *>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetViewId(), 11);
    EXPECT_TRUE(clone->IsMainSelectable());
    EXPECT_EQ(clone->GetInt(QStringLiteral("BaseDataDockMask"), 0), 6);
    // Display settings belong to one view, so with -1 there is nothing to save and restoring is
    // refused.
    EXPECT_TRUE(item->SaveDisplayJson(-1).isEmpty());
    EXPECT_FALSE(item->RestoreDisplayJson(QJsonObject(), -1, 0.0));
}

// The display object carries the settings of the selectable's drawable in
// one view; restoring it there brings them back.
TEST_F(StlGeometrySelectablesTest, DisplayJsonCarriesTheDrawableSettings)
{
    CItem *item = m_pSimulation->Add(TestModule::kStlType);
    item->CreateSelectables(kFirstView);
    auto *selectable = dynamic_cast<CSelectable *>(item->GetMainSelectable(kFirstView));
    ASSERT_NE(selectable, nullptr);
    ASSERT_EQ(selectable->GetOwnDrawables().size(), 1);
    EXPECT_NE(dynamic_cast<CStlGeometryDrawable *>(selectable->GetOwnDrawables().first()), nullptr);
    const QColor shade(12, 34, 56);
    selectable->SetShadeColor(shade, false);
    selectable->SetDisplayType(2, false);
    const QJsonObject json = item->SaveDisplayJson(kFirstView);
    ASSERT_EQ(json.value(QStringLiteral("drawables")).toArray().size(), 1);
    // No selectable was created for view 7, so its display object is empty.
    EXPECT_TRUE(item->SaveDisplayJson(kSecondView).isEmpty());

    // Both settings are moved away from the saved values, otherwise the checks after restoring
    // would pass even if nothing was restored.
    selectable->SetShadeColor(Qt::white, false);
    selectable->SetDisplayType(1, false);
    EXPECT_TRUE(item->RestoreDisplayJson(json, kFirstView, 1.7));
    EXPECT_EQ(selectable->GetShadeColor(), shade);
    EXPECT_EQ(selectable->GetDisplayType(), 2);
    // An object without drawables changes nothing.
    EXPECT_TRUE(item->RestoreDisplayJson(QJsonObject(), kFirstView, 1.7));
    EXPECT_EQ(selectable->GetShadeColor(), shade);

    // A clone into another view has its own drawable with the same settings.
    std::unique_ptr<ISelectable> clone(selectable->Clone(kSecondView, item->GetId()));
    auto *cloned = dynamic_cast<CSelectable *>(clone.get());
    ASSERT_EQ(cloned->GetOwnDrawables().size(), 1);
    // A shared drawable would make a colour change in one view show up in the other.
    EXPECT_NE(cloned->GetOwnDrawables().first(), selectable->GetOwnDrawables().first());
    EXPECT_EQ(cloned->GetShadeColor(), shade);
    EXPECT_EQ(cloned->GetDisplayType(), 2);
}

// Restored entries get a selectable in the view they are restored for; in
// mode 1 new items get one in every view.
TEST_F(StlGeometrySelectablesTest, RestoredItemsAreShown)
{
    // The simulation is kept between the passes, so the second adds to the first. The new item is
    // found as the last in the list, and the mode in the file name keeps the two paths apart.
    for (const int mode : {0, 1}) {
        const QJsonArray entries{WriteStlGeometryRecord(QStringLiteral("/nowhere/wing%1.stl").arg(mode), QString(),
                                                        QString(), 1.0, DMatrix4x4(), {}, {}, 0)};
        const StlRestoreReport report =
            ApplyStlGeometryEntries(m_pSimulation, TestModule::kStlType, entries, kSecondView, -1.0, mode);
        // The path does not exist, so the entry is reported as missing, but its item is still
        // created and must get its selectables.
        EXPECT_EQ(report.Missing.size(), 1);
        const CItem *item = m_pSimulation->GetItemList(TestModule::kStlType).last();
        EXPECT_EQ(Selectables(kSecondView, item).size(), 1) << mode;
        EXPECT_EQ(Selectables(kFirstView, item).size(), mode == 1 ? 1 : 0) << mode;
    }
}
} // namespace
