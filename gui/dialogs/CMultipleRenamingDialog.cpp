/*
 * Lets the user edit a list of names in a table and accepts it only when all of them differ.
 * m_Names is the valid state behind the table: edits with text are copied into it, while an
 * emptied cell is refilled from it. The OK check therefore works on m_Names and need not read the
 * cells.
 */
#include "gui/dialogs/CMultipleRenamingDialog.h"

#include "foundation/IPromptService.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>

CMultipleRenamingDialog::CMultipleRenamingDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CMultipleRenamingDialog"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Dialog"));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    m_pHeadlineT = new QLabel(QStringLiteral("Set variable names"), this);
    m_pHeadlineT->setObjectName(QStringLiteral("m_pHeadlineT"));
    m_pHeadlineT->setTextFormat(Qt::PlainText);
    m_pHeadlineT->setWordWrap(true);
    QFont bold = m_pHeadlineT->font();
    bold.setWeight(75);
    m_pHeadlineT->setFont(bold);
    outer->addWidget(m_pHeadlineT, 0, 0);

    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("m_pTable"));
    m_pTable->setColumnCount(1);
    m_pTable->setHorizontalHeaderLabels({QStringLiteral(" Names")});
    m_pTable->setAlternatingRowColors(true);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(m_pTable, 1, 0);

    auto *buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("gridLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pOKB = new QPushButton(QStringLiteral("OK"), this);
    m_pOKB->setObjectName(QStringLiteral("m_pOKB"));
    m_pOKB->setDefault(true);
    buttons->addWidget(m_pOKB, 0, 1);
    outer->addLayout(buttons, 2, 0);

    QMetaObject::connectSlotsByName(this);
}

void CMultipleRenamingDialog::SetText(const QString &text)
{
    m_pHeadlineT->setText(text);
}

void CMultipleRenamingDialog::SetNames(const QStringList &names)
{
    // Placing items raises itemChanged for each one; the flag makes the slot ignore these, so that
    // only later edits count as changes.
    m_bFilling = true;
    m_Names = names;
    m_pTable->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row)
        m_pTable->setItem(row, 0, new QTableWidgetItem(names.at(row)));
    m_bFilling = false;
}

void CMultipleRenamingDialog::on_m_pTable_itemChanged(QTableWidgetItem *item)
{
    if (m_bFilling || !item)
        return;
    const int row = item->row();
    // A name with text replaces the stored one at once, without a test for duplicates, so two
    // names can be swapped by way of a temporary clash.
    if (!item->text().isEmpty()) {
        if (row >= 0 && row < m_Names.size())
            m_Names[row] = item->text();
        return;
    }
    m_bFilling = true;
    // With the stored names "p" and "T", emptying row 1 brings back "T"; "-" serves only a row
    // that has no stored name. The flag keeps this setText from being handled as another edit.
    item->setText(row >= 0 && row < m_Names.size() ? m_Names.at(row) : QStringLiteral("-"));
    m_bFilling = false;
}

void CMultipleRenamingDialog::on_m_pOKB_clicked()
{
    for (int i = 0; i < m_Names.size(); ++i) {
        // Each name is searched for among those after it, so every pair is compared once,
        // respecting case. For "p", "T", "p" the search from index 1 finds index 2, and the dialog
        // stays open after the message.
        if (m_Names.indexOf(m_Names.at(i), i + 1) != -1) {
            IPromptService::Instance().Critical(this, QStringLiteral("Unique Names"),
                                                QStringLiteral("Please set unique name"));
            return;
        }
    }
    accept();
}
