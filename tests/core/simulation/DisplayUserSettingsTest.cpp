// The mirror and periodic objects of display files and the flat override
// object built from a view's display JSON.
#include "core/display/DisplayOverrides.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace
{
// Text that doesn't parse gives an empty object and no error, so a slip in a literal shows up only
// as a failed comparison.
QJsonObject Json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

TEST(DisplayUserSettingsTest, MirrorAndPeriodicRecordsReadBackAndFallBackKeyByKey)
{
    SMirrorSettings mirror;
    mirror.mirrorZ = true;
    mirror.offsetX = -1.5;
    // The values set here are mixed with fields left at their defaults, so the round trip covers
    // both.
    EXPECT_EQ(MirrorDisplayFromJson(MirrorDisplayToJson(mirror)), mirror);
    SPeriodicSettings periodic;
    periodic.periodicY = true;
    periodic.sectorY = 12;
    EXPECT_EQ(PeriodicMirrorDisplayFromJson(PeriodicMirrorDisplayToJson(periodic)), periodic);

    // A value of the wrong JSON type leaves just that key at its default: 1 isn't taken as true,
    // nor "2" as a number, while mirrorY beside them is still read.
    const SMirrorSettings odd = MirrorDisplayFromJson(Json(R"({"mirrorX": 1, "mirrorY": true, "offsetZ": "2"})"));
    EXPECT_FALSE(odd.mirrorX);
    EXPECT_TRUE(odd.mirrorY);
    EXPECT_EQ(odd.offsetZ, 0.0);
    // Sector counts are cut towards zero, so 6.9 gives 6 and -2.5 gives -2, where rounding down
    // would give -3. The string "8" is ignored and leaves the default of 4. Negative counts pass
    // through here unchanged.
    const SPeriodicSettings sectors =
        PeriodicMirrorDisplayFromJson(Json(R"({"sectorX": 6.9, "sectorY": -2.5, "sectorZ": "8", "periodicZ": 1})"));
    EXPECT_EQ(sectors.sectorX, 6);
    EXPECT_EQ(sectors.sectorY, -2);
    EXPECT_EQ(sectors.sectorZ, 4);
    EXPECT_FALSE(sectors.periodicZ);
}

TEST(DisplayUserSettingsTest, TheOverridesListEveryChangeableValueUnderItsKey)
{
    // Some entries have nothing to list: the empty coordinate surface, the isosurface without
    // drawables and the streamline given as a string. They yield no keys but still count, so the
    // entries after them keep index 1.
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
    // Only values present in the input get a key; defaults such as mirror.offsetY aren't filled
    // in. An isosurface is described by its first drawable, "p" and not "q". Mesh surfaces are
    // addressed by block name and then by index within the block, and seeds are taken from xyzList
    // inside seedDrawable.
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

namespace
{
// The isosurface has a plain 7 between its two drawables, which an override has to step over, and
// streamline 0 is a string with no fields to set.
const char *const kDisplay = R"({
    "coordinateSurfaces": [{"selectable": {"planeValue": 1}}, {}],
    "isoSurfaces": [{"drawables": [{"isoValue": 1}, 7, {"isoValue": 2}]}],
    "meshBlocks": [{"blockName": "wing", "disp": {"surfaces": [{"constantDirection": 0}]}}],
    "extremePoints": [{}],
    "streamlines": ["AAAA", {"seedZoneIds": [1], "seedIJKs": [[1, 1, 1]], "seedDrawable": {"xyzList": []}}]
})";
} // namespace

// Each key on its own: the message it gives, or none when it applies.
TEST(DisplayUserSettingsTest, EachOverrideKeyAppliesOrGivesItsOneMessage)
{
    // Keys are split at the dots: a group and a field for mirror and periodicMirror, an index
    // between them for the lists, and a block name before the index for surfaces. An empty message
    // means the key applies. Array checks go by length, so three strings pass as a planeNormal
    // while two numbers don't. An override may also create what is absent, as for coordinate
    // surface 1, which starts as an empty object. A dataFiles key gives no message.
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
    };
    for (const auto &c : cases) {
        // The function edits these objects in place, so each case parses a fresh display;
        // otherwise one override would carry over into the next case.
        QJsonObject display = Json(kDisplay);
        QJsonObject mirror;
        QJsonObject periodic;
        const QStringList errors =
            ApplyDisplayUserCustomSettings(QJsonObject{{c.key, c.value}}, display, &mirror, &periodic);
        // Testing the first character tells an empty message from a real one, so a key that
        // applies must return an empty list, not a list with an empty string.
        EXPECT_EQ(errors, *c.message ? QStringList{c.message} : QStringList()) << c.key;
        if (*c.message) {
            // A refused key must change nothing at all, including no half-made entry in the
            // display or in either mirror object.
            EXPECT_EQ(display, Json(kDisplay)) << c.key;
            EXPECT_TRUE(mirror.isEmpty() && periodic.isEmpty()) << c.key;
        }
    }
}

TEST(DisplayUserSettingsTest, AppliedOverridesReachTheirTargetsInKeyOrder)
{
    QJsonObject display = Json(kDisplay);
    QJsonObject mirror;
    // QJsonObject keeps its keys sorted as text, so the order written here has no effect.
    // "coordinateSurface.10" comes before "coordinateSurface.2" because '1' sorts before '2', and
    // that fixes the order of the errors.
    const QJsonObject overrides = Json(R"({
        "mirror.Y": true, "periodicMirror.X": true,
        "isoSurface.0.isoValue": 5, "surface.wing.0.constantValue": [1, 2, 3],
        "extremePoint.0.extremeVariable": "mach", "streamline.1.seeds": [[4, 5, 6]],
        "coordinateSurface.10.planeValue": 1, "coordinateSurface.2.planeValue": 1
    })");
    // With no periodic object to write to, periodicMirror.X is reported as an unknown key. The
    // three failing keys don't stop the others from being applied.
    const QStringList errors = ApplyDisplayUserCustomSettings(overrides, display, &mirror, nullptr);
    EXPECT_EQ(errors, QStringList({"coordinateSurface index 10 out of range", "coordinateSurface index 2 out of range",
                                   "Unknown override key: 'periodicMirror.X'"}));
    EXPECT_EQ(mirror, Json(R"({"mirrorY": true})"));
    // isoValue goes to each drawable that is an object, so 1 and 2 both become 5 and the 7 stays.
    // Setting constantValue leaves constantDirection in place. New seeds replace xyzList and
    // remove seedZoneIds and seedIJKs, so the old way of placing the seeds no longer stands beside
    // the new points.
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
