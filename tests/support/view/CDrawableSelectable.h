#pragma once

#include "support/selection/CTestSelectable.h"

#include <QVector>

class IDrawable;

// A registered test selectable that owns no drawables but answers the ones
// it is given, so that the view fits, focuses and demotes through it.
class CDrawableSelectable : public CTestSelectable
{
    Q_OBJECT

public:
    CDrawableSelectable(qint64 simulationId, qint64 viewId, const QVector<IDrawable *> &drawables, qint64 itemId = -1);

    QVector<IDrawable *> GetDrawables(bool) const override { return m_Drawables; }

private:
    QVector<IDrawable *> m_Drawables;
};
