#pragma once

#include "core/modules/CModuleRegistry.h"
#include "gui/mainwindow/CMainWindow.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CPlot3DSimulation;
class QAction;

// A shown 1280 x 900 main window over a registry of the product's modules,
// its active view ready, a folder for the files a test writes and the
// two-block "wing" set to write there. A derived SetUp returns at once when
// SetUpStopped.
class CPlot3DWindowFixture : public CGLViewFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    bool SetUpStopped() const { return IsSkipped() || HasFatalFailure(); }

    // The wing set written and opened through "Analyze..." > "PLOT3D", as a
    // user does; null when that failed.
    CPlot3DSimulation *OpenWing();
    // The wing opened, every block selected, shaded and coloured by the
    // variable through the window's commands, as a user does; null when a
    // step failed.
    CPlot3DSimulation *OpenWingShadedBy(const QString &variable);
    // Closes the active view's simulation by its tab, answering "Close";
    // the titles of the boxes that asked.
    QStringList CloseActiveTab();
    // The entry of that text in any of the window's menus, else null.
    QAction *MenuAction(const QString &text) const;
    // The entry with that tool tip in any of the window's toolbars, else null.
    QAction *ToolBarAction(const QString &toolTip) const;

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    QTemporaryDir m_Root;
    CPlot3DWindowScene m_Scene;
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
    COpenGLDrawer *m_pView = nullptr;
};
