#pragma once

#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "modules/kelvo/shared/model/KelvoSourceFrames.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// Reads the metadata of every frame of a selection of CGNS sources and
// checks that the partition files of each frame, and all frames, agree on
// their zones and fields. Only zone lists, section types and field names
// and locations are read.
class CCgnsFrameScan
{
public:
    struct SFrame
    {
        QString source;
        QStringList files;
        // By zone name: the first partition file's zone, its node count
        // summed over the partition files.
        QMap<QString, SCgnsZoneInfo> zones;
        // By zone name: the first partition file's fields (none for a
        // structural zone).
        QMap<QString, std::vector<SCgnsFieldInfo>> fields;
    };

    // The frames by time code; on the first disagreement false with the
    // message in error.
    bool Scan(const KelvoFrameMap &sources);
    const QMap<qint64, SFrame> &GetFrames() const { return m_Frames; }
    const QString &GetError() const { return m_Error; }

    // "Name:location" of each field; two lists have the same layout when
    // these sets are equal.
    static QSet<QString> FieldLayoutSignature(const std::vector<SCgnsFieldInfo> &fields);

private:
    bool ScanFrame(const QString &source, SFrame &frame);
    bool ScanPartition(const QString &source, const QString &file, bool first, SFrame &frame);
    bool MatchesFirstFrame(const SFrame &frame);
    bool Fail(const QString &error);

    QMap<qint64, SFrame> m_Frames;
    QString m_Error;
};
