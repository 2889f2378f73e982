// The window's own menus and the recent-file list.
#include "gui/mainwindow/CMainWindow.h"

#include "core/preferences/CPreferences.h"
#include "gui/mainwindow/RecentFileList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace
{
// A submenu with the button's text, icon and actions.
QMenu *AddButtonMenu(QMenu *parent, QToolButton *button)
{
    // The menu takes the actions the button has at this moment, so the button must be filled
    // first. The actions are shared and not copied: a change of text or state shows in both
    // places, and a slot sees the same sender either way.
    QMenu *menu = parent->addMenu(button->icon(), button->text());
    menu->addActions(button->actions());
    return menu;
}
} // namespace

// Arranges actions that must exist already, those of the two tool buttons included. Menus needed
// later are kept in members: the Import and Export slots pop theirs up, and the context menu
// borrows Transform, Align and Display.
void CMainWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu("File");
    AddButtonMenu(file, m_pNewSimulationB);
    file->addActions({m_pSaveA, m_pSaveAsA, m_pOpenA});
    // The entries are put in once. UpdateRecentFilesMenu later changes their texts and visibility
    // without rebuilding the menu.
    m_pRecentFilesMenu = file->addMenu("Recent Files");
    m_pRecentFilesMenu->addActions(m_RecentFileActions);
    m_pRecentFilesMenu->addSeparator();
    m_pRecentFilesMenu->addAction(m_pClearRecentA);
    AddButtonMenu(file, m_pAnalyzeB);
    file->addSeparator();
    m_pImportMenu = file->addMenu(QIcon(":/Icons/Import.png"), "Import");
    QMenu *importRestart = m_pImportMenu->addMenu("Restart");
    importRestart->addActions({m_pImportSimulationRestartA, m_pImportSimulationDisplayA, m_pImportCompleteRestartA,
                               m_pImportCompleteDisplayA});
    m_pExportMenu = file->addMenu(QIcon(":/Icons/Export.png"), "Export");
    QMenu *exportRestart = m_pExportMenu->addMenu("Restart");
    exportRestart->addActions({m_pExportSimulationRestartA, m_pExportCompleteRestartA});
    m_pExportMenu->addActions({m_pScreenshotA, m_pDisplayStateA});
    file->addSeparator();
    file->addAction(m_pPreferencesA);
    file->addSeparator();
    file->addAction(m_pExitA);

    QMenu *edit = menuBar()->addMenu("Edit");
    edit->addActions({m_pUndoA, m_pRedoA, m_pDuplicateA, m_pDeleteA});
    edit->addSeparator();
    m_pTransformMenu = edit->addMenu("Transform");
    m_pTransformMenu->addActions({m_pTranslateA, m_pRotateA, m_pScaleA, m_pMirrorA, m_pResetTransformA});

    QMenu *view = menuBar()->addMenu("View");
    QMenu *zoom = view->addMenu("Zoom");
    zoom->addActions({m_pZoomInA, m_pZoomOutA, m_pZoomToFitA, m_pZoomToSelectionA, m_pResetViewA});
    m_pAlignMenu = view->addMenu("Align");
    m_pAlignMenu->addActions(m_AlignActions);
    view->addSeparator();
    // This menu starts out empty, and the member gives access to it for adding entries.
    m_pToolbarsMenu = view->addMenu("Toolbars");
    view->addSeparator();
    view->addActions({m_pTerminalA, m_pDefaultViewA});

    QMenu *selection = menuBar()->addMenu("Selection");
    m_pMaskMenu = selection->addMenu(QIcon(":/Icons/mask.png"), "Mask");
    // The master action that SlotToggleMask reads comes first, set apart by the separator from
    // anything appended later.
    m_pMaskMenu->addAction(m_pToggleMasksA);
    m_pMaskMenu->addSeparator();
    selection->addSeparator();
    selection->addActions({m_pSelectAllA, m_pToggleSelectionA, m_pDeselectAllA});
    selection->addSeparator();
    selection->addActions({m_pAngleLimitA, m_pSelectAdjacentA});

    m_pDisplayMenu = menuBar()->addMenu("Display");
    m_pDisplayMenu->addActions({m_pShowA, m_pHideA});
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addActions(m_DisplayTypeActions);
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addActions({m_pGridOnNodesA, m_pGridOnCellCenterA});
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addActions({m_pHideNodesA, m_pShowNodesA});
    m_pDisplayMenu->addSeparator();
    m_pMirrorMenu = m_pDisplayMenu->addMenu(QIcon(":/Icons/mirror.png"), "Mirror");
    m_pMirrorMenu->addActions(m_MirrorActions);
    m_pMirrorMenu->addSeparator();
    m_pMirrorMenu->addActions(m_PeriodicActions);
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addActions({m_pWireframeColorA, m_pLineThicknessA, m_pShadeColorA, m_pRainbowColorA});
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addActions({m_pShowHolesA, m_pHideHolesA});
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addActions({m_pGeometryColorA, m_pScalarColorA});
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addActions(
        {m_pLocalRangeA, m_pGlobalRangeA, m_pColormapDialogA, m_pVectorDialogA, m_pUnifyA});
    m_pDisplayMenu->addSeparator();
    m_pDisplayMenu->addAction(m_pDisplayExtensionA);
}

// Entry i stands for file i of the stored list, which SlotOpenRecentFiles relies on, so this must
// run after each change to the list. With two files, entries 0 and 1 are shown and the rest are
// hidden.
void CMainWindow::UpdateRecentFilesMenu()
{
    const QStringList files = CPreferences::Instance().GetRecentFiles();
    for (int i = 0; i < m_RecentFileActions.size(); ++i) {
        QAction *action = m_RecentFileActions.at(i);
        // A lone '&' in a path would mark a mnemonic instead of showing.
        action->setText(i < files.size() ? QString(files.at(i)).replace(QLatin1Char('&'), QStringLiteral("&&"))
                                         : QStringLiteral("None"));
        action->setVisible(i < files.size());
    }
    m_pRecentFilesMenu->setEnabled(!files.isEmpty());
    // This action is the line by which the File menu shows the submenu, so it is greyed out along
    // with an empty list.
    m_pRecentFilesMenu->menuAction()->setEnabled(!files.isEmpty());
}

// The list is changed, saved and then shown. Saving at once means the entry does not depend on the
// program ending in the regular way.
void CMainWindow::AddRecentFile(const QString &path)
{
    CPreferences &preferences = CPreferences::Instance();
    preferences.SetRecentFiles(WithRecentFile(preferences.GetRecentFiles(), path, kRecentFileCount));
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    UpdateRecentFilesMenu();
}

// The path comes from the preferences and not from the action's text, where an '&' is doubled. An
// unknown sender gives index -1, for which value() returns an empty string instead of failing.
void CMainWindow::SlotOpenRecentFiles()
{
    const int index = SenderIndex(m_RecentFileActions);
    const QString path = CPreferences::Instance().GetRecentFiles().value(index);
    if (index >= 0 && !path.isEmpty())
        SlotOpenSimulation(path);
}

// The empty list is saved at once too, so the old entries do not come back at the next start.
void CMainWindow::SlotClearRecentFiles()
{
    CPreferences &preferences = CPreferences::Instance();
    preferences.SetRecentFiles(QStringList());
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    UpdateRecentFilesMenu();
}

// The result is -1 if the sender is not in the list, or if no signal is being handled, as sender()
// is null then. It has to be tested before it is used to index a list.
int CMainWindow::SenderIndex(const QList<QAction *> &actions) const
{
    return actions.indexOf(qobject_cast<QAction *>(sender()));
}
