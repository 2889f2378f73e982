/*
 * Declares a transform dock with a single input, the mirror plane, and the overrides through which
 * the base class builds, resets, loads and saves it.
 */
#pragma once

#include "gui/docks/CTransformDock.h"

class QComboBox;

// Reflects the selected items in a coordinate plane through the origin.
class CMirrorDataDock : public CTransformDock
{
    Q_OBJECT

public:
    explicit CMirrorDataDock(QWidget *parent = nullptr);

    QComboBox *m_pMirrorPlaneCB = nullptr;

protected:
    bool BuildTransform(STransformMatrix &transform) const override;
    void ResetOwnInputs() override;
    void ReadInputs(QDataStream &in) override;
    void WriteInputs(QDataStream &out) const override;
    bool PreviewsWhenOpened() const override { return true; }
    void ApplyAndClose() override;
};
