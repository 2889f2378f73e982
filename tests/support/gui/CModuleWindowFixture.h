#pragma once

#include "core/modules/CModuleRegistry.h"
#include "gui/mainwindow/CMainWindow.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IModuleInterface;
class CScriptedPromptService;
class ISimulation;
class QAction;

// The real main window over every module of the module table, in the
// application's own registry as the program has it (the item panel asks that
// one for its categories), shown with its view ready, in temporary settings;
// what is asked when it closes is answered Yes, never shown. Skips where
// OpenGL is missing. Each window gets modules made afresh, as at program
// start: a window deletes the toolbars and docks it took in from the modules.
class CModuleWindowFixture : public CGLViewFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs before the window is made: settings the window reads then.
    virtual void PrepareSettings() {}

    // The module of the type in the window's registry, or null.
    template <typename Module>
    Module *FindModule(qint64 type) const
    {
        return dynamic_cast<Module *>(FindModuleOfType(type));
    }
    IModuleInterface *FindModuleOfType(qint64 type) const;

    // The simulation "New Simulation..." → the module's entry made, as the
    // view's active one; null (with a failure) without that entry.
    ISimulation *NewSimulation(const QString &moduleName);
    // The active simulation after "Analyze..." → the module's entry, its
    // questions answered by the prompts the test gave; null (with a failure)
    // without that entry.
    ISimulation *AnalyzeThrough(const QString &moduleName);
    // The simulation of the window's view, or null.
    ISimulation *ActiveSimulation() const;
    void MakeActive(qint64 simulationId);

    // The shown entry of the window's shown menus with the text, or null:
    // other modules have entries of the same texts, hidden.
    QAction *ShownMenuAction(const QString &text) const;
    // The titles of the menu bar's shown menus.
    QStringList ShownMenus() const;
    // The entries of the shown menu of the menu bar with the title; a
    // separator reads "-".
    QStringList ShownMenuEntries(const QString &title) const;
    QStringList TabTexts() const;

    // Clicks the close button of the simulation's tab; false when it has
    // no tab.
    bool CloseTab(qint64 simulationId);
    // Clicks the simulation's tab; false when it has none or it did not
    // become the active simulation.
    bool ClickTab(qint64 simulationId);
    // Closes every tab as CloseTab does, each close agreed to and no display
    // file written; false when a simulation is left.
    bool CloseEveryTab();
    // A never-saved simulation, and one edited after "Save As..." (the
    // edit given), are closed from their tab only after the user agreed
    // to lose the unsaved data; a saved one is asked about its display
    // file only, and only when it writes one. The simulation is gone
    // afterwards.
    void ExpectTabCloseAsksAboutUnsavedData(ISimulation &simulation, const QString &folder,
                                            const std::function<void(ISimulation &)> &edit);
    // "STL Geometry..." of the file, the import's progress answered; no
    // warning is expected.
    void ImportStl(const QString &path);
    // "CGNS..." of the file into the active simulation; false without that
    // entry.
    bool ImportCgns(const QString &path);
    // Takes the simulation out of every view without saving it, as a
    // failed open would, and lets the window follow.
    void Discard(qint64 simulationId);
    // Opens the simulation file through "Open..." with the file dialog
    // answered; the active simulation afterwards, or null.
    ISimulation *OpenThroughMenu(CScriptedPromptService &prompts, const QString &path);
    // Everything selected, the scalar field set to the variable, "Shaded"
    // and "Scalar" chosen, then nothing selected, as the user does it.
    void ColourEverythingBy(const QString &variable);
    // The window's pane drawn anew: the pixels that are not background.
    int ScenePixels();
    // The window's pane drawn anew.
    QImage SceneImage();
    // The pixels in which the two images differ.
    static int ChangedPixels(const QImage &before, const QImage &after);
    // The distinct colours of the image that are clearly not grey (nor the
    // background, nor a blend of the two at an edge): a colormap's colours.
    static QSet<QRgb> MapColours(const QImage &image);

    CTemporarySettings m_Settings;
    // The current folder before the test, which analyses change; put back
    // at tear-down.
    QString m_WorkingFolder;
    std::unique_ptr<CMainWindow> m_Window;
    qint64 m_nViewId = -1;
};
