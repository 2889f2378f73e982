#pragma once

#include "foundation/geometry/IVector3D.h"
#include "modules/frisa/model/zones/ZoneInputSettings.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

class CDataPack;
class CItem;
class CZone;
class ISimulation;
class CInputTextBuffer;

// One BC of a zone as its lines need it, read once per zone block.
struct SZoneBCRecord {
    qint64 id = -1;
    qint64 face = 0;
    qint64 type = 0;
    qint64 subType = -1;
    qint64 wallFunction = 2;
    qint64 distance = 2;
    bool force = true;
    bool entity = true;
    bool useComponents = false;
    IVector3D start{1, 1, 1};
    IVector3D end;
    // The stored parameters, in stored order.
    QStringList parameterNames;
    QVector<double> parameterValues;
    // "BCComp.<id>.<component>.Data" by active component, in their order.
    QVector<double> componentValues;
    // The parameter lines, the same in every piece: made when first written.
    mutable QString parameterLines;
    mutable bool parameterLinesMade = false;
};

struct SZoneEnvelopeRecord {
    IVector3D start;
    IVector3D end;
    qint64 usage = 0;
    QVector<qint64> subjectIds;
};

// What a zone's block reads of the zone and its simulation, taken once for
// the whole zone and every crop piece: the zone's own option pack ("1D",
// null when it holds none), the BCs in writing order, the envelopes and the
// item lists of "2D".
struct SZoneBlockData {
    const CZone *zone = nullptr;
    const ISimulation *simulation = nullptr;
    SZoneInputSettings solver;
    const CDataPack *options = nullptr;
    QString solverName;
    // The display name on one line.
    QString displayName;
    // Whether a body holds the zone, else it declares one of its own.
    bool inBody = false;
    // The grid path as the solver's machine sees it, blanks as "?".
    QString gridPath;
    qint64 fileIndex = -1;
    // The placement lines, empty for the identity.
    QString transformLines;
    IVector3D dims;
    bool rightHanded = true;
    QVector<SZoneBCRecord> bcs;
    QVector<SZoneEnvelopeRecord> envelopes;
    QVector<qint64> exclusiveBodies;
    QVector<std::pair<qint64, qint64>> donors;
    QVector<std::pair<qint64, qint64>> surfaceCuts;
    // The option lines before the BCs and between the BCs and the
    // envelopes, the same in every piece: made when first written.
    mutable QString solverOptionLines;
    mutable QString itemListLines;
    mutable bool optionLinesMade = false;

    // The BCs by ascending "Priority", each priority in list order.
    static SZoneBlockData Read(const CZone &zone, const ISimulation &simulation, const SZoneInputSettings &solver);

    QString PieceName(qint64 cropIndex) const;
    // The first and last node of the crop piece, the whole zone for -1.
    void Piece(qint64 cropIndex, IVector3D &first, IVector3D &last) const;
    qint64 Int(const QString &name, qint64 fallback) const;
    double Double(const QString &name, double fallback) const;
    bool Bool(const QString &name, bool fallback) const;
    QString String(const QString &name) const;
};

// The solver names of the item's pieces: each crop piece of a cropped zone,
// else its one name; none for an item that is no Frisa item.
QStringList FrisaPieceNames(const CItem *item);

// The BC's "-bc" line and parameter lines in the piece, or nothing.
void WriteZoneBCLines(CInputTextBuffer &out, const SZoneBlockData &data, const SZoneBCRecord &bc, qint64 cropIndex);
void WriteZoneEnvelopeLines(CInputTextBuffer &out, const SZoneBlockData &data, const SZoneEnvelopeRecord &envelope,
                            const QVector<qint64> &excludedIds, qint64 cropIndex);
