#pragma once

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// Mouse and wheel events sent straight to a widget, with the buttons held
// during the event stated (QTest moves carry no buttons).
inline void SendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// One wheel notch (120) up, or down for a negative sign.
inline void SendWheel(QWidget *widget, const QPoint &pos, int sign)
{
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, sign * 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Moves the real pointer too, as the view's hover pass skips stale movement;
// false when the pointer could not be placed there.
inline bool MovePointer(QWidget *widget, const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QCursor::setPos(widget->mapToGlobal(pos));
    SendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, modifiers);
    return QCursor::pos() == widget->mapToGlobal(pos);
}
