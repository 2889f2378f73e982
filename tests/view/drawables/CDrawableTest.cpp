/*
 * Checks the state that drawables of different kinds share: display type, colouring, colormap,
 * bounds, and which of their data have to be rebuilt after a change. Many tests are tables whose
 * rows each start from a new drawable, call MarkAllValid, act on it and compare InvalidFlags,
 * which names what became stale. Others save the settings of one drawable, as a binary record or
 * as JSON, and load them into another. A small surface scene supplies variables with values, while
 * fields made on the spot have none.
 */
#include "view/drawables/CDrawable.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVectorVariable.h"
#include "support/data/VariableBuilders.h"
#include "support/view/CSurfaceBlockScene.h"
#include "support/view/CTestDrawable.h"
#include "view/drawables/CDrawableManager.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <functional>
#include <vector>

namespace
{
constexpr qint64 kView = 280;
constexpr qint64 kSimulation = 2800;

// The six drawing switches together, so that a case can state all of them and an unexpected extra
// one is noticed.
struct SFlags
{
    bool outlines, wireframe, shaded, contours, vectors, nodes;
};

SFlags FlagsOf(const CDrawable &d)
{
    // The values follow the member order of SFlags. They are all bools, so two in the wrong order
    // would still compile.
    return {d.GetDrawOutlines(), d.GetDrawWireframe(), d.GetDrawShaded(),
            d.GetDrawContours(), d.GetDrawVectors(),   d.GetDrawNodes()};
}

// A flag added to SFlags has to be compared here too, or the tests would not notice it.
bool operator==(const SFlags &a, const SFlags &b)
{
    return a.outlines == b.outlines && a.wireframe == b.wireframe && a.shaded == b.shaded &&
           a.contours == b.contours && a.vectors == b.vectors && a.nodes == b.nodes;
}
} // namespace

TEST(CDrawableTest, ANewDrawableIsAnOutlineWithEverythingToBuild)
{
    CBareDrawable drawable(kView, kSimulation);
    EXPECT_EQ(drawable.GetDisplayType(), 0);
    EXPECT_TRUE(FlagsOf(drawable) == (SFlags{true, false, false, false, false, false}));
    // The names of the stale data come in a fixed order with spaces between them; the string is
    // empty once everything is valid.
    EXPECT_EQ(drawable.InvalidFlags(), "geometry scalars threshold vectors colours");
    EXPECT_EQ(drawable.GetLineThickness(), double(CPreferences::Instance().Cached.LineThickness));
    // The drawable's own colormap carries its id, and the manager already finds it by that id
    // after construction.
    EXPECT_EQ(drawable.GetAnnotationColormap()->GetDrawableId(), drawable.GetId());
    EXPECT_EQ(CDrawableManager::Instance()->FindById(drawable.GetId()), &drawable);
}

// Each case starts from a drawable whose data are all valid; its
// variables give it values.
TEST(CDrawableTest, DisplayTypesAndWhatTheirSettersInvalidate)
{
    const CSurfaceBlockScene scene(IVector3D{2, 2, 2}, {});
    const qint64 f = scene.m_nF;
    const qint64 hole = scene.m_nHole;
    const qint64 velocity = (new CVectorVariable(scene.SimulationId(), IVector3D{f, f, hole}, true))->GetId();
    struct SCase
    {
        const char *name;
        // Whether contours (4) and vectors (6) may be chosen. Types 0 to 3 do not depend on it:
        // type 3 is accepted below with false.
        bool surfaceTypes;
        // Where a case needs some state first, it calls MarkAllValid again after setting it up, so
        // that only the last setter shows in the result.
        std::function<void(CBareDrawable &)> act;
        int type;
        SFlags flags;
        QString invalidated;
    };
    const QString all = "geometry scalars threshold vectors colours";
    const SFlags outline{true, false, false, false, false, false};
    // Unchanged values are not treated alike: SetContourCount(16) on the default of 16 invalidates
    // nothing, while SetColormapBindToLocal(false) on an unbound drawable still invalidates the
    // colours. A refused display type leaves both the type and the data as they were.
    const SCase cases[] = {
        {"contours without a scalar variable", true, [=](CBareDrawable &d) { d.SetDisplayType(4); }, 0, outline, ""},
        {"contours with one", true,
         [=](CBareDrawable &d) {
             // Type 4 is accepted only with a scalar variable set, so this has to come first.
             d.SetScalarVariable(f);
             d.MarkAllValid();
             d.SetDisplayType(4);
         },
         4, {false, false, false, true, false, false}, all},
        {"contours outside the base list", false,
         [=](CBareDrawable &d) {
             // The variable is there this time, so the refusal comes from the list of types alone.
             d.SetScalarVariable(f);
             d.MarkAllValid();
             d.SetDisplayType(4);
         },
         0, outline, ""},
        {"the same type", false, [=](CBareDrawable &d) { d.SetDisplayType(0); }, 0, outline, ""},
        {"shaded with wireframe", false, [=](CBareDrawable &d) { d.SetDisplayType(3); }, 3,
         {false, true, true, false, false, false}, all},
        {"a vector variable where vectors are allowed", true, [=](CBareDrawable &d) { d.SetVectorVariable(velocity); }, 6,
         {false, false, false, false, true, false}, all},
        {"a vector variable on the base list", false, [=](CBareDrawable &d) { d.SetVectorVariable(velocity); }, 0, outline,
         "vectors"},
        {"no vector variable from vectors", true,
         [=](CBareDrawable &d) {
             // Setting a vector variable switches to type 6 by itself. Clearing it then leaves
             // nothing to draw as vectors, so the type falls back to 2 and everything is rebuilt.
             d.SetVectorVariable(velocity);
             d.MarkAllValid();
             d.SetVectorVariable(-1);
         },
         2, {false, false, true, false, false, false}, all},
        {"no vector variable from wireframe", true,
         [=](CBareDrawable &d) {
             d.SetVectorVariable(velocity);
             // With vectors already left for wireframe, clearing the variable keeps type 1 and
             // only the vectors become stale.
             d.SetDisplayType(1);
             d.MarkAllValid();
             d.SetVectorVariable(-1);
         },
         1, {false, true, false, false, false, false}, "vectors"},
        {"the same scalar variable", false,
         [=](CBareDrawable &d) {
             d.SetScalarVariable(f);
             // Geometric colour is on, so the second SetScalarVariable does change the colouring,
             // and yet no data become stale.
             d.SetGeometricColor(true);
             d.MarkAllValid();
             d.SetScalarVariable(f);
         },
         0, outline, ""},
        {"another scalar variable", false, [=](CBareDrawable &d) { d.SetScalarVariable(hole); }, 0, outline,
         "scalars colours"},
        {"an unchanged bind-to-local", false, [=](CBareDrawable &d) { d.SetColormapBindToLocal(false); }, 0, outline,
         "colours"},
        {"an unchanged contour count", false, [=](CBareDrawable &d) { d.SetContourCount(16); }, 0, outline, ""},
        {"a new contour count", false, [=](CBareDrawable &d) { d.SetContourCount(20); }, 0, outline, "colours"},
        {"a changed threshold variable", false, [=](CBareDrawable &d) { d.SetThresholdVariable(hole); }, 0, outline,
         "threshold"},
        {"holes hidden", false, [=](CBareDrawable &d) { d.SetShowHoles(false); }, 0, outline, all},
        {"colours, alpha and threshold range", false,
         [=](CBareDrawable &d) {
             // None of these four touches the built data. A loaded record with another threshold
             // range is different: it invalidates everything.
             d.SetShadeColor(Qt::red);
             d.SetAlphaValue(0.5);
             d.SetThresholdRange({0.0, 1.0});
             d.SetLineThickness(4.0);
         },
         0, outline, ""},
    };
    for (const SCase &c : cases) {
        CBareDrawable drawable(kView, scene.SimulationId(), c.surfaceTypes);
        // A new drawable has everything stale, which would hide what the action itself
        // invalidates.
        drawable.MarkAllValid();
        c.act(drawable);
        EXPECT_EQ(drawable.GetDisplayType(), c.type) << c.name;
        EXPECT_TRUE(FlagsOf(drawable) == c.flags) << c.name;
        EXPECT_EQ(drawable.InvalidFlags(), c.invalidated) << c.name;
    }
}

// A record loaded over a drawable whose data are all valid: one that
// differs only in its colouring keeps what that does not touch, and one
// that leaves it uncoloured keeps its lists, whose values are then unread.
TEST(CDrawableTest, WhatALoadedRecordInvalidates)
{
    const CSurfaceBlockScene scene(IVector3D{2, 2, 2}, {});
    const qint64 f = scene.m_nF;
    const qint64 hole = scene.m_nHole;
    // Gives back an action that colours by a variable, or leaves the drawable without one for -1.
    // Geometric colour is turned off in both cases, so that two such states differ in the variable
    // alone. The inner lambda copies the id, since the parameter is gone when it runs.
    const auto colouredBy = [](qint64 variable) {
        return [variable](CBareDrawable &d) {
            if (variable != -1)
                d.SetScalarVariable(variable);
            d.SetGeometricColor(false);
        };
    };
    struct SCase
    {
        const char *name;
        // shown is the state of the drawable before the load, loaded the state that the record is
        // saved from.
        std::function<void(CBareDrawable &)> shown;
        std::function<void(CBareDrawable &)> loaded;
        QString invalidated;
    };
    const QString all = "geometry scalars threshold vectors colours";
    // Even an identical record makes the colours stale. The scalars depend on the direction: going
    // from f to no variable keeps them, going from none to f or from f to another field does not.
    const SCase cases[] = {
        {"the same record", colouredBy(f), colouredBy(f), "colours"},
        {"coloured, then uncoloured", colouredBy(f), colouredBy(-1), "colours"},
        {"uncoloured, then coloured", colouredBy(-1), colouredBy(f), "scalars colours"},
        {"one field, then another", colouredBy(f), colouredBy(hole), "scalars colours"},
        {"another colormap range", colouredBy(f),
         [&](CBareDrawable &d) {
             colouredBy(f)(d);
             d.SetColormapRange({2.0, 3.0});
         },
         "colours"},
        {"contours, then uncoloured",
         [&](CBareDrawable &d) {
             // Contours are on in both states, so only the variable differs. Here losing it makes
             // the scalars stale as well, unlike the same change without contours.
             colouredBy(f)(d);
             d.SetDrawContours(true);
         },
         [](CBareDrawable &d) { d.SetDrawContours(true); }, "scalars colours"},
        {"another display type", colouredBy(f),
         [&](CBareDrawable &d) {
             colouredBy(-1)(d);
             d.SetDisplayType(2);
         },
         all},
        {"another threshold range", colouredBy(f),
         [&](CBareDrawable &d) {
             // The record differs in the colouring and in the threshold range; the range is what
             // raises the result from colours to everything.
             colouredBy(-1)(d);
             d.SetThresholdRange({0.0, 1.0});
         },
         all},
        {"holes hidden", colouredBy(-1),
         [](CBareDrawable &d) { d.SetShowHoles(false); }, all},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CBareDrawable source(kView, scene.SimulationId(), true);
        c.loaded(source);
        const QByteArray record = source.SaveDisplaySettings();
        CBareDrawable drawable(kView, scene.SimulationId(), true);
        c.shown(drawable);
        // Comes after shown, whose setters make data stale, and before the load, so that what is
        // stale afterwards is due to the record.
        drawable.MarkAllValid();
        ASSERT_TRUE(drawable.LoadDisplaySettings(record, 1.7));
        EXPECT_EQ(drawable.InvalidFlags(), c.invalidated);
        // However much of the data is kept, the settings themselves have to arrive as they were in
        // the source.
        EXPECT_EQ(drawable.GetScalarVariable(), source.GetScalarVariable());
        EXPECT_EQ(drawable.GetDisplayType(), source.GetDisplayType());
        EXPECT_EQ(drawable.GetColormapRange(), source.GetColormapRange());
    }
}

TEST(CDrawableTest, TheSameScalarVariableStillTurnsGeometricColourOff)
{
    const CSurfaceBlockScene scene(IVector3D{2, 2, 2}, {});
    CBareDrawable drawable(kView, scene.SimulationId());
    drawable.SetScalarVariable(scene.m_nF);
    drawable.SetGeometricColor(true);
    // The variable is the one already held. A setter that returned early for an unchanged id would
    // leave geometric colour on.
    drawable.SetScalarVariable(scene.m_nF);
    EXPECT_FALSE(drawable.GetGeometricColor());
    EXPECT_TRUE(drawable.UsesScalarColors());
}

TEST(CDrawableTest, ColormapSettingsTakeThePresetAndTheEffectiveRangeOnly)
{
    CBareDrawable drawable(kView, kSimulation);
    SColormapSettings given;
    given.preset = 3;
    given.SetRange(1.0, 2.0);
    // While bound to local, the effective range is 5 to 6 and not 1 to 2. The drawable takes over
    // that pair as its own range, together with the preset, but not the binding.
    given.localMin = 5.0;
    given.localMax = 6.0;
    given.bindToLocal = true;
    drawable.SetColormapSettings(given);
    const SColormapSettings held = drawable.GetColormapSettings();
    EXPECT_EQ(held.preset, 3);
    EXPECT_EQ(held.rangeMin, 5.0);
    EXPECT_EQ(held.rangeMax, 6.0);
    EXPECT_FALSE(held.bindToLocal);
    // Bound to local without a local range: the global range.
    drawable.SetColormapBindToLocal(true);
    EXPECT_EQ(drawable.GetColormapRange(), std::make_pair(5.0, 6.0));
}

TEST(CDrawableTest, RestoringTheColormapStateGivesBackTheLastSavedOrTheDefaults)
{
    // The state is kept apart only once saved: a restore before any save
    // must still give the defaults, and a later save must replace the first.
    struct SCase
    {
        const char *name;
        std::vector<std::pair<qint32, qint64>> saves; // preset and contour count at each save
        qint32 preset;
        qint64 contours;
    };
    const SCase cases[] = {
        {"never saved", {}, SColormapSettings().preset, 16},
        {"saved once", {{3, 40}}, 3, 40},
        {"saved twice", {{3, 40}, {5, 7}}, 5, 7},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CBareDrawable drawable(kView, kSimulation);
        // Each save replaces the one before: after (3, 40) and (5, 7) a restore gives preset 5 and
        // 7 contours. With no saves the loop does nothing and the defaults are expected.
        for (const auto &save : c.saves) {
            SColormapSettings settings;
            settings.preset = save.first;
            drawable.SetColormapSettings(settings);
            drawable.SetContourCount(save.second);
            drawable.SaveColormapState();
        }
        SColormapSettings other;
        // Preset 9 and the count of 99 below occur in none of the cases, so a restore that did
        // nothing would be noticed.
        other.preset = 9;
        drawable.SetColormapSettings(other);
        drawable.SetContourCount(99);
        drawable.RestoreColormapState();
        EXPECT_EQ(drawable.GetColormapSettings().preset, c.preset);
        EXPECT_EQ(drawable.GetContourCount(), c.contours);
    }
}

TEST(CDrawableTest, BoundsMoveOnlyUnderATransformOfANonEmptyBox)
{
    STransformMatrix shift;
    DMatrix4x4 m;
    m.Translation(DVector3D::Set(10.0, 0.0, 0.0));
    shift.Set(m);
    struct SCase
    {
        const char *name;
        bool emptyBox;
        STransformMatrix transform;
        DVector3D expectedMin;
    } cases[] = {
        {"identity", false, STransformMatrix(), DVector3D::Set(0, 0, 0)},
        {"empty own box", true, shift, DVector3D::Set(0, 0, 0)},
        {"shift", false, shift, DVector3D::Set(10, 0, 0)},
    };
    for (const SCase &c : cases) {
        CBareDrawable drawable(kView, kSimulation);
        // A minimum of DBL_MAX above the maximum of 1 in x is enough to make the box empty.
        drawable.SetBox(DVector3D::Set(c.emptyBox ? DBL_MAX : 0.0, 0, 0), DVector3D::Set(1, 1, 1));
        // The drawable's own box only decides whether anything moves. What moves are these two
        // corners, which the call changes in place: the shift by 10 takes lo from (0, 0, 0) to
        // (10, 0, 0).
        DVector3D lo = DVector3D::Set(0, 0, 0);
        DVector3D hi = DVector3D::Set(1, 1, 1);
        drawable.TransformBounds(c.transform, lo, hi);
        EXPECT_EQ(lo, c.expectedMin) << c.name;
    }
}

// A variable that gives the drawable no values colours nothing: the drawable
// is drawn as it is uncoloured, contours and vectors of it fall back to the
// outline, and the variable is named as the one it is drawn without.
TEST(CDrawableTest, AVariableWithoutValuesLeavesTheDrawableUncolouredAndOutlined)
{
    const CSurfaceBlockScene scene(IVector3D{2, 2, 2}, {});
    const qint64 simulationId = scene.SimulationId();
    // The field exists in the simulation but has no values, so the variable can be set and still
    // colours nothing.
    const qint64 lost = MakeField(simulationId, "Lost")->GetId();
    const qint64 given = scene.m_nF;
    const qint64 lostVector = (new CVectorVariable(simulationId, IVector3D{lost, lost, lost}, true))->GetId();
    const qint64 givenVector = (new CVectorVariable(simulationId, IVector3D{given, given, given}, true))->GetId();
    const struct
    {
        const char *what;
        qint64 scalar;
        qint64 vector;
        int type;
        bool geometric;
        bool colours, contours, vectors, outlines;
        // The scalar variable the drawable is drawn without. It stays empty when geometric colour
        // is on, since no variable is asked for then, and also for a vector without values.
        const char *unshown;
    } cases[] = {
        {"shaded by a field", given, -1, 2, false, true, false, false, false, ""},
        {"shaded by a field without values", lost, -1, 2, false, false, false, false, false, "Lost"},
        {"contours of a field", given, -1, 4, false, true, true, false, false, ""},
        {"contours of a field without values", lost, -1, 4, false, false, false, false, true, "Lost"},
        {"geometric colour beside a field without values", lost, -1, 2, true, false, false, false, false, ""},
        {"vectors of a vector", -1, givenVector, 6, true, false, false, true, false, ""},
        {"vectors of a vector without values", -1, lostVector, 6, true, false, false, false, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CBareDrawable drawable(kView, simulationId, true);
        if (c.scalar != -1)
            drawable.SetScalarVariable(c.scalar);
        if (c.vector != -1)
            drawable.SetVectorVariable(c.vector);
        // The order matters: type 4 needs its scalar variable first, and SetScalarVariable turns
        // geometric colour off, so that is set last.
        drawable.SetDisplayType(c.type);
        drawable.SetGeometricColor(c.geometric);
        // The chosen type stays even when the drawing falls back. Contours of Lost keep type 4
        // while contours are inactive and outlines are drawn; shaded by Lost stays shaded, without
        // outlines.
        EXPECT_EQ(drawable.GetDisplayType(), c.type);
        EXPECT_EQ(drawable.UsesScalarColors(), c.colours);
        EXPECT_EQ(drawable.ContoursActive(), c.contours);
        EXPECT_EQ(drawable.VectorsActive(), c.vectors);
        EXPECT_EQ(drawable.GetDrawOutlines(), c.outlines);
        // The variable counts as active only while it colours or contours something: for Lost it
        // is -1, although the drawable still holds its id.
        EXPECT_EQ(drawable.GetActiveScalarVariable(), c.colours || c.contours ? c.scalar : -1);
        EXPECT_EQ(drawable.GetUnshownScalarName().toStdString(), c.unshown);
    }
}

// A display file's colour variable the simulation has no variable of: the
// drawable keeps its name, writes it in its next display object and takes
// the variable of that name again once a load has made one; a colouring the
// user sets or a binary record drops the name.
TEST(CDrawableTest, AColourVariableNamedButNotThereIsKeptByName)
{
    const CSurfaceBlockScene scene(IVector3D{2, 2, 2}, {});
    CBareDrawable source(kView, scene.SimulationId(), true);
    source.SetScalarVariable(scene.m_nF);
    source.SetDisplayType(4);
    QJsonObject object = source.DisplaySettingsToJson();
    ASSERT_EQ(object.value("scalarVariable").toString(), "f");
    // Replaces the name f in the object, so the display type stays 4 while its variable is one the
    // simulation does not have.
    object.insert("scalarVariable", "Nowhere");

    CBareDrawable drawable(kView, scene.SimulationId(), true);
    ASSERT_TRUE(drawable.DisplaySettingsFromJson(object, 1.0));
    EXPECT_EQ(drawable.GetScalarVariable(), -1);
    // Loading accepts contours without a variable, which SetDisplayType would refuse, and draws
    // outlines in the meantime.
    EXPECT_EQ(drawable.GetDisplayType(), 4);
    EXPECT_TRUE(drawable.GetDrawOutlines());
    EXPECT_EQ(drawable.GetColouringName(), "Nowhere");
    EXPECT_EQ(drawable.GetUnshownScalarName(), "Nowhere");
    // Writing the missing name out again means that loading and saving do not lose the colouring.
    EXPECT_EQ(drawable.DisplaySettingsToJson().value("scalarVariable").toString(), "Nowhere");

    // A load that still has none keeps it; one that has it colours by it.
    drawable.RestoreColouring("Nowhere");
    EXPECT_EQ(drawable.GetUnshownScalarName(), "Nowhere");
    // The new field has no values yet. Restoring by name now finds its id, but the drawable still
    // reports it as not shown.
    const qint64 made = MakeField(scene.SimulationId(), "Nowhere")->GetId();
    drawable.RestoreColouring("Nowhere");
    EXPECT_EQ(drawable.GetScalarVariable(), made);
    EXPECT_EQ(drawable.GetDisplayType(), 4);
    EXPECT_EQ(drawable.GetUnshownScalarName(), "Nowhere"); // made, but without values

    struct SDrop
    {
        const char *what;
        std::function<void(CBareDrawable &)> act;
    };
    // The first action sets -1, the value already held, and still has to drop the name. The second
    // loads the drawable's own binary record, which brings no name back.
    const SDrop drops[] = {
        {"a colouring set", [&](CBareDrawable &d) { d.SetScalarVariable(-1); }},
        {"a binary record", [&](CBareDrawable &d) { d.LoadDisplaySettings(d.SaveDisplaySettings(), 1.7); }},
    };
    // A new name is needed, because the simulation has had a variable called Nowhere since the
    // step above.
    object.insert("scalarVariable", "Elsewhere");
    for (const SDrop &drop : drops) {
        SCOPED_TRACE(drop.what);
        CBareDrawable other(kView, scene.SimulationId(), true);
        ASSERT_TRUE(other.DisplaySettingsFromJson(object, 1.0));
        // Without the name in place first, the check after the action would pass for nothing.
        ASSERT_EQ(other.GetColouringName(), "Elsewhere");
        drop.act(other);
        EXPECT_EQ(other.GetColouringName(), "");
        EXPECT_EQ(other.DisplaySettingsToJson().value("scalarVariable").toString(), "");
    }
}
