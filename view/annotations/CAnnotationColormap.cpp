/*
 * Lays out, paints and stores the legend of one drawable's colours. The drawable is kept as an id
 * and looked up at each use, so it may vanish between calls and a missing one ends the work
 * quietly. UpdateLayout measures the texts and fills the rectangles; Paint then draws from those
 * rectangles, scaled, and runs UpdateLayout first while the layout is marked dirty. ShowAt only
 * shifts a layout that is still good. Records are read into a copy and assigned when complete, and
 * CopyStoredFields is the one list of fields shared by copying, assigning and reading.
 */
#include "view/annotations/CAnnotationColormap.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "view/annotations/ILegendHost.h"
#include "view/annotations/LegendLayout.h"
#include "view/annotations/ScaledFont.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <QDataStream>
#include <QFontMetrics>
#include <QIODevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

template class TInstalledRegistry<ILegendHost>;

namespace
{
// Built during static initialisation; the lambda hands its caller a newly allocated legend to own.
const IAnnotation::Installation kMakerInstallation([]() -> IAnnotation * { return new CAnnotationColormap(); });

// QDataStream writes a QRect as four 32-bit integers, 4 * 4 = 16 bytes.
constexpr int kRectBytes = 16;
// More than a record of the default legend holds.
constexpr int kRecordReserve = 1024;

// Leading is left out, so the text fills exactly the height from its top to its lowest descent,
// matching DrawLine, which starts from the top.
int LineHeight(const QFont &font)
{
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

int TextWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// The name of an existing variable, or an empty text.
QString VariableName(qint64 id)
{
    if (id == -1)
        return QString();
    const IVariable *variable = CVariableManager::Instance()->FindVariable(id);
    return variable ? variable->GetName() : QString();
}

bool HasVariable(qint64 id)
{
    return id != -1 && CVariableManager::Instance()->FindVariable(id);
}

// Rounds to the nearest pixel with halves going up, also below zero: 3 * 1.5 = 4.5 gives 5 and -3
// * 1.5 = -4.5 gives -4.
int Scaled(double v, double g)
{
    return int(std::floor(v * g + 0.5));
}

QPoint Scaled(const QPoint &p, double g)
{
    return QPoint(Scaled(p.x(), g), Scaled(p.y(), g));
}

// Scales the two corners, not the size. Qt's bottom right is the last pixel inside, so a rectangle
// 10 wide at x 0 runs from 0 to 9 and at g 2 from 0 to 18.
QRect Scaled(const QRect &r, double g)
{
    return QRect(Scaled(r.topLeft(), g), Scaled(r.bottomRight(), g));
}

// Leaves its own pen and font on the painter; Paint puts the caller's back at the end.
void DrawLine(QPainter &painter, const QPen &pen, const QColor &color, const QFont &font, double g,
              const QPoint &topLeft, const QString &text)
{
    QPen textPen = pen;
    textPen.setColor(color);
    painter.setPen(textPen);
    const QFont scaled = ScaledFont(font, g);
    painter.setFont(scaled);
    const QPoint origin = Scaled(topLeft, g);
    // drawText takes the baseline, so the ascent is added to the top. It is measured for the
    // painter's device, whose resolution may differ from the screen's.
    painter.drawText(QPoint(origin.x(), origin.y() + QFontMetrics(scaled, painter.device()).ascent()), text);
}
} // namespace

CAnnotationColormap::CAnnotationColormap() = default;

// Members that CopyStoredFields leaves out take their initialisers from the class, which is what
// makes the copy dirty and free of a bar height limit.
CAnnotationColormap::CAnnotationColormap(const CAnnotationColormap &other) : CAnnotation(other)
{
    CopyStoredFields(other);
}

CAnnotationColormap &CAnnotationColormap::operator=(const CAnnotationColormap &other)
{
    if (this != &other) {
        CAnnotation::operator=(other);
        CopyStoredFields(other);
    }
    return *this;
}

// Leaves out the dirty flag, the bar height limit, the title-of-variable flag and the shown
// subtitle, which belong to the present display. A new stored field has to be added here as well
// as to Serialize and Deserialize: reading ends in an assignment, so a field missing here would be
// read and then lost.
void CAnnotationColormap::CopyStoredFields(const CAnnotationColormap &other)
{
    m_nDrawableId = other.m_nDrawableId;
    m_BackgroundRect = other.m_BackgroundRect;
    m_ColorbarRect = other.m_ColorbarRect;
    m_TitleRect = other.m_TitleRect;
    m_SubTitleRect = other.m_SubTitleRect;
    m_LabelRects = other.m_LabelRects;
    m_bTitleVisible = other.m_bTitleVisible;
    m_Title = other.m_Title;
    m_TitleFont = other.m_TitleFont;
    m_TitleColor = other.m_TitleColor;
    m_bSubTitleVisible = other.m_bSubTitleVisible;
    m_SubTitle = other.m_SubTitle;
    m_SubTitleFont = other.m_SubTitleFont;
    m_SubTitleColor = other.m_SubTitleColor;
    m_bLabelVisible = other.m_bLabelVisible;
    m_nLabelCount = other.m_nLabelCount;
    m_LabelFont = other.m_LabelFont;
    m_LabelColor = other.m_LabelColor;
    m_nNumericalFormat = other.m_nNumericalFormat;
    m_nFloatingPoints = other.m_nFloatingPoints;
    m_ColorbarSize = other.m_ColorbarSize;
}

QByteArray CAnnotationColormap::Serialize() const
{
    QByteArray record;
    // Written in many small pieces: room for them first.
    record.reserve(kRecordReserve);
    QDataStream out(&record, QIODevice::WriteOnly);
    // The base record goes in as one length-prefixed byte array, so the base class can parse it
    // alone. The order of the fields from here on is the format and must match Deserialize.
    out << CAnnotation::Serialize() << m_nDrawableId << m_BackgroundRect << m_ColorbarRect << m_TitleRect
        << m_SubTitleRect << quint32(m_LabelRects.size());
    for (const QRect &rect : m_LabelRects)
        out << rect;
    // The format is widened to 64 bits in the record, and Deserialize reads it back at that width.
    out << m_bTitleVisible << m_Title << m_TitleFont << m_TitleColor << m_bSubTitleVisible << m_SubTitle
        << m_SubTitleFont << m_SubTitleColor << m_bLabelVisible << m_nLabelCount << m_LabelFont << m_LabelColor
        << qint64(m_nNumericalFormat) << m_nFloatingPoints << m_ColorbarSize;
    // Gives back the unused part of the reserve, which a kept record would otherwise hold on to.
    record.squeeze();
    return record;
}

bool CAnnotationColormap::Deserialize(const QByteArray &record, double version)
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    in >> base;
    // Everything is read into this copy, so each early return leaves the legend as it was.
    CAnnotationColormap read(*this);
    if (in.status() != QDataStream::Ok || !read.CAnnotation::Deserialize(base, version))
        return false;
    quint32 count = 0;
    in >> read.m_nDrawableId >> read.m_BackgroundRect >> read.m_ColorbarRect >> read.m_TitleRect >>
        read.m_SubTitleRect >> count;
    // The count is checked against the bytes left before the loop trusts it: with 40 bytes left,
    // 40 / 16 allows 2 rectangles, and a count of 3 is refused. A damaged count therefore cannot
    // make the list grow without bound.
    if (in.status() != QDataStream::Ok || qint64(count) > (record.size() - in.device()->pos()) / kRectBytes)
        return false;
    read.m_LabelRects.clear();
    for (quint32 i = 0; i < count; ++i) {
        QRect rect;
        in >> rect;
        read.m_LabelRects.append(rect);
    }
    qint64 format = 0;
    in >> read.m_bTitleVisible >> read.m_Title >> read.m_TitleFont >> read.m_TitleColor >> read.m_bSubTitleVisible >>
        read.m_SubTitle >> read.m_SubTitleFont >> read.m_SubTitleColor >> read.m_bLabelVisible >>
        read.m_nLabelCount >> read.m_LabelFont >> read.m_LabelColor >> format >> read.m_nFloatingPoints >>
        read.m_ColorbarSize;
    // Bytes left over also fail the record, so one with more fields than are read here is refused.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    read.m_nNumericalFormat = qint32(format);
    // Values out of range are pulled to the nearest bound, not refused: 250 labels become 100, and
    // a bar 0 pixels wide becomes 1.
    read.m_nLabelCount = std::clamp<qint64>(read.m_nLabelCount, 0, kMaxLabels);
    read.m_nFloatingPoints = std::clamp<qint64>(read.m_nFloatingPoints, 0, kMaxDecimals);
    read.m_ColorbarSize = QSize(std::clamp(read.m_ColorbarSize.width(), 1, kMaxBarPixels),
                                std::clamp(read.m_ColorbarSize.height(), 1, kMaxBarPixels));
    *this = read;
    return true;
}

// The rectangles just read may not suit the drawable as it is now, so they are marked for a new
// layout, which Deserialize alone does not do.
bool CAnnotationColormap::RestoreRecord(const QByteArray &record)
{
    if (!Deserialize(record, 1.0))
        return false;
    m_bLayoutDirty = true;
    return true;
}

// The base takes the position first, because UpdateLayout lays out from GetPlace.
void CAnnotationColormap::SetPosition(const QPoint &position)
{
    CAnnotation::SetPosition(position);
    UpdateLayout();
}

void CAnnotationColormap::ShowAt(const QPoint &place)
{
    // Taken before the base call changes the place; afterwards the difference would be lost.
    const QPoint shift = place - GetPlace();
    CAnnotation::ShowAt(place);
    // Without a drawable UpdateLayout returns at once: the place changes, but the rectangles and
    // the dirty flag stay.
    if (m_bLayoutDirty || !FindDrawable()) {
        UpdateLayout();
        return;
    }
    SetLayout(MoveLegendLayout(GetLayout(), shift));
}

void CAnnotationColormap::CopyLookOf(const CAnnotationColormap &other)
{
    // Copying from itself would change nothing yet mark a good layout dirty.
    if (this == &other)
        return;
    CAnnotation::CopyLookOf(other);
    CopyStoredFields(other);
    // The rectangles copied lie where the other legend is, not at this one's place.
    m_bLayoutDirty = true;
}

// The counterpart of SetLayout: ShowAt passes the rectangles out through one and back through the
// other, so both must cover the same fields.
SLegendLayout CAnnotationColormap::GetLayout() const
{
    SLegendLayout layout;
    layout.size = GetSize();
    layout.titleRect = m_TitleRect;
    layout.subTitleRect = m_SubTitleRect;
    layout.colorbarRect = m_ColorbarRect;
    layout.backgroundRect = m_BackgroundRect;
    layout.labelRects = m_LabelRects;
    return layout;
}

IDrawable *CAnnotationColormap::FindDrawable() const
{
    return m_nDrawableId == -1 ? nullptr : CDrawableManager::Instance()->FindById(m_nDrawableId);
}

QString CAnnotationColormap::TitleText(const IDrawable &drawable) const
{
    // The condition is the whole "empty or of the variable" test, as || binds tighter than ?:. A
    // variable that no longer exists gives an empty title.
    return m_Title.isEmpty() || m_bTitleOfVariable ? VariableName(drawable.GetScalarVariable()) : m_Title;
}

QString CAnnotationColormap::GetShownTitle() const
{
    const IDrawable *drawable = FindDrawable();
    return drawable ? TitleText(*drawable) : QString();
}

QString CAnnotationColormap::VariousVariablesTitle()
{
    return QStringLiteral("various variables");
}

// A typed subtitle wins; otherwise the host names the object, and with no selectable or no host
// the text is empty.
QString CAnnotationColormap::SubTitleText(const IDrawable &drawable) const
{
    if (!m_SubTitle.isEmpty())
        return m_SubTitle;
    ISelectable *selectable = drawable.GetSelectable();
    ILegendHost *host = ILegendHost::Current();
    return selectable && host ? host->SubtitleOf(selectable) : QString();
}

// A limit of 0, or one not below the bar's own height, changes nothing. Otherwise the limit holds
// down to a least height: with 5 labels 12 pixels tall and a bar of 200, that is 4 * (12 + 1) =
// 52, so a limit of 80 gives 80 and one of 20 gives 52.
QSize CAnnotationColormap::ShownColorbarSize() const
{
    if (m_nBarHeightLimit <= 0 || m_nBarHeightLimit >= m_ColorbarSize.height())
        return m_ColorbarSize;
    // Each label clear of the next, and three lines at least.
    const qint64 lines = m_bLabelVisible ? std::max<qint64>(m_nLabelCount - 1, 3) : 3;
    // Capped by the bar's own height, so the least height never makes a bar taller than it was
    // set. The minimum is taken in 64 bits before narrowing to int.
    const int least = int(std::min<qint64>(m_ColorbarSize.height(), lines * (LineHeight(m_LabelFont) + 1)));
    return QSize(m_ColorbarSize.width(), std::max(m_nBarHeightLimit, least));
}

// Clears the dirty flag only after a full layout; with no drawable the flag stays, and a later
// paint tries again.
void CAnnotationColormap::UpdateLayout()
{
    IDrawable *drawable = FindDrawable();
    if (!drawable)
        return;
    const std::pair<double, double> range = drawable->GetColormapRange();
    // Kept so that Paint draws the very text measured here without asking the host again.
    m_ShownSubTitle = SubTitleText(*drawable);
    SLegendMetrics metrics;
    metrics.titleVisible = m_bTitleVisible;
    metrics.titleHeight = LineHeight(m_TitleFont);
    metrics.titleWidth = TextWidth(m_TitleFont, TitleText(*drawable));
    metrics.subTitleVisible = m_bSubTitleVisible;
    metrics.subTitleHeight = LineHeight(m_SubTitleFont);
    metrics.subTitleWidth = TextWidth(m_SubTitleFont, m_ShownSubTitle);
    metrics.labelVisible = m_bLabelVisible;
    metrics.labelHeight = LineHeight(m_LabelFont);
    const QFontMetrics labelMetrics(m_LabelFont);
    // Holds labelMetrics by reference, so the callback must not be used after this function
    // returns.
    metrics.labelWidth = [&labelMetrics](const QString &text) { return labelMetrics.horizontalAdvance(text); };
    const SLegendLayout layout = LayOutLegend(GetPlace(), metrics, m_nLabelCount, range.first, range.second,
                                              m_nNumericalFormat, m_nFloatingPoints, ShownColorbarSize());
    SetLayout(layout);
    m_bLayoutDirty = false;
}

// Does not touch the dirty flag: UpdateLayout clears it itself, and ShowAt comes here only with a
// clean layout.
void CAnnotationColormap::SetLayout(const SLegendLayout &layout)
{
    SetSize(layout.size);
    m_TitleRect = layout.titleRect;
    m_SubTitleRect = layout.subTitleRect;
    m_ColorbarRect = layout.colorbarRect;
    m_BackgroundRect = layout.backgroundRect;
    m_LabelRects = layout.labelRects;
}

bool CAnnotationColormap::TellsColours(const IDrawable &drawable)
{
    return HasVariable(drawable.GetScalarVariable()) && !drawable.GetGeometricColor() &&
           drawable.GetUnshownScalarName().isEmpty();
}

// Joined by a null character so that fields cannot run together: id 1 with title "2x" and id 12
// with title "x" would otherwise both begin "12x". Seventeen significant digits tell any two
// different doubles apart, so equal texts mean equal ranges.
QString CAnnotationColormap::ToldContent() const
{
    IDrawable *drawable = FindDrawable();
    if (!drawable || !TellsColours(*drawable))
        return QString();
    const std::pair<double, double> range = drawable->GetColormapRange();
    return QStringList{QString::number(drawable->GetScalarVariable()), TitleText(*drawable),
                       QString::number(range.first, 'g', 17), QString::number(range.second, 'g', 17)}
        .join(QChar(0));
}

void CAnnotationColormap::Paint(QPainter &painter)
{
    IDrawable *drawable = FindDrawable();
    if (!drawable)
        return;
    // Done before the test below, so GetRect is up to date even when nothing is painted.
    if (m_bLayoutDirty)
        UpdateLayout();
    // The returns up to here come before the painter is changed, so they have nothing to restore.
    if (!TellsColours(*drawable))
        return;
    const std::pair<double, double> range = drawable->GetColormapRange();
    const QString title = TitleText(*drawable);
    const double g = CPreferences::Instance().RenderScale();
    const QFont savedFont = painter.font();
    const QBrush savedBrush = painter.brush();
    const QPen savedPen = painter.pen();
    painter.setFont(ScaledFont(savedFont, g));

    const bool marked = IsSelected() && IsVisible();
    QPen frame = savedPen;
    frame.setWidthF(savedPen.widthF() * g);
    frame.setStyle(Qt::SolidLine);
    // An unselected legend's frame has the background's own colour, so a filled background shows
    // no separate edge.
    frame.setColor(marked ? CPreferences::Instance().Cached.SelectColor : GetBackgroundBrush().color());
    painter.setPen(frame);
    const QRect background = Scaled(m_BackgroundRect, g);
    if (GetBackgroundKind() == 1) {
        painter.setBrush(GetBackgroundBrush());
        painter.drawRect(background);
    }
    // Separate lines give the outline without filling it, whatever brush the painter holds.
    // Selection draws it for every background kind.
    if (GetBackgroundKind() == 2 || marked) {
        painter.drawLine(background.topLeft(), background.topRight());
        painter.drawLine(background.topRight(), background.bottomRight());
        painter.drawLine(background.bottomRight(), background.bottomLeft());
        painter.drawLine(background.bottomLeft(), background.topLeft());
    }
    const QRect bar = Scaled(m_ColorbarRect, g);
    painter.drawPixmap(bar, ColormapPixmap(drawable->GetColormapSettings(), int(bar.height() * g)));

    QPen text = savedPen;
    text.setWidthF(savedPen.widthF() * g);
    text.setStyle(Qt::SolidLine);
    if (m_bTitleVisible)
        DrawLine(painter, text, m_TitleColor, m_TitleFont, g, m_TitleRect.topLeft(), title);
    if (m_bSubTitleVisible)
        DrawLine(painter, text, m_SubTitleColor, m_SubTitleFont, g, m_SubTitleRect.topLeft(), m_ShownSubTitle);
    if (m_bLabelVisible) {
        // Counted from the rectangles, not m_nLabelCount, whose setter does not mark the layout
        // dirty; values and rectangles thus stay paired.
        const int n = m_LabelRects.size();
        for (int i = 0; i < n; ++i) {
            const double value = LegendLabelValue(i, n, range.first, range.second);
            // The digits depend on the format and the range, not on the value, so all labels get
            // the same number.
            DrawLine(painter, text, m_LabelColor, m_LabelFont, g, m_LabelRects[i].topLeft(),
                     LegendLabelText(value, m_nNumericalFormat,
                                     LegendShownDigits(m_nNumericalFormat, m_nFloatingPoints, range.first,
                                                       range.second)));
        }
    }
    painter.setFont(savedFont);
    painter.setBrush(savedBrush);
    painter.setPen(savedPen);
}

// False without opening anything when the drawable, its selectable or the host is missing.
bool CAnnotationColormap::OpenEditor(QWidget *)
{
    IDrawable *drawable = FindDrawable();
    ISelectable *selectable = drawable ? drawable->GetSelectable() : nullptr;
    ILegendHost *host = ILegendHost::Current();
    return selectable && host && host->OpenEditor(this, selectable);
}
