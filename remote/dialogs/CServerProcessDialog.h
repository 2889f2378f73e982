#pragma once

#include <QDialog>
#include <QVector>

class QPushButton;
class QSpinBox;
class QTableWidget;

// Chooses the servers of a parallel run and a process count for each: one
// row per configured server, a count of 0 ("Not Used") leaves it out.
class CServerProcessDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CServerProcessDialog(QWidget *parent = nullptr);

    // Presets the counts of the servers given; ids no longer configured are
    // skipped, a missing count is 0.
    void SetProcessCounts(const QVector<qint64> &serverIds, const QVector<qint64> &processCounts);
    // The servers chosen and their counts, parallel, after OK.
    QVector<qint64> GetServerIds() const { return m_ServerIds; }
    QVector<qint64> GetProcessCounts() const { return m_ProcessCounts; }

public slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    void FillServerTable();
    QSpinBox *CountBox(int row) const;

    QTableWidget *m_pServerTable = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;
    QVector<qint64> m_RowServerIds;
    QVector<qint64> m_ServerIds;
    QVector<qint64> m_ProcessCounts;
};
