#pragma once

#include "selection/selectables/CSelectable.h"

#include <QJsonObject>
#include "selection/tracing/TraceSeedTask.h"
#include "view/drawables/streamlines/SStreamlinePoint.h"

#include <QFuture>

#include <memory>

class CMultiLineDrawable;
class CPlaneIntersector;
class CPointCloudDrawable;
class CStreamlineCellIndex;
class CStreamlineTraceRun;

// Seed points and the streamlines traced from them through the velocity of
// its simulation at the view's time. Seeds and integration settings live in
// the pack ("Seed.%1" per seed id, "IntegratorDirection", "MaxSteps",
// "StepsPerCell"), so they are saved, copied and undone with it. It shows
// the lines with a multi-line drawable and the seeds with a point cloud,
// owns the plane intersector the streamline dock seeds on, and keeps the
// cell index of an unstructured block. Main thread.
class CStreamlineSelectable : public CSelectable
{
    Q_OBJECT

public:
    CStreamlineSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);
    // Waits for a running index build first.
    ~CStreamlineSelectable() override;

    CMultiLineDrawable *GetStreamlineDrawable() const { return m_pStreamlines; }
    CPointCloudDrawable *GetSeedDrawable() const { return m_pSeeds; }
    CPlaneIntersector *GetPlaneIntersector() const { return m_pIntersector.get(); }

    // Seed colour, marker size and spheres, and the two sphere scales onto
    // the drawables.
    void ApplySeedStyle();
    bool GetShowSeeds() const { return m_bShowSeeds; }
    void SetShowSeeds(bool show);
    double GetSeedSphereScale() const { return m_dSeedSphereScale; }
    double GetAnimationSphereScale() const { return m_dAnimationSphereScale; }
    void SetSphereScales(double seedScale, double animationScale);
    // Each stores a changed scale, hands it to its drawable and redraws.
    void SetSeedSphereScale(double scale);
    void SetAnimSphereScale(double scale);

    // Seeds, in the order of their ids. A new seed takes the largest id in
    // use plus one (1 for the first).
    qint64 GetSeedCount() const;
    // Every seed with its point, zone and cell as the getters below give them, read in one pass.
    struct SSeedTable
    {
        QVector<qint64> ids;
        QVector<DVector3D> points;
        QVector<qint64> zoneIds;
        QVector<IVector3D> ijks;
    };
    SSeedTable GetSeedTable() const;
    QVector<qint64> GetSeedIds() const;
    QVector<DVector3D> GetSeedPoints() const;
    qint64 IndexOfSeed(qint64 seedId) const;
    // The id of the seed at the position, -1 past the end.
    qint64 GetSeedIdAt(qint64 row) const;
    // The point of the seed, (999999, 999999, 999999) when it has none.
    DVector3D GetSeedPoint(qint64 seedId) const;
    // For an existing seed: moves it, dropping its zone and cell.
    void SetSeedPoint(qint64 seedId, const DVector3D &point);
    // For an existing seed: moves it into the zone's cell.
    void SetSeedPointAndLocation(qint64 seedId, const DVector3D &point, qint64 zoneId, const IVector3D &ijk);
    qint64 AddSeed(const DVector3D &point);
    qint64 AddSeedInZone(const DVector3D &point, qint64 zoneId, const IVector3D &ijk);
    // Consecutive ids in list order, one redraw; nothing for an empty list.
    void AddSeeds(const QVector<DVector3D> &points);
    // Removes the seed and its line, so the lines stay aligned with the seeds.
    void RemoveSeed(qint64 seedId);
    // The zone and cell the seed was picked in: start hints for the tracer.
    void SetSeedLocation(qint64 seedId, qint64 zoneId, const IVector3D &ijk);
    // SetSeedLocation for each entry of the lists, which run in parallel, in one pass.
    void SetSeedLocations(const QVector<qint64> &seedIds, const QVector<qint64> &zoneIds,
                          const QVector<IVector3D> &ijks);
    qint64 GetSeedZoneId(qint64 seedId) const;
    IVector3D GetSeedIJK(qint64 seedId) const;
    // The seed points onto the seed drawable, shown when seeds are shown and
    // the selectable is visible; redraws the views.
    void UpdateSeedMarkers();

    // 0 both directions, 1 forward, anything else backward.
    qint64 GetIntegratorDirection() const;
    qint64 GetMaxSteps() const;
    qint64 GetStepsPerCell() const;

    // One line per seed in seed order through the velocity of the
    // simulation at the view's time: its structured zones, or its first
    // unstructured block through the cell index. Without velocity variables
    // or an index it says so and returns no lines; without a simulation it
    // returns none silently. Blocks until every seed is traced.
    QVector<StreamlinePolyline> TraceSeeds(qint64 directionMode);
    // One line per seed in seed order, each seed traced by its own
    // TraceSeedTask on the global pool over MakeTraceOneDirection.
    virtual QVector<StreamlinePolyline> TraceAllSeeds(qint64 directionMode);
    // The lines onto the streamline drawable; updates the entry and redraws.
    void SetStreamlines(const QVector<StreamlinePolyline> &lines);

    // Traces every seed again once the velocity and a usable grid are there;
    // until then it tries again 50 ms later while retries last. Silent.
    virtual void RetraceAll(int retries);
    // RetraceAll with 20 retries from a zero-delay timer, when there are seeds.
    void ScheduleRetrace();
    // RetraceAll with one retry less from a 50 ms timer, while retries > 0.
    void ScheduleRetry(int retries);
    // Traces one edited seed again on the calling thread and replaces its
    // line; false, with the old line kept, when the seed has no line yet or
    // the velocity or the index is missing.
    bool RetraceSeed(qint64 seedId);

    // The cell index of the simulation's unstructured block, kept while the
    // block's grid stays the same and built when missing; false when there
    // is none to build.
    bool EnsureSpatialIndex();
    // Starts a background build when no index is held and the first
    // unstructured block has cells.
    void StartSpatialIndexBuild();
    const CStreamlineCellIndex *GetSpatialIndex() const { return m_pCellIndex.get(); }

    QString GetColumnText(qint64 column) const override;
    QString GetStatusbarString() const override;
    void SetVisible(bool visible, bool includeSecondary) override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    // The drawables' records, then show seeds and the two sphere scales.
    QByteArray SaveDisplaySettings() const override;
    bool LoadDisplaySettings(const QByteArray &record, double version) override;
    // The display-file object: both drawables, the seed style and each
    // seed's zone and IJK. Reading replaces the seed table by the seeds the
    // seed drawable then holds, so that reading again adds none, and
    // retraces them at the next turn of the event loop.
    QJsonObject WriteJson() const;
    bool ReadJson(const QJsonObject &object, double version);
    // The base identity wrapped in a byte array: streamlines of one
    // simulation are alike.
    QByteArray SaveIdentity() const override;
    bool MatchesIdentity(const QByteArray &record) const override;

public slots:
    void SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId);

protected:
    // How one seed is traced in one direction: through the run TraceSeeds
    // prepared; outside a run a trace holds no points.
    virtual TraceOneDirection MakeTraceOneDirection();

private:
    // The display record; a streamline without seeds takes those of the
    // record's seed drawable when asked.
    bool LoadRecord(const QByteArray &record, double version, bool takeSeeds);
    qint64 NextSeedId() const;
    // GetSeedTable, or only its ids and points.
    SSeedTable ReadSeeds(bool withLocations) const;
    void StoreSeed(qint64 seedId, const DVector3D &point);
    // The seed's point in the "Seed" pack and its own pack there (at: its index, -1 when it has none).
    static void StoreSeedIn(CDataPack &seeds, const QString &name, int at, const DVector3D &point);
    // The seed's zone and cell; its pack is looked for at the guessed index first. Returns the pack's
    // index, -1 when it has none.
    int StoreSeedLocation(const QString &name, qint64 zoneId, const IVector3D &ijk, int guess);
    // The packs of the seeds, in ascending order of their places, each kept by its junk; none when a
    // seed has no such pack or the seeds come in another order.
    QVector<CDataPack *> KeptSeedPacks(const QVector<qint64> &seedIds);
    // Runs write on the "Seed" pack, made when missing, then drops that pack when it is left empty: what
    // a setter of a "Seed." key does, without making and splitting the key.
    template <typename Write>
    void WriteSeedPack(const Write &write);
    void Changed();
    void RedrawViews() const;
    void WaitForIndexBuild();
    // What a trace through the simulation's velocity needs, or null: with
    // report set, a missing velocity or index says so.
    std::unique_ptr<CStreamlineTraceRun> PrepareRun(bool report);

    std::unique_ptr<CPlaneIntersector> m_pIntersector;
    CMultiLineDrawable *m_pStreamlines = nullptr;
    CPointCloudDrawable *m_pSeeds = nullptr;
    bool m_bShowSeeds = true;
    double m_dSeedSphereScale = 1.0;
    double m_dAnimationSphereScale = 1.0;
    std::unique_ptr<CStreamlineCellIndex> m_pCellIndex;
    // The view counted in CStreamlineViewUpdates.
    qint64 m_nStreamlineViewId = -1;
    QMetaObject::Connection m_TimeConnection;
    QFuture<void> m_IndexBuild;
    // The run of the TraceSeeds under way, null between runs.
    CStreamlineTraceRun *m_pRun = nullptr;
};
