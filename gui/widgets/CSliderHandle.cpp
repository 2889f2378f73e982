/*
 * Keeps one handle's value, pixel position and tool tip in step, and starts a drag. SetValue reads
 * range, size, orientation and handle count from the slider, so it has to run again when one of
 * them changes. A left press marks this handle as the one CMultipleHandleSlider::DragHandle moves
 * and puts the event filter on the whole application.
 */
#include "gui/widgets/CSliderHandle.h"

#include "gui/widgets/CMultipleHandleSlider.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

CSliderHandle::CSliderHandle(CMultipleHandleSlider *slider, qint64 index)
    : QLabel(slider), m_pSlider(slider), m_nIndex(index), m_dValue(slider->GetMinimum()),
      m_Filter(slider)
{
    const QPixmap image(QStringLiteral(":/Icons/handle.png"));
    setPixmap(image.scaled(CMultipleHandleSlider::HandleLength, CMultipleHandleSlider::HandleLength,
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setFixedSize(CMultipleHandleSlider::HandleLength, CMultipleHandleSlider::HandleLength);
    setAcceptDrops(true);
}

void CSliderHandle::SetValue(double value)
{
    const double minimum = m_pSlider->GetMinimum();
    const double maximum = m_pSlider->GetMaximum();
    // NaN fails both comparisons, so it needs its own test.
    if (std::isnan(value) || value < minimum)
        value = minimum;
    else if (value > maximum)
        value = maximum;
    m_dValue = value;

    const bool horizontal = m_pSlider->orientation() == Qt::Horizontal;
    const int length = horizontal ? m_pSlider->width() : m_pSlider->height();
    const int count = m_pSlider->GetHandleCount();
    const int handle = CMultipleHandleSlider::HandleLength;
    // The track is the length left over by all handles, so handles of equal value sit side by
    // side. With a width of 232, two handles and a range of 0 to 100, the value 25 gives an offset
    // of 50; inverted, handle 0 lands at 232 - 50 - 0 - 16 = 166.
    const int offset = int((value - minimum) / (maximum - minimum) * (length - handle * count));
    const int position = m_pSlider->m_bInvertedAppearance
                             ? length - offset - handle * int(m_nIndex) - handle
                             : offset + handle * int(m_nIndex);
    move(horizontal ? QPoint(position, 0) : QPoint(0, position));
    setToolTip(QString::number(value, 'g', 6));
}

void CSliderHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Leaves at most one handle pressed, since DragHandle takes the first it finds.
    for (CSliderHandle *handle : m_pSlider->GetHandles())
        handle->SetPressed(handle == this);
    QCoreApplication::instance()->installEventFilter(&m_Filter);
    m_pSlider->clearFocus();
}

void CSliderHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = false;
}

void CSliderHandle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pSlider->FitRangeToHandles();
}
