/*
 * Maps a range of doubles onto a row of child handles and turns mouse positions back into values.
 * Each handle holds its own value; the slider holds the range and the flags. A change of range,
 * inversion or size ends in Relayout, where the handles clamp and place themselves anew without a
 * signal. DragHandle inverts the placement done in CSliderHandle::SetValue, so the two formulas
 * must change together. That placement divides by maximum - minimum, so the range must keep
 * minimum < maximum.
 */
#include "gui/widgets/CMultipleHandleSlider.h"

#include "gui/widgets/CSliderHandle.h"
#include "gui/widgets/CSliderProxy.h"

#include <QMouseEvent>
#include <QPointF>

#include <cmath>

CMultipleHandleSlider::CMultipleHandleSlider(qint64 handleCount, QWidget *parent)
    : QSlider(parent), m_pProxyStyle(new CSliderProxy)
{
    setStyle(m_pProxyStyle);
    setStyleSheet(QStringLiteral(
        "QSlider::handle:horizontal {border: 0px solid #5c5c5c; width: 0px; margin: 0px 0;} "
        "QSlider::handle:vertical {border: 0px solid #5c5c5c; height: 0px; margin: 0px 0;}"));
    setAcceptDrops(true);
    for (qint64 i = 0; i < handleCount; ++i)
        m_Handles.append(new CSliderHandle(this, i));
    // A second loop, because placing a handle needs the final handle count. Three handles start at
    // 0, 50 and 100.
    for (qint64 i = 0; i < handleCount; ++i)
        m_Handles.at(int(i))->SetValue(handleCount > 1 ? double(i) / double(handleCount - 1) * 100.0 : 0.0);
}

CMultipleHandleSlider::~CMultipleHandleSlider()
{
    // The handles go first: the style sheet's style still refers to the proxy.
    qDeleteAll(m_Handles);
    m_Handles.clear();
    // setStyle takes no ownership, so the proxy is deleted here, after the style sheet and the
    // widget have let go of it.
    setStyleSheet(QString());
    setStyle(nullptr);
    delete m_pProxyStyle;
}

void CMultipleHandleSlider::SetHandleValue(qint64 index, double value)
{
    if (index < 0 || index >= m_Handles.size())
        return;
    if (!m_bFixedRange) {
        // Only the end handles widen the range; a single handle is both first and last, so it can
        // widen either end. With a range of 0 to 100, setting handle 0 to -20 gives -20 to 100.
        // The order of the handles is not checked here, only while dragging.
        if (index == 0 && value < m_dMinimum && value < m_dMaximum) {
            m_dMinimum = value;
            Relayout();
        }
        if (index == m_Handles.size() - 1 && value > m_dMaximum && value > m_dMinimum) {
            m_dMaximum = value;
            Relayout();
        }
    }
    CSliderHandle *handle = m_Handles.at(int(index));
    handle->SetValue(value);
    if (!m_bQuiet && !(handle->GetValue() == value))
        emit HandleChanged(index, value);
}

double CMultipleHandleSlider::GetHandleValue(qint64 index) const
{
    if (index < 0)
        return m_dMinimum;
    if (index >= m_Handles.size())
        return m_dMaximum;
    return m_Handles.at(int(index))->GetValue();
}

void CMultipleHandleSlider::SetRange(const QPair<double, double> &range)
{
    // Written as a negation so that a NaN bound is refused too.
    if (!(range.first < range.second))
        return;
    m_dMinimum = range.first;
    m_dMaximum = range.second;
    Relayout();
}

void CMultipleHandleSlider::SetInvertedAppearance(bool inverted)
{
    m_bInvertedAppearance = inverted;
    Relayout();
}

void CMultipleHandleSlider::Relayout()
{
    for (CSliderHandle *handle : m_Handles)
        handle->SetValue(handle->GetValue());
}

void CMultipleHandleSlider::FitRangeToHandles()
{
    if (m_bFixedRange || m_Handles.isEmpty())
        return;
    const double first = m_Handles.first()->GetValue();
    const double last = m_Handles.last()->GetValue();
    // QPointF compares with a tolerance, so a range that already fits is left alone. A single
    // handle is first and last at once and so never changes the range.
    if (QPointF(first, last) == QPointF(m_dMinimum, m_dMaximum) || !(first < last))
        return;
    m_dMinimum = first;
    m_dMaximum = last;
    Relayout();
}

void CMultipleHandleSlider::DragHandle(const QPoint &position)
{
    CSliderHandle *pressed = nullptr;
    for (CSliderHandle *handle : m_Handles) {
        if (handle->IsPressed()) {
            pressed = handle;
            break;
        }
    }
    if (!pressed)
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int track = length - HandleLength * m_Handles.size();
    if (track <= 0)
        return;
    const int x = horizontal ? position.x() : position.y();
    const int index = int(pressed->GetIndex());
    // Takes the position as the handle's centre and subtracts the room of the handles before it.
    // With a width of 232 and two handles the track is 200; inverted, handle 0 at x = 174 gives
    // 232 - 0 - 8 - 174 = 50, which is 25 in a range of 0 to 100.
    const double along = m_bInvertedAppearance ? length - HandleLength * index - HandleLength / 2 - x
                                               : x - HandleLength / 2 - HandleLength * index;
    double value = m_dMinimum + along / track * (m_dMaximum - m_dMinimum);
    if (m_bIntegerValues)
        value = std::trunc(value);
    // For the end handles these are the range's own bounds. Clamping follows the truncation, so a
    // neighbour at 7.5 turns a truncated 7 back into 7.5.
    const double lower = GetHandleValue(index - 1);
    const double upper = GetHandleValue(index + 1);
    if (value < lower)
        value = lower;
    else if (value > upper)
        value = upper;
    pressed->SetValue(value);
    if (!m_bQuiet)
        emit HandleChanged(index, value);
}

void CMultipleHandleSlider::resizeEvent(QResizeEvent *event)
{
    QSlider::resizeEvent(event);
    Relayout();
}

void CMultipleHandleSlider::mouseReleaseEvent(QMouseEvent *event)
{
    for (CSliderHandle *handle : m_Handles) {
        handle->show();
        const bool wasPressed = handle->IsPressed();
        // Cleared before the signal, so that a slot already finds the handle released.
        handle->SetPressed(false);
        if (wasPressed && !m_bQuiet)
            emit HandleReleased(handle->GetIndex());
    }
    event->accept();
}

void CMultipleHandleSlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        FitRangeToHandles();
}
