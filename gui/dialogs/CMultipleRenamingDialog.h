#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// Edits a list of names in a one-column table. An emptied cell gets its name
// back; OK is refused while two names are equal.
class CMultipleRenamingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CMultipleRenamingDialog(QWidget *parent = nullptr);

    void SetText(const QString &text);
    void SetNames(const QStringList &names);
    // The edited names, read after an accepted exec.
    QStringList GetNames() const { return m_Names; }

    QTableWidget *GetTable() const { return m_pTable; }

private slots:
    void on_m_pOKB_clicked();
    void on_m_pTable_itemChanged(QTableWidgetItem *item);

private:
    QStringList m_Names;
    bool m_bFilling = false;
    QLabel *m_pHeadlineT = nullptr;
    QTableWidget *m_pTable = nullptr;
    QPushButton *m_pOKB = nullptr;
};
