#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class CItem;
class ISimulation;
class QCheckBox;
class QCommandLinkButton;
class QLabel;
class QStackedWidget;
class QTableWidget;

// Settles the grid-file problems of a simulation's items after loading, one
// issue at a time: the items of one grid file that was not found (grid
// status 0), then those whose dimensions differ from the file's (status 1).
// The user points them to another file, takes over the file's dimensions,
// deletes them or keeps them without grid; the dialog accepts itself when
// no issue is left.
class CIssuesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CIssuesDialog(QWidget *parent = nullptr);

    void SetSimulation(qint64 simulationId);
    void ShowDiscardDisplayOption();
    // The distinct grid files of the items with an issue of the kind (-1:
    // either), each once at its first item.
    QStringList GetIssueFiles(qint64 issueKind) const;
    QVector<qint64> GetAffectedItemIds(const QString &gridFile, qint64 issueKind) const;
    void ShowNextIssue();

    qint64 GetIssueKind() const { return m_nIssueKind; }
    QString GetGridFile() const { return m_sGridFile; }
    QVector<qint64> GetAffectedIds() const { return m_AffectedIds; }

private slots:
    void on_m_pDetailsCB_clicked(bool checked);
    void on_m_pUpdateDimensionsB_clicked();
    void on_m_pBrowseB_clicked();
    void on_m_pDiscardB_clicked();
    void on_m_pDecideB_clicked();
    void on_m_pDiscardDisplayB_clicked();

private:
    void BuildForm();
    ISimulation *FindSimulation() const;
    QVector<CItem *> AffectedItems() const;
    void FillItemDetails(const CItem *item);
    void FillDetailsTable();
    // Points the affected items to the unstructured CGNS file, unless one of
    // them refuses it (IGridFileRelink): then nothing is taken and the
    // refusals are told. What the items tell of a file taken (another mesh)
    // is told in one message.
    void TakeCgnsFile(const QString &file);
    // Points the item to a block of the file and takes its dimensions.
    static void TakeBlock(CItem *item, const QString &file, qint64 index, const IVector3D &dimensions);
    // The simulation's paths that named the missing file name the file taken.
    void FollowGridFile(const QString &file);

    qint64 m_nSimulationId = -1;
    qint64 m_nIssueKind = -1;
    QString m_sGridFile;
    QVector<qint64> m_AffectedIds;
    bool m_bPerItem = false;

    QLabel *m_pHeadlineT = nullptr;
    QCommandLinkButton *m_pUpdateDimensionsB = nullptr;
    QCommandLinkButton *m_pBrowseB = nullptr;
    QCommandLinkButton *m_pDiscardB = nullptr;
    QCommandLinkButton *m_pDiscardDisplayB = nullptr;
    QCommandLinkButton *m_pDecideB = nullptr;
    QCheckBox *m_pDetailsCB = nullptr;
    QStackedWidget *m_pDetailsStackWidget = nullptr;
    QTableWidget *m_pDetailsTable = nullptr;
    QLabel *m_pDetailFilePathE = nullptr;
    QLabel *m_pDetailDimensionE = nullptr;
    QLabel *m_pDetailFileDimensionT = nullptr;
    QLabel *m_pDetailFileDimensionE = nullptr;
};

// What every loader does after loading a simulation whose items have grid
// issues: lifts the override cursor, shows the issues dialog (with "Continue
// without grids display" when asked) again and again until no issue is
// left, then puts the wait cursor back.
void SettleGridIssues(qint64 simulationId, bool offerDiscardDisplay);
