#pragma once

#include <QPushButton>

// A checkable push button painted as an on/off switch: a track that turns
// blue when checked and a knob at its left (off) or right half (on).
class CSwitchButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CSwitchButton(QWidget *parent = nullptr) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};
