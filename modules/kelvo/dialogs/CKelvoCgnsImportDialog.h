#pragma once

#include "modules/kelvo/model/KelvoImportBrowser.h"

#include <QDialog>
#include <QVector>

class QTreeWidget;
class QPushButton;

// The import browser of a Kelvo simulation: the CGNS families, single CGNS
// files and layout batches of a folder (by GroupNumberedFiles) and, when
// asked, the folder's solver case (a folder with an echo file). The
// accepted row is the selection.
class CKelvoCgnsImportDialog : public QDialog
{
    Q_OBJECT

public:
    CKelvoCgnsImportDialog(const QString &folder, int offerCase, QWidget *parent = nullptr);

    const SKelvoSourceSelection &GetSelection() const { return m_Selection; }
    // The browser as the simulation runs it.
    static bool Browse(const QString &folder, bool offerCase, SKelvoSourceSelection &selection);

private:
    void ScanFolder(const QString &path);
    void UpdateSelection();

    struct SRow {
        QString caseText;
        QString pattern;
        KelvoFrameMap frames;
        bool valid = true;
    };

    QTreeWidget *m_pInputs = nullptr;
    QPushButton *m_pOpen = nullptr;
    QString m_Folder;
    bool m_bOfferCase = false;
    QVector<SRow> m_Rows;
    SKelvoSourceSelection m_Selection;
};
