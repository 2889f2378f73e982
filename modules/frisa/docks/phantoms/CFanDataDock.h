#pragma once

#include "modules/frisa/docks/phantoms/CPhantomDataDock.h"

#include <QVector>

#include <memory>

namespace Ui
{
class CFanDataDock;
}
class CFanPhantom;
class CPointDrawable;

// The dock of a fan phantom: its polygon point by point (the current point
// typed or picked, pick target 0, and marked in the views), points added
// at the end, removed down to three or read from a points file, and the
// span of the sweep.
class CFanDataDock : public CPhantomDataDock
{
    Q_OBJECT

public:
    static constexpr int kShapeKind = 4;

    explicit CFanDataDock(QWidget *parent = nullptr);
    ~CFanDataDock() override;

    void RefreshForm() override;
    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    // Applies the point (world) to the fan's point at the index.
    void ChangePoint(qint64 index, const DVector3D &point);
    // Asks for a points file and reads it; empty when cancelled, refused
    // (with a message) or without point lines.
    QVector<DVector3D> ReadPointsFile();
    // The marker of the current point.
    const CPointDrawable &Marker() const { return *m_pMarker; }

private slots:
    void on_m_pPointSB_valueChanged(int value);
    void on_m_pPointAddB_clicked();
    void on_m_pPointRemoveB_clicked();
    void on_m_pXYZE_editingFinished();
    void on_m_pXYZB_clicked() { StartPick(0); }
    void on_m_pSpanE_editingFinished() { ApplySpan(); }
    void on_m_pSpanE_valueChanged(double) { ApplySpan(); }
    void on_m_pImportB_clicked();

protected:
    void Accepting(const ISelectable &selectable) override;
    void FillGeometry(const CPhantom &phantom) override;
    void ResetGeometry() override;
    void SetGeometryEnabled(bool enabled) override;
    void ApplyPickedPoint(qint64 target, const DVector3D &point) override;

private:
    CFanPhantom *CurrentFan() const;
    // The point in the edit and under the marker.
    void ShowPoint(const DVector3D &point);
    void ApplySpan();
    // The span's step: a tenth of its size, kept for 0.
    void FollowSpan(double span);

    std::unique_ptr<Ui::CFanDataDock> m_pUi;
    std::unique_ptr<CPointDrawable> m_pMarker;
};
