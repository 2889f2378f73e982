/*
 * Turns the editable values of a display object into flat dotted keys and writes such keys back.
 * Building walks the display's arrays and copies the values that are present. Applying splits each
 * key at its dots and picks a handler by the first part and the number of parts; the handler
 * checks index, field and value type before it writes, and returns an empty string for success.
 * Both directions must agree on the spelling of a key and on where its value lives, so a new field
 * needs a change in both. The conversions at the end produce the field names that the two axis
 * groups put together from stems.
 */
#include "core/display/DisplayOverrides.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace
{
// Serve as the second part of a flag key and as the suffix of the JSON field names, so the
// capitals matter: "mirror" and "X" give "mirrorX".
const char *const kAxes[] = {"X", "Y", "Z"};

// Puts the text in place of %1 in the format. The text is mostly the whole override key, but
// ApplySurface also passes a block name.
QString Quoted(const char *format, const QString &key)
{
    return QString::fromLatin1(format).arg(key);
}

// A decimal index of 0 or more, written without sign.
bool ParseIndex(const QString &text, int &index)
{
    // Tested before toInt, which would also accept a sign: "-1" must not get through, because the
    // callers compare an index with the upper end only.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return false;
    // Digits alone can still overflow an int: "99999999999" matches the pattern, but toInt then
    // clears ok and the key is reported as an invalid index.
    bool ok = false;
    index = text.toInt(&ok);
    return ok;
}

// Flags "X", "Y", "Z" and numbers "<number>X" ... of the mirror and
// periodic objects under the override prefix.
struct SAxisGroup
{
    // The first part of the override key, also named in the message for an unknown field.
    const char *prefix;     // "mirror", "periodicMirror"
    // With the axis it names the flag in the JSON object, while the key holds the axis alone:
    // "periodicMirror.X" stands for "periodicX".
    const char *flagStem;   // "mirror", "periodic"
    // With the axis it names the number, and here the key holds the full name too:
    // "periodicMirror.sectorX" stands for "sectorX".
    const char *numberStem; // "offset", "sector"
};

const SAxisGroup kMirrorGroup{"mirror", "mirror", "offset"};
const SAxisGroup kPeriodicGroup{"periodicMirror", "periodic", "sector"};

// Tests presence, not value, so false and 0 are listed too. A mirror object with mirrorX true and
// offsetX 0.5 gives "mirror.X" true and "mirror.offsetX" 0.5.
void BuildAxisGroup(const SAxisGroup &group, const QJsonObject &source, QJsonObject &out)
{
    if (source.isEmpty())
        return;
    for (const char *axis : kAxes) {
        const QString flag = QString(group.flagStem) + axis;
        const QString number = QString(group.numberStem) + axis;
        if (source.contains(flag))
            out.insert(QString("%1.%2").arg(group.prefix, axis), source.value(flag));
        if (source.contains(number))
            out.insert(QString("%1.%2").arg(group.prefix, number), source.value(number));
    }
}

// The reverse of BuildAxisGroup. The type is checked before the insert, so a refused value leaves
// the target as it was; a field the target lacks is added.
QString ApplyAxisGroup(const SAxisGroup &group, const QString &key, const QString &field, const QJsonValue &value,
                       QJsonObject &target)
{
    for (const char *axis : kAxes) {
        if (field == QLatin1String(axis)) {
            if (!value.isBool())
                return Quoted("'%1': must be true/false", key);
            target.insert(QString(group.flagStem) + axis, value);
            return QString();
        }
        if (field == QString(group.numberStem) + axis) {
            if (!value.isDouble())
                return Quoted("'%1': must be a number", key);
            target.insert(field, value);
            return QString();
        }
    }
    return QString("Unknown %1 field: '%2'").arg(group.prefix, key);
}

// The checks of an indexed group: the index part, then its range.
QString CheckIndex(const QString &key, const QString &part, int size, const char *group, int &index)
{
    if (!ParseIndex(part, index))
        return Quoted("Invalid index: '%1'", key);
    // The upper end is enough, as ParseIndex lets no negative number through. A missing array has
    // size 0, so every index into it is out of range.
    if (index >= size)
        return QString("%1 index %2 out of range").arg(group).arg(index);
    return QString();
}

// The value lives in the "selectable" object of the surface, which is created when it is absent.
// All checks come before the first write, so a refused key changes nothing.
QString ApplyCoordinateSurface(const QString &key, const QStringList &parts, const QJsonValue &value,
                               QJsonObject &display)
{
    QJsonArray surfaces = display.value("coordinateSurfaces").toArray();
    int index = 0;
    QString error = CheckIndex(key, parts[1], surfaces.size(), "coordinateSurface", index);
    if (!error.isEmpty())
        return error;
    const QString &field = parts[2];
    if (field == "planeNormal") {
        if (!value.isArray() || value.toArray().size() != 3)
            return Quoted("'%1': must be [x, y, z]", key);
    } else if (field == "planeValue") {
        if (!value.isDouble())
            return Quoted("'%1': must be a number", key);
    } else {
        return Quoted("Unknown field: '%1'", key);
    }
    // The JSON getters return copies, so each changed level has to be put back into its parent,
    // from the inside out. Without any one of these inserts the change would be lost. The other
    // handlers write back in the same way.
    QJsonObject element = surfaces[index].toObject();
    QJsonObject selectable = element.value("selectable").toObject();
    selectable.insert(field, value);
    element.insert("selectable", selectable);
    surfaces[index] = element;
    display.insert("coordinateSurfaces", surfaces);
    return QString();
}

// One key sets the field in every drawable of the iso-surface, so that they stay alike; building
// reads the first one only.
QString ApplyIsoSurface(const QString &key, const QStringList &parts, const QJsonValue &value, QJsonObject &display)
{
    QJsonArray isoSurfaces = display.value("isoSurfaces").toArray();
    int index = 0;
    QString error = CheckIndex(key, parts[1], isoSurfaces.size(), "isoSurface", index);
    if (!error.isEmpty())
        return error;
    const QString &field = parts[2];
    if (field == "isoVariable" || field == "scalarVariable") {
        if (!value.isString())
            return Quoted("'%1': must be a string", key);
    } else if (field == "isoValue") {
        if (!value.isDouble())
            return Quoted("'%1': must be a number", key);
    } else {
        return Quoted("Unknown field: '%1'", key);
    }
    QJsonObject element = isoSurfaces[index].toObject();
    QJsonArray drawables = element.value("drawables").toArray();
    for (int d = 0; d < drawables.size(); ++d) {
        // An entry that is not an object stays as it is; toObject would give an empty object,
        // which would then replace it.
        if (!drawables[d].isObject())
            continue;
        QJsonObject drawable = drawables[d].toObject();
        drawable.insert(field, value);
        drawables[d] = drawable;
    }
    element.insert("drawables", drawables);
    isoSurfaces[index] = element;
    display.insert("isoSurfaces", isoSurfaces);
    return QString();
}

QString ApplyExtremePoint(const QString &key, const QStringList &parts, const QJsonValue &value,
                          QJsonObject &display)
{
    QJsonArray points = display.value("extremePoints").toArray();
    int index = 0;
    QString error = CheckIndex(key, parts[1], points.size(), "extremePoint", index);
    if (!error.isEmpty())
        return error;
    if (parts[2] != "extremeVariable")
        return Quoted("Unknown field: '%1'", key);
    if (!value.isString())
        return Quoted("'%1': must be a string", key);
    QJsonObject element = points[index].toObject();
    element.insert(parts[2], value);
    points[index] = element;
    display.insert("extremePoints", points);
    return QString();
}

// "surface.Block 1.0.constantValue" names surface 0 of the block "Block 1". CheckIndex does not
// fit here: the number of surfaces is known only once the block is found, and the range message
// names the block.
QString ApplySurface(const QString &key, const QStringList &parts, const QJsonValue &value, QJsonObject &display)
{
    int index = 0;
    if (!ParseIndex(parts[2], index))
        return Quoted("Invalid index: '%1'", key);
    QJsonArray blocks = display.value("meshBlocks").toArray();
    int b = 0;
    // Blocks are matched by their exact name, and the first match is taken; b reaches the size
    // when there is none.
    while (b < blocks.size() && blocks[b].toObject().value("blockName").toString() != parts[1])
        ++b;
    if (b == blocks.size())
        return Quoted("Block '%1' not found", parts[1]);
    QJsonObject block = blocks[b].toObject();
    QJsonObject disp = block.value("disp").toObject();
    QJsonArray surfaces = disp.value("surfaces").toArray();
    if (index >= surfaces.size())
        return QString("surface index %1 out of range in block '%2'").arg(index).arg(parts[1]);
    const QString &field = parts[3];
    if (field == "constantDirection") {
        if (!value.isDouble())
            return Quoted("'%1': must be a number (0=I, 1=J, 2=K)", key);
    } else if (field == "constantValue") {
        if (!value.isArray() || value.toArray().size() != 3)
            return Quoted("'%1': must be [i, j, k]", key);
    } else {
        return Quoted("Unknown field: '%1'", key);
    }
    // Five levels go back in order: the surface, its array, "disp", the block and the block array.
    QJsonObject surface = surfaces[index].toObject();
    surface.insert(field, value);
    surfaces[index] = surface;
    disp.insert("surfaces", surfaces);
    block.insert("disp", disp);
    blocks[b] = block;
    display.insert("meshBlocks", blocks);
    return QString();
}

QString ApplyStreamline(const QString &key, const QStringList &parts, const QJsonValue &value, QJsonObject &display)
{
    QJsonArray streamlines = display.value("streamlines").toArray();
    int index = 0;
    QString error = CheckIndex(key, parts[1], streamlines.size(), "streamline", index);
    if (!error.isEmpty())
        return error;
    // Such an entry has no fields to set. Building passes over it as well, so it never offers a
    // key that is refused here.
    if (!streamlines[index].isObject())
        return QString("streamline %1 is legacy binary, cannot override").arg(index);
    QJsonObject element = streamlines[index].toObject();
    const QString &field = parts[2];
    if (field == "showSeeds") {
        if (!value.isBool())
            return Quoted("'%1': must be true/false", key);
        element.insert(field, value);
    } else if (field == "seeds") {
        if (!value.isArray())
            return Quoted("'%1': must be array of [x, y, z]", key);
        // Read before the insert below, since the comparison needs the old list. Applying the
        // settings just as they were built finds equal seeds and so keeps the zone ids and
        // indices.
        QJsonObject seeds = element.value("seedDrawable").toObject();
        // The zone ids and indices belong to the seeds they were found for.
        if (seeds.value("xyzList") != value) {
            element.remove("seedZoneIds");
            element.remove("seedIJKs");
        }
        seeds.insert("xyzList", value);
        element.insert("seedDrawable", seeds);
    } else {
        return Quoted("Unknown field: '%1'", key);
    }
    streamlines[index] = element;
    display.insert("streamlines", streamlines);
    return QString();
}

// One key's message, empty when it applied or is passed over.
QString ApplyKey(const QString &key, const QJsonValue &value, QJsonObject &display, QJsonObject *mirror,
                 QJsonObject *periodic)
{
    // The number of parts is as much a part of the match below as the first part:
    // "isoSurface.0.isoValue" has three, "mirror.X" two.
    const QStringList parts = key.split('.');
    if (parts.size() < 2)
        return Quoted("Invalid override key: '%1'", key);
    const QString &first = parts[0];
    const int count = parts.size();
    // A null target or a wrong number of parts does not match, and the key falls through to the
    // unknown key message at the end.
    if (first == "mirror" && count == 2 && mirror)
        return ApplyAxisGroup(kMirrorGroup, key, parts[1], value, *mirror);
    if (first == "periodicMirror" && count == 2 && periodic)
        return ApplyAxisGroup(kPeriodicGroup, key, parts[1], value, *periodic);
    if (first == "coordinateSurface" && count == 3)
        return ApplyCoordinateSurface(key, parts, value, display);
    if (first == "isoSurface" && count == 3)
        return ApplyIsoSurface(key, parts, value, display);
    if (first == "extremePoint" && count == 3)
        return ApplyExtremePoint(key, parts, value, display);
    if (first == "surface" && count == 4)
        return ApplySurface(key, parts, value, display);
    if (first == "streamline" && count == 3)
        return ApplyStreamline(key, parts, value, display);
    // Passed over with any number of further parts, but "dataFiles" without a dot has already been
    // refused above.
    if (first == "dataFiles")
        return QString();
    return Quoted("Unknown override key: '%1'", key);
}

// Tests for the field itself, so a stored null or false is copied as well. Callers may pass the
// empty object that a missing level reads as; nothing is then added.
void CopyIfPresent(const QJsonObject &source, const QString &field, const QString &key, QJsonObject &out)
{
    if (source.contains(field))
        out.insert(key, source.value(field));
}
} // namespace

// Missing arrays and objects read as empty and add no keys. The index in a key is the position in
// the full array, counting entries that yield nothing, because applying indexes that same array.
QJsonObject BuildDisplayUserCustomSettings(const QJsonObject &display, const QJsonObject &mirror,
                                           const QJsonObject &periodic)
{
    QJsonObject out;
    BuildAxisGroup(kMirrorGroup, mirror, out);
    BuildAxisGroup(kPeriodicGroup, periodic, out);
    const QJsonArray surfaces = display.value("coordinateSurfaces").toArray();
    for (int i = 0; i < surfaces.size(); ++i) {
        const QJsonObject selectable = surfaces[i].toObject().value("selectable").toObject();
        for (const char *field : {"planeNormal", "planeValue"})
            CopyIfPresent(selectable, field, QString("coordinateSurface.%1.%2").arg(i).arg(field), out);
    }
    const QJsonArray isoSurfaces = display.value("isoSurfaces").toArray();
    for (int i = 0; i < isoSurfaces.size(); ++i) {
        const QJsonArray drawables = isoSurfaces[i].toObject().value("drawables").toArray();
        if (drawables.isEmpty())
            continue;
        // Stands for the whole iso-surface, as ApplyIsoSurface sets all its drawables alike. The
        // check above is needed because first() requires a non-empty array.
        const QJsonObject first = drawables.first().toObject();
        for (const char *field : {"isoVariable", "isoValue", "scalarVariable"})
            CopyIfPresent(first, field, QString("isoSurface.%1.%2").arg(i).arg(field), out);
    }
    for (const QJsonValue &value : display.value("meshBlocks").toArray()) {
        const QJsonObject block = value.toObject();
        const QString name = block.value("blockName").toString();
        const QJsonArray blockSurfaces = block.value("disp").toObject().value("surfaces").toArray();
        for (int s = 0; s < blockSurfaces.size(); ++s) {
            const QJsonObject surface = blockSurfaces[s].toObject();
            for (const char *field : {"constantDirection", "constantValue"})
                CopyIfPresent(surface, field, QString("surface.%1.%2.%3").arg(name).arg(s).arg(field), out);
        }
    }
    const QJsonArray points = display.value("extremePoints").toArray();
    for (int i = 0; i < points.size(); ++i)
        CopyIfPresent(points[i].toObject(), "extremeVariable", QString("extremePoint.%1.extremeVariable").arg(i), out);
    const QJsonArray streamlines = display.value("streamlines").toArray();
    for (int i = 0; i < streamlines.size(); ++i) {
        if (!streamlines[i].isObject())
            continue;
        const QJsonObject element = streamlines[i].toObject();
        CopyIfPresent(element, "showSeeds", QString("streamline.%1.showSeeds").arg(i), out);
        CopyIfPresent(element.value("seedDrawable").toObject(), "xyzList", QString("streamline.%1.seeds").arg(i),
                      out);
    }
    return out;
}

// Each key is applied on its own: a refused one neither stops the others nor undoes them, so the
// targets may have changed even when messages are returned.
QStringList ApplyDisplayUserCustomSettings(const QJsonObject &overrides, QJsonObject &display, QJsonObject *mirror,
                                           QJsonObject *periodic)
{
    QStringList errors;
    for (auto at = overrides.constBegin(); at != overrides.constEnd(); ++at) {
        const QString error = ApplyKey(at.key(), at.value(), display, mirror, periodic);
        if (!error.isEmpty())
            errors.append(error);
    }
    return errors;
}

// The names must equal the stems of kMirrorGroup with an axis added, or building finds no values
// and applying writes fields that MirrorDisplayFromJson does not read.
QJsonObject MirrorDisplayToJson(const SMirrorSettings &mirror)
{
    return QJsonObject{{"mirrorX", mirror.mirrorX},   {"mirrorY", mirror.mirrorY},   {"mirrorZ", mirror.mirrorZ},
                       {"offsetX", mirror.offsetX},   {"offsetY", mirror.offsetY},   {"offsetZ", mirror.offsetZ}};
}

SMirrorSettings MirrorDisplayFromJson(const QJsonObject &json)
{
    SMirrorSettings mirror;
    mirror.mirrorX = json.value("mirrorX").toBool(false);
    mirror.mirrorY = json.value("mirrorY").toBool(false);
    mirror.mirrorZ = json.value("mirrorZ").toBool(false);
    mirror.offsetX = json.value("offsetX").toDouble(0.0);
    mirror.offsetY = json.value("offsetY").toDouble(0.0);
    mirror.offsetZ = json.value("offsetZ").toDouble(0.0);
    return mirror;
}

// The names follow kPeriodicGroup in the same way. Sectors are stored as doubles, which hold whole
// numbers exactly up to 2^53.
QJsonObject PeriodicMirrorDisplayToJson(const SPeriodicSettings &periodic)
{
    return QJsonObject{{"periodicX", periodic.periodicX},     {"periodicY", periodic.periodicY},
                       {"periodicZ", periodic.periodicZ},     {"sectorX", double(periodic.sectorX)},
                       {"sectorY", double(periodic.sectorY)}, {"sectorZ", double(periodic.sectorZ)}};
}

SPeriodicSettings PeriodicMirrorDisplayFromJson(const QJsonObject &json)
{
    // A missing key is not a double either, so it takes the same path as a wrong type. 3.9 gives 3
    // and -2.7 gives -2, while the text "6" gives 4. The finite test comes before the cast, which
    // is undefined for NaN and infinity.
    auto sector = [&json](const char *key) {
        const QJsonValue value = json.value(key);
        return value.isDouble() && std::isfinite(value.toDouble()) ? qint64(std::trunc(value.toDouble())) : qint64(4);
    };
    SPeriodicSettings periodic;
    periodic.periodicX = json.value("periodicX").toBool(false);
    periodic.periodicY = json.value("periodicY").toBool(false);
    periodic.periodicZ = json.value("periodicZ").toBool(false);
    periodic.sectorX = sector("sectorX");
    periodic.sectorY = sector("sectorY");
    periodic.sectorZ = sector("sectorZ");
    return periodic;
}
