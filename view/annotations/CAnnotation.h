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
    // The stored position, where the user, a display file or an undo put
    // it; the place follows. A change counts as a put.
    void SetPosition(const QPoint &position) override;
    QPoint GetPosition() const override { return m_Position; }
    // Where a view pane shows it now. The panes of one view share the
    // annotation: each lays it out from its own size and shows it at its own
    // place before painting it.
    QPoint GetPlace() const { return m_Place; }
    virtual void ShowAt(const QPoint &place) { m_Place = place; }
    // Stores the position a drag in one pane left it at, which the other
    // panes do not follow: no put.
    void KeepDraggedPosition(const QPoint &position) { m_Position = position; }
    // How often the stored position was put by another than the views' own
    // layouts and drags: a display file, an undo, the program.
    quint64 GetPositionPuts() const { return m_nPositionPuts; }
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
    // Copies every field; a position that differs is put, and the place
    // follows it.
    CAnnotation &operator=(const CAnnotation &other);
    ~CAnnotation() override = default;
    // Copies every field but the position, the place and their puts.
    void CopyLookOf(const CAnnotation &other);

    // The record of the eight base fields.
    virtual QByteArray Serialize() const;
    // Reads such a record; true when the stream is sound and wholly read.
    // All or nothing: a refused record leaves every field as it was.
    virtual bool Deserialize(const QByteArray &record, double version);
    // The rectangle the annotation covers on screen, at its place.
    virtual QRect GetRect() const { return QRect(m_Place, m_Size); }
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
    QPoint m_Place{50, 50};
    quint64 m_nPositionPuts = 0;
};
