#pragma once

#include "gui/docks/IMouseClickReceiver.h"

#include <QDockWidget>
#include <QVector>

class ISelectable;

// Base of every dock of the main window: where it docks, whether it follows
// the selectable registry, the close-all-others request and point picking.
class CDockWidget : public QDockWidget, public IMouseClickReceiver
{
    Q_OBJECT

public:
    explicit CDockWidget(QWidget *parent = nullptr);

    virtual void SetDockArea(Qt::DockWidgetArea area) { m_eDockArea = area; }
    virtual Qt::DockWidgetArea GetDockArea() const { return m_eDockArea; }
    virtual void SetUserFlag(bool flag) { m_bUserFlag = flag; }
    virtual bool GetUserFlag() const { return m_bUserFlag; }
    // Hides the dock after the dock's own clean-up.
    virtual void Close();
    virtual bool WantsSelectableSignals() const { return true; }
    // The base closes the dock when either id is -1.
    virtual void SetViewAndSimulation(qint64 viewId, qint64 simulationId);
    virtual void SetAvailable(bool available) { m_bAvailable = available; }
    virtual bool IsAvailable() const { return m_bAvailable; }

    void ReceivePoint(DVector3D, IVector3D) override {}

signals:
    void SignalCloseExcept(QWidget *pRequestingWidget);
    void SignalMouseClickReceiver(IMouseClickReceiver *pMouseClickReceiver);

public slots:
    // Closes the dock unless it is the requester.
    void SlotCloseExcept(QWidget *pRequestingWidget);
    virtual void SlotSelectableDoubleClicked(ISelectable *) {}
    virtual void SlotSelectableDoubleClicked(QVector<ISelectable *>) {}
    virtual void Check(QVector<ISelectable *>) {}
    virtual void SlotSelectableDeleted(ISelectable *) {}
    virtual void SlotSelectableChanged(ISelectable *) {}
    virtual void SlotRefreshAll() {}

protected:
    // A dock of one module's simulations: available only for a simulation
    // of the module type, for which it then closes the other docks (true);
    // closed for any other.
    bool BindToModuleSimulation(qint64 simulationId, qint64 moduleType);
    // Whether the main window's current point receiver is this dock.
    bool HoldsPointRequest() const;
    // Ends this dock's point request; another dock's request stays.
    void CancelOwnPointRequest();

private:
    Qt::DockWidgetArea m_eDockArea = Qt::RightDockWidgetArea;
    bool m_bUserFlag = false;
    bool m_bAvailable = true;
};
