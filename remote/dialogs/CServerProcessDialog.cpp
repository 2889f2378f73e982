#include "remote/dialogs/CServerProcessDialog.h"

#include "core/preferences/CPreferences.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

CServerProcessDialog::CServerProcessDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Dialog");
    resize(400, 300);
    m_pServerTable = new QTableWidget(0, 2, this);
    m_pServerTable->setObjectName("m_pServerTable");
    m_pServerTable->setHorizontalHeaderLabels({"Server", "Process Count"});
    m_pServerTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pServerTable->horizontalHeader()->setDefaultSectionSize(150);
    m_pServerTable->horizontalHeader()->setStretchLastSection(true);
    m_pCancelB = new QPushButton("Cancel", this);
    m_pCancelB->setObjectName("m_pCancelB");
    m_pOKB = new QPushButton("OK", this);
    m_pOKB->setObjectName("m_pOKB");
    m_pOKB->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pCancelB);
    buttons->addWidget(m_pOKB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pServerTable);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    FillServerTable();
}

void CServerProcessDialog::FillServerTable()
{
    const CPreferences &preferences = CPreferences::Instance();
    m_RowServerIds = preferences.GetRemoteServerIds();
    m_pServerTable->setRowCount(m_RowServerIds.size());
    for (int row = 0; row < m_RowServerIds.size(); ++row) {
        m_pServerTable->setItem(row, 0, new QTableWidgetItem(preferences.GetRemoteServer(m_RowServerIds[row]).Name));
        auto *count = new QSpinBox(m_pServerTable);
        count->setRange(0, 100000);
        count->setSpecialValueText("Not Used");
        m_pServerTable->setCellWidget(row, 1, count);
    }
}

QSpinBox *CServerProcessDialog::CountBox(int row) const
{
    return qobject_cast<QSpinBox *>(m_pServerTable->cellWidget(row, 1));
}

void CServerProcessDialog::SetProcessCounts(const QVector<qint64> &serverIds, const QVector<qint64> &processCounts)
{
    for (int i = 0; i < serverIds.size(); ++i) {
        const int row = m_RowServerIds.indexOf(serverIds[i]);
        if (row < 0)
            continue;
        CountBox(row)->setValue(int(qBound<qint64>(0, processCounts.value(i, 0), 100000)));
    }
}

void CServerProcessDialog::on_m_pOKB_clicked()
{
    m_ServerIds.clear();
    m_ProcessCounts.clear();
    for (int row = 0; row < m_RowServerIds.size(); ++row) {
        const int count = CountBox(row)->value();
        if (count == 0)
            continue;
        m_ServerIds.append(m_RowServerIds[row]);
        m_ProcessCounts.append(count);
    }
    accept();
}

void CServerProcessDialog::on_m_pCancelB_clicked()
{
    reject();
}
