#pragma once

#include "gui/playback/TSelectableSweepTarget.h"

class CMultiLineDrawable;
class CStreamlineSelectable;

// The particle animation of one streamline for the movie recorder: its
// tick advances by the frame skip; a cycle is max(27 − speed, 2) ticks, and
// eight of them for a sphere travelling each line.
class CStreamlineSweepTarget : public TSelectableSweepTarget<CStreamlineSelectable>
{
public:
    CStreamlineSweepTarget(qint64 viewId, qint64 simulationId, qint64 serial);

    bool IsValid() const override { return Find() != nullptr; }
    qint64 GetSweepStep() const override;
    bool IsPingPong() const override { return false; }
    qint64 GetCycleTicks() const override;
    // Keeps the tracked flag and the animation type.
    void SaveState() override;
    void RestoreState() override;
    // Tracks the lines, turning type "None" into streaks.
    void SetAnimating(bool animating) override;
    // Tick 0.
    void MoveToStart() override;
    void Advance(qint64 ticks) override;

private:
    // The line drawable while the streamline exists.
    CMultiLineDrawable *Find() const;

    bool m_bSaved = false;
    bool m_bSavedTracked = false;
    qint32 m_nSavedType = 0;
};
