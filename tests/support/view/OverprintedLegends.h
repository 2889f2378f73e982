#pragma once

#include <QRect>
#include <QStringList>
#include <QVector>

#include "view/opengl/COpenGLDrawer.h"

#include <QString>

// What the view's last frame painted of its legends wrongly, each told by
// the legend's title: a part past the view or on one of the kept
// rectangles (a headline, the corner axes), labels on each other or on the
// titles, a bar too short for its labels, a legend on another.
QStringList OverprintedLegends(const COpenGLDrawer &view, const QVector<QRect> &kept = {});

// The title a painted legend shows.
QString PaintedLegendTitle(const COpenGLDrawer::SPaintedLegend &painted);
