#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QChar>
#include <QString>

// The text of a point: one to three numbers split on the separator (empty
// parts kept, blanks around each number allowed), missing components 0.
// An empty text is the unset point (999999 three times) and succeeds; more
// than three parts or a part that is no number fail.
DVector3D ParseVector3D(const QString &text, QChar separator, bool &ok);
