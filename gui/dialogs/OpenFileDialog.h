#pragma once

#include <QString>

class QWidget;

// The shared open-file chooser of the docks and dialogs, through the prompt
// service: an empty start directory opens in the process's current
// directory for the first chooser of the run only. The chosen path, or an
// empty text when cancelled.
QString OpenFileDialog(QWidget *parent, const QString &caption, const QString &directory, const QString &filter);
