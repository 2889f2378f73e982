#pragma once

#include "foundation/geometry/DVector3D.h"
#include "selection/display/SViewDisplayKinds.h"

#include <QByteArray>
#include <QPair>
#include <QVector>

#include <functional>
#include <utility>

class CCheckedStreamReader;
class CItem;
class CSelectable;
class ISimulation;
class QDataStream;

// The parts a binary display state record of every simulation family
// begins with: the blocks' identities with their display records (item type
// 0), the coordinate surfaces (plane and settings), the ISO surfaces
// (subject item identities and settings) and the extreme points, each
// counted. What follows them is the family's.
class CViewDisplayRecord
{
public:
    struct SPlane {
        DVector3D normal;
        double value = 0.0;
        std::pair<double, double> range;
        QByteArray settings;
    };
    struct SIsoEntry {
        QVector<QByteArray> subjects;
        QByteArray settings;
    };
    struct SHead {
        QVector<QPair<QByteArray, QByteArray>> blocks;
        QVector<SPlane> planes;
        QVector<SIsoEntry> isoSurfaces;
        QVector<QByteArray> extremePoints;
    };

    // The fewest bytes an entry of the items, planes and ISO surfaces takes.
    static constexpr qint64 kMinItemBytes = 8;
    static constexpr qint64 kMinPlaneBytes = 52;
    static constexpr qint64 kMinIsoBytes = 8;

    static void WriteHead(QDataStream &out, const ISimulation &simulation, qint64 viewId,
                          const SViewDisplayKinds &kinds);
    // Each section with its 64-bit count: the items' identities and display
    // records, the coordinate surfaces of the mask, the ISO surfaces of the mask.
    static void WriteItems(QDataStream &out, const QVector<CItem *> &items, qint64 viewId);
    static void WritePlanes(QDataStream &out, const ISimulation &simulation, qint64 viewId, qint64 mask);
    static void WriteIsoSurfaces(QDataStream &out, const ISimulation &simulation, qint64 viewId, qint64 mask);
    // A 64-bit count, then the display settings of each selectable of the mask.
    static void WriteSettingsList(QDataStream &out, const ISimulation &simulation, qint64 viewId, qint64 mask);
    // False for a count the bytes left cannot hold or a cut entry.
    static bool ReadHead(CCheckedStreamReader &in, SHead &head);
    static bool ReadSettingsList(CCheckedStreamReader &in, QVector<QByteArray> &settings);
    // The count entries of a section whose count the caller has read.
    static bool ReadItems(CCheckedStreamReader &in, qint64 count, QVector<QPair<QByteArray, QByteArray>> &items);
    static bool ReadPlanes(CCheckedStreamReader &in, qint64 count, QVector<SPlane> &planes);
    static bool ReadIsoSurfaces(CCheckedStreamReader &in, qint64 count, QVector<SIsoEntry> &entries);
    // The blocks whose record differs, the coordinate surfaces and ISO
    // surfaces matched or made (the unnamed ones removed), the extreme
    // points; false when a matched or made surface cannot be found.
    // `now`, when given, is the head as saved just before: a block it holds
    // at the same place with the same record is left alone without a save.
    static bool ApplyHead(ISimulation &simulation, const SHead &head, qint64 viewId, double version,
                          const SViewDisplayKinds &kinds, const SHead *now = nullptr);
    // The i-th existing selectable of the mask, else a new one from create;
    // the settings applied to each found, loaded called on it; the
    // selectables of the mask not used removed.
    static void ApplySettingsList(ISimulation &simulation, const QVector<QByteArray> &settings, qint64 viewId,
                                  qint64 mask, double version, const std::function<qint64()> &create,
                                  const std::function<void(CSelectable &)> &loaded);
};
