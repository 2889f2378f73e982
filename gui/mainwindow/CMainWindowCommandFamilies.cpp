// The command families of the Display, Edit, Selection, Transform and Mirror
// menus and toolbars, given the window's actions and toolbar widgets.
#include "gui/mainwindow/CMainWindow.h"

#include "gui/commands/CDisplayCommands.h"
#include "gui/commands/CEditCommands.h"
#include "gui/commands/CMirrorCommands.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/widgets/CSliderWithValue.h"

#include <QAction>

// Must run after CreateActions and after the toolbar widgets exist, because the bundles take the
// pointer values as they stand now; a member set later would not reach them. The display commands
// come first, since the variable and edit commands are constructed with a reference to them.
void CMainWindow::CreateCommands()
{
    SDisplayCommandWidgets display;
    display.applyToChildren = m_pApplyToChildrenA;
    display.show = m_pShowA;
    display.hide = m_pHideA;
    display.displayTypes = m_DisplayTypeActions;
    display.gridOnNodes = m_pGridOnNodesA;
    display.gridOnCellCenter = m_pGridOnCellCenterA;
    display.showNodes = m_pShowNodesA;
    display.hideNodes = m_pHideNodesA;
    display.showHoles = m_pShowHolesA;
    display.hideHoles = m_pHideHolesA;
    display.geometryColor = m_pGeometryColorA;
    display.scalarColor = m_pScalarColorA;
    display.shadeColor = m_pShadeColorA;
    display.wireframeColor = m_pWireframeColorA;
    display.lineThickness = m_pLineThicknessA;
    display.rainbowColor = m_pRainbowColorA;
    display.transparency = m_pTransparencyA;
    display.globalTransparency = m_pGlobalTransparencyA;
    // Copies the list in its creation order: None, Wireframe, Bounding Box.
    display.demotion = m_DemotionActions;
    display.transparencySlider = m_pTransparencySlider;
    m_pDisplayCommands = new CDisplayCommands(*this, display);

    SVariableCommandWidgets variables;
    variables.scalarField = m_pScalarFunctionE;
    variables.vectorField = m_pVectorFunctionE;
    variables.browseScalar = m_pBrowseScalarA;
    variables.browseVector = m_pBrowseVectorA;
    variables.browseThreshold = m_pBrowseThresholdA;
    variables.thresholdEnable = m_pThresholdEnableCB;
    variables.thresholdSlider = m_pThresholdSlider;
    variables.thresholdMin = m_pThresholdMinE;
    variables.thresholdMax = m_pThresholdMaxE;
    variables.bindLocal = m_pBindLocalCB;
    variables.localRange = m_pLocalRangeA;
    variables.globalRange = m_pGlobalRangeA;
    variables.toggleLegend = m_pToggleLegendA;
    variables.colormap = m_pColormapA;
    variables.colormapDialog = m_pColormapDialogA;
    variables.vectorDialog = m_pVectorDialogA;
    // Dereferences m_pDisplayCommands, so this cannot move above the line that creates it.
    m_pVariableCommands = new CVariableCommands(*this, *m_pDisplayCommands, variables);

    SEditCommandWidgets edit;
    edit.deleteItems = m_pDeleteA;
    edit.duplicate = m_pDuplicateA;
    edit.selectAll = m_pSelectAllA;
    edit.deselectAll = m_pDeselectAllA;
    edit.toggleSelection = m_pToggleSelectionA;
    edit.selectAdjacent = m_pSelectAdjacentA;
    edit.resetTransform = m_pResetTransformA;
    edit.unify = m_pUnifyA;
    edit.angleLimit = m_pAngleLimitA;
    // Depends on the display commands too, but not on the variable commands; those two could trade
    // places.
    m_pEditCommands = new CEditCommands(*this, *m_pDisplayCommands, edit);

    // The mirror family needs only the window and its own widgets, so its place in the order is
    // free.
    SMirrorCommandWidgets mirror;
    mirror.mirror = m_MirrorActions;
    mirror.periodic = m_PeriodicActions;
    mirror.sectorsLabel = m_pSectorsT;
    // X, Y, Z, as in m_MirrorActions and m_PeriodicActions, so one index names the same axis in
    // each list. The offsets below keep this order too.
    mirror.sectors = {m_pSectorXSB, m_pSectorYSB, m_pSectorZSB};
    mirror.offsetLabel = m_pOffsetT;
    mirror.offsets = {m_pMirrorOffsetXE, m_pMirrorOffsetYE, m_pMirrorOffsetZE};
    mirror.displayExtension = m_pDisplayExtensionA;
    m_pMirrorCommands = new CMirrorCommands(*this, mirror);
}

// Forwards to the mirror commands, which exist only once CreateCommands has run; while the pointer
// is null the call does nothing. The axis is passed on without a range check here.
void CMainWindow::ToggleMirrorDisplay(int axis)
{
    if (m_pMirrorCommands)
        m_pMirrorCommands->ToggleMirrorDisplay(axis);
}

// Guarded like ToggleMirrorDisplay, so a call made before the commands exist is ignored and not
// queued for later.
void CMainWindow::ApplyPeriodicSettings()
{
    if (m_pMirrorCommands)
        m_pMirrorCommands->ApplyPeriodicSettings();
}

// The same null guard lets a toolbar refresh arrive during construction without effect.
void CMainWindow::UpdateMirrorToolBar()
{
    if (m_pMirrorCommands)
        m_pMirrorCommands->UpdateMirrorToolBar();
}
