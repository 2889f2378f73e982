#pragma once

#include <QDialog>
#include <QVector>

#include <functional>

class CExpressionDialog;
class QAction;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The variable picker: the variables of one simulation, then those it shares
// with others under "Compare", grouped and sorted, with a filter; formula
// variables are created, edited, shown and deleted from here. After an
// accepted dialog the chosen variable's id can be read (-1 for none).
class CVariableDialog : public QDialog
{
    Q_OBJECT

public:
    // Runs the expression dialog, set up already; true when it was accepted.
    using ExpressionDialogOpener = std::function<bool(CExpressionDialog &)>;
    // Makes the opener run every expression dialog from now on; an empty one
    // brings back the modal run. Returns the opener installed before.
    static ExpressionDialogOpener SetExpressionDialogOpener(ExpressionDialogOpener opener);

    explicit CVariableDialog(QWidget *parent = nullptr);

    // -1 lists every variable, 0 only scalars, 1 only vectors; set before
    // the simulation.
    void SetValueKindFilter(qint64 kind) { m_nValueKindFilter = kind; }
    void SetSimulation(qint64 simulationId);
    // Only Close when browsing; OK and Cancel otherwise.
    void SetBrowseMode(bool browse);
    void ShowNoneButton(bool show);
    // The selected id becomes that of the first listed row with the text,
    // both upper-cased; unchanged when none has it.
    void SelectItemText(const QString &text);
    void SelectItemText(const QTreeWidgetItem *item);
    qint64 GetSelectedId() const { return m_nSelectedId; }

    void FillTree();
    void UpdateEditButton();
    // Creates a variable (-1) or edits or shows the variable of the id.
    void OpenExpressionDialog(qint64 variableId);

    const QVector<qint64> &GetListedIds() const { return m_ListedIds; }
    const QVector<QTreeWidgetItem *> &GetListedItems() const { return m_ListedItems; }

private slots:
    void on_m_pDeleteB_clicked();
    void on_m_pEditB_clicked();
    void on_m_pCreateB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pOKB_clicked();
    void on_m_pCloseB_clicked();
    void on_m_pFilterE_textChanged(const QString &text);
    void on_m_pVariableTree_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_m_pVariableTree_itemSelectionChanged();

private:
    void BuildForm();
    // The id of the one selected listed row, -1 unless exactly one is.
    qint64 SelectedListedId() const;
    void ChooseSelected();

    qint64 m_nSimulationId = -1;
    qint64 m_nSelectedId = -1;
    QVector<qint64> m_ListedIds;
    QVector<QTreeWidgetItem *> m_ListedItems;
    qint64 m_nValueKindFilter = -1;
    QPushButton *m_pNoneB = nullptr;

    QAction *m_pConstantA = nullptr;
    QAction *m_pCellCenterA = nullptr;
    QAction *m_pVertexA = nullptr;
    QGridLayout *m_pButtonsL = nullptr;
    QLineEdit *m_pFilterE = nullptr;
    QTreeWidget *m_pVariableTree = nullptr;
    QPushButton *m_pDeleteB = nullptr;
    QPushButton *m_pEditB = nullptr;
    QPushButton *m_pCreateB = nullptr;
    QPushButton *m_pCloseB = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;
};
