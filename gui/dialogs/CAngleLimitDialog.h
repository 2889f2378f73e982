#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;

// The angle within which faces count as adjacent to a selection: the
// preference "Data.AngleLimit", kept in radians and shown in degrees. OK
// writes it straight into the application preferences.
class CAngleLimitDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAngleLimitDialog(QWidget *parent = nullptr);

    QGridLayout *gridLayout = nullptr;
    QLabel *m_pAngleT = nullptr;
    QDoubleSpinBox *m_pAngleE = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pApplyB = nullptr;

private slots:
    void on_m_pApplyB_clicked();
    void on_m_pCancelB_clicked();
};
