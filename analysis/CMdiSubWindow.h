#pragma once

#include <QMdiSubWindow>

// The sub-window of one analysis item in the analysis window. Closing it
// asks whether to delete the item (a work table's mirrored item) and never
// closes it otherwise; it remembers whether it was maximised or full screen
// so that a minimised one comes back as it was. It detaches the item's
// widget, which the item owns, before it goes.
class CMdiSubWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    // Window-state values kept while the sub-window is not minimised.
    static constexpr int KeptMaximized = 2;
    static constexpr int KeptFullScreen = 4;
    static constexpr int KeptOther = 8;

    explicit CMdiSubWindow(QWidget *parent);
    ~CMdiSubWindow() override;

    qint64 m_nItemId = -1;
    int m_nKeptState = KeptOther;

    // Asks whether to delete the item; on Yes detaches the widget and deletes
    // the item, or for a work table the item it mirrors.
    static bool AskAndDeleteItem(QWidget *parent, qint64 itemId, QMdiSubWindow *detaching);
    // Asks, naming the item, whether to delete it; the id to delete on Yes
    // (for a work table the item it mirrors), else -1.
    static qint64 AskItemToDelete(QWidget *parent, qint64 itemId);
    // Shows a minimised sub-window again as it was kept.
    void RestoreKeptState();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
};
