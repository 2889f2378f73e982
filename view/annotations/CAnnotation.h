#pragma once

#include "core/simulation/IAnnotation.h"

#include <QPoint>
#include <QRect>

class QPainter;

// Something a 3D view draws over its scene in widget pixels.
class CAnnotation : public IAnnotation
{
public:
    bool IsVisible() const override { return m_bVisible; }
    void SetVisible(bool visible) override { m_bVisible = visible; }
    void SetPosition(const QPoint &position) override { m_Position = position; }
    QPoint GetPosition() const override { return m_Position; }

    // The flag stored after the legend's size: a drawable's legend is painted
    // only while it is set.
    bool IsShown() const { return m_bShown; }
    void SetShown(bool shown) { m_bShown = shown; }
    // The rectangle the annotation covers on screen; empty until it paints.
    virtual QRect GetRect() const { return QRect(m_Position, QSize()); }
    // Draws the annotation; the kinds draw themselves.
    virtual void Paint(QPainter &) {}

private:
    bool m_bVisible = false;
    bool m_bShown = true;
    QPoint m_Position{50, 50};
};
