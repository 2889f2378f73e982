#pragma once

#include <QPointer>
#include <QSize>
#include <QVector>
#include <Qt>

class QDockWidget;
class QMainWindow;
class QSplitter;
class QWidget;

// The room the main window's view area has for its panes: the area itself
// and what the docks beside it can give up down to their least size. No
// pane is laid smaller than its headline, so a split that the room cannot
// hold is refused, and one it can hold makes the docks give way.
class CPaneRoom
{
public:
    CPaneRoom(QMainWindow &window, QSplitter &viewArea);

    // Whether the area still holds every pane once the pane is split in two
    // along the orientation, the new half's headline needing that size, and
    // the dock that the split opens, if any, has taken its place.
    bool HoldsSplit(QWidget &pane, Qt::Orientation orientation, const QSize &added, QDockWidget *opening) const;
    // What a dock gave up to the panes, along each orientation.
    struct SGiven
    {
        QPointer<QDockWidget> dock;
        QSize amount;
    };
    using Given = QVector<SGiven>;
    // Narrows or lowers the docks beside the area, down to their least size,
    // until the area holds every pane at its least size; what each gave is
    // added to given when it is passed.
    void MakeRoom(Given *given = nullptr) const;
    // Whether the area lacks room for its panes at their least size even
    // once the docks beside it give way.
    bool Squeezed() const;
    // Gives the docks back what they gave, as far as the area has more room
    // than its panes need; what is given back leaves given.
    void GiveBack(Given &given) const;
    // The size of every dock shown beside the area but the one.
    Given DockSizes(const QDockWidget *except) const;
    // What the docks lack of the sizes they had, raised into given.
    static void NoteShortfall(Given &given, const Given &sizes);

private:
    // What the area lacks along the orientation to hold every pane.
    int Missing(Qt::Orientation orientation) const;
    // What the docks beside it can give up along the orientation.
    int Spare(Qt::Orientation orientation) const;
    static void Note(Given &given, QDockWidget *dock, Qt::Orientation orientation, int amount);
    // What the dock takes along the orientation once it opens.
    int Taken(QDockWidget *opening, Qt::Orientation orientation) const;

    QMainWindow &m_Window;
    QSplitter &m_ViewArea;
};
