/*
 * Shows a number in the shortest form needed to fit a line edit. The unrounded value stays in a
 * property of the field, and an event filter owned by the field fits it anew from there, so
 * widening brings digits back that narrowing took away.
 */
#include "gui/widgets/fitting/FittedNumberField.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QStyle>
#include <QStyleOptionFrame>

namespace
{
const char *const kValueProperty = "fittedNumber";

// The width a line edit gives its text.
int TextRoom(const QLineEdit &field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    // The line edit keeps two pixels either side of its text.
    return contents.width() - margins.left() - margins.right() - 4;
}

void Fit(QLineEdit &field)
{
    const double value = field.property(kValueProperty).toDouble();
    const QString exact = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const QFontMetrics metrics(field.font());
    const int room = TextRoom(field);
    QString shown = exact;
    // Drops digits until the text fits, taking only shorter texts: 1234.5678 shrinks to "1235" at
    // four digits, while three would give the longer "1.23e+03" and is passed over. If nothing
    // fits, the shortest text found stays.
    for (int digits = 15; digits >= 1 && metrics.horizontalAdvance(shown) > room; --digits) {
        const QString rounded = QString::number(value, 'g', digits);
        if (rounded.size() < shown.size())
            shown = rounded;
    }
    field.setText(shown);
    // Setting the text leaves the cursor at its end, which would scroll a text too wide and hide
    // its leading digits.
    field.setCursorPosition(0);
    field.setToolTip(shown == exact ? QString() : exact);
}

// Fits the field's number again once it is resized or its font changes.
class CRefit : public QObject
{
public:
    explicit CRefit(QLineEdit &field) : QObject(&field) { field.installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            Fit(static_cast<QLineEdit &>(*watched));
        // The event still goes on to the field, which needs it for its own layout.
        return false;
    }
};
} // namespace

void ShowFittedNumber(QLineEdit &field, double value)
{
    // The property is missing only before the first number, so later calls add no second filter.
    // It must be set before Fit, which reads it.
    if (!field.property(kValueProperty).isValid())
        new CRefit(field);
    field.setProperty(kValueProperty, value);
    Fit(field);
}
