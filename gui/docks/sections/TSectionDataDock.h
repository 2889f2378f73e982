#pragma once

#include "core/preferences/CPreferences.h"
#include "gui/commands/CCommandScope.h"
#include "gui/docks/CDataDock.h"
#include "gui/docks/sections/SectionFormWidgets.h"
#include "gui/docks/sections/SweepRecordingForm.h"
#include "gui/docks/sections/TSectionTransport.h"
#include "gui/playback/CSweepRecorder.h"
#include "gui/playback/RecordOutcome.h"
#include "gui/playback/TSectionSweepTarget.h"
#include "selection/CSelectableManager.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/colormaps/SColormapSettings.h"
#include "view/drawables/IDrawable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <memory>

// What the docks of swept sections share: line thickness, contours,
// colormap and transparency of the bound surface, the sweep's Animate,
// Speed and Sweep controls with the transport over every animating surface
// of the kind and its one timer, movie recording and Close. Surface is the
// swept selectable, read and set through TSectionSweepTraits<Surface>; the
// derived dock builds the form with the helpers below, finds the bound
// surface and shows its position.
template <class Surface>
class TSectionDataDock : public CDataDock
{
public:
    using Traits = TSectionSweepTraits<Surface>;

    // The bound surface while the dock can edit it.
    virtual Surface *FindSurface() const = 0;
    QTimer *GetAnimationTimer() const { return m_pAnimationTimer; }
    bool IsRecording() const { return m_bRecording; }

    // Stops the bound surface's sweep unless it is to keep running, and the
    // timer when nothing animates.
    void Close() override
    {
        if (!m_pKeepAnimOnCloseCB->isChecked())
            m_pTransport->StopBound();
        m_pTransport->StopTimerWhenIdle();
        CDataDock::Close();
    }

    // Shows the bound surface's line thickness, which the box applies back.
    void RefreshLineThickness()
    {
        if (const Surface *surface = FindSurface())
            m_pLineThicknessE->setValue(surface->GetLineThickness());
    }

    // The recorder's targets: the animating surfaces of the view for the
    // all-surfaces scope, else (or when the user agrees) the bound one.
    QVector<ISweepRecordTarget *> CollectSweepTargets(bool allSurfaces)
    {
        Surface *surface = dynamic_cast<Surface *>(FindBound());
        QVector<Surface *> candidates;
        if (allSurfaces) {
            for (Surface *animating : Surface::AnimatingSurfaces()) {
                if (animating->GetViewId() == GetViewId())
                    candidates.append(animating);
            }
            if (candidates.isEmpty() && !AskRecordSingleSurface(this))
                return {};
        }
        if (candidates.isEmpty() && surface)
            candidates.append(surface);
        QVector<ISweepRecordTarget *> targets;
        for (Surface *candidate : candidates) {
            if (Traits::Usable(*candidate))
                targets.append(new TSectionSweepTarget<Surface>(*candidate));
        }
        if (targets.isEmpty())
            ShowRecordWarning(this, m_NoTargetsWarning);
        return targets;
    }

    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override
    {
        const qint64 serial = GetSerial();
        CDataDock::SlotSelectableDoubleClicked(pSelectable);
        if (GetSerial() != serial)
            BindingChanged();
    }

    // One tick of every animating surface of the kind.
    void SlotAnimTimerUpdate() { m_pTransport->Tick(); }

    QDoubleSpinBox *m_pLineThicknessE = nullptr;
    QSpinBox *m_pContoursE = nullptr;
    QPushButton *m_pColormapB = nullptr;
    QComboBox *m_pAnimateCB = nullptr;
    QSpinBox *m_pAnimSpeedSB = nullptr;
    QComboBox *m_pAnimSweepModeCB = nullptr;
    QCheckBox *m_pKeepAnimOnCloseCB = nullptr;
    QPushButton *m_pAnimBackB = nullptr;
    QPushButton *m_pAnimPauseB = nullptr;
    QPushButton *m_pAnimRecordB = nullptr;
    QPushButton *m_pAnimPlayB = nullptr;
    QPushButton *m_pAnimForwardB = nullptr;
    QSpinBox *m_pAnimRecSkipSB = nullptr;
    QLabel *m_pAnimRecFramesT = nullptr;
    QSpinBox *m_pAnimRecFramesSB = nullptr;
    QComboBox *m_pAnimRecScopeCB = nullptr;
    QCheckBox *m_pAnimRecLoopCB = nullptr;
    QPushButton *m_pCloseB = nullptr;

protected:
    // noTargetsWarning: shown when a recording finds no surface to sweep.
    TSectionDataDock(QWidget *parent, qint64 dockMask, const QString &noTargetsWarning)
        : CDataDock(parent, dockMask), m_NoTargetsWarning(noTargetsWarning)
    {
    }
    ~TSectionDataDock() override { m_pAnimationTimer->stop(); }

    // After the form is built: the font increase and the sweep timer.
    void CreateAnimationTimer()
    {
        CPreferences::Instance().ApplyFontIncrease(this, false);
        m_pAnimationTimer = new QTimer(this);
        m_pAnimationTimer->setInterval(33);
        QObject::connect(m_pAnimationTimer, &QTimer::timeout, this, &TSectionDataDock::SlotAnimTimerUpdate);
    }

    // Line thickness, contours, colormap and Close.
    void ConnectDisplaySettings()
    {
        QObject::connect(m_pLineThicknessE, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                         [this](double value) {
                             if (Surface *surface = FindSurface()) {
                                 {
                                     const CCommandScope edit(FindSimulation(), false);
                                     surface->SetLineThickness(value, false);
                                 }
                                 UpdateViews();
                             }
                         });
        QObject::connect(m_pContoursE, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
            Surface *surface = m_bUpdating ? nullptr : FindSurface();
            if (surface) {
                {
                    const CCommandScope edit(FindSimulation(), false);
                    surface->SetContourCount(value, false);
                }
                UpdateViews();
            }
        });
        QObject::connect(m_pColormapB, &QPushButton::clicked, this, &TSectionDataDock::EditColormap);
    }

    void ConnectClose()
    {
        QObject::connect(m_pCloseB, &QPushButton::clicked, this, [this] { Close(); });
    }

    // The transport with its buttons, Record, Speed and Sweep.
    void ConnectSweep()
    {
        typename TSectionTransport<Surface>::SHooks hooks;
        hooks.bound = [this] { return FindSurface(); };
        hooks.advance = [this](const QVector<Surface *> &surfaces, qint64 steps) { Advance(surfaces, steps); };
        hooks.showBound = [this] { ShowBoundPosition(); };
        hooks.redrawBound = [this] { UpdateViews(); };
        m_pTransport = std::make_unique<TSectionTransport<Surface>>(
            typename TSectionTransport<Surface>::SWidgets{m_pAnimateCB, m_pAnimRecScopeCB, m_pAnimRecSkipSB,
                                                          m_pAnimationTimer},
            hooks);
        m_pTransport->Connect(this, &m_bUpdating, m_pAnimPlayB, m_pAnimPauseB, m_pAnimBackB, m_pAnimForwardB);
        QObject::connect(m_pAnimRecordB, &QPushButton::clicked, this, &TSectionDataDock::Record);
        QObject::connect(m_pAnimSpeedSB, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
            Surface *surface = m_bUpdating ? nullptr : FindSurface();
            if (surface)
                Traits::SetStep(*surface, std::max(1, std::min(value, 25)));
        });
        QObject::connect(m_pAnimSweepModeCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                         [this](int index) {
                             Surface *surface = m_bUpdating ? nullptr : FindSurface();
                             if (surface)
                                 Traits::SetMode(*surface, index);
                         });
    }

    // Contours, transparency and the colormap's icon of the surface.
    void ShowDisplaySettings(const Surface &surface)
    {
        const qint64 contours = surface.GetContourCount();
        m_pContoursE->setValue(contours > 0 ? int(contours) : 16);
        const QVector<IDrawable *> drawables = surface.GetDrawables(false);
        ShowTransparency(drawables.isEmpty() ? 1.0 : drawables.first()->GetAlphaValue());
        if (!drawables.isEmpty()) {
            const QPixmap pixmap = ColormapPixmap(drawables.first()->GetColormapSettings(), 18);
            if (!pixmap.isNull())
                m_pColormapB->setIcon(QIcon(pixmap.scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            m_pColormapB->setIconSize(QSize(18, 18));
        }
    }

    // Speed, Sweep and Animate of the surface; the timer runs while any
    // surface of the kind animates, except during a recording.
    void ShowSweepSettings(Surface &surface)
    {
        {
            const QSignalBlocker speed(m_pAnimSpeedSB);
            const QSignalBlocker mode(m_pAnimSweepModeCB);
            const QSignalBlocker animate(m_pAnimateCB);
            m_pAnimSpeedSB->setValue(int(Traits::Step(surface)));
            m_pAnimSweepModeCB->setCurrentIndex(Traits::Mode(surface));
            m_pAnimateCB->setCurrentIndex(!surface.IsAnimating() ? 0 : Traits::IsForward(surface) ? 1 : 2);
        }
        if (!m_bRecording && !Surface::AnimatingSurfaces().isEmpty())
            m_pTransport->StartTimer();
    }

    // The dock is bound to another surface.
    virtual void BindingChanged() { RefreshLineThickness(); }
    // Moves the surfaces by the steps.
    virtual void Advance(const QVector<Surface *> &surfaces, qint64 steps)
    {
        for (Surface *surface : surfaces)
            surface->AdvanceAnimation(steps);
    }
    // Shows where the bound surface's section lies.
    virtual void ShowBoundPosition() = 0;
    // Whether Record goes on to collect its targets.
    virtual bool HasRecordingBound() const { return FindSurface() != nullptr; }

    // The line thickness box, named.
    void CreateLineThicknessBox(QWidget *parent, const QString &name)
    {
        m_pLineThicknessE = new QDoubleSpinBox(parent);
        m_pLineThicknessE->setObjectName(name);
        m_pLineThicknessE->setDecimals(1);
        m_pLineThicknessE->setRange(0.1, 10.0);
        m_pLineThicknessE->setValue(2.0);
    }

    // The "Animate Section" part in parent: its grid, the bold heading on row 0.
    static QGridLayout *CreateSweepSection(QWidget *parent)
    {
        auto *section = new QWidget(parent);
        auto *grid = new QGridLayout(section);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(SectionFormWidgets::Heading(section, "m_pAnimSectionT", tr("Animate Section")), 0, 0, 1, 4);
        return grid;
    }

    // Animate, Speed, Sweep (its tool tip given) and Keep on close.
    void CreateSweepControls(QWidget *section, const QString &sweepModeTip)
    {
        m_pAnimateCB = SectionFormWidgets::Combo(section, "m_pAnimateCB", {tr("Off"), tr("Forward"), tr("Backward")});
        m_pAnimSpeedSB = SectionFormWidgets::SpinBox(section, "m_pAnimSpeedSB", 1, 25, 8);
        m_pAnimSweepModeCB = SectionFormWidgets::Combo(section, "m_pAnimSweepModeCB", {tr("Loop"), tr("Ping-Pong")});
        m_pAnimSweepModeCB->setToolTip(sweepModeTip);
        m_pKeepAnimOnCloseCB = new QCheckBox(tr("Keep animation when closing dock"), section);
        m_pKeepAnimOnCloseCB->setObjectName("m_pKeepAnimOnCloseCB");
        m_pKeepAnimOnCloseCB->setToolTip(
            tr("When checked, closing this dock keeps the section animation running in the view."));
    }

    // From row on: Anim Min and Max, Animate and Speed, Sweep, Keep on close.
    void PlaceSweepControls(QGridLayout *grid, QWidget *minimum, QWidget *maximum, int row)
    {
        QWidget *section = grid->parentWidget();
        grid->addWidget(SectionFormWidgets::Label(section, "m_pAnimMinT", tr("Anim Min")), row, 0);
        grid->addWidget(minimum, row, 1);
        grid->addWidget(SectionFormWidgets::Label(section, "m_pAnimMaxT", tr("Anim Max")), row, 2);
        grid->addWidget(maximum, row, 3);
        grid->addWidget(SectionFormWidgets::Label(section, "m_pAnimateT", tr("Animate")), row + 1, 0);
        grid->addWidget(m_pAnimateCB, row + 1, 1);
        grid->addWidget(SectionFormWidgets::Label(section, "m_pAnimSpeedT", tr("Speed")), row + 1, 2);
        grid->addWidget(m_pAnimSpeedSB, row + 1, 3);
        grid->addWidget(SectionFormWidgets::Label(section, "m_pAnimSweepModeT", tr("Sweep")), row + 2, 0);
        grid->addWidget(m_pAnimSweepModeCB, row + 2, 1, 1, 3);
        grid->addWidget(m_pKeepAnimOnCloseCB, row + 3, 0, 1, 4);
    }

    // The "Movie Recording" part, its widgets kept in the members.
    QWidget *CreateRecordingForm(QWidget *parent, const QString &scopeTip, const QString &loopTip)
    {
        const SSweepRecordingForm recording = SSweepRecordingForm::Build(parent, scopeTip, loopTip);
        m_pAnimBackB = recording.back;
        m_pAnimPauseB = recording.pause;
        m_pAnimRecordB = recording.record;
        m_pAnimPlayB = recording.play;
        m_pAnimForwardB = recording.forward;
        m_pAnimRecSkipSB = recording.skip;
        m_pAnimRecFramesT = recording.framesLabel;
        m_pAnimRecFramesSB = recording.frames;
        m_pAnimRecScopeCB = recording.scope;
        m_pAnimRecLoopCB = recording.loop;
        return recording.widget;
    }

    QTimer *m_pAnimationTimer = nullptr;
    bool m_bRecording = false;
    std::unique_ptr<TSectionTransport<Surface>> m_pTransport;

private:
    void EditColormap()
    {
        if (FindSurface())
            EditBoundColormap();
    }

    void Record()
    {
        if (!HasRecordingBound())
            return;
        SSweepRecordContext context;
        context.parent = this;
        context.animationTimer = m_pAnimationTimer;
        context.recording = &m_bRecording;
        context.recordButton = m_pAnimRecordB;
        context.viewId = GetViewId();
        context.ticksPerFrame = m_pAnimRecSkipSB->value();
        context.fixedFrameCount = m_pAnimRecFramesSB->value();
        context.seamlessLoop = m_pAnimRecLoopCB->isChecked();
        context.allSurfaces = m_pTransport->AllSurfaces();
        const bool allSurfaces = context.allSurfaces;
        RecordSweepMovie(context, [this, allSurfaces] { return CollectSweepTargets(allSurfaces); });
    }

    const QString m_NoTargetsWarning;
};
