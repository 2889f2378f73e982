#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

// The parameters of a revolved grid: the axis to revolve about, the number
// of revolve points (a multiple of 4, at least 4) and the file to write.
class CRevolveDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CRevolveDialog(QWidget *parent = nullptr);

    // Read after an accepted exec: 0 X, 1 Y, 2 Z.
    int GetAxisIndex() const { return m_nAxisIndex; }
    qint64 GetRevolvePoints() const { return m_nRevolvePoints; }
    QString GetFilePath() const { return m_sFilePath; }

    QComboBox *GetAxisBox() const { return m_pAxisCB; }
    QSpinBox *GetPointsBox() const { return m_pPointsSB; }

private slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    int m_nAxisIndex = 0;
    qint64 m_nRevolvePoints = 0;
    QString m_sFilePath;
    QComboBox *m_pAxisCB = nullptr;
    QSpinBox *m_pPointsSB = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;
};
