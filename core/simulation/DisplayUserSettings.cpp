#include "core/simulation/DisplayUserSettings.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <utility>

namespace
{
using KeyPair = std::pair<const char *, const char *>;

bool BoolOf(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

double NumberOf(const QJsonObject &json, const char *key, double fallback)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : fallback;
}

qint64 SectorOf(const QJsonObject &json, const char *key)
{
    const double value = NumberOf(json, key, 4.0);
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
        return 4;
    return qint64(std::trunc(value));
}

// Copies each source key present to its override key.
void CopyKeys(const QJsonObject &source, std::initializer_list<KeyPair> keys, const QString &prefix,
              QJsonObject &settings)
{
    for (const KeyPair &key : keys) {
        const QJsonValue value = source.value(QLatin1String(key.first));
        if (!value.isUndefined())
            settings.insert(prefix + QLatin1String(key.second), value);
    }
}

QString Prefix(const char *group, int index)
{
    return QString("%1.%2.").arg(QLatin1String(group)).arg(index);
}
} // namespace

QJsonObject MirrorDisplayToJson(const SMirrorSettings &mirror)
{
    return QJsonObject{{"mirrorX", mirror.mirrorX}, {"mirrorY", mirror.mirrorY}, {"mirrorZ", mirror.mirrorZ},
                       {"offsetX", mirror.offsetX}, {"offsetY", mirror.offsetY}, {"offsetZ", mirror.offsetZ}};
}

SMirrorSettings MirrorDisplayFromJson(const QJsonObject &json)
{
    SMirrorSettings mirror;
    mirror.mirrorX = BoolOf(json, "mirrorX");
    mirror.mirrorY = BoolOf(json, "mirrorY");
    mirror.mirrorZ = BoolOf(json, "mirrorZ");
    mirror.offsetX = NumberOf(json, "offsetX", 0.0);
    mirror.offsetY = NumberOf(json, "offsetY", 0.0);
    mirror.offsetZ = NumberOf(json, "offsetZ", 0.0);
    return mirror;
}

QJsonObject PeriodicMirrorDisplayToJson(const SPeriodicSettings &periodic)
{
    return QJsonObject{{"periodicX", periodic.periodicX}, {"periodicY", periodic.periodicY},
                       {"periodicZ", periodic.periodicZ}, {"sectorX", double(periodic.sectorX)},
                       {"sectorY", double(periodic.sectorY)}, {"sectorZ", double(periodic.sectorZ)}};
}

SPeriodicSettings PeriodicMirrorDisplayFromJson(const QJsonObject &json)
{
    SPeriodicSettings periodic;
    periodic.periodicX = BoolOf(json, "periodicX");
    periodic.periodicY = BoolOf(json, "periodicY");
    periodic.periodicZ = BoolOf(json, "periodicZ");
    periodic.sectorX = SectorOf(json, "sectorX");
    periodic.sectorY = SectorOf(json, "sectorY");
    periodic.sectorZ = SectorOf(json, "sectorZ");
    return periodic;
}

QJsonObject BuildDisplayUserCustomSettings(const QJsonObject &display, const QJsonObject &mirror,
                                           const QJsonObject &periodic)
{
    QJsonObject settings;
    if (!mirror.isEmpty())
        CopyKeys(mirror,
                 {{"mirrorX", "X"}, {"mirrorY", "Y"}, {"mirrorZ", "Z"}, {"offsetX", "offsetX"},
                  {"offsetY", "offsetY"}, {"offsetZ", "offsetZ"}},
                 "mirror.", settings);
    if (!periodic.isEmpty())
        CopyKeys(periodic,
                 {{"periodicX", "X"}, {"periodicY", "Y"}, {"periodicZ", "Z"}, {"sectorX", "sectorX"},
                  {"sectorY", "sectorY"}, {"sectorZ", "sectorZ"}},
                 "periodicMirror.", settings);

    const QJsonArray surfaces = display.value("coordinateSurfaces").toArray();
    for (int n = 0; n < surfaces.size(); ++n)
        CopyKeys(surfaces.at(n).toObject().value("selectable").toObject(),
                 {{"planeNormal", "planeNormal"}, {"planeValue", "planeValue"}}, Prefix("coordinateSurface", n),
                 settings);

    const QJsonArray isoSurfaces = display.value("isoSurfaces").toArray();
    for (int n = 0; n < isoSurfaces.size(); ++n) {
        const QJsonArray drawables = isoSurfaces.at(n).toObject().value("drawables").toArray();
        if (!drawables.isEmpty())
            CopyKeys(drawables.first().toObject(),
                     {{"isoVariable", "isoVariable"}, {"isoValue", "isoValue"}, {"scalarVariable", "scalarVariable"}},
                     Prefix("isoSurface", n), settings);
    }

    for (const QJsonValue &blockValue : display.value("meshBlocks").toArray()) {
        const QJsonObject block = blockValue.toObject();
        const QString name = block.value("blockName").toVariant().toString();
        const QJsonArray blockSurfaces = block.value("disp").toObject().value("surfaces").toArray();
        for (int n = 0; n < blockSurfaces.size(); ++n)
            CopyKeys(blockSurfaces.at(n).toObject(),
                     {{"constantDirection", "constantDirection"}, {"constantValue", "constantValue"}},
                     QString("surface.%1.%2.").arg(name).arg(n), settings);
    }

    const QJsonArray extremes = display.value("extremePoints").toArray();
    for (int n = 0; n < extremes.size(); ++n)
        CopyKeys(extremes.at(n).toObject(), {{"extremeVariable", "extremeVariable"}}, Prefix("extremePoint", n),
                 settings);

    const QJsonArray streamlines = display.value("streamlines").toArray();
    for (int n = 0; n < streamlines.size(); ++n) {
        if (!streamlines.at(n).isObject())
            continue;
        const QJsonObject streamline = streamlines.at(n).toObject();
        CopyKeys(streamline, {{"showSeeds", "showSeeds"}}, Prefix("streamline", n), settings);
        CopyKeys(streamline.value("seedDrawable").toObject(), {{"xyzList", "seeds"}}, Prefix("streamline", n),
                 settings);
    }
    return settings;
}
