#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CDataPack;

// Numbered entries of a solver-settings pack ("Output.%1", "Log.%1" and
// lists of the same layout): child packs named by their ids, taken at
// positions in stored order. A new entry takes the last id plus one (0 in
// an empty list; above the highest id when the last plus one is taken) and
// comes into being with "%1.Junk" = "Junk".

qint64 GetEntryCount(const CDataPack &pack, const QString &list);
// -1 when the position is negative or not below the count.
qint64 GetEntryId(const CDataPack &pack, const QString &list, qint64 position);
// Appends an entry and returns its position (the former count).
qint64 AddEntry(CDataPack &pack, const QString &list);
// "<list>.<id>.<name>" of the entry at the position; empty outside the list.
QString GetEntryKey(const CDataPack &pack, const QString &list, qint64 position, const char *name);
// "<list>.<id>.ParameterList" of the entry at the position; empty (and not
// stored) outside the list.
QStringList GetEntryParameterList(const CDataPack &pack, const QString &list, qint64 position);
void SetEntryParameterList(CDataPack &pack, const QString &list, qint64 position, const QStringList &value);

qint64 GetOutputCount(const CDataPack &pack);
qint64 GetLogCount(const CDataPack &pack);
qint64 GetOutputId(const CDataPack &pack, qint64 position);
qint64 GetLogId(const CDataPack &pack, qint64 position);
// "Output.%1.Name", "NONAME" when not set.
QString GetOutputName(const CDataPack &pack, qint64 position);
QStringList GetOutputParameterList(const CDataPack &pack, qint64 position);
void SetOutputParameterList(CDataPack &pack, qint64 position, const QStringList &list);
QStringList GetLogParameterList(const CDataPack &pack, qint64 position);
void SetLogParameterList(CDataPack &pack, qint64 position, const QStringList &list);
qint64 AddLogEntry(CDataPack &pack);
