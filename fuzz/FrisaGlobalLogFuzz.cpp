// A Frisa run directory read back: its global log (the topology with the BC
// lines, chimera, legends, overlaps, transformations and the solver
// settings), the force files of the zones z1 and z2 and the residual log
// "res", beside a grid file "grid.x" of two blocks (3 x 3 x 3 and
// 4 x 3 x 2) that the log may name. The parts of the input, in that order,
// are "global.log", "z1.force", "z2.force.fmt" and "res.log". The log is
// analysed as a finished run, and imported into a set-up simulation whose
// input file is then written.
#include "CFuzzInputDir.h"
#include "CFuzzSolverScene.h"
#include "FuzzEnvironment.h"

#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaResourceLoaders.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "support/io/CFrisaRunWriter.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    // The help keywords the module loads on start, which the log and output
    // sections are read against.
    LoadFrisaOutputHelp();
    LoadFrisaLogHelp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray input = FuzzBytes(data, size);
    FuzzCheck(CFrisaRunWriter::WriteGrid(dir.Path(QStringLiteral("grid.x")), {{3, 3, 3}, {4, 3, 2}}),
              "cannot write the grid");
    const QString log = dir.Write(QStringLiteral("global.log"), FuzzInputPart(input, 0));
    const char *const others[] = {"z1.force", "z2.force.fmt", "res.log"};
    for (int part = 1; part <= 3; ++part)
        dir.Write(QString::fromLatin1(others[part - 1]), FuzzInputPart(input, part));

    {
        CFuzzSolverScene scene;
        auto *analysed = new CFrisaSimulation();
        scene.Show(analysed);
        analysed->SetString(QStringLiteral("Directory"), QFileInfo(log).absolutePath(), QString());
        if (!analysed->AnalyzeRunDirectory(true))
            FuzzCheck(!scene.Prompts().Prompts().isEmpty(), "a refused analysis says why");
    }
    {
        CFuzzSolverScene scene;
        auto *imported = new CFrisaSimulation();
        scene.Show(imported);
        if (imported->ImportGlobalLog(log))
            ExportFrisaInputFile(*imported, dir.Path(QStringLiteral("input_file")), kFrisaWholeInput, {}, true, false);
        else
            FuzzCheck(!scene.Prompts().Prompts().isEmpty(), "a refused import says why");
    }
    return 0;
}
