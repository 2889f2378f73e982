/*
 * Draws the label's text cut to its width and keeps the tool tip in step with the cut. Painting,
 * resizing and font changes all lead to the same tip update, and painting also catches a new text
 * that changes neither size nor font.
 */
#include "gui/widgets/fitting/CElidedLabel.h"

#include "foundation/PlainToolTip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

CElidedLabel::CElidedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QSize CElidedLabel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * margin();
    // The layout may shrink the label to the width of the ellipsis, but a text narrower than that,
    // such as a single "i", keeps its own smaller minimum.
    return QSize(std::min(whole.width(), ellipsis + margins.left() + margins.right()), whole.height());
}

QString CElidedLabel::Shown() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

bool CElidedLabel::IsElided() const
{
    return Shown() != text();
}

void CElidedLabel::paintEvent(QPaintEvent *)
{
    // The text as the label draws it, cut at its width; it keeps its
    // alignment and its enabled or disabled colours.
    UpdateToolTip();
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), Shown(), foregroundRole());
}

void CElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void CElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateToolTip();
}

void CElidedLabel::UpdateToolTip()
{
    // A tip that others gave the label stays.
    const QString whole = IsElided() ? PlainToolTip(text()) : QString();
    // m_TipOf is the last tip set here, empty at first. A different current tip came from
    // elsewhere and is kept; an equal new one needs no call.
    if (toolTip() != m_TipOf || whole == m_TipOf)
        return;
    m_TipOf = whole;
    setToolTip(whole);
}
