#pragma once

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>
#include <QtCharts/QChart>

// The texts of the chart's visible text items in its scene: its title, its
// legend, its axes' titles and their tick labels, less the zero-width spaces
// that keep repeated tick texts apart.
inline QStringList DrawnChartTexts(const QtCharts::QChart &chart)
{
    QStringList texts;
    for (QGraphicsItem *item : chart.scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            if (text->isVisible())
                texts.append(text->toPlainText().remove(QChar(0x200B)));
    return texts;
}
