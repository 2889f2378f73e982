/*
 * Feeds the application's mouse events to the slider's DragHandle until a button is released, when
 * the filter takes itself off the application.
 */
#include "gui/widgets/CEventFilter.h"

#include "gui/widgets/CMultipleHandleSlider.h"

#include <QCoreApplication>
#include <QMouseEvent>

CEventFilter::CEventFilter(CMultipleHandleSlider *slider, QObject *parent)
    : QObject(parent), m_pSlider(slider)
{
}

bool CEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    if (event->type() == QEvent::MouseMove) {
        // The event may be meant for another widget, so its global position is mapped into the
        // slider instead of using the local one.
        m_pSlider->DragHandle(m_pSlider->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPos()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        QCoreApplication::instance()->removeEventFilter(this);
        // A quiet slider ends the drag without the signal.
        if (!m_pSlider->m_bQuiet)
            emit m_pSlider->HandleReleased(-1);
        return true;
    }
    return false;
}
