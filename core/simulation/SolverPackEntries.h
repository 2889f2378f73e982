#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QVector>
#include <functional>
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
qint64 AddEntry(CDataPack &pack, const QString &list, const char *placeholder = "Junk");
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

// The same for the "Table" and "Material" lists, and the scope lists that
// pair with the parameter lists: one triple (scope kind, block item id,
// boundary-condition id) per parameter, 999999 where a part does not apply.
constexpr qint64 kAnyScope = 999999;
// Each component equal, or kAnyScope on either side.
bool SolverScopesMatch(const IVector3D &a, const IVector3D &b);

qint64 GetTableCount(const CDataPack &pack);
qint64 GetMaterialCount(const CDataPack &pack);
qint64 GetTableId(const CDataPack &pack, qint64 position);
qint64 GetMaterialId(const CDataPack &pack, qint64 position);
// "NONAME" when not set; a material's name is empty then.
QString GetLogName(const CDataPack &pack, qint64 position);
QString GetTableName(const CDataPack &pack, qint64 position);
QString GetMaterialName(const CDataPack &pack, qint64 position);
QStringList GetTableParameterList(const CDataPack &pack, qint64 position);
void SetTableParameterList(CDataPack &pack, qint64 position, const QStringList &list);
QVector<IVector3D> GetEntryScopeInfoList(const CDataPack &pack, const QString &list, qint64 position);
void SetEntryScopeInfoList(CDataPack &pack, const QString &list, qint64 position, const QVector<IVector3D> &value);
QVector<IVector3D> GetLogScopeInfoList(const CDataPack &pack, qint64 position);
QVector<IVector3D> GetOutputScopeInfoList(const CDataPack &pack, qint64 position);
QVector<IVector3D> GetTableScopeInfoList(const CDataPack &pack, qint64 position);
void SetLogScopeInfoList(CDataPack &pack, qint64 position, const QVector<IVector3D> &list);
void SetOutputScopeInfoList(CDataPack &pack, qint64 position, const QVector<IVector3D> &list);
void SetTableScopeInfoList(CDataPack &pack, qint64 position, const QVector<IVector3D> &list);
// The parameters whose scopes match, in stored order, pairing both lists
// over the shorter length.
QStringList GetEntryParametersInScope(const CDataPack &pack, const QString &list, qint64 position,
                                      const IVector3D &scope);
QStringList GetLogParametersInScope(const CDataPack &pack, qint64 position, const IVector3D &scope);
QStringList GetOutputParametersInScope(const CDataPack &pack, qint64 position, const IVector3D &scope);
QStringList GetTableParametersInScope(const CDataPack &pack, qint64 position, const IVector3D &scope);
// Cuts both lists to the shorter length, then drops the pairs whose scope
// the predicate accepts; stores them only when something changed.
void RemoveEntryParameters(CDataPack &pack, const QString &list, qint64 position,
                           const std::function<bool(const IVector3D &)> &drop);
// Drops the pairs whose scope matches.
void RemoveLogScopes(CDataPack &pack, qint64 position, const IVector3D &scope);
void RemoveOutputScopes(CDataPack &pack, qint64 position, const IVector3D &scope);
qint64 AddOutputEntry(CDataPack &pack);
qint64 AddTableEntry(CDataPack &pack);
// Placeholder "Material.%1.junk".
qint64 AddMaterialEntry(CDataPack &pack);
QVector<qint64> GetMaterialBlockList(const CDataPack &pack, qint64 position);
void SetMaterialBlockList(CDataPack &pack, qint64 position, const QVector<qint64> &blocks);
// The components below the material's id ("Material.%1.AblationComponent").
QString GetMaterialComponentList(const CDataPack &pack, qint64 materialPosition);
qint64 GetMaterialAblationComponentCount(const CDataPack &pack, qint64 materialPosition);
qint64 GetMaterialAblationComponentId(const CDataPack &pack, qint64 materialPosition, qint64 componentPosition);
qint64 AddMaterialAblationComponent(CDataPack &pack, qint64 materialPosition);
