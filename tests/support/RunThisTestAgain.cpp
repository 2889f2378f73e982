/*
 * Starts the test program again as a child process filtered to the current test, and judges it by
 * its exit and its printed summary. RanThisTestAgainAlone builds on this with a marker variable
 * that separates the two processes: the parent starts the child, and the child, finding the
 * marker, goes on to the test body instead of starting yet another process.
 */
#include "support/RunThisTestAgain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QString RunThisTestAgain(const QProcessEnvironment &added, int timeoutMs, QString *printed)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QTemporaryDir folder;
    // GoogleTest has no current test info outside a running test, so there would be no name to
    // filter by.
    if (test == nullptr || !folder.isValid())
        return QStringLiteral("no test to run");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(added);
    QProcess run;
    run.setProcessEnvironment(environment);
    // Joins standard error to standard output, so one readAll returns both.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The test's own working folder may have gone with an earlier test.
    run.setWorkingDirectory(folder.path());
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                           QString::fromUtf8(test->name()))});
    if (!run.waitForFinished(timeoutMs)) {
        run.kill();
        // Waits for the killed process to end, so what it printed can be collected before the
        // QProcess is destroyed.
        run.waitForFinished();
        return QStringLiteral("the run did not end:\n") + QString::fromLocal8Bit(run.readAll());
    }
    const QString output = QString::fromLocal8Bit(run.readAll());
    if (printed)
        *printed = output;
    // Exit code 0 isn't enough: a skipped test also exits with 0, but the summary then counts no
    // passed test.
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 ||
        !output.contains(QStringLiteral("[  PASSED  ] 1 test")))
        return QStringLiteral("the run failed:\n") + output;
    return QString();
}

bool RanThisTestAgainAlone(const char *marker, QString *printed)
{
    if (qEnvironmentVariableIsSet(marker))
        return false;
    QProcessEnvironment added;
    added.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    const QString failure = RunThisTestAgain(added, 240000, printed);
    // A non-fatal expectation, so true is returned even after a failure and the caller doesn't
    // repeat the work in this process.
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    return true;
}
