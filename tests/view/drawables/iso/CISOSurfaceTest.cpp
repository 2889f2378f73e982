/*
 * Checks how an iso-surface drawable turns extracted triangles into positions, normals, values,
 * contour lines and glyphs. A fake source stands in for the extraction: a test fills its subjects
 * by hand, sets variables and display type on the drawable, and calls Prepare to build the arrays
 * it then reads. Vertices lie on edges between two grid nodes, so expected values follow from the
 * field f of the scene's block. Further tests cover the colour range, stale subjects, saved
 * records and picking, where the source's counters show whether work was asked for or repeated.
 */
#include "view/drawables/iso/CISOSurface.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CFakeIsoSource.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/drawables/pick/CGLPoint.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
constexpr qint64 kView = 1;

// f = i + 2 j at node (i, j, k) of the scene's block; the node (1, 1, 1) is a hole.
class ISOSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The preferences are one shared object, so a test that switches display lists would
        // affect later ones. The copy is taken before anything is changed.
        m_Saved.CopyFrom(CPreferences::Instance());
        m_Drawable.SetIsoSource(&m_Source);
    }
    void TearDown() override
    {
        CPreferences::Instance().CopyFrom(m_Saved);
        // The cached values are separate from the stored ones and must be refreshed after each
        // change, here as in UseDisplayLists.
        CPreferences::Instance().UpdateCachedValues();
    }
    static void UseDisplayLists(bool lists)
    {
        CPreferences::Instance().Set(PreferenceKey::UseDisplayLists, lists);
        CPreferences::Instance().UpdateCachedValues();
    }
    // A vertex whose value is f at node (i, j, 1).
    static void AddAt(SIsoSurfaceResult &result, const DVector3D &position, qint64 i, qint64 j)
    {
        // The weight of 1.0 belongs to the first node, so the second, (2, 2, 2), adds nothing to
        // the value. For i = 2 and j = 2 the vertex reads 2 + 2 × 2 = 6.
        CFakeIsoSource::AddVertex(result, position, IVector3D{i, j, 1}, IVector3D{2, 2, 2}, 1.0);
    }

    CPreferences m_Saved;
    CSurfaceBlockScene m_Scene;
    CFakeIsoSource m_Source;
    // Declared last because its initialiser needs m_Scene. It is also destroyed first, while the
    // source it points to still exists.
    CISOSurface m_Drawable{m_Scene.SimulationId(), kView, -1};
};
} // namespace

TEST_F(ISOSurfaceTest, ConstructedShadedMagentaWithContoursAndVectorsAllowed)
{
    EXPECT_EQ(m_Drawable.GetDisplayType(), 2);
    EXPECT_EQ(m_Drawable.GetShadeColor(), QColor(255, 0, 255));
    EXPECT_EQ(m_Drawable.GetAllowedDisplayTypes(), (QVector<qint32>{0, 2, 1, 3, 5, 4, 6}));
    EXPECT_EQ(m_Drawable.GetIsoVariable(), -1);
    EXPECT_EQ(m_Drawable.GetIsoValue(), 0.0);
}

TEST_F(ISOSurfaceTest, GeometryTakesOnlyCompleteTrianglesOfTheSubjectsThatRemain)
{
    // Four vertices make one triangle and leave (7, 7, 7) over.
    CFakeIsoSource::SSubject four{m_Scene.ItemId(), {}};
    for (const DVector3D &p : {DVector3D{0, 0, 0}, DVector3D{1, 0, 0}, DVector3D{0, 1, 0}, DVector3D{7, 7, 7}})
        AddAt(four.result, p, 2, 2);
    // Carries the same vertices under item -1, which names no grid item, so it must add nothing.
    CFakeIsoSource::SSubject gone{-1, four.result};
    CFakeIsoSource::SSubject three{m_Scene.ItemId(), {}};
    for (const DVector3D &p : {DVector3D{0, 0, 1}, DVector3D{0, 2, 1}, DVector3D{2, 0, 1}})
        AddAt(three.result, p, 2, 2);
    m_Source.subjects = {four, gone, three};
    m_Drawable.Prepare();
    ASSERT_EQ(m_Drawable.GetPositions().size(), 6);
    // Position 3 is the first vertex of the third subject. The vertex left over from the first
    // subject is dropped and does not join the next triangle.
    EXPECT_EQ(m_Drawable.GetPositions()[3], (DVector3D{0, 0, 1}));
    // Three edges per triangle as index pairs, the second triangle starting at 3.
    EXPECT_EQ(m_Drawable.GetLineIndices(), (QVector<quint32>{0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3}));
    EXPECT_EQ(m_Drawable.GetNormals()[0], (DVector3D{0, 0, 1}));
    // The normal follows the order of the corners: (0, 2, 0) × (2, 0, 0) points along -z, while
    // the first triangle turns the other way and gets +z.
    EXPECT_EQ(m_Drawable.GetNormals()[5], (DVector3D{0, 0, -1}));
    EXPECT_EQ(*m_Drawable.GetBoundingBoxMax(), (DVector3D{2, 2, 1}));
}

TEST_F(ISOSurfaceTest, ScalarsFollowTheEdgeWeightsAndTwoDistinctValuesSetTheGlobalRange)
{
    const struct
    {
        // Despite the name, this weighs the first node given to AddVertex. 0.25 gives 0.25 × 6 +
        // 0.75 × 7 = 6.75 and a range of 6 to 6.75. With 1.0 each vertex is 6, and a single
        // distinct value does not make a range.
        double secondWeight;
        std::pair<double, double> range;
    } cases[] = {{0.25, {6.0, 6.75}}, {1.0, {-4.0, 40.0}}};
    for (const auto &c : cases) {
        CFakeIsoSource::SSubject subject{m_Scene.ItemId(), {}};
        // f(2, 2) = 6, f(3, 2) = 7.
        AddAt(subject.result, DVector3D{0, 0, 0}, 2, 2);
        CFakeIsoSource::AddVertex(subject.result, DVector3D{1, 0, 0}, IVector3D{2, 2, 1}, IVector3D{3, 2, 1},
                                  c.secondWeight);
        AddAt(subject.result, DVector3D{0, 1, 0}, 2, 2);
        m_Source.subjects = {subject};
        m_Drawable.SetScalarVariable(m_Scene.m_nF);
        m_Drawable.SetGeometricColor(false);
        // Set anew in each pass, so the second does not start from the range that the first one
        // took.
        m_Drawable.SetColormapRange({-4.0, 40.0});
        m_Drawable.InvalidateAll();
        m_Drawable.Prepare();
        ASSERT_EQ(m_Drawable.GetValues().size(), 3);
        EXPECT_FLOAT_EQ(m_Drawable.GetValues()[1], float(c.secondWeight * 6.0 + (1.0 - c.secondWeight) * 7.0));
        EXPECT_EQ(m_Drawable.GetColormapSettings().rangeMin, c.range.first) << c.secondWeight;
        EXPECT_EQ(m_Drawable.GetColormapSettings().rangeMax, c.range.second) << c.secondWeight;
    }
}

// The colour range follows the data while it is the data range last taken:
// a range the user set stays through rebuilds, and so does a saved one read
// into a new surface before its first build.
TEST_F(ISOSurfaceTest, ARangeTheUserSetOrASavedOneStaysThroughRebuilds)
{
    CFakeIsoSource::SSubject subject{m_Scene.ItemId(), {}};
    // f(2, 2) = 6, f(3, 2) = 7, halfway 6.5.
    AddAt(subject.result, DVector3D{0, 0, 0}, 2, 2);
    CFakeIsoSource::AddVertex(subject.result, DVector3D{1, 0, 0}, IVector3D{2, 2, 1}, IVector3D{3, 2, 1}, 0.5);
    AddAt(subject.result, DVector3D{0, 1, 0}, 3, 2);
    m_Source.subjects = {subject};
    m_Drawable.SetScalarVariable(m_Scene.m_nF);
    m_Drawable.SetGeometricColor(false);
    // Forces a full build and returns the colour range it leaves, which is where a user's range
    // could be lost.
    const auto rebuilt = [](CISOSurface &drawable) {
        drawable.InvalidateAll();
        drawable.Prepare();
        const SColormapSettings settings = drawable.GetColormapSettings();
        return std::make_pair(settings.rangeMin, settings.rangeMax);
    };
    const std::pair<double, double> data{6.0, 7.0};
    // The first build has to take the range of the data, or the cases below would not show a
    // departure from it.
    ASSERT_EQ(rebuilt(m_Drawable), data);
    const struct
    {
        const char *what;
        std::pair<double, double> set;
        std::pair<double, double> after;
    } cases[] = {{"a typed Max", {6.0, 6.5}, {6.0, 6.5}}, {"the data range again", data, data}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_Drawable.SetColormapRange(c.set);
        EXPECT_EQ(rebuilt(m_Drawable), c.after);
        // Repeated because a range could outlast one rebuild and be replaced in the next.
        EXPECT_EQ(rebuilt(m_Drawable), c.after);
    }

    // The last case left the range equal to the data, so a different one is set before saving. A
    // loaded surface that took the data on its first build would show 6 to 7.
    m_Drawable.SetColormapRange({6.0, 6.5});
    const QByteArray record = m_Drawable.SaveDisplaySettings();
    const QJsonObject object = m_Drawable.DisplaySettingsToJson();
    CISOSurface binary(m_Scene.SimulationId(), kView, -1);
    binary.SetIsoSource(&m_Source);
    ASSERT_TRUE(binary.LoadDisplaySettings(record, 1.7));
    EXPECT_EQ(rebuilt(binary), std::make_pair(6.0, 6.5));
    CISOSurface json(m_Scene.SimulationId(), kView, -1);
    json.SetIsoSource(&m_Source);
    ASSERT_TRUE(json.DisplaySettingsFromJson(object, 1.0));
    EXPECT_EQ(rebuilt(json), std::make_pair(6.0, 6.5));
}

TEST_F(ISOSurfaceTest, ContourLevelsAtCornerValues)
{
    // Corners 6, 6, 8 over the range 6 to 8 in two steps: level 6 runs along
    // the edge of the two 6 corners, level 7 across the middle, level 8 (the
    // largest corner) makes nothing.
    CFakeIsoSource::SSubject subject{m_Scene.ItemId(), {}};
    AddAt(subject.result, DVector3D{0, 0, 0}, 2, 2);
    AddAt(subject.result, DVector3D{1, 0, 0}, 2, 2);
    AddAt(subject.result, DVector3D{0, 1, 0}, 2, 3);
    m_Source.subjects = {subject};
    m_Drawable.SetScalarVariable(m_Scene.m_nF);
    m_Drawable.SetDisplayType(4);
    m_Drawable.SetColormapRange({6.0, 8.0});
    m_Drawable.SetContourCount(2);
    m_Drawable.Prepare();
    // Each pair of points is one segment. Level 7 lies halfway between 6 and 8, so it cuts both
    // edges that lead to the corner (0, 1, 0) at their middle.
    const QVector<DVector3D> expected{DVector3D{0, 0, 0}, DVector3D{1, 0, 0}, DVector3D{0, 0.5, 0},
                                          DVector3D{0.5, 0.5, 0}};
    EXPECT_EQ(m_Drawable.GetPositions(), expected);
    EXPECT_EQ(m_Drawable.GetValues(), (QVector<float>{6, 6, 7, 7}));
    double value = 0.0;
    m_Drawable.GetMaximum(value);
    // The maximum is still 8, although no segment carries that level.
    EXPECT_EQ(value, 8.0);
    // The box of a contour display is that of its segments.
    DVector3D low{DBL_MAX, DBL_MAX, DBL_MAX};
    // Starts as an inverted box, so the first point that is added replaces both limits.
    DVector3D high{-DBL_MAX, -DBL_MAX, -DBL_MAX};
    m_Drawable.AccumulateBounds(low, high, QMatrix4x4());
    EXPECT_EQ(low, (DVector3D{0, 0, 0}));
    // The y limit is 0.5, the height of the level 7 segment, and not the 1 of the triangle's
    // corner.
    EXPECT_EQ(high, (DVector3D{1, 0.5, 0}));
    // A picked contour point reads its level.
    const CGLPoint picked(m_Drawable.GetId(), false, DVector3D{0, 0.5, 0}, IVector3D{m_Scene.ItemId(), 0, 1}, 7.0);
    DVector3D position;
    IVector3D index;
    QString name;
    QString text;
    m_Drawable.DescribePick(&picked, position, index, name, value, text);
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(name, "f");
}

TEST_F(ISOSurfaceTest, AContourTriangleWithAHoleCornerIsSkippedEvenWithHolesHidden)
{
    CFakeIsoSource::SSubject subject{m_Scene.ItemId(), {}};
    // This corner is the hole node (1, 1, 1). The other two read 6 and 8, inside the range set
    // below, so contours could cross the triangle if the hole were not noticed.
    AddAt(subject.result, DVector3D{0, 0, 0}, 1, 1);
    AddAt(subject.result, DVector3D{1, 0, 0}, 2, 2);
    AddAt(subject.result, DVector3D{0, 1, 0}, 2, 3);
    m_Source.subjects = {subject};
    m_Drawable.SetShowHoles(false);
    m_Drawable.SetScalarVariable(m_Scene.m_nF);
    m_Drawable.SetDisplayType(4);
    m_Drawable.SetColormapRange({3.0, 8.0});
    m_Drawable.Prepare();
    EXPECT_TRUE(m_Drawable.GetPositions().empty());
}

TEST_F(ISOSurfaceTest, GlyphCoordinatesNameTheSubjectAndVertexThatSkippingCounts)
{
    for (bool lists : {true, false}) {
        UseDisplayLists(lists);
        CFakeIsoSource::SSubject first{m_Scene.ItemId(), {}};
        for (const DVector3D &p : {DVector3D{0, 0, 0}, DVector3D{1, 0, 0}, DVector3D{0, 1, 0}})
            AddAt(first.result, p, 2, 2);
        // The middle subject is skipped but still counted, so the last one keeps number 2 in the
        // glyph coordinates.
        m_Source.subjects = {first, {-1, first.result}, first};
        m_Drawable.SetVectorVariable(m_Scene.m_nF);
        m_Drawable.SetDisplayType(6);
        // The second pass repeats the same variable and display type, so the rebuild under the
        // other preference is forced.
        m_Drawable.InvalidateAll();
        m_Drawable.Prepare();
        // With display lists each glyph is stored once, without them five times, once for each of
        // its own vertices.
        const int copies = lists ? 1 : 5;
        ASSERT_EQ(m_Drawable.GetCopyCount(), qint64(copies));
        ASSERT_EQ(m_Drawable.GetGlyphCoordinates().size(), 6 * copies);
        // The fifth vertex is vertex 1 of grid subject 2.
        EXPECT_EQ(m_Drawable.GetGlyphCoordinates()[4 * copies + copies - 1], (DVector3D{2, 1, double(copies - 1)}));
        ASSERT_EQ(m_Drawable.GetLineIndices().size(), 6 * 14);
        // Each glyph has 14 line indices and is numbered in steps of 5 in both modes. Element 57
        // is the second index of the fifth glyph, 4 × 5 + 1 = 21.
        EXPECT_EQ(m_Drawable.GetLineIndices()[4 * 14 + 1], 4u * 5u + 1u);
        EXPECT_EQ(m_Drawable.GetNormals()[0], (DVector3D{0, 0, 1}));
    }
}

TEST_F(ISOSurfaceTest, StaleSubjectsAreExtractedOnceAlsoWhileHidden)
{
    m_Source.subjects = {{m_Scene.ItemId(), {}}};
    m_Drawable.Prepare();
    // Taken after the first Prepare, so that only the extraction caused by the stale subject is
    // counted.
    const int before = m_Source.extractions;
    m_Source.stale = 1;
    m_Drawable.SetVisible(false);
    // A hidden drawable normally can wait, but stale subjects make it prepare. Once they have been
    // extracted it no longer has to.
    EXPECT_TRUE(m_Drawable.MustPrepareWhenHidden());
    EXPECT_TRUE(m_Drawable.NeedsPrepare());
    m_Drawable.Prepare();
    EXPECT_EQ(m_Source.extractions, before + 1);
    EXPECT_FALSE(m_Drawable.MustPrepareWhenHidden());
    m_Drawable.Prepare();
    EXPECT_EQ(m_Source.extractions, before + 1);
    // Setting the same value still asks for a new Prepare, yet it marks no result as stale, as the
    // last check shows.
    m_Drawable.SetIsoValue(m_Drawable.GetIsoValue());
    EXPECT_TRUE(m_Drawable.NeedsPrepare());
    EXPECT_EQ(m_Source.staleMarks, 0);
}

TEST_F(ISOSurfaceTest, RecordsCarryTheIsoVariableAndValue)
{
    const qint64 cellQ = MakeField(m_Scene.SimulationId(), "q", 2)->GetId();
    m_Drawable.SetIsoVariable(cellQ);
    m_Drawable.SetIsoValue(2.5);
    const QByteArray record = m_Drawable.SaveDisplaySettings();
    const QJsonObject object = m_Drawable.DisplaySettingsToJson();
    EXPECT_EQ(object.value("isoVariable").toString(), "q");
    EXPECT_EQ(object.value("isoValue").toDouble(), 2.5);

    // A source of its own keeps its count of stale marks apart from anything done to m_Drawable.
    CFakeIsoSource otherSource;
    otherSource.subjects = {{m_Scene.ItemId(), {}}};
    CISOSurface binary(m_Scene.SimulationId(), kView, -1);
    binary.SetIsoSource(&otherSource);
    ASSERT_TRUE(binary.LoadDisplaySettings(record, 1.7));
    EXPECT_EQ(binary.GetIsoVariable(), cellQ);
    EXPECT_EQ(binary.GetIsoValue(), 2.5);
    // A read that changes the iso settings leaves the results stale.
    EXPECT_EQ(otherSource.staleMarks, 1);
    // The second load brings the settings already in place, so it must not make the results stale
    // again.
    ASSERT_TRUE(binary.LoadDisplaySettings(record, 1.7));
    EXPECT_EQ(otherSource.staleMarks, 1);

    CISOSurface json(m_Scene.SimulationId(), kView, -1);
    json.SetIsoSource(&otherSource);
    ASSERT_TRUE(json.DisplaySettingsFromJson(object, 1.0));
    EXPECT_EQ(json.GetIsoVariable(), cellQ);
    EXPECT_EQ(json.GetIsoValue(), 2.5);
    // This surface shares the source, so the count goes on from 1. Variable and value both change,
    // but one read makes one mark.
    EXPECT_EQ(otherSource.staleMarks, 2);

    QJsonObject unnamed = object;
    unnamed.insert("isoVariable", "");
    unnamed.remove("isoValue");
    // The object no longer holds an iso value, so this one must still be there after the read.
    json.SetIsoValue(9.0);
    ASSERT_TRUE(json.DisplaySettingsFromJson(unnamed, 1.0));
    EXPECT_EQ(json.GetIsoVariable(), -1);
    EXPECT_EQ(json.GetIsoValue(), 9.0);
}

TEST_F(ISOSurfaceTest, ADamagedBaseRecordIsRefusedAndChangesNothing)
{
    m_Drawable.SetIsoVariable(m_Scene.m_nF);
    m_Drawable.SetIsoValue(4.0);
    QByteArray damaged;
    QDataStream out(&damaged, QIODevice::WriteOnly);
    // Names another variable than the one set above, and the value 1.0 also differs from 4.0. What
    // follows the bad base record is well formed, so applying it before the base has been accepted
    // would show in the checks.
    const QByteArray signature = CVariableManager::Instance()->FindVariable(m_Scene.m_nHole)->GetSignature();
    out << QByteArray("not a drawable record") << signature << 1.0;
    EXPECT_FALSE(m_Drawable.LoadDisplaySettings(damaged, 1.7));
    // Six bytes end inside the first byte array, after its length of 4 bytes and two characters.
    EXPECT_FALSE(m_Drawable.LoadDisplaySettings(damaged.left(6), 1.7));
    EXPECT_EQ(m_Drawable.GetIsoVariable(), m_Scene.m_nF);
    EXPECT_EQ(m_Drawable.GetIsoValue(), 4.0);
    // Neither the two setters above nor the refused loads may mark results as stale.
    EXPECT_EQ(m_Source.staleMarks, 0);
}

TEST_F(ISOSurfaceTest, APickedVertexReadsTheColourVariableAlongItsEdge)
{
    CFakeIsoSource::SSubject subject{m_Scene.ItemId(), {}};
    AddAt(subject.result, DVector3D{0, 0, 0}, 2, 2);
    CFakeIsoSource::AddVertex(subject.result, DVector3D{1, 0, 0}, IVector3D{2, 2, 1}, IVector3D{3, 2, 1}, 0.25);
    AddAt(subject.result, DVector3D{0, 1, 0}, 2, 2);
    m_Source.subjects = {subject};
    m_Drawable.SetScalarVariable(m_Scene.m_nF);
    m_Drawable.SetGeometricColor(false);
    const struct
    {
        qint64 subject;
        qint64 item;
        double value;
        QString name;
    } cases[] = {{0, m_Scene.ItemId(), 0.25 * 6.0 + 0.75 * 7.0, "f"}, {0, m_Scene.ItemId() + 1, -3.0, "old"},
                 {4, m_Scene.ItemId(), -3.0, "old"}};
    for (const auto &c : cases) {
        // The pick's index holds the subject, the vertex within it and the item. Prepare is not
        // called in this test, so the value has to come from the source's result and not from
        // built arrays.
        const CGLPoint picked(m_Drawable.GetId(), false, DVector3D{1, 0, 0}, IVector3D{c.subject, 1, c.item}, 0.0);
        DVector3D position;
        IVector3D index{7, 7, 7};
        QString name = "old";
        double value = -3.0;
        QString text = "old";
        m_Drawable.DescribePick(&picked, position, index, name, value, text);
        // The position is filled in even where the subject or item does not match, while the index
        // keeps its 7s in each case.
        EXPECT_EQ(position, (DVector3D{1, 0, 0}));
        EXPECT_EQ(index, (IVector3D{7, 7, 7}));
        EXPECT_DOUBLE_EQ(value, c.value) << c.item;
        EXPECT_EQ(name, c.name);
    }
}
