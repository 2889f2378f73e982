// The mirror and periodic objects of display files and the flat override
// object built from a view's display JSON.
#include "core/simulation/DisplayUserSettings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace
{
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

TEST(DisplayUserSettingsTest, TheOverridesListEveryChangeableValueUnderItsKey)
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
