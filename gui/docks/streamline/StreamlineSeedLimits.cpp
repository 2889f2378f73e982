/*
 * Puts a size check in front of seeding and of streamline integration. Small counts pass silently,
 * larger ones need a Yes in a dialog, and only seed counts also have an upper limit that no answer
 * can lift.
 */
#include "gui/docks/streamline/StreamlineSeedLimits.h"

#include "foundation/IPromptService.h"

bool ConfirmSeedCount(QWidget *parent, qint64 n)
{
    if (n <= kSeedsWithoutQuestion)
        return true;
    IPromptService &prompts = IPromptService::Instance();
    // The refusal is tested before the question, so 250001 gets only the warning and false, while
    // 250000 is still put to the user.
    if (n > kMostSeedsPerOperation) {
        prompts.Warning(parent, QStringLiteral("Too many seeds"),
                        QStringLiteral("Refusing to create %1 seeds \u2014 exceeds the per-operation limit of %2. "
                                       "Reduce the count and try again.")
                            .arg(n)
                            .arg(kMostSeedsPerOperation));
        return false;
    }
    // Anything but Yes counts as a no.
    return prompts.Question(parent, QStringLiteral("Many seeds"),
                            QStringLiteral("You are about to create %1 seeds. This may take a while and could slow "
                                           "the application. Continue?")
                                .arg(n),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool ConfirmStreamlineCount(QWidget *parent, qint64 n)
{
    if (n <= kStreamlinesWithoutQuestion)
        return true;
    return IPromptService::Instance().Question(
               parent, QStringLiteral("Many streamlines"),
               QStringLiteral("You are about to integrate %1 streamlines. This may take a while and freeze the "
                              "application. Continue?")
                   .arg(n),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
