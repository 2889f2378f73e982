#pragma once

#include "foundation/pack/CDataProperty.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

// An object whose editable settings are an ordered list of descriptors, each
// found by its "Name" (the first match wins). The editors write values
// through the setters below, or into GetProperty, and report pressed
// buttons; derived classes react by replacing PropertyButtonClicked and
// PropertyParameterChanged.
class CDataPropertyPack : public CDataProperty
{
public:
    CDataPropertyPack();
    // The tables and descriptors are copied; the category icons are not.
    CDataPropertyPack(const CDataPropertyPack &source);
    CDataPropertyPack &operator=(const CDataPropertyPack &source);
    ~CDataPropertyPack() override;

    // Index of the first descriptor of that name; -1 when none has it.
    qint64 IndexOfProperty(const QString &name) const;
    // The named descriptor. For a name that no descriptor bears, an empty
    // descriptor that no later lookup sees changed.
    CDataProperty &GetProperty(const QString &name);
    const CDataProperty &Property(const QString &name) const;

    // The named descriptor's "Value", read with the given default.
    bool GetPropertyBool(const QString &name, bool defaultValue) const;
    qint64 GetPropertyInt(const QString &name, qint64 defaultValue) const;
    double GetPropertyDouble(const QString &name, double defaultValue) const;
    QString GetPropertyString(const QString &name, const QString &defaultValue) const;
    QColor GetPropertyColor(const QString &name, const QColor &defaultValue) const;
    DVector3D GetPropertyPoint3D(const QString &name, const DVector3D &defaultValue) const;
    QPointF GetPropertyPointF(const QString &name, const QPointF &defaultValue) const;
    QFont GetPropertyFont(const QString &name, const QFont &defaultValue) const;

    // Store the named descriptor's "Value" (or "IsVisible") and report a
    // change through PropertyParameterChanged. A name that no descriptor
    // bears is ignored.
    void SetPropertyString(const QString &name, const QString &value);
    void SetPropertyBool(const QString &name, bool value);
    void SetPropertyInt(const QString &name, qint64 value);
    void SetPropertyDouble(const QString &name, double value);
    void SetPropertyPointF(const QString &name, const QPointF &value);
    void SetPropertyColor(const QString &name, const QColor &value);
    void SetPropertyFont(const QString &name, const QFont &value);
    void SetPropertyVisible(const QString &name, bool visible);

    // Gives a category heading its icon (a resource path).
    void SetCategoryIcon(const QString &category, const QString &icon);

    // The pack's own tables, then each descriptor. Load refreshes the
    // descriptors this object has, by name, and never adds one; damaged
    // bytes are refused and change nothing.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;

    // Adds the descriptor, or replaces the one of the same name in place.
    virtual void SetProperty(const CDataProperty &property);
    // A button of the named descriptor was pressed in an editor.
    virtual void PropertyButtonClicked(const QString &name);
    // A parameter ("Value", "IsVisible", ...) of the named descriptor changed.
    virtual void PropertyParameterChanged(const QString &name, const QString &parameter);

    QVector<CDataProperty> Properties;
    QStringList CategoryNames;
    QStringList CategoryIcons;

private:
    template <typename Store>
    void SetPropertyParameter(const QString &name, const QString &parameter, const Store &store);

    // Returned for a name that no descriptor bears; emptied on every such
    // lookup, so a write into it reaches no one.
    mutable CDataProperty FallbackProperty;
};
