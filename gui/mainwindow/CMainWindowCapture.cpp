/*
 * Opens the screenshot dialog modally, given the window's size and the active viewer's, or an
 * invalid QSize without a viewer.
 */
#include "gui/mainwindow/CMainWindow.h"

#include "gui/playback/CScreenshotDialog.h"
#include "view/panes/COglViewer.h"

void CMainWindow::SlotExportScreenshot()
{
    const COglViewer *viewer = GetActiveViewer();
    CScreenshotDialog dialog;
    dialog.SetReferenceSizes(size(), viewer ? viewer->size() : QSize());
    dialog.exec();
}
