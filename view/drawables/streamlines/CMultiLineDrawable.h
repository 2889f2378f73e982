#pragma once

#include "view/drawables/CDrawable.h"
#include "view/drawables/streamlines/SStreamlinePoint.h"

#include <QSet>
#include <QVector>

class CMultiLineDrawable;

// The multi-line drawables whose animation runs, in the order they joined,
// each once; the streamline dock's timer advances their ticks. Painting thread.
QVector<CMultiLineDrawable *> &TrackedMultiLines();

// The streamlines of one streamline selectable, one polyline per seed, in
// world coordinates: coloured by a scalar through the colormap, drawn as
// smoothed lines or lit tubes, the selected lines emphasised, and animated
// as streaks, spheres or dots on the ticks of the streamline dock. Lines and
// nodes are compiled into display lists 2 and 0; the animation is drawn in
// immediate mode on every frame. The view's time is taken when prepared.
class CMultiLineDrawable : public CDrawable
{
    Q_OBJECT

public:
    CMultiLineDrawable(qint64 simulationId, qint64 viewId, qint64 itemId);
    // Leaves TrackedMultiLines first.
    ~CMultiLineDrawable() override;

    // Replaces the lines, rebuilds the arc lengths and invalidates all.
    virtual void SetLines(const QVector<StreamlinePolyline> &lines);
    virtual const QVector<StreamlinePolyline> &GetLines() const { return m_Lines; }
    // Drops the line with its arc lengths and scalars, shifts the selected
    // lines above it down by one and invalidates all; an index outside the
    // lines changes nothing.
    virtual void RemoveLine(int index);
    // Joins or leaves TrackedMultiLines.
    void SetTracked(bool on);
    bool IsAnimating() const { return m_bAnimating; }

    // The cumulative length along each line, the longest total length, the
    // diagonal of the box of all points and the tube radius divisor (4000
    // for the modules with structured grids, else 40000).
    void BuildArcLengths();
    const QVector<QVector<double>> &GetArcLengths() const { return m_ArcLengths; }
    double GetLongestLength() const { return m_dLongestLength; }
    double GetDiagonal() const { return m_dDiagonal; }
    double GetTubeDivisor() const { return m_dTubeDivisor; }
    const QVector<float> &GetScalars() const { return m_Scalars; }

    bool NeedsPrepare() const override;
    void Prepare() override;
    // The points of the lines last prepared, added to the tree on the first
    // request after that preparation (picking is rare, lines long).
    BoxTreeNode *GetPickTree() override;
    bool SupportsFastDisplay() const override { return false; }
    // A new thickness invalidates the geometry, so the next draw recompiles
    // the lists; the same thickness changes nothing.
    void SetLineThickness(double thickness) override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    // The animated forms over the lines for the current tick.
    void DrawAnimation();

    // Written directly by the streamline dock and selectable.
    // 0 none, 1 streaks, 2 one sphere per line, 3 dots, 4 lines of spheres.
    qint32 m_nAnimationType = 0;
    qint64 m_nDivisions = 50;
    qint64 m_nSpeed = 8;
    qint64 m_nGapPercent = 40;
    bool m_bDownstream = true;
    qint64 m_nTick = 0;
    double m_dSphereScale = 1.0;
    bool m_bTubeMode = false;
    // Lines drawn emphasised.
    QSet<qint64> m_SelectedLines;

    // The structured cell index triple (1-based) of a linear cell index in
    // an item of the dimensions; false when the dimensions cannot hold it.
    static bool CellIndexTriple(qint64 cell, const IVector3D &dimensions, IVector3D &triple);

protected:
    virtual void ApplyDrawUniforms();
    void BuildGeometry();
    void BuildScalars();
    void CompileNodesList();
    void CompileWireframeList();
    // The slice of the scalars that belongs to the line, null when missing.
    const float *LineScalars(int line) const;

private:
    void DrawSelectedLines();

    QVector<StreamlinePolyline> m_Lines;
    // The lines whose points the pick tree still has to take (shared).
    QVector<StreamlinePolyline> m_PickLines;
    bool m_bPickPointsPending = false;
    QVector<float> m_Scalars;
    // Where each line's scalars start.
    QVector<int> m_ScalarOffsets;
    bool m_bAnimating = false;
    QVector<QVector<double>> m_ArcLengths;
    double m_dLongestLength = 0.0;
    double m_dDiagonal = 0.0;
    double m_dTubeDivisor = 40000.0;
};
