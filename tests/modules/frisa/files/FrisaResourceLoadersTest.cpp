/*
 * Checks how solver help texts and the species table become the keyword, description, tag and
 * component lists of the module. The file-based tests build a small help text, write it to a
 * temporary folder and pass its path to the log reader and the output reader, which fill separate
 * lists of the same three help sets. Two texts feed three sets, the last of them taken from the
 * last text that opened, and failures are observed through a scripted prompt service. The
 * remaining tests read the embedded resources, pin their entry counts, and call the process-wide
 * loaders twice to show that a repeat adds nothing.
 */
#include "modules/frisa/files/FrisaResourceLoaders.h"

#include "io/text/SSpeciesTable.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "support/gui/CScriptedPromptService.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// A help text in the solvers' layout around the given section lines.
QString HelpText(const QStringList &logLines, const QStringList &outputLines)
{
    // The "-sim" line here and the "stop" line at the end have the form of an entry but lie
    // outside both sections. A reader that started too early or ran past its section would pick
    // them up and fail the keyword comparison.
    QStringList lines{"# usage: solver <input>", "#\t    -sim  - not a log entry", "# Log Options",
                      "# -----------"};
    lines += logLines;
    lines += QStringList{"#", "# Post Processing Options", "# -----------------------"};
    lines += outputLines;
    lines += QStringList{"# Run-Time Options", "#\t    stop - not an output entry <<<stop>>>"};
    return lines.join('\n') + '\n';
}

class HelpLoaderTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QString &text)
    {
        const QString path = m_Dir.filePath(name);
        // WriteOnly truncates, so a test can write the same name again and replace the old text.
        // The file is closed when the function returns, before a reader opens it.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(text.toUtf8());
        return path;
    }

    QTemporaryDir m_Dir;
};
} // namespace

TEST_F(HelpLoaderTest, HelpLinesGiveKeywordDescriptionAndTag)
{
    struct Case
    {
        const char *name;
        QString line;
        QStringList keywords;
        QStringList descriptions;
        QStringList tags;
    };
    // An entry needs exactly one " - " between keyword and description: "a - b - c" has two and is
    // skipped. A missing tag is filled with the keyword, and an empty description is kept so that
    // the lists stay parallel.
    const Case cases[] = {
        {"an entry with its tag", "#\t     abc.def - some text <<<kind>>>", {"abc.def"}, {"some text"}, {"kind"}},
        {"an entry without a tag", "#\t     abc.def - some text", {"abc.def"}, {"some text"}, {"abc.def"}},
        {"two separators", "#\t     a - b - c", {}, {}, {}},
        {"a heading", "# Functions of the output files", {}, {}, {}},
        {"an underline", "# ---------------", {}, {}, {}},
        {"an empty description", "#\t     q -  <<<q>>>", {"q"}, {""}, {"q"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write("help.txt", HelpText({c.line}, {c.line}));
        // New sets for every case, so entries of an earlier line cannot remain in the lists.
        SFrisaHelpSets sets;
        ReadFrisaLogHelp({path}, sets);
        ReadFrisaOutputHelp({path}, sets);
        const SFrisaHelpSet &set = sets[0];
        // The log list ends with an added "default", even when the section holds no entry at all;
        // the output list gets no such addition.
        EXPECT_EQ(set.LogKeywords, c.keywords + QStringList{"default"});
        EXPECT_EQ(set.OutputKeywords, c.keywords);
        EXPECT_EQ(set.OutputDescriptions, c.descriptions);
        EXPECT_EQ(set.OutputTags, c.tags);
    }
}

// When the section already lists "default", the entry keeps its place and the description from the
// text.
TEST_F(HelpLoaderTest, ALogSectionListingDefaultGainsNoSecond)
{
    const QString path = Write("help.txt", HelpText({"#\t  CD - drag", "#\t  default - the usual columns"}, {}));
    SFrisaHelpSets sets;
    ReadFrisaLogHelp({path}, sets);
    EXPECT_EQ(sets[0].LogKeywords, (QStringList{"CD", "default"}));
    EXPECT_EQ(sets[0].LogDescriptions, (QStringList{"drag", "the usual columns"}));
}

TEST_F(HelpLoaderTest, TheThirdSetComesFromTheLastTextThatOpened)
{
    const QString first = Write("first.txt", HelpText({"#\t  A - a"}, {"#\t  x - x <<<xx>>>"}));
    const QString second = Write("second.txt", HelpText({"#\t  B - b"}, {"#\t  y - y <<<yy>>>"}));
    const QString missing = m_Dir.filePath("missing.txt");
    struct Case
    {
        const char *name;
        QStringList resources;
        QStringList thirdLog;
        QStringList thirdOutput;
        int boxes;
    };
    // With the second text missing, the third set falls back to the first: A and x. When nothing
    // opens, it stays empty without even "default", and two missing paths give three boxes, one
    // more than the number of texts.
    const Case cases[] = {
        {"both open", {first, second}, {"B", "default"}, {"y"}, 0},
        {"the second is missing", {first, missing}, {"A", "default"}, {"x"}, 1},
        {"none opens", {missing, missing}, {}, {}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, and before the readers run, so that the count of boxes starts
        // at zero for each case.
        CScriptedPromptService prompts;
        SFrisaHelpSets sets;
        ReadFrisaLogHelp(c.resources, sets);
        // The log reader fails silently; all the boxes counted below come from the output reader.
        // The check has to stand between the two calls to show this.
        EXPECT_TRUE(prompts.Prompts().isEmpty());
        ReadFrisaOutputHelp(c.resources, sets);
        EXPECT_EQ(sets[2].LogKeywords, c.thirdLog);
        EXPECT_EQ(sets[2].OutputKeywords, c.thirdOutput);
        ASSERT_EQ(prompts.Prompts().size(), c.boxes);
        for (const auto &prompt : prompts.Prompts()) {
            EXPECT_EQ(prompt.kind, "critical");
            EXPECT_EQ(prompt.title, "Read Error");
            EXPECT_EQ(prompt.text, "Failed to load frisa help file");
        }
    }
}

TEST_F(HelpLoaderTest, AMissingSpeciesTableIsReported)
{
    // Failure is reported twice over: by the return value for the caller and by one box for the
    // user, with the table left empty.
    CScriptedPromptService prompts;
    SSpeciesTable table;
    EXPECT_FALSE(ReadFrisaComponents(m_Dir.filePath("thermo.inp"), table));
    EXPECT_TRUE(table.Names.isEmpty());
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].title, "Read Error");
    EXPECT_EQ(prompts.Prompts()[0].text, "Failed to load Vrek components");
}

TEST(FrisaResourcesTest, TheEmbeddedHelpTextsHoldTheSolversEntries)
{
    SFrisaHelpSets sets;
    ReadFrisaLogHelp(FrisaHelpResources(), sets);
    ReadFrisaOutputHelp(FrisaHelpResources(), sets);
    struct Case
    {
        int set;
        int logColumns; // with the appended "default"
        int outputs;
    };
    // Sets 1 and 2 have equal counts because both come from the second text, the last one that
    // opens.
    const Case cases[] = {{0, 281, 157}, {1, 286, 168}, {2, 286, 168}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        const SFrisaHelpSet &set = sets[size_t(c.set)];
        EXPECT_EQ(set.LogKeywords.size(), c.logColumns);
        EXPECT_EQ(set.LogDescriptions.size(), c.logColumns);
        EXPECT_EQ(set.LogKeywords.first(), "ANG.MOM");
        EXPECT_EQ(set.LogKeywords.last(), "default");
        EXPECT_EQ(set.OutputKeywords.size(), c.outputs);
        EXPECT_EQ(set.OutputTags.size(), c.outputs);
        // Unlike the made-up line with an empty description, the embedded entries are all
        // described.
        EXPECT_FALSE(set.OutputDescriptions.contains(QString()));
    }
    EXPECT_EQ(sets[1].LogKeywords, sets[2].LogKeywords);
    EXPECT_EQ(sets[1].OutputTags, sets[2].OutputTags);

    struct Tag
    {
        QString keyword;
        QString tag;
    };
    const Tag tags[] = {{"xyz", "q"},          {"xyzb", "xyzb"}, {"q", "q"},         {"xyz.center", "xyzcg"},
                        {"AVG(U)", "avg-u"},   {"CF", "Cf"},     {"DONNER", "donor"}, {"FORCE.FLAG", "ff"},
                        {"MORVA.ERR", "morva.err"}, {"AVG(V^2)", "avg-uu-vv-ww"}};
    for (const Tag &t : tags) {
        SCOPED_TRACE(t.keyword.toStdString());
        const int at = sets[0].OutputKeywords.indexOf(t.keyword);
        // Stops the test on a keyword that was not found, since at(-1) would be out of range.
        ASSERT_GE(at, 0);
        EXPECT_EQ(sets[0].OutputTags.at(at), t.tag);
    }
    int differing = 0;
    // The comparison adds 1 for each entry whose tag is not its keyword. With 157 outputs and 151
    // differing, 6 share both, among them "xyzb" and "q".
    for (int k = 0; k < sets[0].OutputKeywords.size(); ++k)
        differing += sets[0].OutputKeywords.at(k) != sets[0].OutputTags.at(k);
    EXPECT_EQ(differing, 151);
}

TEST(FrisaResourcesTest, TheComponentListOpensWithTheAirSpecies)
{
    LoadFrisaComponents();
    // The second call must leave the list alone; had it appended the table again, "N2" would be
    // counted twice at the end.
    LoadFrisaComponents();
    const QStringList &names = FrisaComponentNames();
    ASSERT_GT(names.size(), 11);
    EXPECT_EQ(names.mid(0, 11), SSpeciesTable::AirSpecies());
    // These index lists point into the component names, so they hold only while the air species
    // stay at the front in this order.
    EXPECT_EQ(FrisaAir5SpeciesIndexes(), (QVector<qint64>{0, 1, 2, 3, 4}));
    EXPECT_EQ(FrisaAir11SpeciesIndexes(), (QVector<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(names.contains("CO2"));
    EXPECT_EQ(names.count("N2"), 1);
}

TEST(FrisaResourcesTest, TheProcessWideHelpSetsAreFilledOnce)
{
    // The second pass must not double the lists: the counts below equal those of a single read
    // into local sets. Outputs are loaded before logs here, the reverse of the other tests, so
    // neither loader depends on the other having run.
    for (int pass = 0; pass < 2; ++pass) {
        LoadFrisaOutputHelp();
        LoadFrisaLogHelp();
    }
    struct Case
    {
        int set;
        int logColumns;
        int outputs;
    };
    // A number that names no set reads as an empty set.
    const Case cases[] = {{0, 281, 157}, {1, 286, 168}, {2, 286, 168}, {3, 0, 0}, {-1, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(FrisaLogParameterKeywords(c.set).size(), c.logColumns);
        EXPECT_EQ(FrisaLogParameterDescriptions(c.set).size(), c.logColumns);
        EXPECT_EQ(FrisaOutputParameterKeywords(c.set).size(), c.outputs);
        EXPECT_EQ(FrisaOutputParameterDescriptions(c.set).size(), c.outputs);
        EXPECT_EQ(FrisaOutputParameterTags(c.set).size(), c.outputs);
    }
}
