/*
 * Reads back the text a user sees in a label or tool tip, with markup resolved through a
 * QTextDocument; the tool tip is really shown and its label read.
 */
#include "support/gui/ShownText.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

QString ShownText(const QLabel &label)
{
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!rich)
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

QString ShownToolTip(const QString &toolTip)
{
    QToolTip::showText(QPoint(10, 10), toolTip);
    QString shown;
    // Qt's tip is a private label class, so it is found by class name among the top-level widgets.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            shown = ShownText(*qobject_cast<QLabel *>(widget));
    }
    QToolTip::hideText();
    return shown;
}
