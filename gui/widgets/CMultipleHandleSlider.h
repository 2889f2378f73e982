#pragma once

#include <QPair>
#include <QSlider>
#include <QVector>

class CSliderHandle;
class CSliderProxy;

// A slider over a range of doubles with one or more draggable handles that
// keep their order while dragged. The base slider's own value and handle
// play no part; the handles are child widgets moved along the groove.
class CMultipleHandleSlider : public QSlider
{
    Q_OBJECT

public:
    static constexpr int HandleLength = 16;

    // Handle i of n starts at i / (n - 1) * 100, a single handle at 0.
    explicit CMultipleHandleSlider(qint64 handleCount, QWidget *parent = nullptr);
    ~CMultipleHandleSlider() override;

    // Set by owners around programmatic updates: no signal while true.
    bool m_bQuiet = false;
    // Setting a value never widens the range, a double click never narrows it.
    bool m_bFixedRange = false;
    // The minimum lies at the right (horizontal) or bottom (vertical) end.
    // Change it through SetInvertedAppearance so the handles move.
    bool m_bInvertedAppearance = true;
    // Dragged values are truncated toward zero.
    bool m_bIntegerValues = false;

    double GetMinimum() const { return m_dMinimum; }
    double GetMaximum() const { return m_dMaximum; }
    int GetHandleCount() const { return m_Handles.size(); }
    const QVector<CSliderHandle *> &GetHandles() const { return m_Handles; }

    // Sets a handle (widening the range at the ends unless it is fixed);
    // emits HandleChanged with the requested value when it was clamped.
    void SetHandleValue(qint64 index, double value);
    // The minimum below index 0, the maximum at or past the handle count.
    double GetHandleValue(qint64 index) const;
    // Ignored unless range.first < range.second.
    void SetRange(const QPair<double, double> &range);
    void SetInvertedAppearance(bool inverted);
    // Clamps every handle into the range and moves it to its place.
    void Relayout();
    // The range becomes the first to the last handle's value.
    void FitRangeToHandles();
    // Moves the pressed handle to the position (slider coordinates), kept
    // between its neighbours.
    void DragHandle(const QPoint &position);

signals:
    void HandleChanged(qint64 nHandleIndex, double dValue);
    void HandleReleased(qint64 nHandleIndex);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    double m_dMinimum = 0.0;
    double m_dMaximum = 100.0;
    QVector<CSliderHandle *> m_Handles;
    CSliderProxy *m_pProxyStyle;
};
