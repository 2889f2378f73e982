#pragma once

#include "core/simulation/IAnnotation.h"

#include <QPoint>

// Something a 3D view draws over its scene in widget pixels.
class CAnnotation : public IAnnotation
{
public:
    bool IsVisible() const override { return m_bVisible; }
    void SetVisible(bool visible) override { m_bVisible = visible; }
    void SetPosition(const QPoint &position) override { m_Position = position; }
    QPoint GetPosition() const override { return m_Position; }

private:
    bool m_bVisible = false;
    QPoint m_Position{50, 50};
};
