#pragma once

#include "modules/frisa/docks/phantoms/CAxisPhantomDataDock.h"

#include <memory>

namespace Ui
{
class CEllipsoidDataDock;
}

// The dock of an ellipsoid phantom: the ends of its axis and the radius of
// its circular cross-sections. Its gas and vapour fractions stay open
// whether or not the initial parameters are ticked.
class CEllipsoidDataDock : public CAxisPhantomDataDock
{
    Q_OBJECT

public:
    static constexpr int kShapeKind = 2;

    explicit CEllipsoidDataDock(QWidget *parent = nullptr);
    ~CEllipsoidDataDock() override;

protected:
    void StoreB(CPhantom &phantom, double b) override;
    void StoreFieldPoint(CPhantom &phantom, qint64 target, const DVector3D &point) override;
    void EnableInitialParameters(bool enabled) override;

private:
    std::unique_ptr<Ui::CEllipsoidDataDock> m_pUi;
};
