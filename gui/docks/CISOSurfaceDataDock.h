#pragma once

#include "gui/docks/CDataDock.h"

#include <QList>
#include <QSet>
#include <QVector>

class CISOSurfaceSelectable;
class CLineEdit;
class CSingleSlider;
class CTableWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;

// Edits one iso-surface: its iso variable and value (slider or typed, shown
// within the variable's range), its colour variable, colormap and
// transparency, and its subject items (dropped from the item panel, removed
// with Delete in one edit step).
class CISOSurfaceDataDock : public CDataDock
{
    Q_OBJECT

public:
    explicit CISOSurfaceDataDock(QWidget *parent = nullptr);

    // The bound iso-surface, null when it has gone.
    CISOSurfaceSelectable *FindIso() const;
    // Shows the iso variable's range with the value clamped into it. With
    // place (the variable has just changed) the value is placed and stored:
    // clamped, and exactly 0 moved to the middle of a range that does not
    // start at 0. Otherwise only a surface the dock meets for the first time
    // at value 0 is placed so, once; a value the user set is kept.
    void UpdateValueRange(bool place = false);

    QLineEdit *m_pVariableE = nullptr;
    QPushButton *m_pVariableB = nullptr;
    QLineEdit *m_pColorVariableE = nullptr;
    QPushButton *m_pColorVariableB = nullptr;
    QPushButton *m_pColormapB = nullptr;
    CSingleSlider *m_pValueSlider = nullptr;
    CLineEdit *m_pValueMinE = nullptr;
    CLineEdit *m_pValueCurE = nullptr;
    CLineEdit *m_pValueMaxE = nullptr;
    CTableWidget *m_pItemList = nullptr;
    QPushButton *m_pCloseB = nullptr;

public slots:
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    // Every notice reloads the form: the range depends on other selectables.
    void SlotSelectableChanged(ISelectable *) override { Refresh(); }
    void SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId);
    void SlotRefreshRelativeLists();
    void SlotMouseRelease(Qt::MouseButton, qint64) {}
    void SlotValueChanged(double dValue);

protected:
    void Refresh() override;
    void SubjectsChanged() override;
    bool AddSubject(ISelectable *bound, ISelectable *subject) override;

private:
    void BuildForm();
    void ResetForm();
    void ChooseIsoVariable();
    void ChooseColorVariable();
    void EditColormap();
    // The ISO variable's range over the simulation now, (0, 1) without one.
    QPair<double, double> VariableRange(const CISOSurfaceSelectable &iso) const;
    // A typed value, clamped into the variable's range as the form shows it,
    // stored in one step.
    void CurrentEdited();
    void LimitEdited(bool maximum);

    QVector<QTableWidgetItem *> m_RowItems;
    QVector<qint64> m_RowItemIds;
    // Serials of the surfaces whose value the dock has placed or kept.
    QSet<qint64> m_Placed;
};
