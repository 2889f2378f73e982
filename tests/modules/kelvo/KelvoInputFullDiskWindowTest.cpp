// File > Export > Input File... of a new Kelvo simulation in the real main
// window when the disk fills up: the earlier input file stays as it was, no
// half-written file is left, the user hears why, and the same export
// succeeds once there is room again.
#include "support/gui/CModuleWindowFixture.h"

#include "support/gui/InputExportSteps.h"

#include <QDir>
#include <QTemporaryDir>

namespace
{
class KelvoInputFullDiskWindowTest : public CModuleWindowFixture
{
protected:
    QTemporaryDir m_Folder;
};

TEST_F(KelvoInputFullDiskWindowTest, AFullDiskKeepsTheEarlierInputFileAndSaysWhy)
{
    ASSERT_NE(NewSimulation("Kelvo"), nullptr);
    ExpectFullDiskExportsKeepTheEarlierFile(*m_Window, QDir(m_Folder.path()).filePath("kelvo.inp"), "!MORVA Version ",
                                           NoBlockExportNote());
}
} // namespace
