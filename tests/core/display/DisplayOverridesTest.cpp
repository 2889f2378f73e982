// The editable overrides of display files: every key either applies or
// gives one message, and what building lists applies back unchanged.
#include "core/display/DisplayOverrides.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{
// A view display with two coordinate surfaces, an ISO surface of two
// drawables, a block with one surface, an extreme point and two
// streamlines (the second in the old binary form).
QJsonObject Display()
{
    const QJsonObject plane{{"selectable", QJsonObject{{"planeNormal", QJsonArray{1, 0, 0}}, {"planeValue", 0.5}}}};
    const QJsonObject drawable{{"isoVariable", "R"}, {"isoValue", 1.5}, {"scalarVariable", "RU"}};
    const QJsonObject surface{{"constantDirection", 2}, {"constantValue", QJsonArray{1, 1, 1}}};
    const QJsonObject streamline{{"showSeeds", true},
                                 {"seedDrawable", QJsonObject{{"xyzList", QJsonArray{QJsonArray{0, 1, 2}}}}},
                                 {"seedZoneIds", QJsonArray{3}},
                                 {"seedIJKs", QJsonArray{QJsonArray{1, 1, 1}}}};
    return QJsonObject{
        {"coordinateSurfaces", QJsonArray{plane, plane}},
        {"isoSurfaces", QJsonArray{QJsonObject{{"drawables", QJsonArray{drawable, drawable}}}}},
        {"meshBlocks", QJsonArray{QJsonObject{{"blockName", "Block 1"},
                                              {"disp", QJsonObject{{"surfaces", QJsonArray{surface}}}}}}},
        {"extremePoints", QJsonArray{QJsonObject{{"extremeVariable", "R"}}}},
        {"streamlines", QJsonArray{streamline, "AAAA"}},
    };
}

QStringList ApplyOne(const QString &key, const QJsonValue &value, QJsonObject &display, QJsonObject &mirror)
{
    QJsonObject periodic;
    return ApplyDisplayUserCustomSettings(QJsonObject{{key, value}}, display, &mirror, &periodic);
}
} // namespace

TEST(DisplayOverridesTest, AnInvalidKeyGivesItsMessageAndChangesNothing)
{
    const struct
    {
        const char *key;
        QJsonValue value;
        const char *message;
    } cases[] = {
        {"mirror", true, "Invalid override key: 'mirror'"},
        {"mirror.X.Y", true, "Unknown override key: 'mirror.X.Y'"},
        {"mirror.x", true, "Unknown mirror field: 'mirror.x'"},
        {"mirror.X", 1, "'mirror.X': must be true/false"},
        {"periodicMirror.sectorY", "4", "'periodicMirror.sectorY': must be a number"},
        {"coordinateSurface.-1.planeValue", 1, "Invalid index: 'coordinateSurface.-1.planeValue'"},
        {"coordinateSurface.a.planeValue", 1, "Invalid index: 'coordinateSurface.a.planeValue'"},
        {"coordinateSurface.7.planeValue", 1, "coordinateSurface index 7 out of range"},
        {"coordinateSurface.7.colour", 1, "coordinateSurface index 7 out of range"},
        {"coordinateSurface.0.colour", 1, "Unknown field: 'coordinateSurface.0.colour'"},
        {"coordinateSurface.0.planeNormal", QJsonArray{0, 0}, "'coordinateSurface.0.planeNormal': must be [x, y, z]"},
        {"isoSurface.0.isoValue", "high", "'isoSurface.0.isoValue': must be a number"},
        {"extremePoint.0.extremeVariable", 3, "'extremePoint.0.extremeVariable': must be a string"},
        {"surface.Block 9.0.constantDirection", 1, "Block 'Block 9' not found"},
        {"surface.Block 1.4.constantDirection", 1, "surface index 4 out of range in block 'Block 1'"},
        {"surface.Block 1.0.constantValue", QJsonArray{1, 2}, "'surface.Block 1.0.constantValue': must be [i, j, k]"},
        {"streamline.1.showSeeds", false, "streamline 1 is legacy binary, cannot override"},
        {"streamline.0.seeds", 3, "'streamline.0.seeds': must be array of [x, y, z]"},
        {"camera.zoom", 2, "Unknown override key: 'camera.zoom'"},
    };
    for (const auto &c : cases) {
        QJsonObject display = Display();
        QJsonObject mirror;
        EXPECT_EQ(ApplyOne(c.key, c.value, display, mirror), QStringList{c.message}) << c.key;
        EXPECT_EQ(display, Display()) << c.key;
        EXPECT_TRUE(mirror.isEmpty()) << c.key;
    }
    QJsonObject display = Display();
    EXPECT_EQ(ApplyDisplayUserCustomSettings(QJsonObject{{"mirror.X", true}}, display, nullptr, nullptr),
              QStringList{"Unknown override key: 'mirror.X'"});
}

TEST(DisplayOverridesTest, AValidKeyWritesItsTarget)
{
    QJsonObject display = Display();
    QJsonObject mirror;
    QJsonObject periodic;
    const QJsonObject overrides{
        {"mirror.X", true},
        {"periodicMirror.sectorZ", 6},
        {"coordinateSurface.1.planeNormal", QJsonArray{"a", "b", "c"}},
        {"isoSurface.0.isoValue", 2.5},
        {"surface.Block 1.0.constantValue", QJsonArray{1, 1, 3}},
        {"streamline.0.seeds", QJsonArray{QJsonArray{0, 0, 0}}},
        {"dataFiles.gridFile", "wing.x"},
    };
    EXPECT_TRUE(ApplyDisplayUserCustomSettings(overrides, display, &mirror, &periodic).isEmpty());
    EXPECT_TRUE(MirrorDisplayFromJson(mirror).mirrorX);
    EXPECT_EQ(PeriodicMirrorDisplayFromJson(periodic).sectorZ, 6);
    EXPECT_EQ(display["coordinateSurfaces"].toArray()[1].toObject()["selectable"].toObject()["planeNormal"],
              QJsonArray({"a", "b", "c"}));
    for (const QJsonValue &drawable : display["isoSurfaces"].toArray()[0].toObject()["drawables"].toArray())
        EXPECT_EQ(drawable.toObject()["isoValue"].toDouble(), 2.5);
    const QJsonObject block = display["meshBlocks"].toArray()[0].toObject();
    EXPECT_EQ(block["disp"].toObject()["surfaces"].toArray()[0].toObject()["constantValue"], QJsonArray({1, 1, 3}));
    const QJsonObject streamline = display["streamlines"].toArray()[0].toObject();
    EXPECT_EQ(streamline["seedDrawable"].toObject()["xyzList"], QJsonArray{QJsonArray({0, 0, 0})});
    EXPECT_FALSE(streamline.contains("seedZoneIds"));
    EXPECT_FALSE(streamline.contains("seedIJKs"));
}

TEST(DisplayOverridesTest, BuiltOverridesApplyBackWithoutChange)
{
    SMirrorSettings mirror;
    mirror.mirrorY = true;
    mirror.offsetY = -2.0;
    SPeriodicSettings periodic;
    periodic.periodicZ = true;
    periodic.sectorZ = 8;
    const QJsonObject overrides =
        BuildDisplayUserCustomSettings(Display(), MirrorDisplayToJson(mirror), PeriodicMirrorDisplayToJson(periodic));
    QJsonObject display = Display();
    QJsonObject mirrorJson;
    QJsonObject periodicJson;
    EXPECT_TRUE(ApplyDisplayUserCustomSettings(overrides, display, &mirrorJson, &periodicJson).isEmpty());
    EXPECT_EQ(MirrorDisplayFromJson(mirrorJson), mirror);
    EXPECT_EQ(PeriodicMirrorDisplayFromJson(periodicJson), periodic);
    QJsonObject expected = Display();
    QJsonArray streamlines = expected["streamlines"].toArray();
    QJsonObject first = streamlines[0].toObject();
    first.remove("seedZoneIds");
    first.remove("seedIJKs");
    streamlines[0] = first;
    expected["streamlines"] = streamlines;
    EXPECT_EQ(display, expected);

    EXPECT_EQ(MirrorDisplayFromJson(QJsonObject()), SMirrorSettings());
    EXPECT_EQ(PeriodicMirrorDisplayFromJson(QJsonObject{{"sectorX", 2.7}}).sectorX, 2);
}
