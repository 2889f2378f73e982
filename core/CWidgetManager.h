#pragma once

#include <QtGlobal>

// Registry of the application's main widgets, through which model code
// reaches the views of the main window.
class CWidgetManager
{
public:
    static CWidgetManager *Instance();

    // Redraws the views with the id (-1: every view); immediate repaints at
    // once, update actions refreshes the window's actions. Without a main
    // window there is no view to redraw.
    void UpdateViews(qint64 viewId, bool immediate, bool updateActions);

private:
    CWidgetManager() = default;
};
