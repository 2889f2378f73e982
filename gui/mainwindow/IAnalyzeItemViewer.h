#pragma once

#include "foundation/TInstalledMaker.h"
#include "view/panes/IViewer.h"
#include "view/panes/ViewSplit_e.h"

#include <QWidget>

// An analysis pane of the main window's view splitter, made by the analysis
// layer's installed maker from (view id, view index, analysis item type).
// The window reads its identities and expanded flag and listens to its five
// signals.
class IAnalyzeItemViewer : public QWidget,
                           public IViewer,
                           public TInstalledMaker<IAnalyzeItemViewer, qint64, qint64, qint64>
{
    Q_OBJECT

public:
    ~IAnalyzeItemViewer() override = default;

    int GetViewerKind() const override { return 1; }
    // The widget of the shown analysis item, null without one.
    virtual QWidget *GetItemWidget() const = 0;
    // Shows the analysis item (-1: none); with detach the widget shown so
    // far leaves the pane first.
    virtual void SetAnalyzeItem(qint64 itemId, bool detach, bool show) = 0;

    qint64 m_nViewId = -1;
    qint64 m_nViewIndex = -1;
    bool m_bExpanded = false;
    qint64 m_nAnalyzeItemId = -1;

signals:
    void SignalActivated(qint64 nViewIndex);
    void SignalSplit(qint64 nViewIndex, Qt::Orientation eOrientation, ViewSplit_e eSplit, qint64 nCat);
    void SignalClose(qint64 nViewIndex);
    void SignalExpand(qint64 nViewIndex, bool bExpand);
    void SignalAnalyzeItemLoaded(qint64 nViewIndex, qint64 nItemId);

protected:
    IAnalyzeItemViewer(qint64 viewId, qint64 viewIndex) : m_nViewId(viewId), m_nViewIndex(viewIndex) {}
};

extern template class TInstalledMaker<IAnalyzeItemViewer, qint64, qint64, qint64>;
