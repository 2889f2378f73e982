#pragma once

// The real views the drawing benchmarks time.
#include "BenchApplication.h"

#include "core/preferences/CPreferences.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/shaders/CShaderManager.h"

#include <QCoreApplication>

// The application with the views' shader programs, drawing no rotation axis.
inline void PrepareBenchViews()
{
    OpenGLBenchApplication();
    CShaderManager::Instance()->CreatePrograms();
    CPreferences::Instance().SetRotationAxisVisibility(0);
    CPreferences::Instance().UpdateCachedValues();
}

// Shows the view at 800 x 600 and waits until it draws at that size.
inline void ShowBenchView(COpenGLDrawer &view)
{
    view.resize(800, 600);
    view.show();
    while (!view.isValid() || view.GetViewportWidth() != 800)
        QCoreApplication::processEvents();
}
