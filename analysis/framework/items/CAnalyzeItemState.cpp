// The stored form of an analysis item.
#include "analysis/framework/items/CAnalyzeItem.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "gui/dialogs/CCheckList.h"

#include <QDataStream>
#include <QIcon>

#include <algorithm>

// Load reads these fields in the same order, so the two have to change together. An item with two
// sources gives the property pack, the identity number, the type, the count 2 and then two byte
// arrays.
QByteArray CAnalyzeItem::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataPropertyPack::Save() << IdentityNumber << qint64(Type) << qint64(m_Sources.size());
    for (const CDataSource &source : m_Sources)
        out << source.Save();
    return bytes;
}

bool CAnalyzeItem::Load(const QByteArray &bytes, double version)
{
    // The whole record is read before anything changes.
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    QByteArray pack;
    qint64 number = 0;
    qint64 type = 0;
    qint64 count = 0;
    // QDataStream puts a four-byte length before a byte array, so four bytes is the least that one
    // source record can take.
    if (!reader.ReadByteArray(pack) || !reader.Read(number) || !reader.Read(type)
        || !reader.ReadCount64(count, qint64(sizeof(quint32))))
        return false;
    QVector<QByteArray> records;
    for (qint64 k = 0; k < count; ++k) {
        QByteArray record;
        if (!reader.ReadByteArray(record))
            return false;
        records.append(record);
    }
    // The pack is loaded last in this condition, so a record refused for its type or number leaves
    // the properties untouched.
    if (type != Type || number < 0 || number > 2147483646 || !CDataPropertyPack::Load(pack, version))
        return false;
    IdentityNumber = number;
    Name = GetPropertyString("Name", "");
    // The restored filters' use counts start again at 0, so the old
    // sources go without releasing theirs.
    while (!m_Sources.isEmpty()) {
        // The index is 0 each time because the remaining sources move down after a removal.
        ForEachWidget([](CAnalyzeItemWidget *widget) { widget->DataSourceRemoved(0); });
        m_Sources.removeFirst();
    }
    for (const QByteArray &record : qAsConst(records)) {
        CDataSource source(-1, -1);
        // A source that is refused is skipped and the load goes on, so the item can end up with
        // fewer sources than the record counts.
        if (!InitDataSourceProperties(source) || !source.Load(record, version))
            continue;
        source.OwnerItemId = ItemId;
        m_Sources.append(source);
        // A source whose filter is not found stays in the list, but takes no use count.
        if (CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId))
            filter->AddUse();
        const qint64 index = m_Sources.size() - 1;
        // Widgets are told after the append because they look the source up in the item by this
        // index.
        ForEachWidget([index](CAnalyzeItemWidget *widget) { widget->DataSourceAdded(index); });
    }
    DataSourcesChanged();
    CAnalyzeItemManager::Instance()->NotifyNameChanged(ItemId);
    return true;
}

namespace
{
// Tabs separate cells and line breaks separate rows in the export, so a title holding either would
// break up its header line.
QString Flattened(QString text)
{
    return text.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
}
} // namespace

// Writes one block per exported source: a "#" line with the names and column titles, then
// tab-joined rows. A single source is exported without asking; cancelling the dialog gives an
// empty string.
QString CAnalyzeItem::ExportData() const
{
    CDataFilterManager *filters = CDataFilterManager::Instance();
    QVector<qint64> exported;
    if (m_Sources.size() == 1) {
        exported.append(0);
    } else if (m_Sources.size() > 1) {
        QStringList names;
        for (const CDataSource &source : m_Sources) {
            const CDataFilter *filter = filters->FindDataFilter(source.FilterId);
            // A source without its filter still gets an entry, so that a position in the list
            // equals the source index.
            names.append(filter ? filter->DisplayName() : QString("-"));
        }
        CCheckList list;
        list.setWindowTitle("Export Data");
        list.setWindowIcon(QIcon(":/Icons/Export.png"));
        list.FillWithNames(true, names, {}, "Select datasource to export");
        if (list.exec() != QDialog::Accepted)
            return QString();
        exported = list.GetResult();
        std::sort(exported.begin(), exported.end());
    }
    QString text;
    for (qint64 index : qAsConst(exported)) {
        if (index < 0 || index >= m_Sources.size())
            continue;
        const CDataSource &source = m_Sources.at(int(index));
        const CDataFilter *filter = filters->FindDataFilter(source.FilterId);
        const QVector<qint64> ids = source.ColumnData.value(0);
        if (!filter || ids.isEmpty())
            continue;
        QVector<QStringList> columns;
        QStringList titles;
        for (qint64 id : ids) {
            columns.append(filter->AllColumnTexts(id, true));
            titles.append(Flattened(filter->ColumnTitle(id)));
        }
        // A block's last row has no line break of its own, so the next block adds it.
        if (!text.isEmpty())
            text += "\n";
        text += QString("# %1 | %2 : %3\n").arg(Flattened(Name), Flattened(filter->DisplayName()), titles.join("\t"));
        QStringList lines;
        // The first column sets the row count; with columns of 3 and 2 texts, the third row ends
        // in "-".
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
