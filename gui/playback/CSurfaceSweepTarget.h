#pragma once

#include "gui/playback/TSelectableSweepTarget.h"

class CSurfaceSelectable;

// A block surface swept through its block's indices.
class CSurfaceSweepTarget : public TSelectableSweepTarget<CSurfaceSelectable>
{
public:
    explicit CSurfaceSweepTarget(const CSurfaceSelectable &surface);

    bool IsValid() const override { return Find() != nullptr; }
    qint64 GetSweepStep() const override;
    bool IsPingPong() const override;
    void SaveState() override;
    void RestoreState() override;
    void SetAnimating(bool animating) override;
    void MoveToStart() override;
    void Advance(qint64 ticks) override;

private:
    CSurfaceSelectable *Find() const;

    bool m_bSaved = false;
    bool m_bSavedAnimating = false;
    bool m_bSavedForward = true;
    qint32 m_nSavedDirection = 0;
    qint64 m_nSavedIndex = 0;
};
