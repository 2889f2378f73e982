#pragma once

#include "modules/kelvo/shared/dialogs/ScopeTree.h"

#include "foundation/geometry/IVector3D.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QTreeWidgetItem;
namespace Ui
{
class CKelvoScopeDialog;
}

// The choice of the parameters a Kelvo output, table or log entry records,
// each under its scope: the solver's vocabulary as a checkable tree with the
// simulation's blocks and boundary conditions as groups, pre-checked with
// what the entry holds. OK hands back the checked names with their scope
// triples.
class CKelvoScopeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CKelvoScopeDialog(QWidget *parent = nullptr);
    ~CKelvoScopeDialog() override;

    // Mode 1 output, 5 table, any other the log; with scopes empty all five
    // scope kinds are offered, else only the kind of the first triple and,
    // for blocks and boundary conditions, the items the triples name.
    void SetData(qint64 simulationId, int entryIndex, int mode, const QVector<IVector3D> &scopes);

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
    QTreeWidgetItem *AddGroup(QTreeWidgetItem *parent, const QString &text, const QIcon &icon);
    void AddParameters(QTreeWidgetItem *parent, const QStringList &names, const QStringList &descriptions,
                       const QStringList &selected, const IVector3D &scope);

    Ui::CKelvoScopeDialog *m_pForm;
    CScopeTree m_Tree;
    QVector<QTreeWidgetItem *> m_ParameterRows;
    QVector<IVector3D> m_RowScopes;
    QStringList m_ParameterList;
    QVector<IVector3D> m_ScopeInfoList;
};
