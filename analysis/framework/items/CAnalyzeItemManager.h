#pragma once

#include "analysis/framework/items/CAnalyzeItem.h"
#include "foundation/pack/IAnalyzeItemRegistry.h"

#include <QObject>
#include <QVector>

#include <functional>

// Owns the analysis items; a new item gets one more than the largest id
// registered, 1 for the first. Relays the items' signals as its own.
class CAnalyzeItemManager : public QObject, public IAnalyzeItemRegistry
{
    Q_OBJECT

public:
    static CAnalyzeItemManager *Instance();
    ~CAnalyzeItemManager() override;

    void AddAnalyzeItem(CAnalyzeItem *item, qint64 id = -1);
    // A registered item of the type, with the items that come with it;
    // null for a type nothing makes.
    CAnalyzeItem *CreateAnalyzeItem(int type);
    // The maker of registered items of a type, for CreateAnalyzeItem.
    using Creator = std::function<CAnalyzeItem *()>;
    static void SetCreator(int type, const Creator &creator);
    CAnalyzeItem *FindAnalyzeItem(qint64 id) const override;
    CAnalyzeItem *FindAnalyzeItemByIdentityKey(const QByteArray &key) const override;
    // The item leaves the list at once and is deleted by the event loop.
    void DeleteAnalyzeItem(qint64 id);
    void DeleteAllAnalyzeItems() override;
    const QVector<CAnalyzeItem *> &AnalyzeItems() const { return m_Items; }
    qint64 SelectedItemId() const { return m_nSelectedItemId; }
    void NotifyNameChanged(qint64 id) { emit SignalAnalyzeItemNameChanged(id); }

    // Every item with its type, identity key and state; restored after the
    // data filters, whose identity keys the source records name.
    QByteArray SaveState() const;
    // Loads each record into the live item of its identity key or a new one;
    // an item whose state does not load is deleted. Then deletes the items
    // not restored, except those that read filters of an open simulation
    // the filter restore did not touch. Damaged bytes change nothing.
    bool RestoreState(const QByteArray &data, double version);

signals:
    void SignalAnalyzeItemCreated(qint64 nId);
    void SignalAnalyzeItemDeleted(qint64 nId);
    void SignalAnalyzeItemSelected(qint64 nId);
    void SignalAnalyzeItemNameChanged(qint64 nId);
    void SignalAnalyzeItemDataSourceCountChanged(qint64 nId);
    void SignalAnalyzeItemDataSourceDataIdChanged(qint64 nId, qint64 nDataSourceIndex);
    void SignalAnalyzeItemActivated(qint64 nId);
    void SignalAnalyzeItemPropertyParameterChanged(qint64 nId, QString sPropertyName, QString sParameterName);
    void SignalDataSourcePropertyParameterChanged(qint64 nId, qint64 nIndex, QString sPropertyName,
                                                  QString sParameterName);

public slots:
    void SlotAnalyzeItemSelected(qint64 nId);

private:
    CAnalyzeItemManager();
    void ConnectAnalyzeItem(CAnalyzeItem *item, bool connectItem);
    // Whether the item reads a filter of an open simulation that the last
    // filter restore left alone.
    bool BelongsToUntouchedSimulation(const CAnalyzeItem *item) const;

    QVector<CAnalyzeItem *> m_Items;
    qint64 m_nSelectedItemId = -1;
};
