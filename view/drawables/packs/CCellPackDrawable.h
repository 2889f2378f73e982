#pragma once

#include "view/drawables/CDrawable.h"

#include <QVector>

#include <memory>

class CShaderProgram;
class CSolution;
class CSurfaceRawModel;
class IGrid;

// A list of structured-grid cells drawn as points at their centres, in the
// wireframe colour or coloured by their cell values through the colormap,
// with threshold blanking; the display type does not change what it draws.
// Always one raw model.
class CCellPackDrawable : public CDrawable
{
    Q_OBJECT

public:
    CCellPackDrawable(const QVector<IVector3D> &cells, qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CCellPackDrawable() override;

    // Replaces the cells and invalidates everything.
    virtual void SetCells(const QVector<IVector3D> &cells);
    virtual QVector<IVector3D> GetCells() const { return m_Cells; }
    virtual qint64 GetCellCount() const { return m_Cells.size(); }
    virtual DVector3D GetCellCenter(qint64 index, IGrid *grid, double tolerance) const;
    // (0, 0, 0) without a grid.
    virtual void GetCellCenterInto(DVector3D &point, qint64 index, IGrid *grid, double tolerance) const;
    // 0 without a solution.
    virtual double GetCellValue(qint64 index, CSolution *solution) const;

    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    // The cell's IJK for a pick inside the list; nothing otherwise.
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;
    // The transform the item's grids share at the time code.
    STransformMatrix GetModelTransform() const override;

    const QVector<DVector3D> &GetPositions() const { return m_Positions; }
    const QVector<float> &GetValues() const { return m_Values; }
    const QVector<DVector3D> &GetThresholdComponents() const { return m_Thresholds; }

private:
    void BuildGeometry();
    void BuildScalars();
    void BuildThresholds();
    void ApplyDrawUniforms(CShaderProgram *program);
    bool TimeCodeDiffers(double time) const;
    double Tolerance() const;

    std::unique_ptr<CSurfaceRawModel> m_pModel;
    QVector<DVector3D> m_Positions;
    QVector<float> m_OutlineFlags;
    QVector<float> m_Values;
    QVector<DVector3D> m_Thresholds;
    QVector<IVector3D> m_Cells;
};
