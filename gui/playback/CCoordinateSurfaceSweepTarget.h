#pragma once

#include "gui/playback/TSelectableSweepTarget.h"

class CCoordinateSurfaceSelectable;

// A coordinate surface whose plane value sweeps its animation range.
class CCoordinateSurfaceSweepTarget : public TSelectableSweepTarget<CCoordinateSurfaceSelectable>
{
public:
    explicit CCoordinateSurfaceSweepTarget(const CCoordinateSurfaceSelectable &surface);

    bool IsValid() const override { return Find() != nullptr; }
    qint64 GetSweepStep() const override;
    bool IsPingPong() const override;
    void SaveState() override;
    void RestoreState() override;
    void SetAnimating(bool animating) override;
    void MoveToStart() override;
    void Advance(qint64 ticks) override;

private:
    // The surface when it still exists with a plane intersector.
    CCoordinateSurfaceSelectable *Find() const;

    bool m_bSaved = false;
    bool m_bSavedAnimating = false;
    bool m_bSavedForward = true;
    double m_dSavedValue = 0.0;
};
