#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class CDataSource;

// What a data source needs of the analysis item that owns it.
class IAnalyzeItem
{
public:
    virtual ~IAnalyzeItem() = default;

    virtual qint64 GetId() const = 0;
    // Bytes that identify the item across a save and restore.
    virtual QByteArray IdentityKey() const = 0;
    // Position of that very source object among the item's sources; -1 when
    // it is none of them.
    virtual qint64 IndexOfDataSource(const CDataSource *source) const = 0;
    // A button of a source's descriptor was pressed in an editor.
    virtual void DataSourcePropertyButtonPressed(qint64 index, const QString &property) = 0;
    // A parameter of a source's descriptor changed.
    virtual void DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                                    const QString &parameter) = 0;
};
