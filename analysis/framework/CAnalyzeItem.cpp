#include "analysis/framework/CAnalyzeItem.h"

#include "analysis/framework/CAnalyzeItemManager.h"
#include "analysis/framework/CDataFilterManager.h"
#include "core/preferences/CPreferences.h"
#include "view/colormaps/SColormapSettings.h"

#include <QDataStream>
#include <QRandomGenerator64>

namespace
{
// Colormap positions of the sources in the order they are added.
const double kSourcePositions[] = {0, 1, 0.5, 0.25, 0.75, 0.125, 0.875, 0.375, 0.625};

QColor SourceColor(qint64 count)
{
    SColormapSettings colormap;
    colormap.Init();
    colormap.preset = qint32(CPreferences::Instance().Cached.DefaultColormap);
    return colormap.ColorAt(kSourcePositions[count % 9]);
}
} // namespace

CAnalyzeItem::CAnalyzeItem()
{
    IdentityNumber = qint64((quint64(QRandomGenerator64::global()->generate() & 0xffffffffu) * 2147483647u) >> 32);
}

CAnalyzeItem::~CAnalyzeItem()
{
    CDataFilterManager *filters = CDataFilterManager::Instance();
    for (const CDataSource &source : qAsConst(m_Sources))
        if (CDataFilter *filter = filters->FindDataFilter(source.FilterId))
            filter->ReleaseUse();
}

void CAnalyzeItem::SetId(qint64 id)
{
    ItemId = id;
    for (CDataSource &source : m_Sources)
        source.OwnerItemId = id;
}

QByteArray CAnalyzeItem::IdentityKey() const
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << qint64(Type) << IdentityNumber;
    return key;
}

bool CAnalyzeItem::MatchesIdentityKey(const QByteArray &key) const
{
    QDataStream in(key);
    qint64 type = -1;
    qint64 number = -1;
    in >> type >> number;
    return in.status() == QDataStream::Ok && type == Type && number == IdentityNumber;
}

qint64 CAnalyzeItem::DataSourceFilterId(qint64 index) const
{
    return index >= 0 && index < m_Sources.size() ? m_Sources.at(int(index)).FilterId : -1;
}

const CDataSource &CAnalyzeItem::DataSourceAt(qint64 index) const
{
    static const CDataSource none;
    return index >= 0 && index < m_Sources.size() ? m_Sources.at(int(index)) : none;
}

CDataSource *CAnalyzeItem::MutableDataSourceAt(qint64 index)
{
    return index >= 0 && index < m_Sources.size() ? &m_Sources[int(index)] : nullptr;
}

void CAnalyzeItem::AddDataSource(CDataSource source)
{
    if (!InitDataSourceProperties(source))
        return;
    source.OwnerItemId = ItemId;
    source.GetProperty("Color").SetColor("Value", SourceColor(m_Sources.size()), QColor(Qt::black));
    m_Sources.append(source);
    if (CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId))
        filter->AddUse();
    DataSourcesChanged();
    emit SignalItemDataSourceCountChanged(ItemId);
}

void CAnalyzeItem::RemoveDataSource(qint64 index)
{
    if (index < 0 || index >= m_Sources.size())
        return;
    const qint64 filterId = m_Sources.at(int(index)).FilterId;
    m_Sources.remove(int(index));
    if (CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(filterId))
        filter->ReleaseUse();
    DataSourcesChanged();
    emit SignalItemDataSourceCountChanged(ItemId);
}

qint64 CAnalyzeItem::IndexOfDataSource(const CDataSource *source) const
{
    for (int i = 0; i < m_Sources.size(); ++i)
        if (&m_Sources.at(i) == source)
            return i;
    return -1;
}

void CAnalyzeItem::DataSourcePropertyButtonPressed(qint64, const QString &)
{
}

void CAnalyzeItem::DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                                      const QString &parameter)
{
    const qint64 index = IndexOfDataSource(source);
    if (index < 0)
        return;
    if (property == "Color") {
        CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source->FilterId);
        if (filter && filter->ShowsInView())
            filter->SetPropertyString("Color", source->GetPropertyColor("Color", Qt::black).name());
    }
    emit SignalDataSourcePropertyParameterChanged(ItemId, index, property, parameter);
}

void CAnalyzeItem::SlotDataFilterDeleted(qint64 nDataFilterId)
{
    QVector<int> indexes;
    for (int i = 0; i < m_Sources.size(); ++i)
        if (m_Sources.at(i).FilterId == nDataFilterId)
            indexes.append(i);
    if (indexes.isEmpty())
        return;
    if (indexes.size() == m_Sources.size() && HasFixedDataSource()) {
        CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(ItemId);
        return;
    }
    for (int k = indexes.size() - 1; k >= 0; --k)
        RemoveDataSource(indexes.at(k));
}

namespace
{
QString Flattened(QString text)
{
    return text.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
}
} // namespace

QString CAnalyzeItem::ExportData() const
{
    QString text;
    for (const CDataSource &source : m_Sources) {
        const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
        const QVector<qint64> ids = source.ColumnData.value(0);
        if (!filter || ids.isEmpty())
            continue;
        QVector<QStringList> columns;
        QStringList titles;
        for (qint64 id : ids) {
            columns.append(filter->AllColumnTexts(id, true));
            titles.append(Flattened(filter->ColumnTitle(id)));
        }
        if (!text.isEmpty())
            text += "\n";
        text += QString("# %1 | %2 : %3\n")
                    .arg(Flattened(Name), Flattened(filter->DisplayName()), titles.join("\t"));
        QStringList lines;
        for (int row = 0; row < columns.first().size(); ++row) {
            QStringList cells;
            for (const QStringList &column : qAsConst(columns))
                cells.append(row < column.size() ? column.at(row) : QString("-"));
            lines.append(cells.join("\t"));
        }
        text += lines.join("\n");
    }
    return text;
}
