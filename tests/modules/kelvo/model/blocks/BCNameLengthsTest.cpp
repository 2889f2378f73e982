// The check of boundary-condition name lengths before a grid is taken.
#include "modules/kelvo/model/blocks/BCNameLengths.h"

#include "support/gui/CScriptedPromptService.h"

#include <gtest/gtest.h>

// Checks that names of up to 32 characters pass silently, while longer ones make the check fail
// and are reported together in a single critical box.
TEST(BCNameLengthsTest, NamesLongerThan32CharactersAreListedInOneBox)
{
    CScriptedPromptService prompts;
    // 32 characters is the longest valid name and 33 the shortest invalid one, so the pair pins
    // the limit from both sides.
    const QString fits(32, 'a');
    const QString longer = QString(33, 'b');
    EXPECT_TRUE(CheckBCNameLengths({fits, "Wall"}));
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_FALSE(CheckBCNameLengths({fits, longer, QString(40, 'c')}));
    // Two names are too long, yet there is one prompt.
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().kind, "critical");
    EXPECT_EQ(prompts.Prompts().first().title, "Invalid BC Names");
    EXPECT_EQ(prompts.Prompts().first().text,
              QString("The following BC names exceed 32 characters and are not valid:\n\n"
                      "\u2022 \"%1\" (33 characters)\n\u2022 \"%2\" (40 characters)\n"
                      "\nPlease rename these boundary conditions in Pointwise or your mesh generation tool to be 32 "
                      "characters or less, then re-import the grid.")
                  .arg(longer, QString(40, 'c')));
}
