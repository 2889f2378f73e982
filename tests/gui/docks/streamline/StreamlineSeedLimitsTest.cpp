// How many seeds and streamlines the dock makes without asking, after
// asking, or never.
#include "gui/docks/streamline/StreamlineSeedLimits.h"

#include "support/gui/CScriptedPromptService.h"

#include <gtest/gtest.h>

namespace
{
// The rows sit on both sides of each limit: 62500 seeds pass silently, 62501 to 250000 need a Yes,
// and 250001 is refused whatever the answer. Streamlines ask from 1001 on.
TEST(StreamlineSeedLimitsTest, CountsAskAboveTheirLimitsAndSeedsAreRefusedAboveTheMost)
{
    const struct
    {
        bool (*confirm)(QWidget *, qint64);
        qint64 n;
        // -1 means that no answer is scripted, because no prompt is expected.
        int answer;
        bool result;
        // Null for the cases that must pass without a prompt.
        const char *title;
        const char *kind;
    } cases[] = {
        {&ConfirmSeedCount, 62500, -1, true, nullptr, nullptr},
        {&ConfirmSeedCount, 62501, QMessageBox::Yes, true, "Many seeds", "question"},
        {&ConfirmSeedCount, 62501, QMessageBox::No, false, "Many seeds", "question"},
        {&ConfirmSeedCount, 250000, QMessageBox::Yes, true, "Many seeds", "question"},
        {&ConfirmSeedCount, 250001, QMessageBox::Ok, false, "Too many seeds", "warning"},
        {&ConfirmStreamlineCount, 1000, -1, true, nullptr, nullptr},
        {&ConfirmStreamlineCount, 1001, QMessageBox::Yes, true, "Many streamlines", "question"},
        {&ConfirmStreamlineCount, 1001, QMessageBox::No, false, "Many streamlines", "question"},
    };
    for (const auto &c : cases) {
        // Made anew for each case, so its list of prompts starts empty. It is not handed to the
        // confirm function; constructing it is enough to receive the prompts.
        CScriptedPromptService prompts;
        if (c.answer != -1)
            prompts.Answer(c.answer);
        EXPECT_EQ(c.confirm(nullptr, c.n), c.result) << c.n;
        if (!c.title) {
            EXPECT_TRUE(prompts.Prompts().isEmpty()) << c.n;
            continue;
        }
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.n;
        EXPECT_EQ(prompts.Prompts()[0].title, c.title) << c.n;
        EXPECT_EQ(prompts.Prompts()[0].kind, c.kind) << c.n;
        // The user has to see the number being asked about.
        EXPECT_TRUE(prompts.Prompts()[0].text.contains(QString::number(c.n))) << c.n;
    }
}
} // namespace
