// The driver of a fuzz target's Release replay (NAMEFuzzReplay): the
// target's input function run once over each file named, or each file of
// each folder named, without libFuzzer or the sanitizers, as the program
// itself is built. A crash or a failed check ends it with the input named
// on the standard error; an input still running after 60 s ends it too.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

constexpr unsigned kSecondsPerInput = 60;

QStringList Inputs(int argc, char **argv)
{
    QStringList inputs;
    for (int a = 1; a < argc; ++a) {
        const QString name = QFile::decodeName(argv[a]);
        if (name.startsWith('-'))
            continue;
        if (!QFileInfo(name).isDir()) {
            inputs.append(name);
            continue;
        }
        QStringList files;
        QDirIterator walk(name, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            files.append(walk.next());
        files.sort();
        inputs += files;
    }
    return inputs;
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    const QStringList inputs = Inputs(argc, argv);
    for (const QString &input : inputs) {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // The name stays on the standard error when the input ends the run.
        std::fprintf(stderr, "input %s\n", qPrintable(input));
        std::fflush(stderr);
        ::alarm(kSecondsPerInput);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        ::alarm(0);
    }
    std::fprintf(stderr, "%lld inputs replayed\n", static_cast<long long>(inputs.size()));
    return 0;
}
