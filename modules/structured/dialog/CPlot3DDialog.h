#pragma once

#include "foundation/pack/CDataPack.h"
#include "io/fieldview/CFieldViewRestart.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include <QDialog>
#include <QPair>
#include <QPoint>
#include <QStringList>
#include <QVector>

class CPlot3DRowWidget;
class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The modal dialog in which the user assembles a structured data set: grid
// files with their chosen blocks and optional q files, function files
// shared by all grids, and whether transient series are read. Without being
// shown it turns file names into probed file sets (SetFiles).
class CPlot3DDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CPlot3DDialog(QWidget *parent = nullptr);

    void SetFiles(const QStringList &gridFiles, const QVector<qint64> &blockIndices, const QStringList &qFiles,
                  const QStringList &functionFiles, const QVector<QStringList> &variableNames, bool readTransient);
    void SetSingleFiles(const QString &gridFile, const QVector<qint64> &blockIndices, const QString &qFile,
                        const QStringList &functionFiles, const QVector<QStringList> &variableNames,
                        bool readTransient);
    void SetSourceFiles(const QString &displayFile, const QString &fieldViewRestartFile);

    const QVector<CDataPack> &GetGridFileSets() const { return m_GridFileSets; }
    const QVector<CDataPack> &GetQFileSets() const { return m_QFileSets; }
    const QVector<CDataPack> &GetFunctionFileSets() const { return m_FunctionFileSets; }
    CDataPack GetGridFileSet() const;
    CDataPack GetQFileSet() const;
    bool IsReadTransient() const { return m_bReadTransient; }
    bool IsNoDataRead() const;
    QString GetDisplayFile() const { return m_DisplayFile; }
    // The FieldView restart file chosen, with its parsed record.
    bool HasFieldViewRestart() const { return !m_FieldViewRestartPath.isEmpty(); }
    QString GetFieldViewRestartPath() const { return m_FieldViewRestartPath; }
    const CFieldViewRestart &GetFieldViewRestart() const { return m_FieldViewRestart; }
    void SetFieldViewRestart(const QString &path, const CFieldViewRestart &record);

    // The row widgets of the tree, in tree order.
    QList<CPlot3DRowWidget *> GetRowWidgets() const;
    QCheckBox *GetTransientCheckBox() const { return m_pTransientCB; }
    QPushButton *GetOKButton() const { return m_pOKB; }

    static QString FileSetSummary(const CDataPack &set, const QString &kind);

public slots:
    void SlotPushButtonClicked(QPoint rowId, int buttonIndex);
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    void BuildTree();
    CPlot3DRowWidget *AddRow(QTreeWidgetItem *item, const QPoint &rowId);
    void AddGridRow(const CDataPack &gridSet, const CDataPack &qSet);
    void RebuildGridRows();
    void UpdateTransientCheckBox();
    int FindGridRow(qint64 rowNumber) const;
    int FindFunctionRow(qint64 rowNumber) const;
    CPlot3DRowWidget *RowWidget(QTreeWidgetItem *item) const;

    // A chosen file (stored as the recent folder), or empty.
    QString ChooseFile(const QString &caption, const QString &filter);
    // A probed grid file with the blocks the user picks; false when refused or cancelled.
    bool ChooseGridFile(CDataPack &set);
    void AddGridFile();
    void ReplaceGridFile(int position);
    void DeleteGridRow(int position);
    void ChooseQFile(int position);
    void ClearQFile(int position);
    void AddFunctionFile(int replacePosition);
    void DeleteFunctionFile(int position);
    void ReadDisplayFile();
    void ReadFieldViewRestartFile();
    // "The selected file could not be identified", followed by the reason
    // when there is one.
    void RefuseFile(const QString &reason = QString());
    bool Validate();
    // False after telling why, when the file of a set has become unusable
    // for its role since it was chosen (deleted, replaced).
    bool IsStillUsable(const CDataPack &set, FileSetRole_e role);

    QTreeWidget *m_pTreeWidget = nullptr;
    QCheckBox *m_pTransientCB = nullptr;
    QPushButton *m_pOKB = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QCheckBox *m_pNoDataReadCB = nullptr;

    QVector<CDataPack> m_GridFileSets;
    QVector<CDataPack> m_QFileSets;
    QVector<qint64> m_GridRowNumbers;
    QVector<CDataPack> m_FunctionFileSets;
    // Row number and function file set shown, per function row.
    QVector<QPair<qint64, int>> m_FunctionRows;
    bool m_bReadTransient = false;
    QString m_DisplayFile;
    QString m_FieldViewRestartPath;
    CFieldViewRestart m_FieldViewRestart;
};
