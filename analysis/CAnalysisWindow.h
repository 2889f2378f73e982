#pragma once

#include "gui/mainwindow/IAnalysisWindow.h"

#include <QVector>

class CAnalysisDataDock;
class CAnalyzeItemPropertyDock;
class CMdiSubWindow;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The analysis window: a top-level window of its own, hidden until the
// "Analyze Window" action shows it, registered as widget type 2. An MDI
// area holds one sub-window per opened analysis item and follows the item
// manager: activation opens or re-shows the item's sub-window, selection
// makes it active, renaming retitles it and deletion removes it; clicking
// a sub-window selects its item everywhere. The data dock on the left lists
// the items, the property dock on the right edits the activated one.
class CAnalysisWindow : public IAnalysisWindow
{
    Q_OBJECT

public:
    CAnalysisWindow();
    ~CAnalysisWindow() override;

    QMdiArea *MdiArea() const { return m_pMdiArea; }
    CAnalysisDataDock *DataDock() const { return m_pDataDock; }
    CAnalyzeItemPropertyDock *PropertyDock() const { return m_pPropertyDock; }
    // The create action of each item type, by type.
    const QVector<QAction *> &CreateActions() const { return m_CreateActions; }
    QMenu *CreateMenu() const { return m_pCreateMenu; }
    // The sub-window of the item; null when it has none.
    CMdiSubWindow *SubWindowOf(qint64 itemId) const;

public slots:
    void SlotSubWindowActivated(QMdiSubWindow *pSubWindow);
    void SlotCreateAnalyzeItem();
    void SlotUpdateTimeHistoryEnabled();
    void SlotAnalyzeItemDeleted(qint64 nId);
    void SlotAnalyzeItemSelected(qint64 nId);
    void SlotAnalyzeItemActivated(qint64 nId);
    void SlotAnalyzeItemNameChanged(qint64 nId);
    void on_actionTile_triggered();
    void on_actionCascade_triggered();
    void on_actionDelete_triggered();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void FillCreateMenu();
    // Makes the sub-window visible and active without echoing a selection.
    void ShowActive(CMdiSubWindow *subWindow);

    bool m_bActivating = false;
    QVector<QAction *> m_CreateActions;
    CAnalysisDataDock *m_pDataDock = nullptr;
    CAnalyzeItemPropertyDock *m_pPropertyDock = nullptr;
    QVector<CMdiSubWindow *> m_SubWindows;
    QVector<qint64> m_ItemIds;
    QMdiArea *m_pMdiArea = nullptr;
    QMenu *m_pCreateMenu = nullptr;
};
