#pragma once

#include "gui/playback/TSelectableSweepTarget.h"

// How a section sweep reads and sets one kind of surface, specialised per
// Surface: SPosition with Position and MoveTo (where the section lies),
// MoveToMinimum, Usable (the surface can be swept), Step and SetStep, Mode
// and SetMode (0 Loop, 1 Ping-Pong), IsForward, SetForward and SetAnimating (for a recording,
// which keeps the sweep's own bookkeeping as it is).
template <class Surface>
struct TSectionSweepTraits;

// A surface whose section sweeps its animation range for the movie recorder.
template <class Surface>
class TSectionSweepTarget : public TSelectableSweepTarget<Surface>
{
public:
    using Traits = TSectionSweepTraits<Surface>;

    explicit TSectionSweepTarget(const Surface &surface) : TSelectableSweepTarget<Surface>(surface) {}

    bool IsValid() const override { return Find() != nullptr; }
    qint64 GetSweepStep() const override
    {
        Surface *surface = Find();
        return surface ? Traits::Step(*surface) : 1;
    }
    bool IsPingPong() const override
    {
        Surface *surface = Find();
        return surface && Traits::Mode(*surface) == 1;
    }
    void SaveState() override
    {
        Surface *surface = Find();
        if (!surface)
            return;
        m_SavedPosition = Traits::Position(*surface);
        m_bSavedAnimating = surface->IsAnimating();
        m_bSavedForward = Traits::IsForward(*surface);
        m_bSaved = true;
    }
    void RestoreState() override
    {
        Surface *surface = Find();
        if (!surface || !m_bSaved)
            return;
        Traits::SetAnimating(*surface, m_bSavedAnimating);
        Traits::SetForward(*surface, m_bSavedForward);
        Traits::MoveTo(*surface, m_SavedPosition);
    }
    void SetAnimating(bool animating) override
    {
        if (Surface *surface = Find())
            Traits::SetAnimating(*surface, animating);
    }
    void MoveToStart() override
    {
        Surface *surface = Find();
        if (!surface)
            return;
        Traits::SetForward(*surface, true);
        Traits::MoveToMinimum(*surface);
    }
    void Advance(qint64 ticks) override
    {
        if (Surface *surface = Find())
            surface->AdvanceAnimation(ticks);
    }

private:
    // The surface while it exists and can be swept.
    Surface *Find() const
    {
        Surface *surface = this->FindSelectable();
        return surface && Traits::Usable(*surface) ? surface : nullptr;
    }

    bool m_bSaved = false;
    bool m_bSavedAnimating = false;
    bool m_bSavedForward = true;
    typename Traits::SPosition m_SavedPosition{};
};
