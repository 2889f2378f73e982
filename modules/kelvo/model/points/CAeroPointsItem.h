#pragma once

#include "core/items/CItem.h"
#include "selection/selectables/sets/IStructuralPointFrames.h"

#include <QColor>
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
    static const QString kPointSize;
    static const QString kSphereScale;
    static const QString kDrawAsSpheres;
    static const QString kPointColor;
    static const QString kTransparency;

    CAeroPointsItem();

    QString GetZoneName() const;
    qint64 GetBaseIndex() const;
    qint64 GetZoneIndex() const;
    QStringList GetModeFileList() const;

    double GetPointSize() const;
    void SetPointSize(double size);
    double GetSphereScale() const;
    void SetSphereScale(double scale);
    QColor GetPointColor() const;
    qint64 GetTransparency() const;
    // Restyles the item's points in every view of its open simulation.
    void ApplyMarkerStyle() const;

    // Drops the frames and reads one per mode file: the nodes of the one
    // point zone named "ZoneName" in base "BaseIndex" of each of the file's
    // CGNS files, in file order. A mode file that is gone is looked for by
    // its relative entry beside the simulation file ("ModeFileList" then
    // takes the path found). False, without frames, when the zone index is
    // negative, no mode file is listed or a CGNS file has no such zone.
    bool LoadModeFiles();
    // One frame, the index clamped; empty without frames.
    QVector<DVector3D> GetFrame(qint64 index) const;
    // The points at a fractional 0-based frame position, clamped to the
    // frames, blended between the two neighbours.
    QVector<DVector3D> InterpolateFrames(double position) const;

    qint64 GetFrameCount() const override { return m_Frames.size(); }
    QVector<DVector3D> GetPointsAtFrame(double position) const override { return InterpolateFrames(position); }

    // The base record, then the mode files relative to the simulation file.
    void WriteContents(QDataStream &out) const override;
    bool Load(const QByteArray &bytes, double version) override;
    qint64 GetNodeCount() const override;
    // Reads the frames again unless they were read for the current zone
    // index and mode files, then restyles the points.
    void UpdateGridFileNames() override;

protected:
    // The aero-points cloud in the marker style of the "Display." keys.
    ISelectable *MakeMainSelectable(qint64 viewId) override;

private:
    void ApplyMarkerStyle(ISelectable *selectable) const;
    // The frame's points over every CGNS file of the mode file; false when
    // one of them does not hold the zone exactly once.
    bool ReadFrame(const QString &modeFile, QVector<DVector3D> &points) const;
    QStringList RelativeModeFiles() const;

    QVector<QVector<DVector3D>> m_Frames;
    QStringList m_LoadedModeFiles;
    qint64 m_nLoadedZoneIndex = -1;
};
