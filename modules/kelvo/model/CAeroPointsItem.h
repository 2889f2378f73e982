#pragma once

#include "core/items/CItem.h"
#include "selection/selectables/sets/IStructuralPointFrames.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The points of one structural zone (item type 3, category 256): the zone
// ("ZoneName", empty when unset; "PairedZoneName"), where it lies in the
// CGNS files ("BaseIndex", default 1; "ZoneIndex") and the mode files that
// hold it ("ModeFileList", with "RelativeModeFileList" beside). The points
// are read from the mode files, one frame per file, and kept in memory.
class CAeroPointsItem : public CItem, public IStructuralPointFrames
{
public:
    static constexpr qint64 kItemType = 3;
    static constexpr qint64 kCategory = 256;

    CAeroPointsItem();

    QString GetZoneName() const;
    qint64 GetBaseIndex() const;
    qint64 GetZoneIndex() const;
    QStringList GetModeFileList() const;

    // Drops the frames and reads one per mode file: the nodes of the zone
    // named "ZoneName" in base "BaseIndex" of each of the file's CGNS files.
    // A mode file that is gone is looked for by its relative entry beside
    // the simulation file ("ModeFileList" then takes the path found). False
    // when the zone index is negative, no mode file is listed or a mode
    // file yields no such zone.
    bool LoadStructuralPoints();

    // The look of the points: the five "Display." keys, present or not.
    CDataPack GetDisplayRecord() const;
    // Stores the record's keys (the transparency within 0 to 100, kept only
    // when positive) and restyles the points in every view.
    void SetDisplayRecord(const CDataPack &record);

    qint64 GetFrameCount() const override { return m_Frames.size(); }
    QVector<DVector3D> GetPointsAtFrame(double position) const override;

protected:
    // The aero-points cloud in the marker style of the "Display." keys.
    ISelectable *MakeMainSelectable(qint64 viewId) override;

private:
    void ApplyMarkerStyle(ISelectable *selectable) const;

    // The frame's points over every CGNS file of the mode file; false when
    // none holds the zone.
    bool ReadFrame(const QString &modeFile, QVector<DVector3D> &points) const;

    QVector<QVector<DVector3D>> m_Frames;
};
