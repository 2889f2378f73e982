#pragma once

#include "foundation/pack/CDataPropertyPack.h"

#include <QVector>
#include <QtGlobal>

class IAnalyzeItem;
class IDataFilter;

// Links an analysis item to the data filter that supplies its data and names
// the filter's columns the item shows. Carries the hidden descriptors "Name"
// (display name) and "Color"; the owning item adds its own. The owner and
// the filter are resolved through the installed registries, and found again
// after a restore by their identity keys.
class CDataSource : public CDataPropertyPack
{
public:
    explicit CDataSource(qint64 ownerItemId = -1, qint64 filterId = -1);
    CDataSource(const CDataSource &source);
    CDataSource &operator=(const CDataSource &source);
    ~CDataSource() override;

    // Stores the column ids as list number index, adding empty lists up to
    // it; a negative index is ignored.
    void SetColumnData(const QVector<qint64> &ids, qint64 index);

    // Descriptors and tables, the owner's and the filter's identity keys,
    // then the column lists in the filter's encoding. Load answers false
    // when the filter is not registered (FilterId becomes -1) and refuses
    // damaged bytes without changing anything.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;

    // Passed on to the owning analysis item, when it is registered.
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

    qint64 OwnerItemId = -1;
    qint64 FilterId = -1;
    // Lists of the filter's column ids; the callers use list 0.
    QVector<QVector<qint64>> ColumnData;

private:
    IAnalyzeItem *FindOwner() const;
    IDataFilter *FindFilter() const;
};
