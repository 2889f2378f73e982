#pragma once

#include "analysis/framework/filters/CDataFilter.h"
#include "foundation/geometry/CTriangleBoxTree.h"
#include "foundation/geometry/DVector3D.h"

#include <QPair>
#include <QStringList>
#include <QVector>

#include <vector>

class CLineDrawable;
class CPointCloudDrawable;
class CPointDrawable;
class CUnsBCDrawable;
class ISelectable;
class ISolution;

// Data filter type 7: samples a solution along a straight line between two
// points on a source surface ("Type" 0), or along the polyline where a BC
// surface crosses a coordinate surface's plane ("Type" 1), once per sampled
// time, one block of samples after the other. Values are interpolated on
// demand from the records each pass leaves. A surface that goes away is
// kept as a pending reference; when a surface of that reference appears
// again, the filter binds it and samples again. A pass that cannot run
// shows why in "SampleStatus" and leaves no samples.
class CSolutionDataFilter : public CDataFilter
{
    Q_OBJECT

public:
    static constexpr int FilterType = 7;

    // Makes the saved analysis state and drops of selectables create these
    // filters; done when the program loads.
    static void InstallCreators();

    // For a restored record; Load follows.
    CSolutionDataFilter(qint64 simulationId, qint64 viewId, qint64 itemId, bool registerFilter);
    // For a dropped selectable, which is the line's source surface; a BC
    // surface in a view with a coordinate surface starts as their intersection.
    CSolutionDataFilter(qint64 sourceSerial, bool registerFilter);
    ~CSolutionDataFilter() override;

    void BuildProperties() override;
    // Its type has no text in the type list: the row tells what it samples.
    QString TypeRowText() const override { return QStringLiteral("Solution"); }
    bool ShowsInView() const override { return true; }
    void UpdateSampleStatus(qint64 limit, bool emitChanges) override;
    QVector<qint64> ColumnIds() const override;
    bool IsDataColumn(qint64) const override { return true; }
    QString ColumnTitle(qint64 id) const override;
    QIcon ColumnIcon(qint64 id) const override;
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override;
    double Value(int sample, qint64 id) const override;
    // The column id and a variable name: that of the variable-name entry for
    // ids of -100 and below, of the variable for other ids.
    QByteArray EncodeDataId(qint64 columnId) const override;
    qint64 DecodeDataId(const QByteArray &bytes) const override;
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;
    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    void Resample();
    void SampleLine();
    // countEdited: the user has just changed "NumSamples".
    void SampleIntersection(bool countEdited);
    void SetUnavailable(const QString &message);
    bool ResolvePendingReferences();
    void PopulateBCComboBox();
    void PopulateCoordSurfComboBox();
    void UpdatePropertyVisibility();
    void UpdateSourceName();
    // The sample cloud, and for a line the line and its end points, while
    // "IsVisible" is set; a yellow marker at the first selected sample.
    void UpdateViewDisplay();
    void ShowSelectedSample();
    CPointCloudDrawable *SampleCloud() const { return m_pSampleCloud; }
    CPointDrawable *SelectedMarker() const { return m_pSelectedMarker; }
    // The line of line mode and its end points; null until it is shown.
    CLineDrawable *LineDrawable() const { return m_pLine; }
    CPointCloudDrawable *EndPointsDrawable() const { return m_pEndPoints; }
    const QVector<double> &GetArcLengths() const;
    double SampleTime(int sample) const;

    qint64 BCSerial() const { return m_nBC; }
    qint64 CoordinateSurfaceSerial() const { return m_nCoord; }
    const QVector<DVector3D> &Positions() const { return m_Positions; }
    const QVector<double> &Times() const { return m_Times; }
    qint64 NativePointCount() const { return m_nNative; }
    // The source nodes and weights of a line sample located on a triangle of
    // a BC or point source; empty for other samples.
    QVector<QPair<qint64, double>> SampleTriangleNodes(int sample) const;
    bool HasPendingReference() const;

public slots:
    void SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId);
    void SlotSelectableUpdated(ISelectable *pSelectable);
    void SlotSourceDeleted(ISelectable *pSelectable);
    void SlotSampleSelected(qint64 nId, QVector<qint64> nSampleIndexList, qint64 nSourceItemId);

private:
    // Corners among the source points, and the coordinate surface's cut.
    struct STriangle
    {
        qint32 corner[3];
        qint32 cut;
    };
    struct SHit
    {
        qint64 triangle = -1;
        double weight[3] = {0, 0, 0};
        bool found = false;
    };
    struct SCrossing
    {
        DVector3D point;
        qint64 nodeA = -1;
        qint64 nodeB = -1;
        double weightB = 0;
        double arc = 0;
        // The BC patch triangle of the line piece from this point to the
        // next (for the last point, from the one before).
        qint64 triangle = -1;
    };
    // What the kept line source was gathered from: a BC patch at a time code.
    struct SSourceKey
    {
        qint64 serial = -1;
        const CUnsBCDrawable *patch = nullptr;
        quint64 stamp = 0;
        double time = 0.0;

        bool Matches(const SSourceKey &other) const
        {
            return patch && serial == other.serial && patch == other.patch && stamp == other.stamp
                && time == other.time;
        }
    };
    struct SPending
    {
        QByteArray record;
        qint64 serial = -1;
    };

    void Connect();
    void CreateViewDisplay();
    // The line and its end points, made once the filter is in line mode.
    void CreateLineDisplay();
    void ShowDisplay(bool visible);
    void ReleaseViewDisplay();
    // The reference records of the bound surfaces, written while they are
    // whole: a surface being destroyed no longer describes itself.
    void RememberReferences();
    void BuildTimeList();
    // The samples and the line source.
    void ClearSamples();
    void ClearResults();
    void ClearLineSource();
    // The key of a source whose triangles can be kept while it is unchanged;
    // no patch for other sources.
    static SSourceKey LineSourceKey(const ISelectable *source);
    // Keeps the source points, triangles and tree while the key matches.
    void GatherLineSource(const ISelectable *source);
    // The box tree over the source triangles with corners among the source
    // points and an area, and the distance within which triangles tie.
    void BuildTriangleTree();
    // False when the sampling stops with a warning.
    bool LocateSample(int sample, const DVector3D &x, qint64 &previous);
    void ChainSegments(const QVector<QPair<SCrossing, SCrossing>> &segments);
    void LimitPolyline();
    void FinishSampling(bool line);
    void EndPicking();
    void ClearSampleStatus();
    double VariableValue(int sample, qint64 id) const;
    // The volume cell of each source triangle of a boundary patch (of the
    // crossed BC patch for an intersection), asked of the patch once per
    // gathered source; empty for other sources.
    const std::vector<qint64> &TriangleCells() const;
    // For a cell-centred field of the file, the volume cell whose face holds
    // the source triangle, whose value the triangle's samples take; -1 for
    // any other solution, no triangle or no cell.
    qint64 CellOfTriangle(ISolution *solution, qint64 triangle) const;
    double CutPointValue(qint64 id, qint64 k, double time) const;
    void FillChoice(const QString &name, const QStringList &texts, const QString &placeHolder, qint64 index);
    void DropFromChoice(const QString &name, QVector<qint64> &serials, qint64 serial, qint64 current,
                        const QString &placeHolder);

    bool m_bUpdating = false;
    bool m_bSampling = false;
    bool m_bLimit = false;
    QVector<qint64> m_LineIndex;
    QVector<DVector3D> m_Positions;
    mutable QVector<double> m_ArcLengths;
    bool m_bCoordinateSource = false;
    QVector<DVector3D> m_SourcePoints;
    QVector<qint64> m_SourceNodes;
    QVector<STriangle> m_Triangles;
    // Entries of the tree are runs of triangles in m_TreeTriangles, the triangles with an area.
    CTriangleBoxTree m_TriangleTree;
    std::vector<qint32> m_TreeTriangles;
    std::vector<qint32> m_GroupStarts;
    SSourceKey m_SourceKey;
    mutable std::vector<qint64> m_TriangleCells;
    mutable bool m_bTriangleCellsAsked = false;
    // The triangles of the crossed BC patch.
    qint64 m_nCrossedTriangles = 0;
    double m_dTieDistance = 0.0;
    std::vector<SHit> m_Hits;
    QVector<QVector<QPair<qint64, double>>> m_NodeWeights;
    QVector<bool> m_Exact;
    QStringList m_VariableNames;
    QVector<double> m_Times;
    qint64 m_nPointsPerTime = 0;
    qint64 m_nType = 0;
    DVector3D m_Point1;
    DVector3D m_Point2;
    bool m_bPoint1Set = false;
    bool m_bPoint2Set = false;
    qint64 m_nRequested = 100;
    qint64 m_nNative = 0;
    int m_nPicking = -1;
    qint64 m_nBC = -1;
    qint64 m_nCoord = -1;
    QVector<qint64> m_BCChoices;
    QVector<qint64> m_CoordChoices;
    SPending m_PendingSource;
    SPending m_PendingBC;
    SPending m_PendingCoord;
    SPending m_Bound[3];
    QVector<SCrossing> m_Polyline;
    CPointCloudDrawable *m_pSampleCloud = nullptr;
    CLineDrawable *m_pLine = nullptr;
    CPointCloudDrawable *m_pEndPoints = nullptr;
    CPointDrawable *m_pSelectedMarker = nullptr;
};
