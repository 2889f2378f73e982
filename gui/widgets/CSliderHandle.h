#pragma once

#include "gui/widgets/CEventFilter.h"

#include <QLabel>

class CMultipleHandleSlider;

// One draggable handle of a multiple-handle slider: a 16 x 16 image moved
// along the groove, holding its value as a double.
class CSliderHandle : public QLabel
{
    Q_OBJECT

public:
    CSliderHandle(CMultipleHandleSlider *slider, qint64 index);

    qint64 GetIndex() const { return m_nIndex; }
    double GetValue() const { return m_dValue; }
    // Stores the value clamped into the slider's range (NaN gives the
    // minimum), moves the handle to it and shows the value as tool tip.
    void SetValue(double value);
    bool IsPressed() const { return m_bPressed; }
    void SetPressed(bool pressed) { m_bPressed = pressed; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CMultipleHandleSlider *m_pSlider;
    qint64 m_nIndex;
    double m_dValue;
    bool m_bPressed = false;
    CEventFilter m_Filter;
};
