#pragma once

#include "gui/docks/CDataDock.h"

#include <QString>

#include <functional>

class CItem;
class CRefusableSpinBox;
class QLineEdit;

// Edits an imported STL geometry item: its name, its unit-conversion scale
// ("Geometry.Scale", the total factor applied since import) and the
// transparency of its drawables. A finished edit of each is one undo step.
// A refused scale text is marked as a value the simulation did not store
// while the field shows it.
class CGeometryDataDock : public CDataDock
{
    Q_OBJECT

public:
    explicit CGeometryDataDock(QWidget *parent = nullptr);

    // The item behind the bound selectable, null when it has gone.
    CItem *FindCurrentItem() const;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    void Close() override;

    QLineEdit *m_pNameE = nullptr;
    CRefusableSpinBox *m_pScaleSB = nullptr;

public slots:
    void SlotSelectableChanged(ISelectable *) override {}
    void SlotRefreshAll() override;

protected:
    void Refresh() override;
    bool ClosesWhenBoundDeleted() const override { return true; }

private:
    // Fills the scale field with the value.
    void ShowScale(double scale);
    void NameEdited();
    void ScaleChanged(double value);
    // Tells a scale text the field cannot take, once while the field keeps it.
    void ScaleEdited();
    // "a number from 0.001 to 1000000".
    QString ScaleRange() const;
    // The marked scale text goes: the user hears that it was not stored.
    void TellDroppedScale();
    // The change of the item as one undo step of its simulation.
    void EditItem(const std::function<void()> &change);

    QString m_ShownName;        // the name field's text as the dock last filled it
    qint64 m_nMarkedSerial = -1; // the geometry whose scale the field shows refused
};
