#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QDialog>

class CLineEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

// Chooses the display extension of the simulation in a view: none, one
// plane mirror, or copies rotated about an axis. Every change is sent to the
// simulation manager at once; "Close" only closes.
class CDisplayExtensionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CDisplayExtensionDialog(QWidget *parent = nullptr);

    // Fills the form from the stored extension of the pair.
    void LoadState(qint64 viewId, qint64 simulationId);
    // Sends the chosen extension; nothing while loading.
    void Apply();

    const DVector3D &GetMirrorChoice() const { return m_MirrorChoice; }
    const DVector3D &GetRotateChoice() const { return m_RotateChoice; }

    QComboBox *m_pExtensionCB = nullptr;
    QStackedWidget *m_pStackWidget = nullptr;
    QWidget *m_pMirrorPage = nullptr;
    QWidget *m_pRotatePage = nullptr;
    QComboBox *m_pMirrorPlaneCB = nullptr;
    CLineEdit *m_pMirrorPlaneE = nullptr;
    QComboBox *m_pAxisCB = nullptr;
    QSpinBox *m_pAxisE = nullptr;
    QPushButton *m_pCloseB = nullptr;

private slots:
    void on_m_pExtensionCB_currentIndexChanged(int index);
    void on_m_pMirrorPlaneCB_currentIndexChanged(int index);
    void on_m_pMirrorPlaneE_textChanged(const QString &text);
    void on_m_pAxisCB_currentIndexChanged(int index);
    void on_m_pAxisE_valueChanged(int value);
    void on_m_pCloseB_clicked();

private:
    void SetupUi();
    void ShowPage(int kind);

    bool m_bLoading = true;
    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
    DVector3D m_MirrorChoice;
    DVector3D m_RotateChoice;
};
