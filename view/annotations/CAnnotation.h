#pragma once

#include <QPoint>

// Something a 3D view draws over its scene in widget pixels.
class CAnnotation
{
public:
    virtual ~CAnnotation() = default;

    virtual bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    virtual void SetPosition(const QPoint &position) { m_Position = position; }
    virtual QPoint GetPosition() const { return m_Position; }

private:
    bool m_bVisible = false;
    QPoint m_Position{50, 50};
};
