/*
 * Narrows the multiple-handle slider to one value, whose changes owners follow through Changed
 * instead of HandleChanged.
 */
#pragma once

#include "gui/widgets/CMultipleHandleSlider.h"

// A multiple-handle slider with one handle.
class CSingleSlider : public CMultipleHandleSlider
{
    Q_OBJECT

public:
    explicit CSingleSlider(QWidget *parent = nullptr);

signals:
    void Changed(double dValue);

public slots:
    void HandleChangedIn(qint64 nHandleIndex, double dValue);
};
