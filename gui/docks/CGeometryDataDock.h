#pragma once

#include "gui/docks/CDataDock.h"

#include <QString>

class CItem;
class QDoubleSpinBox;
class QLineEdit;

// Edits an imported STL geometry item: its name, its unit-conversion scale
// ("Geometry.Scale", the total factor applied since import) and the
// transparency of its drawables. A finished edit of the name or the
// transparency is one undo step; a change of scale is none.
class CGeometryDataDock : public CDataDock
{
    Q_OBJECT

public:
    explicit CGeometryDataDock(QWidget *parent = nullptr);

    // The item behind the bound selectable, null when it has gone.
    CItem *FindCurrentItem() const;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    QLineEdit *m_pNameE = nullptr;
    QDoubleSpinBox *m_pScaleSB = nullptr;

public slots:
    void SlotSelectableChanged(ISelectable *) override {}
    void SlotRefreshAll() override;

protected:
    void Refresh() override;
    bool ClosesWhenBoundDeleted() const override { return true; }

private:
    void NameEdited();
    void ScaleChanged(double value);

    QString m_ShownName; // the name field's text as the dock last filled it
};
