// File > Export > Input File... of a new Frisa simulation in the real main
// window when the disk fills up: the earlier input files stay as they were,
// no half-written file is left, the user hears which file failed and why,
// and the same export succeeds once there is room again.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/frisa/model/simulation/FrisaPreferences.h"
#include "support/gui/InputExportSteps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
class FrisaInputFullDiskWindowTest : public CModuleWindowFixture
{
protected:
    QString Path(const QString &name) const { return QDir(m_Folder.path()).filePath(name); }
    QByteArray Read(const QString &name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList Files() const { return QDir(m_Folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_Folder;
};

TEST_F(FrisaInputFullDiskWindowTest, AFullDiskKeepsTheEarlierInputFilesAndSaysWhichFailed)
{
    struct Case {
        const char *name;
        bool split;
        qint64 limit;
        QStringList files;
        QString failed;
        const char *reason;
    };
    const Case cases[] = {
        {"split, no byte fits", true, 0, {"case_geometry", "case_solver"}, "case_solver", kFileTooLarge},
        {"split, the header fits", true, 64, {"case_geometry", "case_solver"}, "case_solver", kPartlyWritten},
        {"one file, no byte fits", false, 0, {"case"}, "case", kFileTooLarge},
        {"one file, the header fits", false, 64, {"case"}, "case", kPartlyWritten},
    };
    ASSERT_NE(NewSimulation("Frisa"), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : Files())
            QFile::remove(Path(name));
        SetSplitInputFile(c.split);
        for (const QString &name : c.files) {
            QFile file(Path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("earlier " + name.toUtf8() + "\n");
        }

        EXPECT_EQ(ExportInputThroughMenu(*m_Window, Path("case"), c.limit).join('\n').toStdString(),
                  QStringLiteral("critical: Write File: Failed to write input file %1: %2")
                      .arg(Path(c.failed), QLatin1String(c.reason))
                      .toStdString());
        EXPECT_EQ(Files(), c.files);
        for (const QString &name : c.files)
            EXPECT_EQ(Read(name), "earlier " + name.toUtf8() + "\n") << name.toStdString();

        // With room again the same export replaces them.
        const QStringList boxes = ExportInputThroughMenu(*m_Window, Path("case"));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.first().startsWith("information: Export Input File: ")) << boxes.first().toStdString();
        EXPECT_EQ(Files(), c.files);
        for (const QString &name : c.files)
            EXPECT_TRUE(Read(name).startsWith("#\t MORVA Version ")) << name.toStdString();
    }
}
} // namespace
