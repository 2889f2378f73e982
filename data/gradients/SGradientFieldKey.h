#pragma once

#include <QVector>
#include <QtGlobal>

// What a gradient field differentiates: the node values of the variables,
// in order, on one item of one simulation at one time. For a velocity the
// ids are those of its u, v and w components.
struct SGradientFieldKey
{
    qint64 simulationId = -1;
    qint64 itemId = -1;
    double time = -1.0;
    QVector<qint64> variableIds;

    // Times compare as doubles, so a NaN time matches nothing; the ids in
    // order.
    bool operator==(const SGradientFieldKey &other) const;
    bool operator!=(const SGradientFieldKey &other) const { return !(*this == other); }
};

uint qHash(const SGradientFieldKey &key, uint seed = 0);

// The key of the ids that are not -1, in the order given.
SGradientFieldKey MakeGradientFieldKey(qint64 simulationId, qint64 itemId, double time, qint64 id1, qint64 id2,
                                       qint64 id3);
