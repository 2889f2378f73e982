#pragma once

#include "core/startup/CWidgetManager.h"
#include "gui/playback/TSectionSweepTarget.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVector>

#include <functional>

// The transport of a section sweep, shared by the docks of coordinate and
// block surfaces: the Animate combo (Off, Forward, Backward), Play, Pause,
// Back and Forward by the frame skip, for the bound surface or (scope index
// 1) every animating surface of the kind, and the one timer that advances
// them all. Surface needs IsAnimating, SetAnimating, AdvanceAnimation,
// GetViewId and a static AnimatingSurfaces; TSectionSweepTraits<Surface>
// sets its direction.
template <class Surface>
class TSectionTransport
{
public:
    struct SWidgets
    {
        QComboBox *animate = nullptr;
        QComboBox *scope = nullptr;
        QSpinBox *skip = nullptr;
        QTimer *timer = nullptr;
    };
    struct SHooks
    {
        std::function<Surface *()> bound;                              // null when none
        std::function<void(const QVector<Surface *> &, qint64)> advance; // moves the surfaces
        std::function<void()> showBound;                               // the bound one's position
        std::function<void()> redrawBound;                             // its view
    };

    TSectionTransport(const SWidgets &widgets, SHooks hooks) : m_Widgets(widgets), m_Hooks(std::move(hooks)) {}

    int LastDirection() const { return m_nLastDirection; }

    // Wires the Animate combo, ignored while *updating, and the play, pause, back and forward buttons.
    void Connect(QObject *context, const bool *updating, QPushButton *play, QPushButton *pause, QPushButton *back,
                 QPushButton *forward)
    {
        QObject::connect(m_Widgets.animate, QOverload<int>::of(&QComboBox::currentIndexChanged), context,
                         [this, updating](int index) {
                             if (!*updating)
                                 AnimateChanged(index);
                         });
        QObject::connect(play, &QPushButton::clicked, context, [this] { Play(); });
        QObject::connect(pause, &QPushButton::clicked, context, [this] { Pause(); });
        QObject::connect(back, &QPushButton::clicked, context, [this] { Step(-1); });
        QObject::connect(forward, &QPushButton::clicked, context, [this] { Step(1); });
    }

    void StartTimer()
    {
        if (!m_Widgets.timer->isActive())
            m_Widgets.timer->start(33);
    }
    void StopTimerWhenIdle()
    {
        if (Surface::AnimatingSurfaces().isEmpty())
            m_Widgets.timer->stop();
    }

    // The Animate combo of the bound surface.
    void AnimateChanged(int index)
    {
        Surface *surface = m_Hooks.bound();
        if (!surface)
            return;
        if (index == 0) {
            StopBound();
            StopTimerWhenIdle();
            return;
        }
        m_nLastDirection = index;
        TSectionSweepTraits<Surface>::SetForward(*surface, index == 1);
        surface->SetAnimating(true);
        StartTimer();
    }

    // The bound surface stops and goes back to where its sweep began.
    void StopBound()
    {
        Surface *surface = m_Hooks.bound();
        if (!surface)
            return;
        surface->SetAnimating(false);
        m_Hooks.showBound();
        m_Hooks.redrawBound();
    }

    // Remembers the combo's direction and shows Off without stopping anything.
    void ParkCombo()
    {
        if (m_Widgets.animate->currentIndex() != 0)
            m_nLastDirection = m_Widgets.animate->currentIndex();
        const QSignalBlocker blocker(m_Widgets.animate);
        m_Widgets.animate->setCurrentIndex(0);
    }

    void Play()
    {
        if (AllSurfaces() && !Surface::AnimatingSurfaces().isEmpty()) {
            StartTimer();
            const QSignalBlocker blocker(m_Widgets.animate);
            if (m_Widgets.animate->currentIndex() == 0)
                m_Widgets.animate->setCurrentIndex(m_nLastDirection);
            return;
        }
        Surface *surface = m_Hooks.bound();
        if (!surface)
            return;
        if (m_Widgets.animate->currentIndex() != 0) {
            surface->SetAnimating(true);
            StartTimer();
        } else if (!surface->IsAnimating()) {
            m_Widgets.animate->setCurrentIndex(m_nLastDirection);
        } else {
            {
                const QSignalBlocker blocker(m_Widgets.animate);
                m_Widgets.animate->setCurrentIndex(m_nLastDirection);
            }
            TSectionSweepTraits<Surface>::SetForward(*surface, m_nLastDirection == 1);
            StartTimer();
        }
    }

    // All surfaces: only the timer stops; this one: it stops and goes back.
    void Pause()
    {
        ParkCombo();
        if (!AllSurfaces()) {
            StopBound();
            if (!Surface::AnimatingSurfaces().isEmpty())
                return;
        }
        m_Widgets.timer->stop();
    }

    // Back (-1) or Forward (1) by the frame skip; the timer stops and the
    // bound surface's new position shows.
    void Step(int direction)
    {
        const qint64 steps = direction * qint64(m_Widgets.skip->value());
        if (AllSurfaces()) {
            m_Widgets.timer->stop();
            ParkCombo();
            m_Hooks.advance(Surface::AnimatingSurfaces(), steps);
            m_Hooks.showBound();
            RedrawAnimatingViews();
            return;
        }
        Surface *surface = m_Hooks.bound();
        if (!surface)
            return;
        m_Widgets.timer->stop();
        m_Hooks.advance({surface}, steps);
        m_Hooks.showBound();
        m_Hooks.redrawBound();
    }

    // One timer tick: every animating surface one step, each view redrawn once.
    void Tick()
    {
        const QVector<Surface *> surfaces = Surface::AnimatingSurfaces();
        if (surfaces.isEmpty()) {
            m_Widgets.timer->stop();
            return;
        }
        m_Hooks.advance(surfaces, 1);
        RedrawAnimatingViews();
        const Surface *surface = m_Hooks.bound();
        if (surface && surface->IsAnimating())
            m_Hooks.showBound();
    }

    void RedrawAnimatingViews() const
    {
        QVector<qint64> views;
        for (const Surface *surface : Surface::AnimatingSurfaces()) {
            if (!views.contains(surface->GetViewId()))
                views.append(surface->GetViewId());
        }
        for (qint64 view : views)
            CWidgetManager::Instance()->UpdateViews(view, false, true);
    }

    bool AllSurfaces() const { return m_Widgets.scope->currentIndex() == 1; }

private:
    SWidgets m_Widgets;
    SHooks m_Hooks;
    int m_nLastDirection = 1;
};
