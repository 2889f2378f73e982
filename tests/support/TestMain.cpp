#include "support/gui/CScriptedPromptService.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Every test executable runs with one application object and with
// settings written only to a private test location.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Nothing may open a modal dialog: tests that expect a prompt script it.
    CScriptedPromptService guard(CScriptedPromptService::Role::Guard);
    return RUN_ALL_TESTS();
}
