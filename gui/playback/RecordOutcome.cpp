/*
 * Turns the result code of a recording into message boxes for the user. ShowRecordOutcome takes
 * the base text from RecordOutcomeText, adds how much was written and picks an information or a
 * warning box. The boxes all go through the shared prompt service, and nothing is stored here.
 */
#include "gui/playback/RecordOutcome.h"

#include "foundation/IPromptService.h"

QString RecordOutcomeText(int outcome)
{
    switch (outcome) {
    case RecordOutcomeDone:
        return QString();
    case RecordOutcomeCancelled:
        return QStringLiteral("Recording was cancelled.");
    case RecordOutcomeCaptureFailed:
        return QStringLiteral("The view could not be captured. The 3D view may be hidden, detached or too large "
                              "for the available graphics memory.");
    case RecordOutcomeEncoderFailed:
        return QStringLiteral("The video encoder could not be initialised for the selected format and frame size.");
    case RecordOutcomeFrameRefused:
        return QStringLiteral("A frame could not be encoded. The output file may be unwritable or the disk may be "
                              "full.");
    case RecordOutcomeViewResized:
        return QStringLiteral("The 3D view changed size during recording, so later frames no longer matched the "
                              "movie dimensions.");
    case RecordOutcomeTargetsRemoved:
        return QStringLiteral("The recorded surfaces were removed during recording.");
    // The parameter is a plain int, so values outside the enumeration can arrive and still get a
    // text.
    default:
        return QStringLiteral("Recording stopped unexpectedly.");
    }
}

void ShowRecordOutcome(QWidget *parent, int outcome, qint64 written, qint64 total, const QString &path)
{
    if (outcome == RecordOutcomeDone)
        return;
    IPromptService &prompts = IPromptService::Instance();
    QString text = RecordOutcomeText(outcome);
    // This outcome is shown without the frame count and path that the others get.
    if (outcome == RecordOutcomeEncoderFailed) {
        prompts.Warning(parent, QStringLiteral("Recording Failed"), text);
        return;
    }
    // With 12 of 200 frames written the text names both numbers and the file. The path is inserted
    // last, so a % with digits in it is not taken for a placeholder.
    if (written <= 0)
        text += QStringLiteral("\n\nNo frames were written.");
    else
        text += QStringLiteral("\n\n%1 of %2 frames were written to:\n%3").arg(written).arg(total).arg(path);
    if (outcome == RecordOutcomeCancelled)
        prompts.Information(parent, QStringLiteral("Recording Stopped"), text);
    else
        prompts.Warning(parent, QStringLiteral("Recording Failed"), text);
}

bool AskRecordSingleSurface(QWidget *parent)
{
    // Only Yes gives true; it is also passed as the default button.
    return IPromptService::Instance().Question(
               parent, QStringLiteral("Record Scope"),
               QStringLiteral("No surfaces are currently animating in this view.\n\nRecord this surface only?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void ShowRecordWarning(QWidget *parent, const QString &text)
{
    IPromptService::Instance().Warning(parent, QStringLiteral("Record"), text);
}
