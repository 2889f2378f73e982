#pragma once

#include "foundation/geometry/SViewCamera.h"

#include <QHash>
#include <QList>

class COglViewer;

// Keeps the width of the scene each 3D pane shows through a split or the
// close of a pane: notes every pane's camera before anything moves, then,
// once the splitters have laid the panes out at their new sizes, fits each
// camera to its pane keeping its scene width. Panes as wide show the model
// as large, and a pane closed back to the whole area shows it as before.
class CPaneSceneWidths
{
public:
    explicit CPaneSceneWidths(const QList<COglViewer *> &panes);

    // A pane made by a split takes the camera of the pane it is made from.
    void Add(const COglViewer &made, const COglViewer &from);
    // Lets the splitters lay the panes out now, then gives each pane that
    // was noted its camera at its new size.
    void Restore(const QList<COglViewer *> &panes) const;

private:
    QHash<const COglViewer *, SViewCamera> m_Cameras;
};
