#pragma once

#include <QObject>

class CMultipleHandleSlider;

// Installed on the application while a slider handle is dragged: every mouse
// move drags the pressed handle, the next release ends the drag. Both are
// consumed; other events pass on.
class CEventFilter : public QObject
{
public:
    explicit CEventFilter(CMultipleHandleSlider *slider, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CMultipleHandleSlider *m_pSlider;
};
