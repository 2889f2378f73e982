#pragma once

#include "gui/widgets/CMultipleHandleSlider.h"

// A multiple-handle slider with minimum, current and maximum handles.
class CRangeCurrentSlider : public CMultipleHandleSlider
{
    Q_OBJECT

public:
    explicit CRangeCurrentSlider(QWidget *parent = nullptr);

signals:
    void MinValueChanged(double dValue);
    void MaxValueChanged(double dValue);
    void CurValueChanged(double dValue);

public slots:
    void HandleChangedIn(qint64 nHandleIndex, double dValue);
};
