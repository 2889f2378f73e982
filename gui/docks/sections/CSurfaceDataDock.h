#pragma once

#include "gui/docks/CDataDock.h"

#include <QVector>

#include <memory>

class CItem;
class CRangeSlider;
class CSingleSlider;
class CSurfaceSelectable;
class ISimulation;
class ISweepRecordTarget;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTimer;
template <class Surface>
class TSectionTransport;

// Edits one block surface: its constant direction and index and the M and N
// index ranges that clip it (each change one edit step), node or cell-centre
// display, line thickness, contours, colormap and transparency, and the
// section sweep of its constant index with transport buttons and movie
// recording. One timer drives every animating block surface.
class CSurfaceDataDock : public CDataDock
{
    Q_OBJECT

public:
    explicit CSurfaceDataDock(QWidget *parent = nullptr);
    ~CSurfaceDataDock() override;

    // The bound surface while it is registered.
    CSurfaceSelectable *FindSurface() const;
    QTimer *GetAnimationTimer() const { return m_pAnimationTimer; }
    bool IsRecording() const { return m_bRecording; }
    void Close() override;
    void RefreshLineThickness();
    // The recorder's targets: the animating surfaces of the view for the
    // all-surfaces scope, else (or when the user agrees) the bound one.
    QVector<ISweepRecordTarget *> CollectSweepTargets(bool allSurfaces);

    QLabel *m_pDimensionE = nullptr;
    QComboBox *m_pDisplayOnCB = nullptr;
    QComboBox *m_pConstDirectionCB = nullptr;
    QSpinBox *m_pConstValueE = nullptr;
    CSingleSlider *m_pConstValueSlider = nullptr;
    QLabel *m_pMDirectionT = nullptr;
    QLabel *m_pNDirectionT = nullptr;
    // Index 0 the M row, 1 the N row.
    QSpinBox *m_pStartE[2] = {};
    QSpinBox *m_pEndE[2] = {};
    CRangeSlider *m_pRangeSlider[2] = {};
    QDoubleSpinBox *m_pLineThicknessE = nullptr;
    QSpinBox *m_pContoursE = nullptr;
    QPushButton *m_pColormapB = nullptr;
    QComboBox *m_pAnimDirectionCB = nullptr;
    QSpinBox *m_pAnimMinE = nullptr;
    QSpinBox *m_pAnimMaxE = nullptr;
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

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    // An updated selectable does not refill this dock.
    void SlotSelectableChanged(ISelectable *) override {}
    void SlotSelectableDisplayOnNodes(ISelectable *pSelectable);
    void SlotRefreshAll() override;
    void SlotAnimTimerUpdate();

protected:
    void Refresh() override;
    bool ClosesWhenBoundDeleted() const override { return true; }

private:
    void BuildForm();
    void ConnectForm();
    void ConnectAnimation();
    // The bound surface with its simulation and item, or false.
    bool FindBoundParts(CSurfaceSelectable *&surface, ISimulation *&simulation, CItem *&item) const;
    IVector3D DisplayDimensions(const CSurfaceSelectable &surface, const CItem &item) const;
    // exclude: the range box not to touch, null for none.
    void RefreshRanges(const QSpinBox *exclude);
    void ShowNotSelected();
    void DirectionChanged(int direction);
    void ConstValueChanged(int value);
    void RangeEdited(int row, bool start, int value);
    void DisplayOnChanged(int index);
    void EditColormap();
    void ShowConstIndex();
    void ShowAnimationRange();
    void AnimationRangeEdited(bool maximum, int value);
    void Record();

    QTimer *m_pAnimationTimer = nullptr;
    bool m_bRecording = false;
    std::unique_ptr<TSectionTransport<CSurfaceSelectable>> m_pTransport;
};
