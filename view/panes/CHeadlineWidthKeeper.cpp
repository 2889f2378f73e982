/*
 * Copies the headline's minimum width hint to the pane, once at construction and again after
 * headline events that can change it.
 */
#include "view/panes/CHeadlineWidthKeeper.h"

#include <QEvent>
#include <QWidget>

CHeadlineWidthKeeper::CHeadlineWidthKeeper(QWidget *pane, QWidget *headline)
    : QObject(pane), m_pPane(pane), m_pHeadline(headline)
{
    headline->installEventFilter(this);
    Apply();
}

bool CHeadlineWidthKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pHeadline) {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::Polish:
            Apply();
            break;
        default:
            break;
        }
    }
    // The event is passed on after the update, so the headline still handles it itself.
    return QObject::eventFilter(watched, event);
}

void CHeadlineWidthKeeper::Apply()
{
    const int width = m_pHeadline->minimumSizeHint().width();
    // A headline without a usable hint reports no positive width and leaves the pane's minimum
    // alone.
    if (width > 0 && width != m_pPane->minimumWidth())
        m_pPane->setMinimumWidth(width);
}
