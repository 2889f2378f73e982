#pragma once

#include "gui/mainwindow/IAnalyzeItemViewer.h"

#include <QList>
#include <QPointer>

class QAction;
class QDropEvent;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The analysis pane of the view splitter: one analysis item's widget 0 under
// a headline with the split menus (an empty view or a pane with a new item
// of a chosen type), maximise, swap between a chart and its work table,
// export of the item's data and close. The item keeps its widget; the pane
// only lends it a place. Items are dropped on it from the analysis data
// dock; selectables dropped on it go to the shown item.
class CAnalyzeItemViewer : public IAnalyzeItemViewer
{
    Q_OBJECT

public:
    // An item type below 0 makes an empty pane; any other type a pane with a
    // new item of that type, when the factory makes one.
    CAnalyzeItemViewer(qint64 viewId, qint64 viewIndex, qint64 itemType, QWidget *parent = nullptr);
    ~CAnalyzeItemViewer() override;

    QWidget *GetItemWidget() const override;
    void SetAnalyzeItem(qint64 itemId, bool detach, bool show) override;
    void ShowItemWidget();
    QString Title() const;
    QMenu *SplitMenu(Qt::Orientation orientation) const;
    QPushButton *SwapButton() const { return m_pSwapB; }

    // Writes the shown item's export text to a file the user picks; a
    // failed open, write or commit is reported and keeps the earlier file.
    void ExportData();
    void CloseView();
    void SwapView();
    void ToggleExpanded();

public slots:
    void SlotPlotterSplit();
    void SlotAnalyzeItemNameChanged(qint64 nId);
    void SlotAnalyzeItemDeleted(qint64 nId);
    void SlotUpdateTimeHistoryEnabled();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The widget a drag comes from; null for drags from other programs.
    virtual const QObject *DropSource(const QDropEvent *event) const;

private:
    void BuildForm();
    QMenu *BuildSplitMenu(QToolButton *button, Qt::Orientation orientation, QList<QAction *> &actions);
    void DetachWidget();
    void UpdateSwapEnabled();

    QGridLayout *m_pFrameGridLayout = nullptr;
    QFrame *m_pHeadlineFrame = nullptr;
    QLabel *m_pViewName = nullptr;
    QToolButton *m_pSplitVB = nullptr;
    QToolButton *m_pSplitHB = nullptr;
    QPushButton *m_pExpandViewB = nullptr;
    QPushButton *m_pSwapB = nullptr;
    QPushButton *m_pExportB = nullptr;
    QPushButton *m_pCloseViewB = nullptr;
    QMenu *m_pHorizontalMenu = nullptr;
    QMenu *m_pVerticalMenu = nullptr;
    QList<QAction *> m_HorizontalActions;
    QList<QAction *> m_VerticalActions;
    QPointer<QWidget> m_pShownWidget;
};
