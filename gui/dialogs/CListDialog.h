#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Picks one or several rows of a table of texts: a filter line (hidden until
// shown), the table, OK and Cancel and an optional check box beside them.
// After an accepted exec the selected rows can be read.
class CListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CListDialog(QWidget *parent = nullptr);

    void SetHeaderLabel(const QString &text);
    void SetHeaderLabels(const QStringList &texts);
    void SetColumnCount(int count);
    void SetSelectionMode(QAbstractItemView::SelectionMode mode);
    // Fills one column, from row 1 below a "No Display" row when asked.
    // Sets the row count every time, so columns filled one after the other
    // take lists of equal length.
    void SetItems(const QStringList &texts, int column, bool noDisplay);
    // Column 0 with the texts, each row's tool tip, and the row shown in
    // bold (-1: none).
    void SetRows(const QStringList &texts, const QStringList &toolTips, int boldRow);
    // Selects exactly these rows; indices outside the table select nothing.
    void SelectItem(const QVector<qint64> &rows);
    void ShowFilter(bool visible, bool caseSensitive);
    void SetCancelButtonText(const QString &text);
    // Puts a check box left of the buttons.
    void AddCheckBox(const QString &text, bool checked);
    bool IsCheckBoxChecked() const;
    // The distinct rows with a selected cell, as OK found them.
    QVector<qint64> GetSelectedRows() const { return m_SelectedRows; }

    QTableWidget *GetTable() const { return m_pTable; }
    QLineEdit *GetFilterEdit() const { return m_pFilterE; }

private slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pFilterE_textChanged(const QString &text);

private:
    QVector<qint64> m_SelectedRows;
    bool m_bCaseSensitive = false;
    QCheckBox *m_pCheckBox = nullptr;
    QGridLayout *m_pLayout = nullptr;
    QLineEdit *m_pFilterE = nullptr;
    QTableWidget *m_pTable = nullptr;
    QPushButton *m_pOKB = nullptr;
    QPushButton *m_pCancelB = nullptr;
};

// Fills the dialog with the files, the current one first and in bold, each
// path as its row's tool tip; the lists are reordered to match the rows.
void FillListDialog(CListDialog &dialog, QStringList &paths, QStringList &names,
                    const QString &currentPath);

// The blocks of a grid file that the user picks to import, all preselected;
// empty when the file has no blocks (after a message), when nothing was
// picked, or when the picked blocks differ in dimensionality (after a
// message).
QVector<qint64> SelectGridsToImport(const QString &path);
// The block of a grid file that the user picks among those of the wanted
// dimensions ((0, 0, 0): any); a lone candidate is answered without asking.
// -1 when there is none or the user cancels.
qint64 SelectZoneGrid(const QString &path, const IVector3D &dimensions);
