#pragma once

#include <QSlider>

// A plain slider that shows its value in a tool tip whenever it changes.
class CSliderWithValue : public QSlider
{
    Q_OBJECT

public:
    explicit CSliderWithValue(QWidget *parent = nullptr);
    explicit CSliderWithValue(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
};
