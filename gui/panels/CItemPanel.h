#pragma once

#include <QWidget>

class ISelectable;

// Lists the selectables of one simulation in one 3D view.
class CItemPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CItemPanel(QWidget *parent = nullptr);
    ~CItemPanel() override;

    void SetViewId(qint64 viewId) { m_nViewId = viewId; }
    qint64 GetViewId() const { return m_nViewId; }
    void SetSimulationId(qint64 simulationId);
    qint64 GetSimulationId() const { return m_nSimulationId; }
    // Empties the panel's entries.
    void Clear();
    // Refreshes the entry of the selectable.
    void UpdateSelectable(ISelectable *pSelectable);

signals:
    void SignalDeleted(qint64 nViewId, qint64 nSimulationId);

public slots:
    void SlotSelectableCreated(ISelectable *pSelectable);
    void SlotSelectableDeleted(ISelectable *pSelectable);

private:
    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
};
