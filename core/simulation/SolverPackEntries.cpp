#include "core/simulation/SolverPackEntries.h"

#include "foundation/pack/CDataPack.h"

#include <algorithm>

namespace {

const QString kOutput = QStringLiteral("Output");
const QString kLog = QStringLiteral("Log");
const QString kJunk = QStringLiteral("Junk");

QString EntryKey(const QString &list, qint64 id, const char *name)
{
    return QStringLiteral("%1.%2.%3").arg(list).arg(id).arg(QLatin1String(name));
}

} // namespace

QString GetEntryKey(const CDataPack &pack, const QString &list, qint64 position, const char *name)
{
    const qint64 id = GetEntryId(pack, list, position);
    return id < 0 ? QString() : EntryKey(list, id, name);
}

QStringList GetEntryParameterList(const CDataPack &pack, const QString &list, qint64 position)
{
    const QString key = GetEntryKey(pack, list, position, "ParameterList");
    return key.isEmpty() ? QStringList() : pack.GetStringList(key, {});
}

void SetEntryParameterList(CDataPack &pack, const QString &list, qint64 position, const QStringList &value)
{
    const QString key = GetEntryKey(pack, list, position, "ParameterList");
    if (!key.isEmpty())
        pack.SetStringList(key, value, {});
}

qint64 GetEntryCount(const CDataPack &pack, const QString &list)
{
    return pack.GetChildIds(list).size();
}

qint64 GetEntryId(const CDataPack &pack, const QString &list, qint64 position)
{
    const QVector<qint64> ids = pack.GetChildIds(list);
    if (position < 0 || position >= ids.size())
        return -1;
    return ids.at(int(position));
}

qint64 AddEntry(CDataPack &pack, const QString &list)
{
    const QVector<qint64> ids = pack.GetChildIds(list);
    const qint64 count = ids.size();
    qint64 id = ids.isEmpty() ? 0 : ids.last() + 1;
    // Ids out of order (from a file) may already hold the next one.
    if (ids.contains(id))
        id = *std::max_element(ids.begin(), ids.end()) + 1;
    pack.SetString(EntryKey(list, id, "Junk"), kJunk, QString());
    return count;
}

qint64 GetOutputCount(const CDataPack &pack) { return GetEntryCount(pack, kOutput); }
qint64 GetLogCount(const CDataPack &pack) { return GetEntryCount(pack, kLog); }
qint64 GetOutputId(const CDataPack &pack, qint64 position) { return GetEntryId(pack, kOutput, position); }
qint64 GetLogId(const CDataPack &pack, qint64 position) { return GetEntryId(pack, kLog, position); }

QString GetOutputName(const CDataPack &pack, qint64 position)
{
    return pack.GetString(EntryKey(kOutput, GetOutputId(pack, position), "Name"), QStringLiteral("NONAME"));
}

QStringList GetOutputParameterList(const CDataPack &pack, qint64 position)
{
    return GetEntryParameterList(pack, kOutput, position);
}

void SetOutputParameterList(CDataPack &pack, qint64 position, const QStringList &list)
{
    SetEntryParameterList(pack, kOutput, position, list);
}

QStringList GetLogParameterList(const CDataPack &pack, qint64 position)
{
    return GetEntryParameterList(pack, kLog, position);
}

void SetLogParameterList(CDataPack &pack, qint64 position, const QStringList &list)
{
    SetEntryParameterList(pack, kLog, position, list);
}

qint64 AddLogEntry(CDataPack &pack) { return AddEntry(pack, kLog); }
