/*
 * Checks the default surface format directly and the start of the program through child processes.
 * RunProgram starts a program, waits for it and returns its exit code and output lines. The tests
 * then compare these for an unknown module name, a normal batch run and a batch operation that
 * throws.
 */
#include "core/startup/CStartup.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
struct SRun
{
    // Stays at -1 when a run gives no normal exit, which differs from the exit codes the tests
    // expect, such as 1, 5 and 17.
    int exitCode = -1;
    QStringList output; // standard output lines
    QStringList errors; // standard error lines
};

// Runs a program of the build as its own process, with no display of its own.
SRun RunProgram(const QString &program, const QStringList &arguments)
{
    // Static, so all runs share one runtime directory, which is removed when the test program
    // ends.
    static QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    SRun run;
    // The wait fails after two minutes and also when the program could not be started. A crash is
    // caught by the exit status. In these cases both line lists stay empty.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // Without skipping empty parts, the newline at the end of the output would add an empty last
    // line. Blank lines within the output are dropped as well.
    run.output = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
}

QString Application()
{
    // The macro must be a string literal, since it is joined with the rest of the path at compile
    // time.
    return QStringLiteral(MORVA_TEST_BIN_DIR "/morva");
}

// The entry point with the test module as its only module.
QString TestModuleHost()
{
    return QStringLiteral(MORVA_TEST_BIN_DIR "/tests/morva_test_host");
}
} // namespace

TEST(StartupTest, DefaultSurfaceFormatSuitsTheViews)
{
    const QSurfaceFormat format = CStartup::DefaultSurfaceFormat();
    EXPECT_TRUE(format.testOption(QSurfaceFormat::DeprecatedFunctions));
    EXPECT_TRUE(format.testOption(QSurfaceFormat::DebugContext));
    EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
    EXPECT_EQ(format.renderableType(), QSurfaceFormat::OpenGL);
    EXPECT_EQ(format.depthBufferSize(), 24);
    EXPECT_EQ(format.stencilBufferSize(), 8);
    EXPECT_EQ(format.profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_EQ(format.samples(), 8);
}

TEST(StartupTest, ANameNoModuleHasFailsWithOneAndAMessage)
{
    struct Case
    {
        QString program;
        QStringList arguments;
    };
    // The name must match exactly: "testmodule" differs only in case and "TestModule " only by a
    // blank at the end. An empty first argument is also taken as a name and fails.
    const Case cases[] = {
        {Application(), {"Nope", "a"}},
        {TestModuleHost(), {"Nope", "a"}},
        {TestModuleHost(), {"testmodule", "a"}},
        {TestModuleHost(), {"TestModule ", "a"}},
        {TestModuleHost(), {"", "a", "b"}},
    };
    for (const Case &c : cases) {
        const SRun run = RunProgram(c.program, c.arguments);
        const QString what = c.arguments.join('|');
        EXPECT_EQ(run.exitCode, 1) << what.toStdString();
        // On a string list, contains compares whole lines, so the message must stand on a line of
        // its own.
        EXPECT_TRUE(run.errors.contains("Failed to locate the given module")) << what.toStdString();
        EXPECT_TRUE(run.output.isEmpty()) << what.toStdString();
    }
}

TEST(StartupTest, BatchModeReturnsTheModulesResultWithTheWholeArgumentList)
{
    const SRun run = RunProgram(TestModuleHost(), {"TestModule", "a", "b"});
    EXPECT_EQ(run.exitCode, 17);
    // The module receives the program path and its own name ahead of "a" and "b", and there is no
    // main window in batch mode.
    EXPECT_EQ(run.output, (QStringList{"arg: " + TestModuleHost(), "arg: TestModule", "arg: a",
                                       "arg: b", "main window: no"}));
    // Unlike contains, filter looks for the text inside each line, so any message with "Failed" in
    // it is found.
    EXPECT_TRUE(run.errors.filter("Failed").isEmpty());
}

TEST(StartupTest, BatchArgumentsAreDecodedFromUtf8AndTheResultIsTheExitCode)
{
    const SRun run = RunProgram(TestModuleHost(), {"TestModule", "5", "Düse ø"});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_TRUE(run.output.contains(QString::fromUtf8("arg: Düse ø")));
}

TEST(StartupTest, AnExceptionThatEscapesTheBatchOperationFailsTheProcess)
{
    const SRun run = RunProgram(TestModuleHost(), {"TestModule", "throw"});
    EXPECT_EQ(run.exitCode, CStartup::kUnexpectedErrorExitCode);
    // The check above would also hold if the constant were 0, which a caller would read as
    // success.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("Stopped by an unexpected error: scripted failure"));
}
