#pragma once

#include "analysis/framework/CAnalyzeItem.h"
#include "foundation/pack/IAnalyzeItemRegistry.h"

#include <QObject>
#include <QVector>

// Owns the analysis items; a new item gets one more than the largest id
// registered, 1 for the first.
class CAnalyzeItemManager : public QObject, public IAnalyzeItemRegistry
{
    Q_OBJECT

public:
    static CAnalyzeItemManager *Instance();
    ~CAnalyzeItemManager() override;

    void AddAnalyzeItem(CAnalyzeItem *item, qint64 id = -1);
    CAnalyzeItem *FindAnalyzeItem(qint64 id) const override;
    CAnalyzeItem *FindAnalyzeItemByIdentityKey(const QByteArray &key) const override;
    // The item leaves the list at once and is deleted by the event loop.
    void DeleteAnalyzeItem(qint64 id);
    void DeleteAllAnalyzeItems() override;
    const QVector<CAnalyzeItem *> &AnalyzeItems() const { return m_Items; }

signals:
    void SignalAnalyzeItemCreated(qint64 nId);
    void SignalAnalyzeItemDeleted(qint64 nId);
    void SignalAnalyzeItemDataSourceCountChanged(qint64 nId);
    void SignalDataSourcePropertyParameterChanged(qint64 nId, qint64 nIndex, QString sPropertyName,
                                                  QString sParameterName);

private:
    CAnalyzeItemManager();
    void ConnectAnalyzeItem(CAnalyzeItem *item, bool connectItem);

    QVector<CAnalyzeItem *> m_Items;
};
