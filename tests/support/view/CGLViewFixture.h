#pragma once

#include "support/view/CTestDrawable.h"

#include "view/opengl/COpenGLDrawer.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/preferences/CPreferences.h"

// Whether an OpenGL context of the default format can be made current here.
bool OpenGLAvailable();

// Shows real views with the shared programs created, a plain background and
// no overlays over the scene; skips the test where OpenGL is missing. The
// drawables and views it made go at the end, with their context current.
class CGLViewFixture : public ::testing::Test
{
protected:
    static const QColor kBackground;

    void SetUp() override;
    void TearDown() override;
    // The plain background without axes again; a main window loads the
    // stored preferences over them when it is made.
    static void UsePlainBackground();

    // A view of that size, shown and initialised, with a simulation of its own.
    COpenGLDrawer *MakeView(int width, int height, qint64 viewId = 1);
    // A drawable of the view's simulation; with a mesh when one is given.
    CTestDrawable *AddDrawable(COpenGLDrawer *view, const STestMesh *mesh = nullptr);
    // Renders the view with a full redraw and reads its frame back.
    QImage Render(COpenGLDrawer *view, int redrawKind = 2);
    static QColor Pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }
    // The pixel of the world point (x, y) in a frame of a view looking along z.
    static QPoint PixelOf(const COpenGLDrawer *view, const QImage &image, double x, double y);
    qint64 SimulationOf(const COpenGLDrawer *view) const;

    std::vector<std::unique_ptr<COpenGLDrawer>> m_Views;
    std::vector<qint64> m_Simulations;
    std::vector<std::unique_ptr<CTestDrawable>> m_Drawables;
    std::unique_ptr<CPreferences> m_SavedPreferences;
};
