/*
 * Passes the arguments unchanged to the prompt service and returns the path it gives.
 */
#include "gui/dialogs/OpenFileDialog.h"

#include "foundation/IPromptService.h"

QString OpenFileDialog(QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
{
    return IPromptService::Instance().GetOpenFileName(parent, caption, directory, filter);
}
