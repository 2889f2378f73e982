#pragma once

#include "gui/widgets/CMultipleHandleSlider.h"

// A multiple-handle slider with a minimum and a maximum handle.
class CRangeSlider : public CMultipleHandleSlider
{
    Q_OBJECT

public:
    explicit CRangeSlider(QWidget *parent = nullptr);

signals:
    void MinValueChanged(double dValue);
    void MaxValueChanged(double dValue);

public slots:
    void HandleChangedIn(qint64 nHandleIndex, double dValue);
};
