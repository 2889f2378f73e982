#pragma once

#include "gui/docks/CDockWidget.h"
#include "gui/docks/IMimeDataHandler.h"

#include <QPoint>
#include <QVector>

class ISimulation;
class QSlider;
class QSpinBox;
struct SSelectableDragRecord;

// The data docks that edit one selectable of a view, kept by serial: the
// binding to (view, simulation, serial), the recall of the selectable last
// edited under each (view, simulation) pair, availability, the subject drop
// and the transparency pair. Each finished edit of the bound selectable is
// one undo step of its simulation.
class CDataDock : public CDockWidget, public IMimeDataHandler
{
    Q_OBJECT

public:
    // dockMask: the selectables' "BaseDataDockMask" the dock opens on.
    CDataDock(QWidget *parent, qint64 dockMask);

    qint64 GetViewId() const { return m_nViewId; }
    qint64 GetSimulationId() const { return m_nSimulationId; }
    qint64 GetSerial() const { return m_nSerial; }
    // The serial recalled for the pair, -1 when it has none.
    qint64 RecalledSerial(qint64 viewId, qint64 simulationId) const;
    // The bound selectable, looked up again; null when it has gone.
    ISelectable *FindBound() const;
    // The simulation the dock edits, or null.
    ISimulation *FindSimulation() const;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Adds the record's selectables that qualify as subjects.
    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;

    QSlider *m_pTransparencyS = nullptr;
    QSpinBox *m_pTransparencySB = nullptr;

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotSelectableChanged(ISelectable *pSelectable) override;
    void SlotTransparencyChanged(int nValue);
    void SlotTransparencySliderReleased();
    // An open dock takes a selectable of its kind that a pick or the item
    // panel made the one selected, as a double click on it would.
    void SlotFollowSelection(qint64 nViewId, qint64 nSimulationId);

protected:
    // Fills the form from the bound selectable, or clears it.
    virtual void Refresh() = 0;
    // Whether the serial is one of the subjects listed in the dock.
    virtual bool ListsSubject(qint64) const { return false; }
    // Rebuilds what the subjects decide after a subject went away.
    virtual void SubjectsChanged() {}
    // Adds a dropped selectable as a subject of the bound one; false when it
    // does not qualify.
    virtual bool AddSubject(ISelectable *, ISelectable *) { return false; }
    // Whether the dock closes when its bound selectable is deleted.
    virtual bool ClosesWhenBoundDeleted() const { return false; }
    // The dock's point request, if any, is dropped.
    virtual void CancelPick() { CancelOwnPointRequest(); }

    // The slider and spin box of the transparency pair, wired.
    void CreateTransparencyPair(QWidget *parent);
    // Shows the transparency of an alpha in [0, 1] without applying it.
    void ShowTransparency(double alpha);
    void UpdateViews() const;
    // The colormap dialog on the bound selectable alone, what it leaves one
    // undo step; the form refreshed and the view redrawn after.
    void EditBoundColormap();

    bool m_bUpdating = false;

private:
    int IndexOfPair(qint64 viewId, qint64 simulationId) const;
    void Remember(qint64 viewId, qint64 simulationId, qint64 serial);
    void ApplyTransparency(int value);

    const qint64 m_nDockMask;
    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
    qint64 m_nSerial = -1;
    QVector<QPoint> m_Pairs;
    QVector<qint64> m_Serials;
    bool m_bTransparencyPending = false;
    int m_nPendingTransparency = 0;
};
