#pragma once

#include "modules/kelvo/model/sources/KelvoFileFamilies.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QVector>

class QDialogButtonBox;
class QFileSystemModel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

// The import browser of a Kelvo simulation: the CGNS families, single CGNS
// files and layout batches of a folder and, when asked, the folder's solver
// case. The selected row is the selection; the dialog opens no CGNS file.
class CKelvoCgnsImportDialog : public QDialog
{
    Q_OBJECT

public:
    CKelvoCgnsImportDialog(const QString &folder, int offerCase, QWidget *parent = nullptr);

    const SKelvoSourceSelection &GetSelection() const { return m_Selection; }
    // The browser as the simulation runs it.
    static bool Browse(const QString &folder, bool offerCase, SKelvoSourceSelection &selection);

    // Fills the dialog for the folder; a folder that does not exist is
    // reported in the details and changes nothing else.
    void ScanFolder(const QString &path);
    // The selection, the details and Open from the selected row.
    void UpdateSelection();
    // The "CGNS part" rows of the layout file under the row.
    void AddLayoutParts(QTreeWidgetItem *row, const QString &fileName);

private:
    void ShowFolderInTree();
    void ScrollAfterLoad(const QString &path);
    void ActivateRow(QTreeWidgetItem *row);

    QLineEdit *m_pFolder = nullptr;
    QFileSystemModel *m_pFolderModel = nullptr;
    QTreeView *m_pFolderTree = nullptr;
    QTreeWidget *m_pInputs = nullptr;
    QPlainTextEdit *m_pDetails = nullptr;
    QPushButton *m_pOpen = nullptr;
    int m_nOfferCase = 0;
    QVector<SFileFamily> m_Groups;
    QMap<QString, QStringList> m_LayoutReferences;
    SKelvoSourceSelection m_Selection;
};
