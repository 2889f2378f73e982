#pragma once

#include "analysis/framework/tables/CTableItem.h"

// The "Work Table" (type 7): a table that shows, as numbers, what its
// linked chart plots. It takes over the chart's data sources, their ids,
// its number format and its name, and goes with it. Its identity key is the
// chart's identity number, so a restored chart's new work table takes the
// saved work table's record.
class CWorkTableItem : public CTableItem
{
    Q_OBJECT

public:
    static constexpr int ItemType = 7;

    // Registers itself.
    explicit CWorkTableItem(qint64 linkedItemId);

    void BuildProperties() override;
    QByteArray IdentityKey() const override;
    bool MatchesIdentityKey(const QByteArray &key) const override;
    qint64 LinkedItemId() const override { return m_nLinkedItemId; }
    void ShowContextMenu() override {}
    bool IsLinkedTable() const override { return true; }

public slots:
    void SlotAnalyzeItemDeleted(qint64 nItemId);
    void SlotAnalyzeItemNameChanged(qint64 nItemId);
    void SlotAnalyzeItemDataSourceCountChanged(qint64 nItemId);
    void SlotDataSourceDataIdChanged(qint64 nItemId, qint64 nDataSourceIndex);
    void SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName, QString sParameterName);
    void SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nDataSourceIndex, QString sPropertyName,
                                                QString sParameterName);

private:
    CAnalyzeItem *Linked() const;
    // The linked item's Y setting, or its X one when it has none.
    qint64 LinkedSetting(const QString &axisY, const QString &axisX, qint64 fallback) const;
    void UpdateName();
    void RedrawAll();

    qint64 m_nLinkedItemId = -1;
};
