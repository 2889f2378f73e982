/*
 * Steps that act on the main window and its view as a user would, and checks of the input files it
 * writes. Steps that trigger an entry or press a button process pending events before they return,
 * so that the window has caught up. PickZoneFace describes one face and leaves the picking to
 * PickInView. ExpectExportedGeometry exports through scripted prompts and leaves the comparison to
 * ExpectInputFileLines.
 */
#include "support/modules/frisa/FrisaWindowSteps.h"

#include "core/items/ISelectable.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/geometry/SViewCamera.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/mainwindow/ProductVersion.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTreeWidget.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CPlot3DWindowScene.h"
#include "support/view/ViewInput.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

QAction *WindowAction(CMainWindow &window, const QString &text)
{
    for (QAction *action : window.GetWindowActions()) {
        // The whole text has to match, including a mnemonic's ampersand, and the first match wins.
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QStringList FileLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read %1>").arg(fileName)};
    // A final newline gives an empty last entry, so "a\nb\n" counts as three lines. The file is
    // opened without text translation, so carriage returns stay in the lines.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

QVector<CZone *> ImportWingZones(const QMainWindow &window, CPlot3DWindowScene &scene, const QString &folder,
                                 const ISimulation &simulation)
{
    QAction *import = ShownMenuPath(window, {"File", "Import", "Plot3D..."});
    if (!scene.WriteWing(folder) || !import)
        return {};
    CScriptedPromptService prompts;
    // The answers are queued before the import is triggered and in the order it asks: first the
    // grid file, then the rows 0 and 1 for the two blocks.
    prompts.Answer(QStringList{scene.grid});
    prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0, 1}}});
    import->trigger();
    QCoreApplication::processEvents();
    QVector<CZone *> zones;
    for (CItem *item : simulation.GetItemList(CZone::kItemType))
        zones.append(dynamic_cast<CZone *>(item));
    return zones;
}

void TurnToWingFaces(COpenGLDrawer &view)
{
    SViewCamera camera;
    // Starting from a reset camera makes the result independent of what the view showed before.
    // The box to fit is 10 by 4 by 3 around (4.5, 1.5, 1), and the turn about the y direction
    // comes after the fit.
    camera.Reset();
    view.SetCamera(camera, 0);
    view.FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{9.5, 3.5, 2.5});
    view.RotateAboutPoint(DVector3D{2.0, 1.5, 1.0}, DVector3D{0.0, 1.0, 0.0}, 40.0);
}

bool PickZoneFace(COpenGLDrawer &view, qint64 viewId, const CZone &zone, qint64 face, const DVector3D &point,
                  Qt::KeyboardModifiers modifiers)
{
    const auto isFace = [&zone, face](const ISelectable &selectable) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(&selectable);
        // The face number alone would also fit the same face of another zone under the pointer, so
        // the zone's id is compared as well.
        return surface && selectable.GetMask() == CZone::kFaceMask && selectable.GetItemId() == zone.GetId() &&
               surface->GetBlockFace() == face;
    };
    return PickInView(view, viewId, point, isFace, modifiers) != nullptr;
}

bool TriggerEntry(QAction *entry)
{
    if (!entry || !entry->isEnabled())
        return false;
    entry->trigger();
    QCoreApplication::processEvents();
    return true;
}

void CloseBCDock(const QMainWindow &window)
{
    CloseDock(window, QStringLiteral("CBCDataDock"));
}

void CloseDock(const QMainWindow &window, const QString &objectName)
{
    CloseDockByButton(window.findChild<QDockWidget *>(objectName));
}

void CloseDockByButton(QWidget *dock)
{
    // A failed ASSERT leaves only this function; the caller carries on with the failure recorded.
    // A dock name that CloseDock cannot find ends here as a null pointer.
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    auto *close = dock->findChild<QPushButton *>(QStringLiteral("m_pCloseB"));
    ASSERT_NE(close, nullptr);
    close->click();
    QCoreApplication::processEvents();
}


ISelectable *PickInView(COpenGLDrawer &view, qint64 viewId, const DVector3D &point,
                        const std::function<bool(const ISelectable &)> &wanted, Qt::KeyboardModifiers modifiers)
{
    CWidgetManager::Instance()->UpdateViews(viewId, true, false);
    QCoreApplication::processEvents();
    // Grabbing the framebuffer renders the view at once, so the projection and the hover below
    // work on the current drawing.
    view.grabFramebuffer();
    const QPoint at = view.ProjectToWidget(point);
    // From elsewhere first, so that the move to the point is a fresh hover.
    if (!MovePointer(&view, QPoint(1, 1), modifiers) || !MovePointer(&view, at, modifiers))
        return nullptr;
    const auto hovered = [&view]() -> ISelectable * {
        // Read anew on each call, since a key press can change the index. An index outside the
        // list gives null, which the callers take as nothing hovered.
        return view.GetHoverCandidates().value(int(view.GetHoverIndex()));
    };
    // The number of presses is limited by the number of candidates, so the loop ends even when
    // none is wanted: three candidates get at most three presses.
    for (int n = 0; n < view.GetHoverCandidates().size() && hovered() && !wanted(*hovered()); ++n)
        QTest::keyClick(&view, Qt::Key_Space, modifiers);
    ISelectable *picked = hovered();
    // The loop can also end on an unwanted candidate, so the last one is checked again before
    // anything is clicked.
    if (!picked || !wanted(*picked))
        return nullptr;
    QTest::mouseClick(&view, Qt::LeftButton, modifiers, at);
    QCoreApplication::processEvents();
    return picked;
}

void ExpectInputFileLines(const QString &written, const QString &expectedFile,
                          const QList<QPair<QString, QString>> &placeholders)
{
    SCOPED_TRACE(expectedFile.toStdString());
    QString expectedText = FileLines(expectedFile).join(QLatin1Char('\n'));
    for (const auto &placeholder : placeholders)
        expectedText.replace(placeholder.first, placeholder.second);
    const QStringList expected = expectedText.split(QLatin1Char('\n'));
    const QStringList lines = FileLines(written);
    const QRegularExpression createdOn(QStringLiteral("^#\\t Created on \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"));
    EXPECT_TRUE(createdOn.match(lines.value(1)).hasMatch()) << lines.value(1).toStdString();
    // The loop runs to the longer of the two files. Beyond the end value() gives an empty string,
    // so surplus text fails with its line number, while surplus empty lines show only in the size
    // check at the end.
    for (int n = 0; n < std::max(lines.size(), expected.size()); ++n) {
        if (n != 1) {
            EXPECT_EQ(lines.value(n).toStdString(), expected.value(n).toStdString()) << "line " << n + 1;
        }
    }
    EXPECT_EQ(lines.size(), expected.size());
}

void ExpectExportedGeometry(const QMainWindow &window, const QString &path, const QString &expectedFile,
                            const QString &grid)
{
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    ASSERT_TRUE(TriggerEntry(ShownMenuPath(window, {"File", "Export", "Input File..."})));
    // Exactly one save prompt and then one information message are expected, so a warning or an
    // extra question during the export fails here.
    EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
    // The geometry is looked for beside the chosen path under a longer name: saving as "wing" is
    // checked in "wing_geometry".
    ExpectInputFileLines(path + "_geometry", expectedFile,
                         {{"<version>", QLatin1String(kProductVersion)}, {"<grid>", grid}});
}
