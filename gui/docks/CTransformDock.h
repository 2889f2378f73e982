#pragma once

#include "gui/docks/CDockWidget.h"

#include "foundation/geometry/STransformMatrix.h"

#include <QVector>

class ISelectable;
class ISimulation;
class QAbstractButton;
class QGridLayout;

// The shared part of the translate, rotate, scale and mirror docks: the
// selectables handed over by the main window's command, the live preview of
// the dock's transform on them, one undoable edit per OK and the inputs kept
// for the next opening under the dock's key of CDockInputMemory.
class CTransformDock : public CDockWidget
{
    Q_OBJECT

public:
    CTransformDock(QWidget *parent, qint64 memoryKey);

    // Takes the selectables that the dock transforms and opens it afresh.
    void SetSelectables(const QVector<ISelectable *> &selectables);
    const QVector<ISelectable *> &GetSelectables() const { return m_Selectables; }
    // Shows the dock's transform on the selectables, or takes it away.
    void UpdatePreview(bool on);

    void Close() override;
    bool WantsSelectableSignals() const override { return false; }
    // Another view or simulation closes the dock, whatever the ids.
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    // Three numbers at most, split at single spaces; missing ones are 0.
    // False, leaving the vector alone, for any other text.
    static bool ParseVector(const QString &text, DVector3D &vector);
    // A number shown with the general format and the digits.
    static QString Number(double value, int digits);

public slots:
    void SlotSelectableDeleted(ISelectable *pSelectable) override;

protected:
    // The transform of the current inputs; false when it would change
    // nothing worth showing or applying.
    virtual bool BuildTransform(STransformMatrix &transform) const = 0;
    // Opening values of the inputs, written with the updating flag set.
    virtual void ResetOwnInputs() = 0;
    virtual void ReadInputs(QDataStream &in) = 0;
    virtual void WriteInputs(QDataStream &out) const = 0;
    // Whether an opening shows the preview before any input changes.
    virtual bool PreviewsWhenOpened() const { return false; }

    void ResetInputs();
    void RestoreInputs();
    void SaveInputs() const;
    // Applies the transform in one edit of the first selectable's
    // simulation; false when that simulation is not found.
    bool Apply(const STransformMatrix &transform);
    ISimulation *FindEditedSimulation() const;
    // Asks for the next picked point for the target; -1 ends the request.
    void RequestPoint(int target);
    void CancelPointRequest();

    // The form inside a resizable scroll area; the button row goes last.
    QGridLayout *CreateForm(const QString &title, const QSize &size);
    void AddButtonRow(QGridLayout *grid, int row, int columns);
    QAbstractButton *CreatePickButton(QWidget *parent, const char *name);

    void closeEvent(QCloseEvent *event) override;

    // OK: applies the transform and closes (each dock's own steps).
    virtual void ApplyAndClose() = 0;

    bool m_bUpdating = false;
    int m_nPickTarget = -1;

private:
    const qint64 m_nMemoryKey;
    QVector<ISelectable *> m_Selectables;
};
