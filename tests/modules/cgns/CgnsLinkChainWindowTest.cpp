// ADF link chains analysed in the real window: followed as deep as the CGNS
// library follows them.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "support/io/CHostileCgnsLinks.h"

#include <QDir>

namespace
{
class CgnsLinkChainWindowTest : public CCgnsAnalyzeWindowFixture
{
};
} // namespace

// ADF link chains as deep as the CGNS library follows them, within the file
// or across files, read as the box they lead to (the last of the files,
// in the folder's "linked", is a CGNS file of its own).
TEST_F(CgnsLinkChainWindowTest, LinkChainsAsDeepAsTheLibraryFollowsGiveTheirGrid)
{
    int n = 0;
    for (const CForeignCgnsFiles::SReadable &c : CHostileCgnsLinks::Chains()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("chain%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/box.cgns"));
        ExpectReadAsWritten(folder, c, QDir(folder).exists("linked") ? 2 : 1);
    }
    m_View->makeCurrent();
}
