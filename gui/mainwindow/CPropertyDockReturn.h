#pragma once

#include <QObject>
#include <QPointer>

class CMainWindow;
class IAnalyzeItemPropertyDock;
class QWidget;

// Gives the window's Properties dock, which its title bar cannot close, its
// place back once the dock that took it closes. A dock that opens closes
// every other, Properties too; when that dock (or the one that in turn took
// its place) closes, Properties shows again the item it showed, while an
// analysis pane still shows that item and the active view has a simulation.
// Properties that the user closed stays closed, and so does Properties that
// a dock asked to close without showing. Owned by the window; made before
// the docks, so that it hears a close request before they do.
class CPropertyDockReturn : public QObject
{
public:
    explicit CPropertyDockReturn(CMainWindow &window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NoteCloseRequest(QWidget *requester);
    void Watch(QWidget *taker);
    void Forget();
    void Queue();
    void GiveBack();
    IAnalyzeItemPropertyDock *Dock() const;
    bool PaneShows(qint64 itemId) const;

    CMainWindow &m_Window;
    // The item Properties showed, and the dock in its place since.
    qint64 m_nItemId = -1;
    QPointer<QWidget> m_pTaker;
    bool m_bTaken = false;
    bool m_bQueued = false;
};
