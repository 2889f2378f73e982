#pragma once

#include "gui/mainwindow/IAnalyzeItemViewer.h"

#include <QPointer>

class QGridLayout;
class QLabel;

// The analysis pane: shows one analysis item's widget below a headline with
// the expand and close buttons; a click activates it.
class CAnalyzeItemViewer : public IAnalyzeItemViewer
{
    Q_OBJECT

public:
    CAnalyzeItemViewer(qint64 viewId, qint64 viewIndex, qint64 itemType, QWidget *parent = nullptr);

    QWidget *GetItemWidget() const override { return m_pItemWidget; }
    qint64 GetItemType() const { return m_nItemType; }
    // Shows the widget of the analysis item (null for none) and tells the
    // window the item id.
    void ShowItem(qint64 itemId, QWidget *itemWidget);

    void ToggleExpanded();
    void RequestClose() { emit SignalClose(m_nViewIndex); }
    void RequestSplit(Qt::Orientation orientation, ViewSplit_e split)
    {
        emit SignalSplit(m_nViewIndex, orientation, split, m_nItemType);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    qint64 m_nItemType;
    QGridLayout *m_pLayout = nullptr;
    QLabel *m_pTitle = nullptr;
    QPointer<QWidget> m_pItemWidget;
};
