/*
 * Checks which debug lines reach the message output, and how time and difference are appended to
 * them. CCapturedMessages has to exist before a line is written, as the tests read the output from
 * it. The tests of times give the log a scripted clock in place of the real one.
 */
#include "foundation/CDebugLog.h"

#include "core/preferences/CPreferences.h"
#include "support/CapturedMessages.h"

#include <QVector>

#include <gtest/gtest.h>

namespace {

// Runs each test with "Data.DebugLevel" of the application preferences at a
// chosen value and puts the previous value back afterwards.
class DebugLogTest : public ::testing::Test
{
protected:
    void SetUp() override { SavedLevel = Preferences().Get(PreferenceKey::DebugLevel); }
    void TearDown() override { SetLevel(SavedLevel); }

    static CPreferences &Preferences() { return CPreferences::Instance(); }
    static void SetLevel(qint64 level) { Preferences().Set(PreferenceKey::DebugLevel, level); }

    // A log whose clock returns the given times one after the other.
    CDebugLog LogWithTimes(QVector<qint64> times)
    {
        // The clock captures this and uses up the member list, so the returned log must not be
        // used after the fixture is gone. An exhausted list yields -1, which makes a surplus
        // reading visible in the output.
        Times = times;
        return CDebugLog([this]() { return Times.isEmpty() ? qint64(-1) : Times.takeFirst(); });
    }

    qint64 SavedLevel = 0;
    QVector<qint64> Times;
};

TEST_F(DebugLogTest, LineIsWrittenOnlyUpToThePreferenceLevel)
{
    const struct
    {
        bool Stored;
        qint64 Preference;
        int Level;
        // A line is written when its level is not above the preference, so a preference of -1
        // silences level 0 but still lets level -1 through.
        bool Written;
    } cases[] = {
        {false, 0, 0, true},  {false, 0, 1, false}, {false, 0, 2, false}, {true, 2, 2, true},
        {true, 2, 3, false},  {true, 1, 0, true},   {true, -1, 0, false}, {true, -1, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "preference " << c.Preference << " level " << c.Level);
        SetLevel(c.Stored ? c.Preference : PreferenceKey::DebugLevel.Default);
        // Confirms that the rows with Stored false really run on the default, with no Data entry
        // kept.
        ASSERT_EQ(Preferences().GetChildNames(QString()).contains(QStringLiteral("Data")), c.Stored && c.Preference != 0);
        CCapturedMessages messages;
        CDebugLog log;
        log.Write(QStringLiteral("grid about to load"), c.Level, false, false);
        EXPECT_EQ(messages.Warnings(), c.Written ? QStringList{"\"grid about to load\""} : QStringList());
    }
}

TEST_F(DebugLogTest, TimeAndDifferenceForms)
{
    CCapturedMessages messages;
    // The line "stamp" does not start a difference, or "first" would show DT: 4000. "second" gives
    // 5250 - 5000 = 250 and "both" 5300 - 5250 = 50. 5300 stands twice so that the last line comes
    // out the same with one or two readings.
    CDebugLog log = LogWithTimes({1000, 5000, 5250, 5300, 5300});
    log.Write(QStringLiteral("stamp"), 0, true, false);
    log.Write(QStringLiteral("first"), 0, false, true);
    log.Write(QStringLiteral("second"), 0, false, true);
    log.Write(QStringLiteral("both"), 0, true, true);
    EXPECT_EQ(messages.Warnings(), (QStringList{"\"stamp T: 1000\"", "\"first\"", "\"second DT: 250\"",
                                                "\"both T: 5300 DT: 50\""}));
}

TEST_F(DebugLogTest, SuppressedLineDoesNotResetTheDifference)
{
    CCapturedMessages messages;
    // Two times serve three calls: the suppressed line must not take one. The last line then shows
    // 400 - 100 = 300.
    CDebugLog log = LogWithTimes({100, 400});
    log.Write(QStringLiteral("load started"), 0, false, true);
    log.Write(QStringLiteral("detail"), 2, false, true);
    log.Write(QStringLiteral("load done"), 0, false, true);
    EXPECT_EQ(messages.Warnings(), (QStringList{"\"load started\"", "\"load done DT: 300\""}));
}

TEST_F(DebugLogTest, DebugLogWritesThroughTheApplicationLog)
{
    CCapturedMessages messages;
    DebugLog(QStringLiteral("cannot open file \"a b.cgns\""));
    DebugLog(QStringLiteral("detailed trace"), 2);
    ASSERT_EQ(messages.Warnings().size(), 1);
    EXPECT_EQ(messages.Warnings().at(0), QStringLiteral("\"cannot open file \\\"a b.cgns\\\"\""));
}

} // namespace
