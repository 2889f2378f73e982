#pragma once

#include <QString>

class QWidget;

enum RecordOutcome_e
{
    RecordOutcomeDone = 0,
    RecordOutcomeCancelled = 1,
    RecordOutcomeCaptureFailed = 2,
    RecordOutcomeEncoderFailed = 3,
    RecordOutcomeFrameRefused = 4,
    RecordOutcomeViewResized = 5,
    RecordOutcomeTargetsRemoved = 6,
};

QString RecordOutcomeText(int outcome);
// The box for an outcome: none when done, "Recording Stopped" when
// cancelled, "Recording Failed" otherwise, telling how much was written.
void ShowRecordOutcome(QWidget *parent, int outcome, qint64 written, qint64 total, const QString &path);
// Whether to record the bound surface alone when none animates.
bool AskRecordSingleSurface(QWidget *parent);
void ShowRecordWarning(QWidget *parent, const QString &text);
