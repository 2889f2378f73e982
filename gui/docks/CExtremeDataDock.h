#pragma once

#include "gui/docks/CDataDock.h"

#include <QList>
#include <QVector>

class CExtremePointSelectable;
class CTableWidget;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;

// Edits one extreme point: its variable, its examined subjects (dropped from
// the item panel, removed with Delete in one edit step), the minimum and
// maximum with the subject, place, indices and value of each, and the
// markers' size, colours and show flags. Add Point makes another one.
class CExtremeDataDock : public CDataDock
{
    Q_OBJECT

public:
    explicit CExtremeDataDock(QWidget *parent = nullptr);

    // The bound extreme point, null when it has gone.
    CExtremePointSelectable *FindExtreme() const;
    // Fills both groups from the bound extreme point.
    void ShowExtremes();
    static void SetColorButton(QPushButton *button, const QColor &color);

    QLabel *m_pVariableT = nullptr;
    QLineEdit *m_pVariableE = nullptr;
    QPushButton *m_pVariableB = nullptr;
    // Index 0 the minimum, 1 the maximum.
    QGroupBox *m_pGroupBox[2] = {};
    QLineEdit *m_pItemE[2] = {};
    QLineEdit *m_pXYZE[2][3] = {};
    QLabel *m_pIJKLabel[2] = {};
    QLineEdit *m_pIJKE[2][3] = {};
    QLineEdit *m_pValueE[2] = {};
    QLabel *m_pSizeLabel = nullptr;
    QDoubleSpinBox *m_pSizeSB = nullptr;
    QPushButton *m_pMinColorB = nullptr;
    QPushButton *m_pMaxColorB = nullptr;
    QCheckBox *m_pShowMinCB = nullptr;
    QCheckBox *m_pShowMaxCB = nullptr;
    QCheckBox *m_pShowLabelCB = nullptr;
    CTableWidget *m_pItemList = nullptr;
    QPushButton *m_pAddPointB = nullptr;
    QPushButton *m_pCloseB = nullptr;

public slots:
    void SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId);
    void SlotRefreshRelativeLists();
    void SlotMouseRelease(Qt::MouseButton, qint64) {}

protected:
    void Refresh() override;
    bool ListsSubject(qint64 serial) const override { return m_RowSerials.contains(serial); }
    void SubjectsChanged() override;
    bool AddSubject(ISelectable *bound, ISelectable *subject) override;

private:
    void BuildForm();
    void ResetForm();
    void SetEditorsEnabled(bool enabled);
    void ChooseVariable();
    void ChooseColor(int which);
    void SizeChanged(double size);
    void ShowToggled(QCheckBox *box, bool show);
    void AddPoint();

    QVector<QTableWidgetItem *> m_RowItems;
    QVector<qint64> m_RowSerials;
};
