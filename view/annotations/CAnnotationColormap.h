#pragma once

#include "view/annotations/CAnnotation.h"
#include "view/annotations/LegendLayout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QtGlobal>

class IDrawable;

// The colour legend of a drawable, or of a simulation in one view: a title
// (the scalar variable's name unless one is typed), a subtitle naming the
// object, and the colour bar of the drawable's preset with value labels from
// the range's minimum at the bottom to its maximum at the top. It names the
// drawable it describes by id (-1 for none) and looks it up whenever it lays
// itself out, paints or opens its editor; without one it draws nothing.
class CAnnotationColormap : public CAnnotation
{
public:
    // The ranges the dialog offers, to which stored records are held.
    static constexpr qint64 kMaxLabels = 100;
    static constexpr qint64 kMaxDecimals = 99;
    static constexpr int kMaxBarPixels = 5000;

    CAnnotationColormap();
    // Copies the stored fields; the copy must be laid out again.
    CAnnotationColormap(const CAnnotationColormap &other);
    // Copies the stored fields, keeping this legend's layout state.
    CAnnotationColormap &operator=(const CAnnotationColormap &other);
    ~CAnnotationColormap() override = default;

    void SetDrawableId(qint64 id)
    {
        m_nDrawableId = id;
        m_bLayoutDirty = true;
    }
    qint64 GetDrawableId() const { return m_nDrawableId; }
    bool IsLayoutDirty() const { return m_bLayoutDirty; }

    // The record of the base record and every stored legend field.
    QByteArray Serialize() const override;
    // All or nothing; counts, decimals and bar sizes are held to the dialog's
    // ranges. Leaves the layout state alone: callers set the drawable id.
    bool Deserialize(const QByteArray &record, double version) override;
    // Deserializes and lays the legend out again when it is next shown.
    bool RestoreRecord(const QByteArray &record) override;
    // Moves the stored position, or the place a pane shows it at, and lays
    // the legend out there at once: a legend laid out and not made dirty
    // since moves whole, without measuring its texts again.
    void SetPosition(const QPoint &position) override;
    void ShowAt(const QPoint &place) override;
    // Copies the stored fields and the base look, keeping this legend's
    // positions; the copy must be laid out again.
    void CopyLookOf(const CAnnotationColormap &other);
    void Paint(QPainter &painter) override;
    QRect GetRect() const override { return m_BackgroundRect; }
    // Selects the objects the legend stands for and runs the colormap dialog
    // on its legend tab; true when it was accepted.
    bool OpenEditor(QWidget *parent) override;
    // Recomputes the subtitle shown and every rectangle from the drawable;
    // nothing without one.
    void UpdateLayout();
    // What the legend tells: its variable, title and range, not whose it is;
    // empty when it draws nothing. Legends of one simulation telling the same
    // are drawn once.
    QString ToldContent() const;

    // Every rectangle as laid out at its place.
    SLegendLayout GetLayout() const;
    QRect GetColorbarRect() const { return m_ColorbarRect; }
    QRect GetTitleRect() const { return m_TitleRect; }
    QRect GetSubTitleRect() const { return m_SubTitleRect; }
    const QVector<QRect> &GetLabelRects() const { return m_LabelRects; }
    QString GetShownSubTitle() const { return m_ShownSubTitle; }
    // The title painted: the typed one, else the drawable's variable.
    QString GetShownTitle() const;
    // The title a legend standing for several variables has until one is typed.
    static QString VariousVariablesTitle();
    // Whether a legend tells the drawable's colours: a variable there colours
    // it, not geometrically, and gives it values.
    static bool TellsColours(const IDrawable &drawable);
    // Whether the painted title is the drawable's variable whatever is typed:
    // set by the view on a simulation's colour bars while their title is
    // empty, the one for several variables or a variable's name. Not stored.
    void SetTitleOfVariable(bool ofVariable)
    {
        m_bLayoutDirty = m_bLayoutDirty || ofVariable != m_bTitleOfVariable;
        m_bTitleOfVariable = ofVariable;
    }

    bool IsTitleVisible() const { return m_bTitleVisible; }
    void SetTitleVisible(bool visible) { m_bTitleVisible = visible; }
    QString GetTitle() const { return m_Title; }
    void SetTitle(const QString &title) { m_Title = title; }
    QFont GetTitleFont() const { return m_TitleFont; }
    void SetTitleFont(const QFont &font) { m_TitleFont = font; }
    QColor GetTitleColor() const { return m_TitleColor; }
    void SetTitleColor(const QColor &color) { m_TitleColor = color; }
    bool IsSubTitleVisible() const { return m_bSubTitleVisible; }
    void SetSubTitleVisible(bool visible) { m_bSubTitleVisible = visible; }
    QString GetSubTitle() const { return m_SubTitle; }
    void SetSubTitle(const QString &subTitle) { m_SubTitle = subTitle; }
    QFont GetSubTitleFont() const { return m_SubTitleFont; }
    void SetSubTitleFont(const QFont &font) { m_SubTitleFont = font; }
    QColor GetSubTitleColor() const { return m_SubTitleColor; }
    void SetSubTitleColor(const QColor &color) { m_SubTitleColor = color; }
    bool IsLabelVisible() const { return m_bLabelVisible; }
    void SetLabelVisible(bool visible) { m_bLabelVisible = visible; }
    qint64 GetLabelCount() const { return m_nLabelCount; }
    void SetLabelCount(qint64 count) { m_nLabelCount = count; }
    QFont GetLabelFont() const { return m_LabelFont; }
    void SetLabelFont(const QFont &font) { m_LabelFont = font; }
    QColor GetLabelColor() const { return m_LabelColor; }
    void SetLabelColor(const QColor &color) { m_LabelColor = color; }
    // 0 fixed notation, else scientific.
    qint32 GetNumericalFormat() const { return m_nNumericalFormat; }
    void SetNumericalFormat(qint32 format) { m_nNumericalFormat = format; }
    qint64 GetFloatingPoints() const { return m_nFloatingPoints; }
    void SetFloatingPoints(qint64 digits) { m_nFloatingPoints = digits; }
    QSize GetColorbarSize() const { return m_ColorbarSize; }
    void SetColorbarSize(const QSize &size) { m_ColorbarSize = size; }
    // The most pixels the colour bar is drawn tall while its view is too
    // small for its own height, 0 for none; never below the height that
    // keeps its labels apart. Not stored.
    void SetBarHeightLimit(int limit)
    {
        m_bLayoutDirty = m_bLayoutDirty || limit != m_nBarHeightLimit;
        m_nBarHeightLimit = limit;
    }
    int GetBarHeightLimit() const { return m_nBarHeightLimit; }

private:
    void CopyStoredFields(const CAnnotationColormap &other);
    void SetLayout(const SLegendLayout &layout);
    IDrawable *FindDrawable() const;
    // The typed title, else the name of the drawable's scalar variable.
    QString TitleText(const IDrawable &drawable) const;
    QString SubTitleText(const IDrawable &drawable) const;
    // The bar as drawn: its own size, made shorter by the limit.
    QSize ShownColorbarSize() const;

    bool m_bLayoutDirty = true;
    bool m_bTitleOfVariable = false;
    int m_nBarHeightLimit = 0;
    qint64 m_nDrawableId = -1;
    QRect m_BackgroundRect;
    QRect m_ColorbarRect;
    QRect m_TitleRect;
    QRect m_SubTitleRect;
    QVector<QRect> m_LabelRects;
    bool m_bTitleVisible = true;
    QString m_Title;
    QFont m_TitleFont;
    QColor m_TitleColor{Qt::black};
    bool m_bSubTitleVisible = true;
    QString m_SubTitle;
    QString m_ShownSubTitle;
    QFont m_SubTitleFont;
    QColor m_SubTitleColor{Qt::black};
    bool m_bLabelVisible = true;
    qint64 m_nLabelCount = 2;
    QFont m_LabelFont;
    QColor m_LabelColor{Qt::black};
    qint32 m_nNumericalFormat = 0;
    qint64 m_nFloatingPoints = 3;
    QSize m_ColorbarSize{40, 200};
};
