#include "view/drawables/CDrawable.h"

#include "core/preferences/CPreferences.h"
#include "support/CapturedMessages.h"
#include "support/view/CTestDrawable.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr qint64 kView = 281;
constexpr qint64 kSimulation = 2810;
const char *const kRefusal = "Failed to load drawable display settings: invalid or incomplete binary record";

// A drawable whose settings differ from a new one's almost everywhere.
void Customise(CBareDrawable &d)
{
    d.SetVisible(false);
    d.SetNodeVisible(true);
    d.SetDisplayType(3);
    d.SetContourCount(40);
    d.SetThresholdEnable(true);
    d.SetThresholdRange({-1.0, 3.5});
    d.SetShadeColor(QColor(10, 20, 30, 40));
    d.SetWireframeColor(QColor::fromHsv(120, 200, 100));
    d.SetLineThickness(3.25);
    d.SetAlphaValue(0.25);
    d.SetVectorPlane(2);
    d.SetVectorSkip(3);
    d.SetVectorHeadScale(0.5);
    d.SetVectorBodyScale(2.5);
    SColormapSettings colormap;
    colormap.preset = 12;
    colormap.SetRange(-4.0, 9.0);
    d.SetColormapSettings(colormap);
    d.SetColormapBindToLocal(true);
    d.GetAnnotationColormap()->SetPosition(QPoint(7, 9));
    d.GetAnnotationColormap()->SetVisible(true);
    d.SetRange(-2.0, 8.0);
}

// Rewrites the binary record field by field through the callback, which
// gets the field number and may write something else in its place.
QByteArray Rewrite(const QByteArray &record, const std::function<bool(int, QDataStream &, QDataStream &)> &field)
{
    // Field types of the current form, numbered from 1: b bool, q int64, d double, p two doubles,
    // c colour, a byte array.
    const char *const layout = "qbbbbqbbbbbbqbbpcdcdqqddqpbaaaaddddddddd";
    QDataStream in(record);
    QByteArray out;
    QDataStream writer(&out, QIODevice::WriteOnly);
    for (int n = 0; layout[n]; ++n) {
        if (field(n + 1, in, writer)) {
            // The callback consumed and wrote the field itself.
            continue;
        }
        switch (layout[n]) {
        case 'b': { bool v; in >> v; writer << v; break; }
        case 'q': { qint64 v; in >> v; writer << v; break; }
        case 'd': { double v; in >> v; writer << v; break; }
        case 'p': { double a, b; in >> a >> b; writer << a << b; break; }
        case 'c': { QColor v; in >> v; writer << v; break; }
        default: { QByteArray v; in >> v; writer << v; break; }
        }
    }
    EXPECT_TRUE(in.atEnd());
    return out;
}
} // namespace

TEST(DrawableRecordTest, ABinaryRoundTripOntoAFreshDrawableIsEqual)
{
    CBareDrawable source(kView, kSimulation);
    CBareDrawable target(kView, kSimulation);
    Customise(source);
    // The legend record names its drawable: the target's after loading.
    source.GetAnnotationColormap()->SetDrawableId(target.GetId());
    // Type 6 is not in the base list, so only the record can put it there.
    const QByteArray record = Rewrite(source.SaveDisplaySettings(), [](int n, QDataStream &in, QDataStream &out) {
        if (n == 1 || n == 6) {
            qint64 v;
            in >> v;
            out << qint64(n == 1 ? 9 : 6);
            return true;
        }
        return false;
    });
    ASSERT_TRUE(target.LoadDisplaySettings(record, 1.7));
    EXPECT_EQ(target.SaveDisplaySettings(), record);
    EXPECT_EQ(target.GetChangeCounter(), 9);
    EXPECT_EQ(target.GetDisplayType(), 6);
    EXPECT_EQ(target.GetAnnotationColormap()->GetPosition(), QPoint(7, 9));
    EXPECT_EQ(target.GetAnnotationColormap()->GetDrawableId(), target.GetId());
    EXPECT_EQ(target.InvalidFlags(), "geometry scalars threshold vectors colours");
}

TEST(DrawableRecordTest, ARecordWithoutLineThicknessTakesThePreference)
{
    CBareDrawable source(kView, kSimulation);
    Customise(source);
    const QByteArray older = Rewrite(source.SaveDisplaySettings(), [](int n, QDataStream &in, QDataStream &) {
        if (n != 18)
            return false;
        double dropped;
        in >> dropped;
        return true;
    });
    CBareDrawable target(kView, kSimulation);
    target.SetLineThickness(9.0);
    ASSERT_TRUE(target.LoadDisplaySettings(older, 1.7));
    EXPECT_EQ(target.GetLineThickness(), double(CPreferences::Instance().Cached.LineThickness));
    EXPECT_EQ(target.GetAlphaValue(), 0.25);
}

// A refused record leaves the drawable exactly as it was, with the warning.
TEST(DrawableRecordTest, DamagedRecordsAreRefusedWholly)
{
    CBareDrawable source(kView, kSimulation);
    Customise(source);
    const QByteArray good = source.SaveDisplaySettings();
    const auto replace = [&good](int field, const std::function<void(QDataStream &, QDataStream &)> &write) {
        return Rewrite(good, [&](int n, QDataStream &in, QDataStream &out) {
            if (n != field)
                return false;
            write(in, out);
            return true;
        });
    };
    const auto int64Field = [&replace](int field, qint64 value) {
        return replace(field, [value](QDataStream &in, QDataStream &out) {
            qint64 old;
            in >> old;
            out << value;
        });
    };
    struct SCase
    {
        const char *name;
        QByteArray record;
    } cases[] = {
        {"one trailing byte", good + QByteArray(1, '\0')},
        {"cut short", good.left(good.size() - 3)},
        {"empty", QByteArray()},
        {"alpha 1.5", replace(20, [](QDataStream &in, QDataStream &out) {
             double old;
             in >> old;
             out << 1.5;
         })},
        // The store holds 18 presets; an index past them would be read past its end.
        {"preset index 18", int64Field(25, 18)},
        {"preset index -1", int64Field(25, -1)},
        // Dialogs offer up to 512 levels; more would be allocated as asked.
        {"contour count 513", int64Field(13, 513)},
        {"contour count 2^40", int64Field(13, qint64(1) << 40)},
        {"an unreadable legend", replace(28, [](QDataStream &in, QDataStream &out) {
             QByteArray old;
             in >> old;
             out << old.left(3);
         })},
    };
    for (const SCase &c : cases) {
        CBareDrawable target(kView, kSimulation);
        target.MarkAllValid();
        const QByteArray before = target.SaveDisplaySettings();
        CCapturedMessages messages;
        EXPECT_FALSE(target.LoadDisplaySettings(c.record, 1.7)) << c.name;
        EXPECT_EQ(target.SaveDisplaySettings(), before) << c.name;
        EXPECT_EQ(target.InvalidFlags(), "") << c.name;
        EXPECT_TRUE(messages.AnyContains(kRefusal)) << c.name;
    }
}

TEST(DrawableRecordTest, JsonTakesWhatItFindsAndKeepsTheRest)
{
    struct SCase
    {
        const char *name;
        const char *json;
        std::function<void(CBareDrawable &)> check;
    } cases[] = {
        {"a short threshold range", R"({"thresholdRange": [5]})",
         [](CBareDrawable &d) { EXPECT_EQ(d.GetThresholdRange(), std::make_pair(0.0, 0.0)); }},
        {"a preset by index", R"({"colormapName": 3})",
         [](CBareDrawable &d) { EXPECT_EQ(d.GetColormapIndex(), 3); }},
        {"a preset by name", R"({"colormapName": "JET"})",
         [](CBareDrawable &d) { EXPECT_EQ(d.GetColormapIndex(), 3); }},
        {"an unknown preset name", R"({"colormapName": "jet"})",
         [](CBareDrawable &d) { EXPECT_EQ(d.GetColormapIndex(), 12); }},
        // Past the 18 presets the index would be read past the store.
        {"a preset index past the store", R"({"colormapName": 40})",
         [](CBareDrawable &d) { EXPECT_EQ(d.GetColormapIndex(), 12); }},
        {"a non-integral contour count", R"({"contourCount": 20.5})",
         [](CBareDrawable &d) { EXPECT_EQ(d.GetContourCount(), 40); }},
        {"a contour count past the dialogs' 512", R"({"contourCount": 100000})",
         [](CBareDrawable &d) { EXPECT_EQ(d.GetContourCount(), 40); }},
        {"a legend that does not read", R"({"annotationColormap": "AAE="})",
         [](CBareDrawable &d) {
             EXPECT_EQ(d.GetAnnotationColormap()->GetPosition(), QPoint(7, 9));
             EXPECT_TRUE(d.GetAnnotationColormap()->IsVisible());
         }},
        {"a colour of three numbers", R"({"shadeColor": [1, 0, 0]})",
         [](CBareDrawable &d) { EXPECT_FALSE(d.GetShadeColor().isValid()); }},
        {"only visible false", R"({"visible": false})",
         [](CBareDrawable &d) {
             EXPECT_FALSE(d.IsVisible());
             EXPECT_EQ(d.GetScalarVariable(), -1);
             EXPECT_EQ(d.GetVectorVariable(), -1);
             EXPECT_EQ(d.GetThresholdVariable(), -1);
             EXPECT_EQ(d.GetContourCount(), 40);
             EXPECT_EQ(d.GetLineThickness(), 3.25);
             EXPECT_EQ(d.GetColormapRange(), std::make_pair(-4.0, 9.0));
             EXPECT_EQ(d.InvalidFlags(), "geometry scalars threshold vectors colours");
         }},
    };
    for (const SCase &c : cases) {
        CBareDrawable drawable(kView, kSimulation);
        Customise(drawable);
        drawable.SetVisible(true);
        drawable.SetScalarVariable(123456);
        drawable.MarkAllValid();
        EXPECT_TRUE(drawable.DisplaySettingsFromJson(QJsonDocument::fromJson(c.json).object(), 1.7)) << c.name;
        SCOPED_TRACE(c.name);
        c.check(drawable);
    }
}

TEST(DrawableRecordTest, AJsonRoundTripKeepsTheSettings)
{
    CBareDrawable source(kView, kSimulation);
    CBareDrawable target(kView, kSimulation);
    Customise(source);
    source.GetAnnotationColormap()->SetDrawableId(target.GetId());
    const QJsonObject object = source.DisplaySettingsToJson();
    EXPECT_EQ(object.value("colormapName").toString(), "GRAY");
    EXPECT_EQ(object.value("annotationColor_comment").toString(), "binary data - do not edit manually");
    target.DisplaySettingsFromJson(object, 1.7);
    EXPECT_EQ(target.DisplaySettingsToJson(), object);
}
