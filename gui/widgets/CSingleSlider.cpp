/*
 * Passes the only handle's HandleChanged on as Changed, without the index and not while m_bQuiet
 * is set.
 */
#include "gui/widgets/CSingleSlider.h"

CSingleSlider::CSingleSlider(QWidget *parent) : CMultipleHandleSlider(1, parent)
{
    connect(this, &CMultipleHandleSlider::HandleChanged, this, &CSingleSlider::HandleChangedIn);
}

void CSingleSlider::HandleChangedIn(qint64 nHandleIndex, double dValue)
{
    Q_UNUSED(nHandleIndex);
    if (!m_bQuiet)
        emit Changed(dValue);
}
