#pragma once

#include <QString>

class QLabel;

// What the label shows of its text: its markup read as the toolkit reads it
// (always in rich text, in automatic format when Qt::mightBeRichText says
// so), never in plain text.
QString ShownText(const QLabel &label);
// What the toolkit's tool tip of the text shows, read from the tip it shows.
QString ShownToolTip(const QString &toolTip);
