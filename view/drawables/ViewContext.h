#pragma once

#include <QtGlobal>

// Makes the OpenGL context of the 3D view with that id current; false when
// no such view exists or it has no context yet.
bool MakeViewContextCurrent(qint64 viewId);
