/*
 * Builds the movie recording controls and hands them back as a struct of pointers, which the dock
 * copies into its own members. The dock connects the transport buttons and reads the boxes when
 * recording starts; the one connection made here ties the seamless loop box to the frame count.
 * The widgets belong to the parent passed in, so the struct can be discarded after copying.
 */
#include "gui/docks/sections/SweepRecordingForm.h"

#include "foundation/ThemedIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{
QPushButton *TransportButton(QWidget *parent, const QString &name, const char *icon, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFixedSize(30, 30);
    button->setIcon(ThemedIcon(icon));
    button->setIconSize(QSize(30, 30));
    button->setToolTip(tip);
    return button;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setToolTip(tip);
    return label;
}

QSpinBox *SpinBox(QWidget *parent, const QString &name, int minimum, int maximum, int value, const QString &tip)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // Set before the value, which would otherwise be clamped to a new box's 0 to 99: the frame
    // count's 200 would become 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setToolTip(tip);
    return box;
}
} // namespace

// The form is returned by value and owns nothing; its widget still has to be placed in a layout by
// the caller.
SSweepRecordingForm SSweepRecordingForm::Build(QWidget *parent, const QString &scopeTip, const QString &loopTip)
{
    SSweepRecordingForm form;
    form.widget = new QWidget(parent);
    form.widget->setObjectName("m_pMovieRecordingGB");
    auto *grid = new QGridLayout(form.widget);
    grid->setObjectName("m_pMovieRecordingGL");
    grid->setContentsMargins(0, 0, 0, 0);
    auto *transport = new QHBoxLayout;
    transport->setObjectName("m_pAnimTransportHL");
    QLabel *heading = Label(form.widget, "m_pMovieRecordingT", QObject::tr("Movie Recording"), QString());
    heading->setStyleSheet("font-weight: bold;");
    transport->addWidget(heading);
    form.back = TransportButton(form.widget, "m_pAnimBackB", ":/Icons/media_previous.png",
                                QObject::tr("Step section backward by Frame Skip ticks."));
    form.pause = TransportButton(form.widget, "m_pAnimPauseB", ":/Icons/media_pause.png",
                                 QObject::tr("Pause the live section animation."));
    form.record = TransportButton(form.widget, "m_pAnimRecordB", ":/Icons/record.png",
                                  QObject::tr("Record animated section to a movie file."));
    form.play = TransportButton(form.widget, "m_pAnimPlayB", ":/Icons/media_play.png",
                                QObject::tr("Play the live section animation preview."));
    form.forward = TransportButton(form.widget, "m_pAnimForwardB", ":/Icons/media_forward.png",
                                   QObject::tr("Step section forward by Frame Skip ticks."));
    // This list sets the order of the buttons on screen: Back, Pause, Record, Play, Forward.
    for (QPushButton *button : {form.back, form.pause, form.record, form.play, form.forward})
        transport->addWidget(button);
    transport->addStretch();
    grid->addLayout(transport, 0, 0, 1, 4);

    const QString skipTip = QObject::tr("Number of animation ticks advanced between captured video frames. "
                                        "Larger = faster motion in the recording.");
    const QString framesTip = QObject::tr("Total number of video frames to record.");
    // Serves recording and stepping alike: with 5 here, the transport's Back moves the section by
    // -5 steps and Forward by 5. The minimum of 1 keeps a step from being empty.
    form.skip = SpinBox(form.widget, "m_pAnimRecSkipSB", 1, 10000, 1, skipTip);
    // Kept in the struct, unlike the other captions, because it is greyed out together with its
    // box.
    form.framesLabel = Label(form.widget, "m_pAnimRecFramesT", QObject::tr("Frames"), framesTip);
    form.frames = SpinBox(form.widget, "m_pAnimRecFramesSB", 2, 100000, 200, framesTip);
    form.scope = new QComboBox(form.widget);
    form.scope->setObjectName("m_pAnimRecScopeCB");
    // The order carries meaning: the transport's AllSurfaces() tests for index 1. The combo starts
    // at index 0, so the bound surface alone is the default.
    form.scope->addItems({QObject::tr("This surface only"), QObject::tr("All animating surfaces")});
    form.scope->setToolTip(scopeTip);
    // Starts unchecked, in agreement with the enabled frame count, so the handler below needs no
    // first call.
    form.loop = new QCheckBox(QObject::tr("Seamless Loop (one full sweep)"), form.widget);
    form.loop->setObjectName("m_pAnimRecLoopCB");
    form.loop->setToolTip(loopTip);
    grid->addWidget(Label(form.widget, "m_pAnimRecSkipT", QObject::tr("Frame Skip"), skipTip), 1, 0);
    grid->addWidget(form.skip, 1, 1);
    grid->addWidget(form.framesLabel, 1, 2);
    grid->addWidget(form.frames, 1, 3);
    grid->addWidget(Label(form.widget, "m_pAnimRecScopeT", QObject::tr("Scope"),
                          QObject::tr("Which surfaces the transport buttons and recording act on.")),
                    2, 0);
    grid->addWidget(form.scope, 2, 1, 1, 3);
    grid->addWidget(form.loop, 3, 0, 1, 4);
    // The lambda copies the two pointers because form is a local that is gone once Build()
    // returns. With form.frames as context, the connection ends when that box is destroyed.
    QObject::connect(form.loop, &QCheckBox::toggled, form.frames, [frames = form.frames, label = form.framesLabel](
                                                                      bool checked) {
        // Disabling leaves the number in place: Record() still reads it as fixedFrameCount and
        // passes the loop flag beside it. Unchecking the loop makes the same number editable
        // again.
        frames->setEnabled(!checked);
        label->setEnabled(!checked);
    });
    return form;
}
