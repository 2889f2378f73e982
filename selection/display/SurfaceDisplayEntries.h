#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QByteArray>
#include <QJsonArray>
#include <QVector>

#include <functional>

class CCheckedStreamReader;
class CItem;
class CSelectable;
class ISelectable;
class QDataStream;
class QJsonValue;

// The coordinate surfaces of an item's display record and display-file
// object: each surface as its constant direction, constant indices, index
// range and display settings, read in full before anything is applied.
namespace SurfaceDisplayEntries
{
using ApplySettings = std::function<bool(CSelectable &)>;
// Moves a saved index onto the item's current dimensions.
using IndexRetarget = IVector3D (*)(const IVector3D &value, const IVector3D &saved, const IVector3D &current);

struct SSurfaceEntry {
    qint64 direction = 0;
    IVector3D constIndices;
    IVector3D start;
    IVector3D end;
    ApplySettings apply;
};

// The item's selectables of exactly the mask in the view, in registry order.
QVector<ISelectable *> OwnSelectables(const CItem &item, qint64 viewId, qint64 mask);
ApplySettings FromRecord(const QByteArray &settings, double version);
ApplySettings FromJson(const QJsonArray &drawables, double version);
// The display settings of a selectable of the framework, else empty.
QByteArray SettingsOf(const ISelectable *selectable);
void WriteTriple(QDataStream &out, const IVector3D &v);
bool ReadTriple(CCheckedStreamReader &in, IVector3D &v);

// Writes the count and each surface of the mask; a selectable that is no
// surface is written as direction 0 over [1, 1, 1].
void WriteRecord(QDataStream &out, const CItem &item, qint64 viewId, qint64 mask);
bool ReadRecord(CCheckedStreamReader &in, QVector<SSurfaceEntry> &entries, double version);
// The surfaces of the mask as display-file objects; other selectables are left out.
QJsonArray ToJson(const CItem &item, qint64 viewId, qint64 mask);
QVector<SSurfaceEntry> EntriesFromJson(const QJsonValue &value, double version);

// Whether every entry's direction lies within 0-2.
bool DirectionsValid(const QVector<SSurfaceEntry> &entries);
// Reuses the item's surfaces in order, makes the missing ones under its main
// selectable and removes the surplus ones.
bool Apply(CItem &item, const QVector<SSurfaceEntry> &entries, const IVector3D &saved, qint64 viewId, qint64 mask,
           IndexRetarget retarget);
} // namespace SurfaceDisplayEntries
