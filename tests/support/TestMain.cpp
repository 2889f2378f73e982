#include "analysis/framework/items/CAnalyzeItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/startup/CStartup.h"
#include "support/gui/CScriptedPromptService.h"

#include <QApplication>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// A test binary runs every suite in one process: a suite that leaves modules
// in the process's registry would hand them to the next one. Such a suite is
// named and the run fails; the modules go, so later suites start clean.
class CModuleLeftoverCheck : public ::testing::EmptyTestEventListener
{
public:
    void OnTestSuiteEnd(const ::testing::TestSuite &suite) override
    {
        if (GetModuleRegistry().GetModules().isEmpty())
            return;
        std::fprintf(stderr, "Test suite %s left modules registered.\n", suite.name());
        UnregisterModules(GetModuleRegistry());
        m_bFailed = true;
    }
    bool m_bFailed = false;
};
} // namespace

// Every test executable runs with one application object, with settings
// written only to a private test location and with OpenGL set up as at start-up.
int main(int argc, char **argv)
{
    // Listing the tests needs no application object (and no display).
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test-mode settings live under $HOME; a home of its own keeps test
    // processes that run at the same time from reading each other's.
    const QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    // The views share their contexts and surface format as in the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QSurfaceFormat::setDefaultFormat(CStartup::DefaultSurfaceFormat());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Nothing may open a modal dialog: tests that expect a prompt script it.
    CScriptedPromptService guard(CScriptedPromptService::Role::Guard);
    // New data sources choose their columns through the prompt service.
    CAnalyzeItem::SetCoordinateChooser(nullptr);
    auto *leftovers = new CModuleLeftoverCheck;
    ::testing::UnitTest::GetInstance()->listeners().Append(leftovers);
    const int result = RUN_ALL_TESTS();
    return leftovers->m_bFailed ? 1 : result;
}
