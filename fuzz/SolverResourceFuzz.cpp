// The texts the solver modules load their vocabulary from: the species
// tables of Frisa and Kelvo, a reaction file over those species, and the
// Frisa, Kelvo and Tarno help texts.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "io/text/SSpeciesTable.h"
#include "modules/frisa/files/FrisaReactionFile.h"
#include "modules/frisa/files/FrisaResourceLoaders.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/tarno/model/TarnoVocabulary.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace
{
void CheckSpecies(const SSpeciesTable &table)
{
    const QStringList &air = SSpeciesTable::AirSpecies();
    // QStringList::mid gives what there is when the list is shorter, so a table with fewer names
    // than the air species fails this comparison and is not read past its end.
    FuzzCheck(table.Names.mid(0, air.size()) == air, "the air species lead the table");
    FuzzCheck(table.Air5Indexes.size() == 5 && table.Air11Indexes.size() == air.size(), "one index per air species");
    // The names come from the input while the air indexes are used to look them up, so each index
    // must stay inside this table's own list.
    for (const qint64 index : table.Air11Indexes)
        FuzzCheck(index >= 0 && index < table.Names.size(), "an air index points into the names");
}

// The input as the one reaction file of the run, stamped anew each time:
// the reader caches a file by path, and a path per input would grow that
// cache by one entry an input.
QString WriteReactionFile(const QByteArray &bytes)
{
    // Both statics outlive the call: the folder stays for the whole run, and is removed when the
    // process exits normally, while the serial goes on counting from one input to the next.
    static QTemporaryDir folder;
    static qint64 serial = 0;
    QFile file(folder.filePath(QStringLiteral("reactions.rea")));
    // The order matters. The flush comes before the time is set, since buffered bytes written
    // later would move the modification time to the present. The first input is stamped 1 ms after
    // the epoch and the second 2 ms, so two inputs of equal length still differ in their time.
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
                  file.flush() &&
                  file.setFileTime(QDateTime::fromMSecsSinceEpoch(++serial), QFileDevice::FileModificationTime),
              "cannot write the reaction file");
    return file.fileName();
}

// Both arguments hold one list per system or help set, and must have at least count of them, as
// they are indexed without a check. Only the sizes are compared, so an empty name with an empty
// description passes.
template <typename Lists> void CheckPaired(const Lists &names, const Lists &descriptions, int count)
{
    for (int n = 0; n < count; ++n)
        FuzzCheck(names[n].size() == descriptions[n].size(), "a help name has its description");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray input = FuzzBytes(data, size);
    // One file with the whole input serves both species readers and the help readers that take a
    // path, so the same bytes are tried as each kind of text.
    const QString path = dir.Write(QStringLiteral("input.txt"), input);

    SSpeciesTable frisa;
    FuzzCheck(ReadFrisaComponents(path, frisa), "a written species table opens");
    CheckSpecies(frisa);
    SSpeciesTable kelvo;
    FuzzCheck(ReadKelvoComponents(path, kelvo), "a written species table opens");
    FuzzCheck(kelvo.Names == frisa.Names, "both modules read a table alike");
    // Read again, the table is the same.
    FuzzCheck(ReadKelvoComponents(path, kelvo) && kelvo.Names == frisa.Names, "a table reads the same twice");

    // The result is indexes into the names passed in, so the species table has to be read first.
    // The input is then its own reaction file, matched against species it named itself.
    const QVector<qint64> species = ReadReactionFileSpecies(WriteReactionFile(input), frisa.Names);
    for (int n = 0; n < species.size(); ++n) {
        FuzzCheck(species[n] >= 0 && species[n] < frisa.Names.size(), "a reaction species is a component");
        // indexOf finds the first place of a value, so a repeat shows at its second place: in 3,
        // 5, 3 the last entry has n = 2 but indexOf gives 0.
        FuzzCheck(species.indexOf(species[n]) == n, "a reaction species is listed once");
    }

    SFrisaHelpSets sets;
    // Both readers fill the same sets, log first and output second, so the checks below see each
    // set after both have run.
    ReadFrisaLogHelp({path}, sets);
    ReadFrisaOutputHelp({path}, sets);
    for (const SFrisaHelpSet &set : sets) {
        FuzzCheck(set.LogKeywords.size() == set.LogDescriptions.size(), "a log keyword has its description");
        FuzzCheck(set.OutputKeywords.size() == set.OutputDescriptions.size() &&
                      set.OutputKeywords.size() == set.OutputTags.size(),
                  "an output keyword has its description and tag");
        FuzzCheck(set.LogKeywords.contains(QStringLiteral("default")), "every read help set has its default");
    }

    SKelvoParameterLists kelvoLists;
    ReadKelvoHelpText(path, kelvoLists);
    CheckPaired(kelvoLists.PlotNames, kelvoLists.PlotDescriptions, 5);
    CheckPaired(kelvoLists.LogNames, kelvoLists.LogDescriptions, 5);

    STarnoParameterTables tarno;
    // This parser takes text and not a path. Decoding turns invalid UTF-8 into replacement
    // characters, so it accepts any bytes.
    ParseTarnoHelpText(QString::fromUtf8(input), tarno);
    CheckPaired(tarno.logNames, tarno.logDescriptions, kTarnoSystemCount);
    CheckPaired(tarno.plotNames, tarno.plotDescriptions, kTarnoSystemCount);
    return 0;
}
