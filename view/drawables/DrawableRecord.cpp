#include "view/drawables/DrawableRecord.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"
#include "foundation/geometry/DVector3DJson.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "view/colormaps/ColormapPresetStore.h"
#include "view/drawables/ColorJson.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace
{
const IVariable *VariableOf(qint64 id)
{
    if (id == -1)
        return nullptr;
    CVariableManager *manager = CVariableManager::Instance();
    return manager->IndexOf(id) == -1 ? nullptr : manager->FindVariable(id);
}

QByteArray SignatureOf(qint64 id)
{
    const IVariable *variable = VariableOf(id);
    return variable ? variable->GetSignature() : QByteArray();
}

QString NameOf(qint64 id)
{
    const IVariable *variable = VariableOf(id);
    return variable ? variable->GetName() : QString();
}

qint64 IdOfSignature(const QByteArray &signature, qint64 simulationId)
{
    return signature.isEmpty() ? -1 : CVariableManager::Instance()->FindBySignature(signature, simulationId);
}

bool ContourCountFits(qint64 count)
{
    return count >= 0 && count <= SDrawableRecord::kMaxContourCount;
}

QJsonArray PairToJson(const std::pair<double, double> &pair)
{
    return QJsonArray{pair.first, pair.second};
}

// JSON readers: the value of the key when it has the right type, else the
// value held.
void Take(const QJsonObject &o, const char *key, bool &value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isBool())
        value = v.toBool();
}

void Take(const QJsonObject &o, const char *key, double &value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble())
        value = v.toDouble();
}

// An integral number within the range of T.
template <typename T>
bool IntegerOf(const QJsonValue &v, T &value)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (std::floor(d) != d || d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max()))
        return false;
    value = T(d);
    return true;
}

template <typename T>
void TakeInteger(const QJsonObject &o, const char *key, T &value)
{
    IntegerOf(o.value(QLatin1String(key)), value);
}

// Two or more numbers give the first two; a shorter array gives (0, 0).
void TakePair(const QJsonObject &o, const char *key, std::pair<double, double> &value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isArray())
        return;
    const QJsonArray array = v.toArray();
    value = array.size() >= 2 ? std::make_pair(array.at(0).toDouble(), array.at(1).toDouble())
                              : std::make_pair(0.0, 0.0);
}

void TakeColor(const QJsonObject &o, const char *key, QColor &value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isArray())
        value = ColorFromJson(v.toArray());
}

void TakePoint(const QJsonObject &o, const char *key, DVector3D &value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isArray())
        value = DVector3DFromJson(v.toArray());
}

// More than a record with the default legend and three signatures holds.
constexpr int kRecordReserve = 2048;
} // namespace

QByteArray SDrawableRecord::ToBinary() const
{
    QByteArray bytes;
    // Written in many small pieces: room for them first, the rest given back
    // after.
    bytes.reserve(kRecordReserve);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << changeCounter << visible << forceInvisible << nodeVisible << displayOnNodes << qint64(displayType)
        << drawWireframe << drawShaded << drawNodes << drawOutlines << showHoles << drawContours << contourCount
        << geometricColor << thresholdEnable << thresholdRange.first << thresholdRange.second << shadeColor
        << lineThickness << wireframeColor << alphaValue << vectorPlane << vectorSkip << vectorHeadScale
        << vectorBodyScale << qint64(colormapPreset) << colormapRange.first << colormapRange.second
        << colormapBindToLocal << legend.Serialize() << SignatureOf(scalarVariable) << SignatureOf(vectorVariable)
        << SignatureOf(thresholdVariable) << timeCode << minValue << minPoint.x << minPoint.y << minPoint.z
        << maxValue << maxPoint.x << maxPoint.y << maxPoint.z;
    bytes.squeeze();
    return bytes;
}

bool SDrawableRecord::ReadBinary(const QByteArray &bytes, bool withLineThickness, double version,
                                 qint64 simulationId)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    qint64 type = 0;
    qint64 preset = 0;
    QByteArray legendBytes;
    QByteArray signatures[3];
    bool sound = reader.Read(changeCounter) && reader.Read(visible) && reader.Read(forceInvisible) &&
                 reader.Read(nodeVisible) && reader.Read(displayOnNodes) && reader.Read(type) &&
                 reader.Read(drawWireframe) && reader.Read(drawShaded) && reader.Read(drawNodes) &&
                 reader.Read(drawOutlines) && reader.Read(showHoles) && reader.Read(drawContours) &&
                 reader.Read(contourCount) && reader.Read(geometricColor) && reader.Read(thresholdEnable) &&
                 reader.Read(thresholdRange.first) && reader.Read(thresholdRange.second) &&
                 reader.ReadColor(shadeColor);
    if (sound && withLineThickness)
        sound = reader.Read(lineThickness);
    sound = sound && reader.ReadColor(wireframeColor) && reader.Read(alphaValue) && reader.Read(vectorPlane) &&
            reader.Read(vectorSkip) && reader.Read(vectorHeadScale) && reader.Read(vectorBodyScale) &&
            reader.Read(preset) && reader.Read(colormapRange.first) && reader.Read(colormapRange.second) &&
            reader.Read(colormapBindToLocal) && reader.ReadByteArray(legendBytes) &&
            reader.ReadByteArray(signatures[0]) && reader.ReadByteArray(signatures[1]) &&
            reader.ReadByteArray(signatures[2]) && reader.Read(timeCode) && reader.Read(minValue) &&
            reader.Read(minPoint.x) && reader.Read(minPoint.y) && reader.Read(minPoint.z) && reader.Read(maxValue) &&
            reader.Read(maxPoint.x) && reader.Read(maxPoint.y) && reader.Read(maxPoint.z);
    if (!sound || !in.atEnd())
        return false;
    if (type < std::numeric_limits<qint32>::min() || type > std::numeric_limits<qint32>::max() ||
        !(alphaValue >= 0.0 && alphaValue <= 1.0) || !IsColormapPresetIndex(preset) || !ContourCountFits(contourCount))
        return false;
    if (!legend.Deserialize(legendBytes, version))
        return false;
    displayType = qint32(type);
    colormapPreset = qint32(preset);
    scalarVariable = IdOfSignature(signatures[0], simulationId);
    vectorVariable = IdOfSignature(signatures[1], simulationId);
    thresholdVariable = IdOfSignature(signatures[2], simulationId);
    return true;
}

QJsonObject SDrawableRecord::ToJson() const
{
    QJsonObject o;
    o["visible"] = visible;
    o["forceInvisible"] = forceInvisible;
    o["nodeVisible"] = nodeVisible;
    o["displayOnNodes"] = displayOnNodes;
    o["displayType"] = displayType;
    o["drawWireframe"] = drawWireframe;
    o["drawShaded"] = drawShaded;
    o["drawNodes"] = drawNodes;
    o["drawOutlines"] = drawOutlines;
    o["showHoles"] = showHoles;
    o["drawContours"] = drawContours;
    o["contourCount"] = qint32(contourCount);
    o["geometricColor"] = geometricColor;
    o["thresholdEnable"] = thresholdEnable;
    o["thresholdRange"] = PairToJson(thresholdRange);
    o["shadeColor"] = ColorToJson(shadeColor);
    o["lineThickness"] = lineThickness;
    o["wireframeColor"] = ColorToJson(wireframeColor);
    o["alphaValue"] = alphaValue;
    o["vectorPlane"] = qint32(vectorPlane);
    o["vectorSkip"] = qint32(vectorSkip);
    o["vectorHeadScale"] = vectorHeadScale;
    o["vectorBodyScale"] = vectorBodyScale;
    if (IsColormapPresetIndex(colormapPreset))
        o["colormapName"] = ColormapNames().at(colormapPreset);
    else
        o["colormapName"] = colormapPreset;
    o["colormapRange"] = PairToJson(colormapRange);
    o["colormapBindToLocal"] = colormapBindToLocal;
    o["annotationColor_comment"] = QStringLiteral("binary data - do not edit manually");
    o["annotationColormap"] = QString::fromLatin1(legend.Serialize().toBase64());
    o["scalarVariable"] = NameOf(scalarVariable);
    o["vectorVariable"] = NameOf(vectorVariable);
    o["thresholdVariable"] = NameOf(thresholdVariable);
    o["timeCode"] = timeCode;
    o["minValue"] = minValue;
    o["minPoint"] = DVector3DToJson(minPoint);
    o["maxValue"] = maxValue;
    o["maxPoint"] = DVector3DToJson(maxPoint);
    return o;
}

void SDrawableRecord::ReadJson(const QJsonObject &o, double version, qint64 simulationId)
{
    Take(o, "visible", visible);
    Take(o, "forceInvisible", forceInvisible);
    Take(o, "nodeVisible", nodeVisible);
    Take(o, "displayOnNodes", displayOnNodes);
    TakeInteger(o, "displayType", displayType);
    Take(o, "drawWireframe", drawWireframe);
    Take(o, "drawShaded", drawShaded);
    Take(o, "drawNodes", drawNodes);
    Take(o, "drawOutlines", drawOutlines);
    Take(o, "showHoles", showHoles);
    Take(o, "drawContours", drawContours);
    qint64 count = contourCount;
    if (IntegerOf(o.value("contourCount"), count) && ContourCountFits(count))
        contourCount = count;
    Take(o, "geometricColor", geometricColor);
    Take(o, "thresholdEnable", thresholdEnable);
    TakePair(o, "thresholdRange", thresholdRange);
    TakeColor(o, "shadeColor", shadeColor);
    Take(o, "lineThickness", lineThickness);
    TakeColor(o, "wireframeColor", wireframeColor);
    Take(o, "alphaValue", alphaValue);
    TakeInteger(o, "vectorPlane", vectorPlane);
    TakeInteger(o, "vectorSkip", vectorSkip);
    Take(o, "vectorHeadScale", vectorHeadScale);
    Take(o, "vectorBodyScale", vectorBodyScale);
    const QJsonValue name = o.value("colormapName");
    qint32 preset = -1;
    if (name.isString())
        preset = qint32(ColormapNames().indexOf(name.toString()));
    else
        IntegerOf(name, preset);
    if (IsColormapPresetIndex(preset))
        colormapPreset = preset;
    TakePair(o, "colormapRange", colormapRange);
    Take(o, "colormapBindToLocal", colormapBindToLocal);
    const QJsonValue legendText = o.value("annotationColormap");
    if (legendText.isString()) {
        CAnnotationColormap read = legend;
        if (read.Deserialize(QByteArray::fromBase64(legendText.toString().toLatin1()), version))
            legend = read;
    }
    const QString names[3] = {o.value("scalarVariable").toString(), o.value("vectorVariable").toString(),
                              o.value("thresholdVariable").toString()};
    qint64 *ids[3] = {&scalarVariable, &vectorVariable, &thresholdVariable};
    for (int v = 0; v < 3; ++v)
        *ids[v] = CVariableManager::Instance()->FindByNameAtAnyLocation(simulationId, names[v]);
    Take(o, "timeCode", timeCode);
    Take(o, "minValue", minValue);
    Take(o, "maxValue", maxValue);
    TakePoint(o, "minPoint", minPoint);
    TakePoint(o, "maxPoint", maxPoint);
}
