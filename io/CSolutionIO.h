#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class IPlot3DSolutionTarget;

// The solution reader: made for one load and destroyed after it. What
// outlives a call lives in CSolutionFileCaches and CGridFileCaches.
class CSolutionIO : public QObject
{
    Q_OBJECT

public:
    CSolutionIO() = default;

    // Reads variable `variable` of block `block` (both from 0) of a binary
    // PLOT3D q, function or grid file into the target. Returns 0 loaded,
    // 2 out of memory, 3 failed (the debug log says why). A failed load
    // leaves nothing allocated in the target.
    qint32 LoadPlot3DSolution(const QString &path, qint64 block, qint64 variable, IPlot3DSolutionTarget &target);
};
