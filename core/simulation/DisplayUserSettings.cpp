/*
 * Converts mirror and periodic settings to and from JSON, and translates between the nested
 * display JSON and a flat object of dotted override keys. Building walks the display arrays and
 * copies the chosen values out under keys that carry the array index or block name. Applying
 * splits each key at its dots, picks a handler by the first part and the number of parts, and
 * collects one message for each key that fails. A handler finishes its checks before it writes.
 * Since Qt's JSON containers are values, it edits copies and must put them back level by level up
 * to the display object.
 */
#include "core/simulation/DisplayUserSettings.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <utility>

namespace
{
using KeyPair = std::pair<const char *, const char *>;

// Only a JSON boolean counts: the number 1 and the string "true" both read as false.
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
    // The bound lies just under the largest qint64, about 9.22e18, so the conversion below cannot
    // overflow. Larger magnitudes fall back to 4, while 3.7 is cut to 3.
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
        // Only a missing key is skipped; a stored null is defined and gets copied.
        if (!value.isUndefined())
            settings.insert(prefix + QLatin1String(key.second), value);
    }
}

// The trailing dot is part of the result, so a field name can be appended directly: group
// isoSurface and index 2 give "isoSurface.2.".
QString Prefix(const char *group, int index)
{
    return QString("%1.%2.").arg(QLatin1String(group)).arg(index);
}

// Accepts only the ASCII digits and rejects empty text. This keeps out signs and blanks, which
// toLongLong alone would take.
bool IsDecimal(const QString &text)
{
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits;
}

// One override key being applied: its parts, its value and the message of
// the first check that fails.
class COverride
{
public:
    // Splitting keeps empty parts, so "mirror." has two parts, the second one empty, and fails
    // later as an unknown field.
    COverride(const QString &key, const QJsonValue &value) : m_Key(key), m_Value(value), m_Parts(key.split('.')) {}

    const QStringList &Parts() const { return m_Parts; }
    const QJsonValue &Value() const { return m_Value; }
    const QString &Error() const { return m_Error; }
    // Puts the key into the format's %1. It returns false so that a check can be written as "test
    // || Fail(...)" and passed straight on.
    bool Fail(const QString &format)
    {
        m_Error = format.arg(m_Key);
        return false;
    }
    // For messages that are already complete and need not name the key.
    bool FailWith(const QString &text)
    {
        m_Error = text;
        return false;
    }
    // The part is a decimal index below the count, else the message of the group.
    bool Index(int part, int count, const char *group, int &index, const QString &blockName = QString())
    {
        // The caller must know that the part exists, as at() does no recovery; the part count
        // tested at dispatch ensures this.
        const QString &text = m_Parts.at(part);
        if (!IsDecimal(text))
            return Fail("Invalid index: '%1'");
        bool fits = false;
        const qint64 value = text.toLongLong(&fits);
        // Only the upper bound needs a test, since digits alone cannot give a negative number. An
        // empty array has count 0 and so refuses every index.
        if (fits && value < count) {
            index = int(value);
            return true;
        }
        // A number that fits is shown without leading zeros, so "007" appears as 7. One too long
        // for qint64 is shown as typed, because the converted value is then 0.
        const QString shown = fits ? QString::number(value) : text;
        // A null name, the default, selects the message without a block. Passing all arguments to
        // one arg() call fills the places in a single pass, so a percent marker inside a block
        // name is not expanded.
        if (!blockName.isNull())
            return FailWith(QString("%1 index %2 out of range in block '%3'").arg(QLatin1String(group), shown,
                                                                                  blockName));
        return FailWith(QString("%1 index %2 out of range").arg(QLatin1String(group), shown));
    }
    bool IsBool() { return m_Value.isBool() || Fail("'%1': must be true/false"); }
    bool IsNumber() { return m_Value.isDouble() || Fail("'%1': must be a number"); }
    bool IsString() { return m_Value.isString() || Fail("'%1': must be a string"); }
    bool IsArray(const char *format) { return m_Value.isArray() || Fail(format); }
    // Tests the kind and the length only: an array of three elements of any kind passes.
    bool IsTriple(const char *format) { return (m_Value.isArray() && m_Value.toArray().size() == 3) || Fail(format); }
    bool FailUnknownField() { return Fail("Unknown field: '%1'"); }

private:
    // A copy of the full key, kept for the messages.
    QString m_Key;
    QJsonValue m_Value;
    QStringList m_Parts;
    QString m_Error;
};

bool ApplyMirror(COverride &o, QJsonObject &mirror)
{
    // The part count was tested before the call, so part 1 exists.
    const QString field = o.Parts().at(1);
    if (field == "X" || field == "Y" || field == "Z") {
        if (!o.IsBool())
            return false;
        // The key's short name gets its prefix back here: "mirror.X" sets "mirrorX". The offsets
        // below have the same name on both sides.
        mirror.insert("mirror" + field, o.Value());
        return true;
    }
    if (field == "offsetX" || field == "offsetY" || field == "offsetZ") {
        if (!o.IsNumber())
            return false;
        mirror.insert(field, o.Value());
        return true;
    }
    return o.Fail("Unknown mirror field: '%1'");
}

bool ApplyPeriodic(COverride &o, QJsonObject &periodic)
{
    const QString field = o.Parts().at(1);
    if (field == "X" || field == "Y" || field == "Z") {
        if (!o.IsBool())
            return false;
        periodic.insert("periodic" + field, o.Value());
        return true;
    }
    if (field == "sectorX" || field == "sectorY" || field == "sectorZ") {
        if (!o.IsNumber())
            return false;
        // The number is stored as given. Cutting fractions and replacing values out of range
        // happens when PeriodicMirrorDisplayFromJson reads the object.
        periodic.insert(field, o.Value());
        return true;
    }
    return o.Fail("Unknown periodicMirror field: '%1'");
}

bool ApplyCoordinateSurface(COverride &o, QJsonObject &display)
{
    // This is a copy, so the display stays unchanged until the insert at the end.
    QJsonArray surfaces = display.value("coordinateSurfaces").toArray();
    int index = 0;
    if (!o.Index(1, surfaces.size(), "coordinateSurface", index))
        return false;
    const QString field = o.Parts().at(2);
    // Exactly one check runs, chosen by the field name. The last branch sets the message for an
    // unknown field and gives false, so valid covers both the name and the value.
    const bool valid = field == "planeNormal"  ? o.IsTriple("'%1': must be [x, y, z]")
                       : field == "planeValue" ? o.IsNumber()
                                               : o.FailUnknownField();
    if (!valid)
        return false;
    // Opens the levels from the outside in and writes them back from the inside out. Leaving out
    // one of the write-backs would lose the change.
    QJsonObject surface = surfaces.at(index).toObject();
    QJsonObject selectable = surface.value("selectable").toObject();
    selectable.insert(field, o.Value());
    surface.insert("selectable", selectable);
    surfaces.replace(index, surface);
    display.insert("coordinateSurfaces", surfaces);
    return true;
}

bool ApplyIsoSurface(COverride &o, QJsonObject &display)
{
    QJsonArray isoSurfaces = display.value("isoSurfaces").toArray();
    int index = 0;
    if (!o.Index(1, isoSurfaces.size(), "isoSurface", index))
        return false;
    const QString field = o.Parts().at(2);
    const bool valid = field == "isoVariable" || field == "scalarVariable" ? o.IsString()
                       : field == "isoValue"                                ? o.IsNumber()
                                                                            : o.FailUnknownField();
    if (!valid)
        return false;
    QJsonObject isoSurface = isoSurfaces.at(index).toObject();
    QJsonArray drawables = isoSurface.value("drawables").toArray();
    // The value goes to every drawable of the surface, which keeps them in agreement; building the
    // settings reads only the first one.
    for (int n = 0; n < drawables.size(); ++n) {
        // A drawable that is no object must be passed over: toObject() would give an empty object,
        // and the replace would overwrite the entry with it.
        if (!drawables.at(n).isObject())
            continue;
        QJsonObject drawable = drawables.at(n).toObject();
        drawable.insert(field, o.Value());
        drawables.replace(n, drawable);
    }
    isoSurface.insert("drawables", drawables);
    isoSurfaces.replace(index, isoSurface);
    display.insert("isoSurfaces", isoSurfaces);
    return true;
}

bool ApplyExtremePoint(COverride &o, QJsonObject &display)
{
    QJsonArray extremes = display.value("extremePoints").toArray();
    int index = 0;
    if (!o.Index(1, extremes.size(), "extremePoint", index))
        return false;
    // The conditional picks the check and the negation turns its failure into the early return;
    // the message is already set by then.
    if (!(o.Parts().at(2) == "extremeVariable" ? o.IsString() : o.FailUnknownField()))
        return false;
    QJsonObject extreme = extremes.at(index).toObject();
    extreme.insert("extremeVariable", o.Value());
    extremes.replace(index, extreme);
    display.insert("extremePoints", extremes);
    return true;
}

bool ApplySurface(COverride &o, QJsonObject &display)
{
    // Tested before the block is looked up, so a malformed index is reported as such even when the
    // block is unknown too.
    if (!IsDecimal(o.Parts().at(2)))
        return o.Fail("Invalid index: '%1'");
    const QString blockName = o.Parts().at(1);
    QJsonArray blocks = display.value("meshBlocks").toArray();
    int blockIndex = -1;
    // The loop stops at the first block of that name, because blockIndex is then no longer
    // negative.
    for (int n = 0; n < blocks.size() && blockIndex < 0; ++n) {
        // Going through a variant lets a name stored as a number match its text form: 3 matches
        // "3".
        if (blocks.at(n).toObject().value("blockName").toVariant().toString() == blockName)
            blockIndex = n;
    }
    if (blockIndex < 0)
        return o.FailWith(QString("Block '%1' not found").arg(blockName));
    QJsonObject block = blocks.at(blockIndex).toObject();
    QJsonObject disp = block.value("disp").toObject();
    QJsonArray surfaces = disp.value("surfaces").toArray();
    int index = 0;
    if (!o.Index(2, surfaces.size(), "surface", index, blockName))
        return false;
    const QString field = o.Parts().at(3);
    // The direction has its own message instead of the one from IsNumber, to tell the user what
    // the numbers mean.
    const bool valid = field == "constantDirection"
                           ? (o.Value().isDouble() || o.Fail("'%1': must be a number (0=I, 1=J, 2=K)"))
                       : field == "constantValue" ? o.IsTriple("'%1': must be [i, j, k]")
                                                  : o.FailUnknownField();
    if (!valid)
        return false;
    // The value sits five containers deep: surface, surfaces, disp, block, blocks. Each is written
    // back in that order before the display takes the result.
    QJsonObject surface = surfaces.at(index).toObject();
    surface.insert(field, o.Value());
    surfaces.replace(index, surface);
    disp.insert("surfaces", surfaces);
    block.insert("disp", disp);
    blocks.replace(blockIndex, block);
    display.insert("meshBlocks", blocks);
    return true;
}

bool ApplyStreamline(COverride &o, QJsonObject &display)
{
    QJsonArray streamlines = display.value("streamlines").toArray();
    int index = 0;
    if (!o.Index(1, streamlines.size(), "streamline", index))
        return false;
    // Needs the index check above. Writing a field into an entry that is no object would replace
    // its data with a nearly empty object.
    if (!streamlines.at(index).isObject())
        return o.FailWith(QString("streamline %1 is legacy binary, cannot override").arg(index));
    const QString field = o.Parts().at(2);
    const bool seeds = field == "seeds";
    const bool valid = field == "showSeeds" ? o.IsBool()
                       : seeds                ? o.IsArray("'%1': must be array of [x, y, z]")
                                              : o.FailUnknownField();
    if (!valid)
        return false;
    QJsonObject streamline = streamlines.at(index).toObject();
    // Seeds are stored as the point list of the seed drawable, not under the key's own name. The
    // zone ids and IJKs are removed so that they do not stay beside a list they were not stored
    // with.
    if (seeds) {
        QJsonObject seedDrawable = streamline.value("seedDrawable").toObject();
        seedDrawable.insert("xyzList", o.Value());
        streamline.insert("seedDrawable", seedDrawable);
        streamline.remove("seedZoneIds");
        streamline.remove("seedIJKs");
    } else {
        streamline.insert(field, o.Value());
    }
    streamlines.replace(index, streamline);
    display.insert("streamlines", streamlines);
    return true;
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
    // Sector counts are written as doubles, which hold whole numbers exactly up to 2^53.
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
    // Counts of 1, 0 or below are kept as they are; the transform builder ignores an axis with
    // fewer than 2 sectors.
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

    // A missing key or a value of another kind reads as an empty array, so it adds no keys. The
    // same holds for the other arrays below.
    const QJsonArray surfaces = display.value("coordinateSurfaces").toArray();
    for (int n = 0; n < surfaces.size(); ++n)
        CopyKeys(surfaces.at(n).toObject().value("selectable").toObject(),
                 {{"planeNormal", "planeNormal"}, {"planeValue", "planeValue"}}, Prefix("coordinateSurface", n),
                 settings);

    const QJsonArray isoSurfaces = display.value("isoSurfaces").toArray();
    for (int n = 0; n < isoSurfaces.size(); ++n) {
        const QJsonArray drawables = isoSurfaces.at(n).toObject().value("drawables").toArray();
        // The first drawable speaks for the whole surface. A surface without drawables adds no
        // keys, but its position still counts, so later indices match the array.
        if (!drawables.isEmpty())
            CopyKeys(drawables.first().toObject(),
                     {{"isoVariable", "isoVariable"}, {"isoValue", "isoValue"}, {"scalarVariable", "scalarVariable"}},
                     Prefix("isoSurface", n), settings);
    }

    for (const QJsonValue &blockValue : display.value("meshBlocks").toArray()) {
        const QJsonObject block = blockValue.toObject();
        // The name is converted as in ApplySurface, so a key built here finds its block again.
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
        // Skips entries that ApplyStreamline would refuse. The index still counts them, so the
        // keys of later streamlines stay right.
        if (!streamlines.at(n).isObject())
            continue;
        const QJsonObject streamline = streamlines.at(n).toObject();
        CopyKeys(streamline, {{"showSeeds", "showSeeds"}}, Prefix("streamline", n), settings);
        // The point list leaves under the name "seeds", the reverse of what ApplyStreamline does.
        CopyKeys(streamline.value("seedDrawable").toObject(), {{"xyzList", "seeds"}}, Prefix("streamline", n),
                 settings);
    }
    return settings;
}

QStringList ApplyDisplayUserCustomSettings(const QJsonObject &overrides, QJsonObject &display, QJsonObject *mirror,
                                           QJsonObject *periodic)
{
    QStringList errors;
    for (auto entry = overrides.constBegin(); entry != overrides.constEnd(); ++entry) {
        COverride o(entry.key(), entry.value());
        const QStringList &parts = o.Parts();
        // This guards parts.first() and the handlers' access to part 1. A bad key is reported and
        // the loop goes on, so the remaining keys still apply.
        if (parts.size() < 2) {
            errors.append(QString("Invalid override key: '%1'").arg(entry.key()));
            continue;
        }
        const QString &group = parts.first();
        const int count = parts.size();
        bool applied = true;
        // The exact part count is what lets the handlers use at() freely. A known group with
        // another count, such as "mirror.X.Y", or with an absent object falls through to the
        // unknown key message.
        if (group == "mirror" && count == 2 && mirror)
            applied = ApplyMirror(o, *mirror);
        else if (group == "periodicMirror" && count == 2 && periodic)
            applied = ApplyPeriodic(o, *periodic);
        else if (group == "coordinateSurface" && count == 3)
            applied = ApplyCoordinateSurface(o, display);
        else if (group == "isoSurface" && count == 3)
            applied = ApplyIsoSurface(o, display);
        else if (group == "extremePoint" && count == 3)
            applied = ApplyExtremePoint(o, display);
        else if (group == "surface" && count == 4)
            applied = ApplySurface(o, display);
        else if (group == "streamline" && count == 3)
            applied = ApplyStreamline(o, display);
        else if (group != "dataFiles")
            applied = o.Fail("Unknown override key: '%1'");
        // The handlers return false only after setting a message, so the text added here is that
        // of the check that failed.
        if (!applied)
            errors.append(o.Error());
    }
    return errors;
}
