#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The "Movie Recording" part of the section-sweep docks: the transport row
// (Back, Pause, Record, Play, Forward), Frame Skip, Frames, Scope and the
// seamless loop.
struct SSweepRecordingForm
{
    QWidget *widget = nullptr;
    QPushButton *back = nullptr;
    QPushButton *pause = nullptr;
    QPushButton *record = nullptr;
    QPushButton *play = nullptr;
    QPushButton *forward = nullptr;
    QSpinBox *skip = nullptr;
    QLabel *framesLabel = nullptr;
    QSpinBox *frames = nullptr;
    QComboBox *scope = nullptr;
    QCheckBox *loop = nullptr;

    // The tool tips of the scope box and the loop box differ per dock.
    static SSweepRecordingForm Build(QWidget *parent, const QString &scopeTip, const QString &loopTip);
};
