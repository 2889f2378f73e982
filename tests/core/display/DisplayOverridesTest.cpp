// The editable overrides of display files: every key either applies or
// gives one message, and what building lists applies back unchanged; the
// mirror and periodic objects read back key by key.
#include "core/display/DisplayOverrides.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <vector>

namespace
{
QJsonObject Json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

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

const char *const kDisplay = R"({
    "coordinateSurfaces": [{"selectable": {"planeValue": 1}}, {}],
    "isoSurfaces": [{"drawables": [{"isoValue": 1}, 7, {"isoValue": 2}]}],
    "meshBlocks": [{"blockName": "wing", "disp": {"surfaces": [{"constantDirection": 0}]}}],
    "extremePoints": [{}],
    "streamlines": ["AAAA", {"seedZoneIds": [1], "seedIJKs": [[1, 1, 1]], "seedDrawable": {"xyzList": []}}]
})";

struct SKeyCase
{
    const char *key;
    QJsonValue value;
    const char *message; // empty when the key applies
};

// Each key on its own over a copy of the display: the message it gives, or
// none when it applies; a refused key leaves the display and both objects as
// they were.
void ExpectEachKeyAlone(const QJsonObject &original, const std::vector<SKeyCase> &cases)
{
    for (const SKeyCase &c : cases) {
        QJsonObject display = original;
        QJsonObject mirror;
        QJsonObject periodic;
        const QStringList errors =
            ApplyDisplayUserCustomSettings(QJsonObject{{c.key, c.value}}, display, &mirror, &periodic);
        EXPECT_EQ(errors, *c.message ? QStringList{c.message} : QStringList()) << c.key;
        if (*c.message) {
            EXPECT_EQ(display, original) << c.key;
            EXPECT_TRUE(mirror.isEmpty() && periodic.isEmpty()) << c.key;
        }
    }
}
} // namespace

TEST(DisplayOverridesTest, AnInvalidKeyGivesItsMessageAndChangesNothing)
{
    ExpectEachKeyAlone(Display(), {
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
    });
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
    // The seeds come back as they were, so their zone ids and indices stay.
    EXPECT_EQ(display, Display());

    EXPECT_EQ(MirrorDisplayFromJson(QJsonObject()), SMirrorSettings());
    EXPECT_EQ(PeriodicMirrorDisplayFromJson(QJsonObject{{"sectorX", 2.7}}).sectorX, 2);
}

TEST(DisplayOverridesTest, MirrorAndPeriodicRecordsReadBackAndFallBackKeyByKey)
{
    SMirrorSettings mirror;
    mirror.mirrorZ = true;
    mirror.offsetX = -1.5;
    EXPECT_EQ(MirrorDisplayFromJson(MirrorDisplayToJson(mirror)), mirror);
    SPeriodicSettings periodic;
    periodic.periodicY = true;
    periodic.sectorY = 12;
    EXPECT_EQ(PeriodicMirrorDisplayFromJson(PeriodicMirrorDisplayToJson(periodic)), periodic);

    const SMirrorSettings odd = MirrorDisplayFromJson(Json(R"({"mirrorX": 1, "mirrorY": true, "offsetZ": "2"})"));
    EXPECT_FALSE(odd.mirrorX);
    EXPECT_TRUE(odd.mirrorY);
    EXPECT_EQ(odd.offsetZ, 0.0);
    const SPeriodicSettings sectors =
        PeriodicMirrorDisplayFromJson(Json(R"({"sectorX": 6.9, "sectorY": -2.5, "sectorZ": "8", "periodicZ": 1})"));
    EXPECT_EQ(sectors.sectorX, 6);
    EXPECT_EQ(sectors.sectorY, -2);
    EXPECT_EQ(sectors.sectorZ, 4);
    EXPECT_FALSE(sectors.periodicZ);
}

TEST(DisplayOverridesTest, TheOverridesListEveryChangeableValueUnderItsKey)
{
    const QJsonObject display = Json(R"({
        "coordinateSurfaces": [{"selectable": {"planeNormal": [0, 0, 1], "planeValue": 2.5}}, {}],
        "isoSurfaces": [{"drawables": []},
                        {"drawables": [{"isoVariable": "p", "isoValue": 3, "scalarVariable": "t"},
                                       {"isoVariable": "q"}]}],
        "meshBlocks": [{"blockName": "wing", "disp": {"surfaces": [{}, {"constantDirection": 2,
                                                                      "constantValue": [1, 1, 4]}]}}],
        "extremePoints": [{"extremeVariable": "mach"}],
        "streamlines": ["AAAA", {"showSeeds": false, "seedDrawable": {"xyzList": [[1, 2, 3]]}}]
    })");
    const QJsonObject settings =
        BuildDisplayUserCustomSettings(display, Json(R"({"mirrorX": true, "offsetX": 0.5})"), QJsonObject());
    const QJsonObject expected = Json(R"({
        "mirror.X": true, "mirror.offsetX": 0.5,
        "coordinateSurface.0.planeNormal": [0, 0, 1], "coordinateSurface.0.planeValue": 2.5,
        "isoSurface.1.isoVariable": "p", "isoSurface.1.isoValue": 3, "isoSurface.1.scalarVariable": "t",
        "surface.wing.1.constantDirection": 2, "surface.wing.1.constantValue": [1, 1, 4],
        "extremePoint.0.extremeVariable": "mach",
        "streamline.1.showSeeds": false, "streamline.1.seeds": [[1, 2, 3]]
    })");
    EXPECT_EQ(settings, expected) << QJsonDocument(settings).toJson().toStdString();
}

TEST(DisplayOverridesTest, EachOverrideKeyAppliesOrGivesItsOneMessage)
{
    ExpectEachKeyAlone(Json(kDisplay), {
        {"mirror", true, "Invalid override key: 'mirror'"},
        {"mirror.X.Y", true, "Unknown override key: 'mirror.X.Y'"},
        {"mirror.x", true, "Unknown mirror field: 'mirror.x'"},
        {"mirror.X", 1, "'mirror.X': must be true/false"},
        {"mirror.X", true, ""},
        {"mirror.offsetZ", "1", "'mirror.offsetZ': must be a number"},
        {"periodicMirror.sectorY", 2.5, ""},
        {"periodicMirror.W", true, "Unknown periodicMirror field: 'periodicMirror.W'"},
        {"coordinateSurface.-1.planeValue", 1, "Invalid index: 'coordinateSurface.-1.planeValue'"},
        {"coordinateSurface.a.planeValue", 1, "Invalid index: 'coordinateSurface.a.planeValue'"},
        {"coordinateSurface.7.planeValue", 1, "coordinateSurface index 7 out of range"},
        {"coordinateSurface.0.planeNormal", QJsonArray{0, 0}, "'coordinateSurface.0.planeNormal': must be [x, y, z]"},
        {"coordinateSurface.1.planeNormal", QJsonArray{"a", "b", "c"}, ""},
        {"coordinateSurface.0.planeColor", 1, "Unknown field: 'coordinateSurface.0.planeColor'"},
        {"isoSurface.0.isoValue", "x", "'isoSurface.0.isoValue': must be a number"},
        {"isoSurface.0.isoVariable", 3, "'isoSurface.0.isoVariable': must be a string"},
        {"extremePoint.1.extremeVariable", "p", "extremePoint index 1 out of range"},
        {"surface.tail.0.constantDirection", 1, "Block 'tail' not found"},
        {"surface.wing.x.constantDirection", 1, "Invalid index: 'surface.wing.x.constantDirection'"},
        {"surface.wing.5.constantDirection", 1, "surface index 5 out of range in block 'wing'"},
        {"surface.wing.0.constantDirection", "I",
         "'surface.wing.0.constantDirection': must be a number (0=I, 1=J, 2=K)"},
        {"surface.wing.0.constantValue", QJsonArray{1, 2}, "'surface.wing.0.constantValue': must be [i, j, k]"},
        {"streamline.0.showSeeds", true, "streamline 0 is legacy binary, cannot override"},
        {"streamline.1.showSeeds", 0, "'streamline.1.showSeeds': must be true/false"},
        {"streamline.1.seeds", 1, "'streamline.1.seeds': must be array of [x, y, z]"},
        {"dataFiles.gridFile", "grid.xyz", ""},
        {"camera.zoom", 1, "Unknown override key: 'camera.zoom'"},
    });
}

TEST(DisplayOverridesTest, AppliedOverridesReachTheirTargetsInKeyOrder)
{
    QJsonObject display = Json(kDisplay);
    QJsonObject mirror;
    const QJsonObject overrides = Json(R"({
        "mirror.Y": true, "periodicMirror.X": true,
        "isoSurface.0.isoValue": 5, "surface.wing.0.constantValue": [1, 2, 3],
        "extremePoint.0.extremeVariable": "mach", "streamline.1.seeds": [[4, 5, 6]],
        "coordinateSurface.10.planeValue": 1, "coordinateSurface.2.planeValue": 1
    })");
    const QStringList errors = ApplyDisplayUserCustomSettings(overrides, display, &mirror, nullptr);
    EXPECT_EQ(errors, QStringList({"coordinateSurface index 10 out of range", "coordinateSurface index 2 out of range",
                                   "Unknown override key: 'periodicMirror.X'"}));
    EXPECT_EQ(mirror, Json(R"({"mirrorY": true})"));
    const QJsonObject expected = Json(R"({
        "coordinateSurfaces": [{"selectable": {"planeValue": 1}}, {}],
        "isoSurfaces": [{"drawables": [{"isoValue": 5}, 7, {"isoValue": 5}]}],
        "meshBlocks": [{"blockName": "wing", "disp": {"surfaces": [{"constantDirection": 0,
                                                                   "constantValue": [1, 2, 3]}]}}],
        "extremePoints": [{"extremeVariable": "mach"}],
        "streamlines": ["AAAA", {"seedDrawable": {"xyzList": [[4, 5, 6]]}}]
    })");
    EXPECT_EQ(display, expected) << QJsonDocument(display).toJson().toStdString();
}
