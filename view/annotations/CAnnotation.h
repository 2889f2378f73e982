#pragma once

#include "core/simulation/IAnnotation.h"

#include <QBrush>
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

// Something a 3D view draws over its scene in widget pixels. The base keeps
// what every annotation has and stores it as one record.
class CAnnotation : public IAnnotation
{
public:
    bool IsVisible() const override { return m_bVisible; }
    void SetVisible(bool visible) override { m_bVisible = visible; }
    void SetPosition(const QPoint &position) override { m_Position = position; }
    QPoint GetPosition() const override { return m_Position; }
    QByteArray SaveRecord() const override { return Serialize(); }
    bool RestoreRecord(const QByteArray &record) override { return Deserialize(record, 1.0); }

    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    // 0 no background, 1 filled, 2 outlined.
    int GetBackgroundKind() const { return m_bFillBackground ? 1 : m_bOutline ? 2 : 0; }
    void SetBackgroundKind(int kind)
    {
        m_bFillBackground = kind == 1;
        m_bOutline = kind == 2;
    }
    const QBrush &GetBackgroundBrush() const { return m_BackgroundBrush; }
    void SetBackgroundBrush(const QBrush &brush) { m_BackgroundBrush = brush; }
    QSize GetSize() const { return m_Size; }
    void SetSize(const QSize &size) { m_Size = size; }
    // The enabled flag: a drawable's legend is painted only while it is set.
    bool IsShown() const { return m_bShown; }
    void SetShown(bool shown) { m_bShown = shown; }

    CAnnotation() = default;
    CAnnotation(const CAnnotation &) = default;
    CAnnotation &operator=(const CAnnotation &) = default;
    ~CAnnotation() override = default;

    // The record of the eight base fields.
    virtual QByteArray Serialize() const;
    // Reads such a record; true when the stream is sound and wholly read.
    // All or nothing: a refused record leaves every field as it was.
    virtual bool Deserialize(const QByteArray &record, double version);
    // The rectangle the annotation covers on screen.
    virtual QRect GetRect() const { return QRect(GetPosition(), m_Size); }
    // Draws the annotation; the kinds draw themselves.
    virtual void Paint(QPainter &) {}
    // Opens the annotation's editor; true when it was accepted and the view
    // must repaint. The base has none.
    virtual bool OpenEditor(QWidget *parent)
    {
        (void)parent;
        return false;
    }

private:
    bool m_bVisible = false;
    bool m_bSelected = false;
    bool m_bFillBackground = false;
    bool m_bOutline = false;
    QBrush m_BackgroundBrush{Qt::white, Qt::SolidPattern};
    QPoint m_Position{50, 50};
    QSize m_Size{0, 0};
    bool m_bShown = true;
};
