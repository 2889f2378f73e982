#pragma once

#include <QMetaType>

// What a pane split creates beside the pane.
enum ViewSplit_e
{
    ViewSplitCopy = 0,     // a new view with the same content
    ViewSplitInstance = 1, // another pane of the same view
    ViewSplitEmpty = 2,    // a new, empty view
    ViewSplitPlotter = 3,  // an analysis pane
};

Q_DECLARE_METATYPE(ViewSplit_e)
