#include "foundation/pack/CDataPropertyPack.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/RefuseOnBadAlloc.h"

#include <QDataStream>

namespace {

// A descriptor record is at least a base record's 32-bit length.
constexpr qint64 kMinPropertyBytes = 4;

} // namespace

CDataPropertyPack::CDataPropertyPack() = default;

CDataPropertyPack::CDataPropertyPack(const CDataPropertyPack &source)
    : CDataProperty(source)
    , Properties(source.Properties)
{
}

CDataPropertyPack &CDataPropertyPack::operator=(const CDataPropertyPack &source)
{
    if (&source != this) {
        CopyFrom(source);
        Properties = source.Properties;
    }
    return *this;
}

CDataPropertyPack::~CDataPropertyPack() = default;

qint64 CDataPropertyPack::IndexOfProperty(const QString &name) const
{
    for (int i = 0; i < Properties.size(); ++i)
        if (Properties.at(i).GetString("Name", QString()) == name)
            return i;
    return -1;
}

CDataProperty &CDataPropertyPack::GetProperty(const QString &name)
{
    const qint64 index = IndexOfProperty(name);
    if (index >= 0)
        return Properties[int(index)];
    FallbackProperty = CDataProperty();
    return FallbackProperty;
}

const CDataProperty &CDataPropertyPack::Property(const QString &name) const
{
    const qint64 index = IndexOfProperty(name);
    if (index >= 0)
        return Properties.at(int(index));
    FallbackProperty = CDataProperty();
    return FallbackProperty;
}

bool CDataPropertyPack::GetPropertyBool(const QString &name, bool defaultValue) const
{
    return Property(name).GetBool("Value", defaultValue);
}

qint64 CDataPropertyPack::GetPropertyInt(const QString &name, qint64 defaultValue) const
{
    return Property(name).GetInt("Value", defaultValue);
}

double CDataPropertyPack::GetPropertyDouble(const QString &name, double defaultValue) const
{
    return Property(name).GetDouble("Value", defaultValue);
}

QString CDataPropertyPack::GetPropertyString(const QString &name, const QString &defaultValue) const
{
    return Property(name).GetString("Value", defaultValue);
}

QColor CDataPropertyPack::GetPropertyColor(const QString &name, const QColor &defaultValue) const
{
    return Property(name).GetColor("Value", defaultValue);
}

DVector3D CDataPropertyPack::GetPropertyPoint3D(const QString &name,
                                                const DVector3D &defaultValue) const
{
    return Property(name).GetDVector3D("Value", defaultValue);
}

QPointF CDataPropertyPack::GetPropertyPointF(const QString &name, const QPointF &defaultValue) const
{
    return Property(name).GetPointF("Value", defaultValue);
}

QFont CDataPropertyPack::GetPropertyFont(const QString &name, const QFont &defaultValue) const
{
    return Property(name).GetFont("Value", defaultValue);
}

template <typename Store>
void CDataPropertyPack::SetPropertyParameter(const QString &name, const QString &parameter,
                                             const Store &store)
{
    const qint64 index = IndexOfProperty(name);
    if (index < 0)
        return;
    CDataProperty &property = Properties[int(index)];
    store(property);
    if (property.ChangedFlag)
        PropertyParameterChanged(name, parameter);
}

void CDataPropertyPack::SetPropertyString(const QString &name, const QString &value)
{
    SetPropertyParameter(name, "Value", [&](CDataProperty &p) { p.SetString("Value", value, QString()); });
}

void CDataPropertyPack::SetPropertyBool(const QString &name, bool value)
{
    SetPropertyParameter(name, "Value", [&](CDataProperty &p) { p.SetBool("Value", value, true); });
}

void CDataPropertyPack::SetPropertyInt(const QString &name, qint64 value)
{
    SetPropertyParameter(name, "Value", [&](CDataProperty &p) { p.SetInt("Value", value, NoValue); });
}

void CDataPropertyPack::SetPropertyDouble(const QString &name, double value)
{
    SetPropertyParameter(name, "Value", [&](CDataProperty &p) { p.SetDouble("Value", value, NoValue); });
}

void CDataPropertyPack::SetPropertyPointF(const QString &name, const QPointF &value)
{
    SetPropertyParameter(name, "Value",
                         [&](CDataProperty &p) { p.SetPointF("Value", value, QPointF(NoValue, NoValue)); });
}

void CDataPropertyPack::SetPropertyColor(const QString &name, const QColor &value)
{
    SetPropertyParameter(name, "Value", [&](CDataProperty &p) { p.SetColor("Value", value, QColor(Qt::black)); });
}

void CDataPropertyPack::SetPropertyFont(const QString &name, const QFont &value)
{
    SetPropertyParameter(name, "Value", [&](CDataProperty &p) { p.SetFont("Value", value, QFont()); });
}

void CDataPropertyPack::SetPropertyVisible(const QString &name, bool visible)
{
    SetPropertyParameter(name, "IsVisible", [&](CDataProperty &p) { p.SetBool("IsVisible", visible, true); });
}

void CDataPropertyPack::SetCategoryIcon(const QString &category, const QString &icon)
{
    const int index = CategoryNames.indexOf(category);
    if (index < 0) {
        CategoryNames.append(category);
        CategoryIcons.append(icon);
    } else {
        CategoryIcons[index] = icon;
    }
}

void CDataPropertyPack::SetProperty(const CDataProperty &property)
{
    const qint64 index = IndexOfProperty(property.GetString("Name", QString()));
    if (index >= 0)
        Properties[int(index)].CopyFrom(property);
    else
        Properties.append(property);
}

void CDataPropertyPack::PropertyButtonClicked(const QString &)
{
}

void CDataPropertyPack::PropertyParameterChanged(const QString &, const QString &)
{
}

QByteArray CDataPropertyPack::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataPack::Save();
    out << qint64(Properties.size());
    for (const CDataProperty &property : Properties)
        out << property.Save();
    return bytes;
}

bool CDataPropertyPack::Load(const QByteArray &bytes, double version)
{
    // Read the whole record before anything changes.
    QByteArray ownTables;
    QVector<QByteArray> records;
    const bool read = RefuseOnBadAlloc([&] {
        CByteArrayReadStream streamReader(bytes);
        QDataStream &stream = streamReader.Stream();
        CCheckedStreamReader in(stream);
        qint64 count = 0;
        return in.ReadByteArray(ownTables) && in.ReadCount64(count, kMinPropertyBytes)
               && in.ReadValues(records, count);
    });
    if (!read)
        return false;

    if (!CDataPack::Load(ownTables, version))
        return false;
    for (const QByteArray &record : records) {
        CDataProperty loaded;
        if (!loaded.CDataPack::Load(record, version))
            continue;
        const qint64 index = IndexOfProperty(loaded.GetString("Name", QString()));
        if (index >= 0)
            Properties[int(index)].CopyFrom(loaded);
    }
    return true;
}
