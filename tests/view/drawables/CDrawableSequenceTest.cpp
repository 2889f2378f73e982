#include "view/drawables/CDrawableSequence.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The sequence never touches its drawables: letters stand for them.
IDrawable *Drawable(char name)
{
    return reinterpret_cast<IDrawable *>(quintptr(name));
}

// "+x" appends x with the id of its position in the script, "-x" removes x
// (expecting success), "!x" removes x expecting none to remove, and "="
// reads the list, which closes its holes.
void RunScript(CDrawableSequence &sequence, const std::string &script)
{
    size_t n = 0;
    while (n < script.size()) {
        const char op = script[n];
        if (op == '=') {
            sequence.Drawables();
            ++n;
            continue;
        }
        IDrawable *drawable = Drawable(script.at(n + 1));
        if (op == '+')
            sequence.Append(drawable, qint64(n));
        else
            EXPECT_EQ(sequence.RemoveOne(drawable), op == '-') << script << " at " << n;
        n += 2;
    }
}
} // namespace

TEST(CDrawableSequenceTest, KeepsTheOrderOfWhatIsLeftAndTheIdsOfEachEntry)
{
    struct SCase
    {
        const char *script;
        const char *drawables;
        QVector<qint64> ids;
    } cases[] = {
        {"+a+b+c", "abc", {0, 2, 4}},
        {"+a+b+c-b", "ac", {0, 4}},
        {"+a+b+c-c+d", "abd", {0, 2, 8}},
        {"+a+b+c-a-b-c", "", {}},
        {"+a!b", "a", {0}},
        // Removals after a read find the entries where the read moved them.
        {"+a+b+c+d-b=-c=-a", "d", {6}},
        {"+a+b+c+d-a=-d+e", "bce", {2, 4, 13}},
        // A drawable listed twice leaves its first entry first.
        {"+a+b+a-a", "ba", {2, 4}},
        {"+a+b+a-b=-a", "a", {4}},
        {"+a+a+a-a-a", "a", {4}},
        {"+a+b+a-a-a!a", "b", {2}},
    };
    for (const SCase &c : cases) {
        CDrawableSequence sequence;
        RunScript(sequence, c.script);
        QVector<IDrawable *> expected;
        for (const char *p = c.drawables; *p; ++p)
            expected.append(Drawable(*p));
        EXPECT_EQ(sequence.Drawables(), expected) << c.script;
        EXPECT_EQ(sequence.Ids(), c.ids) << c.script;
        EXPECT_EQ(sequence.IsEmpty(), expected.isEmpty()) << c.script;
        for (char name = 'a'; name <= 'e'; ++name)
            EXPECT_EQ(sequence.Contains(Drawable(name)), expected.contains(Drawable(name))) << c.script << name;
    }
}
