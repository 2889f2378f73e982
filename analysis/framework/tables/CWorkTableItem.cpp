/*
 * Mirrors one linked item into a table by listening to the item manager's signals. The slots
 * ignore signals about other items; the rest copy sources, data ids, format or name from the
 * linked item, or ask the widgets to redraw the affected sources. The linked item is held by id
 * and looked up on each use, so each path has to cope with its absence.
 */
#include "analysis/framework/tables/CWorkTableItem.h"

#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>

// The linked id is set in the initializer list because BuildProperties, called from the body,
// already looks the linked item up. The slots are connected only after the table has been added to
// the manager.
CWorkTableItem::CWorkTableItem(qint64 linkedItemId) : CTableItem(false), m_nLinkedItemId(linkedItemId)
{
    Type = ItemType;
    SetSupportedDataFilterTypes({});
    BuildProperties();
    CAnalyzeItemManager *manager = CAnalyzeItemManager::Instance();
    manager->AddAnalyzeItem(this, -1);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemDeleted, this, &CWorkTableItem::SlotAnalyzeItemDeleted);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemDataSourceCountChanged, this,
            &CWorkTableItem::SlotAnalyzeItemDataSourceCountChanged);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemDataSourceDataIdChanged, this,
            &CWorkTableItem::SlotDataSourceDataIdChanged);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemNameChanged, this,
            &CWorkTableItem::SlotAnalyzeItemNameChanged);
    connect(manager, &CAnalyzeItemManager::SignalAnalyzeItemPropertyParameterChanged, this,
            &CWorkTableItem::SlotAnalyzeItemPropertyParameterChanged);
    connect(manager, &CAnalyzeItemManager::SignalDataSourcePropertyParameterChanged, this,
            &CWorkTableItem::SlotDataSourcePropertyParameterChanged);
    UpdateName();
}

// Null once the id no longer resolves; callers test for it.
CAnalyzeItem *CWorkTableItem::Linked() const
{
    return CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nLinkedItemId);
}

// -1 stands for "not set": a Y value of 2 wins over any X value, a Y of -1 lets X decide, and the
// fallback counts only if X is missing too. Without a linked item the result is -1, whatever the
// fallback.
qint64 CWorkTableItem::LinkedSetting(const QString &axisY, const QString &axisX, qint64 fallback) const
{
    const CAnalyzeItem *linked = Linked();
    if (!linked)
        return -1;
    const qint64 y = linked->GetPropertyInt(axisY, -1);
    return y != -1 ? y : linked->GetPropertyInt(axisX, fallback);
}

void CWorkTableItem::BuildProperties()
{
    CTableItem::BuildProperties();
    // The base class has built its properties by now; -1 leaves its value in place.
    const qint64 format = LinkedSetting("YFormat", "XFormat", -1);
    if (format != -1)
        SetPropertyInt("Format", format);
    const qint64 digits = LinkedSetting("YDigits", "XDigits", -1);
    if (digits != -1)
        SetPropertyInt("Digits", digits);
}

QByteArray CWorkTableItem::IdentityKey() const
{
    const CAnalyzeItem *linked = Linked();
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    // Both fields are written as 64-bit integers, type first; MatchesIdentityKey reads them in the
    // same order and widths.
    out << qint64(ItemType) << (linked ? linked->IdentityNumber : qint64(-1));
    return key;
}

bool CWorkTableItem::MatchesIdentityKey(const QByteArray &key) const
{
    const CAnalyzeItem *linked = Linked();
    CByteArrayReadStream inReader(key);
    QDataStream &in = inReader.Stream();
    qint64 type = -1;
    qint64 number = -1;
    in >> type >> number;
    // The stream status rejects a key that is too short, and without a linked item nothing
    // matches.
    return in.status() == QDataStream::Ok && type == ItemType && linked && linked->IdentityNumber == number;
}

void CWorkTableItem::UpdateName()
{
    const CAnalyzeItem *linked = Linked();
    SetName(QString("Work Table: %1").arg(linked ? linked->DisplayName() : QString("None")));
}

void CWorkTableItem::RedrawAll()
{
    for (CAnalyzeItemWidget *widget : {m_Widgets[0].data(), m_Widgets[1].data()})
        for (qint64 i = 0; widget && i < DataSourceCount(); ++i)
            widget->DataSourceChanged(i);
}

void CWorkTableItem::SlotAnalyzeItemDeleted(qint64 nItemId)
{
    if (nItemId == m_nLinkedItemId)
        CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(ItemId);
}

void CWorkTableItem::SlotAnalyzeItemNameChanged(qint64 nItemId)
{
    if (nItemId == m_nLinkedItemId)
        UpdateName();
}

void CWorkTableItem::SlotAnalyzeItemDataSourceCountChanged(qint64 nItemId)
{
    if (nItemId == m_nLinkedItemId)
        SyncDataSourcesFromItem(m_nLinkedItemId);
}

void CWorkTableItem::SlotDataSourceDataIdChanged(qint64 nItemId, qint64 nDataSourceIndex)
{
    if (nItemId == m_nLinkedItemId)
        SyncDataIdsFromItem(m_nLinkedItemId, nDataSourceIndex);
}

void CWorkTableItem::SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName,
                                                             QString sParameterName)
{
    const CAnalyzeItem *linked = Linked();
    if (nItemId != m_nLinkedItemId || sParameterName != "Value" || !linked)
        return;
    // Either axis may have changed, so the setting is resolved again: a new XFormat has no effect
    // while YFormat is set. Other properties that the linked item owns lead to a redraw.
    if (sPropertyName == "XFormat" || sPropertyName == "YFormat")
        SetPropertyInt("Format", LinkedSetting("YFormat", "XFormat", 0));
    else if (sPropertyName == "XDigits" || sPropertyName == "YDigits")
        SetPropertyInt("Digits", LinkedSetting("YDigits", "XDigits", 5));
    else if (linked->IndexOfProperty(sPropertyName) >= 0)
        RedrawAll();
}

void CWorkTableItem::SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nDataSourceIndex, QString,
                                                            QString)
{
    const CAnalyzeItem *linked = Linked();
    if (nItemId != m_nLinkedItemId || !linked || nDataSourceIndex < 0 || nDataSourceIndex >= linked->DataSourceCount())
        return;
    // The index counts the linked item's sources, so the table's own source is found by filter id
    // instead of by position.
    const qint64 filterId = linked->DataSourceFilterId(nDataSourceIndex);
    for (qint64 i = 0; i < DataSourceCount(); ++i) {
        if (DataSourceFilterId(i) != filterId)
            continue;
        for (CAnalyzeItemWidget *widget : {m_Widgets[0].data(), m_Widgets[1].data()})
            if (widget)
                widget->DataSourceChanged(i);
        return;
    }
}
