#pragma once

#include "modules/kelvo/shared/dialogs/ScopeTree.h"

#include "foundation/geometry/IVector3D.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QTreeWidgetItem;
namespace Ui
{
class CTarnoScopeDialog;
}
using CTarnoScopeDialogUi = Ui::CTarnoScopeDialog;

// The choice of the parameters a Tarno output, table or log entry records:
// the blocks, their boundary conditions, the solver and the four ablation
// systems as groups of checkable parameter rows, pre-checked with what the
// entry requests. OK hands back the checked names with their scopes.
class CTarnoScopeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CTarnoScopeDialog(QWidget *parent = nullptr);
    ~CTarnoScopeDialog() override;

    // List kind 1 output, 5 table, any other the log.
    void FillDataTree(qint64 simulationId, int entryIndex, int listKind);

    // The results of OK: checked parameters from the last row to the first.
    QStringList GetParameterList() const { return m_ParameterList; }
    QVector<IVector3D> GetScopeInfoList() const { return m_ScopeInfoList; }

private slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pDataTree_itemClicked(QTreeWidgetItem *row, int column);
    void on_m_pFilterE_textChanged(const QString &text);
    void on_m_pCheckB_clicked();
    void on_m_pUncheckB_clicked();

private:
    CTarnoScopeDialogUi *m_pForm;
    CScopeTree m_Tree;
    QVector<QTreeWidgetItem *> m_ParameterRows;
    QVector<IVector3D> m_RowScopes;
    QStringList m_ParameterList;
    QVector<IVector3D> m_ScopeInfoList;
};
