/*
 * Paints the whole button itself, without the base class, so a text or icon set on it does not
 * show.
 */
#include "gui/widgets/CSwitchButton.h"

#include <QPainter>
#include <QRadialGradient>

void CSwitchButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QRect track(rect().left(), rect().top(), width() - 4, height() - 4);
    painter.setBrush(isChecked() ? QColor(30, 144, 255) : QColor(200, 200, 200));
    painter.drawRect(track);

    QRadialGradient gradient(QPointF(0.5, 0.5), 1.0, QPointF(0.5, 0.5));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0, QColor(250, 250, 250));
    gradient.setColorAt(0.4, QColor(230, 230, 230));
    gradient.setColorAt(0.8, QColor(220, 220, 220));
    painter.setBrush(gradient);
    // A button 64 wide has a track of 60 and a knob of 29, drawn from x = 2 when off and from x =
    // 29 when on.
    const int left = isChecked() ? track.center().x() : track.left() + 2;
    painter.drawRect(QRect(left, track.top() + 2, track.width() / 2 - 1, track.height() - 4));
}
