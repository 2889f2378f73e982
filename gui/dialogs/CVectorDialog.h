#pragma once

#include <QDialog>
#include <QVector>

class ISelectable;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

// Edits the vector glyphs of the objects selected in a view: head and body
// scale, skip and projection plane, each change applied at once to every
// object and redrawn. OK and Cancel only end the dialog.
class CVectorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CVectorDialog(QWidget *parent = nullptr);

    // Takes the selection of the view and simulation and shows, for each
    // setting, the first value that is set (else the default).
    void LoadSelection(qint64 viewId, qint64 simulationId);

    QDoubleSpinBox *m_pBodyScaleE;
    QDoubleSpinBox *m_pHeadScaleE;
    QSpinBox *m_pSkipE;
    QComboBox *m_pProjectPlaneCB;
    QPushButton *m_pCancelB;
    QPushButton *m_pOKB;

private slots:
    void SlotSelectableDeleted(ISelectable *selectable);
    void on_m_pBodyScaleE_valueChanged(double scale);
    void on_m_pHeadScaleE_valueChanged(double scale);
    void on_m_pProjectPlaneCB_currentIndexChanged(int plane);
    void on_m_pSkipE_valueChanged(int skip);
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    void SetupUi();
    template <class Apply>
    void ApplyToTargets(Apply apply);

    QVector<ISelectable *> m_Targets;
    bool m_bLoading = false;
};
