#pragma once

#include "data/managers/IReaderFileCaches.h"

// The managers' view of CGridFileCaches and CSolutionFileCaches; installed
// when the library is loaded.
class CReaderFileCaches : public IReaderFileCaches
{
public:
    void ClearGridFiles() override;
    void ClearGridDimensions() override;
    void ClearSolutionFiles() override;
    void ClearSolutionBlocks() override;

    QString ZoneCountKey(const QString &path, qint32 base, qint32 zone) override;
    void StoreZoneCounts(const QString &path, qint32 base, qint32 zone, qint64 vertices, qint64 cells,
                         qint32 coordinates) override;
    bool FindZoneCounts(const QString &path, qint32 base, qint32 zone, qint64 &vertices, qint64 &cells,
                        qint32 &coordinates) override;
};
