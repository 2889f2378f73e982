#pragma once

#include "gui/docks/sections/TSectionDataDock.h"
#include "gui/playback/CSurfaceSweepTarget.h"

#include <QVector>

class CItem;
class CRangeSlider;
class CSingleSlider;
class ISimulation;
class QComboBox;
class QLabel;

// Edits one block surface: its constant direction and index and the M and N
// index ranges that clip it (each change one edit step), node or cell-centre
// display, line thickness, contours, colormap and transparency, and the
// section sweep of its constant index with transport buttons and movie
// recording. One timer drives every animating block surface.
class CSurfaceDataDock : public TSectionDataDock<CSurfaceSelectable>
{
    Q_OBJECT

public:
    explicit CSurfaceDataDock(QWidget *parent = nullptr);

    // The bound surface while it is registered.
    CSurfaceSelectable *FindSurface() const override;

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
    QComboBox *m_pAnimDirectionCB = nullptr;
    QSpinBox *m_pAnimMinE = nullptr;
    QSpinBox *m_pAnimMaxE = nullptr;

public slots:
    // An updated selectable does not refill this dock.
    void SlotSelectableChanged(ISelectable *) override {}
    void SlotSelectableDisplayOnNodes(ISelectable *pSelectable);
    void SlotRefreshAll() override;

protected:
    void Refresh() override;
    bool ClosesWhenBoundDeleted() const override { return true; }
    void ShowBoundPosition() override { ShowConstIndex(); }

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
    void ShowConstIndex();
    void ShowAnimationRange();
    void AnimationRangeEdited(bool maximum, int value);
};
