#pragma once

// The paints of a view timed as they happen: an event filter on the view's
// drawing widget runs each paint event itself, waits for the context to
// finish what it drew (glFinish: llvmpipe's threads rasterize after the
// calls return) and keeps its seconds, with whether `marked` held when it
// began. Installed for its lifetime.
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QVector>
#include <QWidget>

#include <functional>
#include <utility>

class CViewPaintTimes : public QObject
{
public:
    struct SPaint
    {
        double seconds;
        bool marked;
    };

    CViewPaintTimes(QWidget &view, std::function<bool()> marked) : m_View(view), m_Marked(std::move(marked))
    {
        m_View.installEventFilter(this);
    }
    ~CViewPaintTimes() override { m_View.removeEventFilter(this); }
    CViewPaintTimes(const CViewPaintTimes &) = delete;
    CViewPaintTimes &operator=(const CViewPaintTimes &) = delete;

    const QVector<SPaint> &Paints() const { return m_Paints; }

    // The seconds of the first paint after `from` that began marked; -1
    // when none did.
    double FirstMarked(int from = 0) const
    {
        for (int i = from; i < m_Paints.size(); ++i) {
            if (m_Paints[i].marked)
                return m_Paints[i].seconds;
        }
        return -1.0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_View || event->type() != QEvent::Paint || m_bInside)
            return false;
        const bool marked = m_Marked();
        QElapsedTimer clock;
        clock.start();
        m_bInside = true;
        watched->event(event);
        m_bInside = false;
        if (QOpenGLContext *context = QOpenGLContext::currentContext())
            context->functions()->glFinish();
        m_Paints.append(SPaint{double(clock.nsecsElapsed()) / 1e9, marked});
        return true;
    }

private:
    QWidget &m_View;
    std::function<bool()> m_Marked;
    QVector<SPaint> m_Paints;
    bool m_bInside = false;
};
