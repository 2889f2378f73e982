#pragma once

#include "modules/frisa/docks/phantoms/CPhantomDataDock.h"

#include <memory>

namespace Ui
{
class CRegionDataDock;
}
class CRegionPhantom;
class QLineEdit;

// The dock of a box region: its start and end corners, three fields each
// (an empty field leaves that side open), typed or picked (target 0 the
// start, 1 the end).
class CRegionDataDock : public CPhantomDataDock
{
    Q_OBJECT

public:
    static constexpr int kShapeKind = 0;

    explicit CRegionDataDock(QWidget *parent = nullptr);
    ~CRegionDataDock() override;

    // Stores both corners from the six fields; a field that is no number
    // keeps its stored component.
    void ApplyBox();

private slots:
    void on_m_pStartB_clicked() { StartPick(0); }
    void on_m_pEndB_clicked() { StartPick(1); }
    void on_m_pXminE_editingFinished() { ApplyBox(); }
    void on_m_pYminE_editingFinished() { ApplyBox(); }
    void on_m_pZminE_editingFinished() { ApplyBox(); }
    void on_m_pXmaxE_editingFinished() { ApplyBox(); }
    void on_m_pYmaxE_editingFinished() { ApplyBox(); }
    void on_m_pZmaxE_editingFinished() { ApplyBox(); }

protected:
    void FillGeometry(const CPhantom &phantom) override;
    void ResetGeometry() override;
    void SetGeometryEnabled(bool enabled) override;
    void ApplyPickedPoint(qint64 target, const DVector3D &point) override;

private:
    // The corner's three fields: 0 the start, 1 the end.
    QVector<QLineEdit *> CornerEdits(int corner) const;
    // The stored corner with the components its fields give.
    DVector3D CornerFromFields(int corner, DVector3D stored) const;

    std::unique_ptr<Ui::CRegionDataDock> m_pUi;
};
