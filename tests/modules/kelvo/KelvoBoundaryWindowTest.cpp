// Kelvo blocks and boundary conditions in the real main window: a CGNS grid
// imported through "CGNS...", its body face double-clicked in the item
// panel and edited in the boundary-condition dock, the block's scale in the
// block dock, and "Input File..." writing both into the file. The docks'
// number fields mark a text that is no number and store nothing of it.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/widgets/CLineEdit.h"
#include "modules/kelvo/docks/CKelvoBCDataDock.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace
{
class KelvoBoundaryWindowTest : public CModuleWindowFixture
{
protected:
    // The shown entry at the end of the menu path, or null.
    QAction *ShownEntry(const QStringList &path) const
    {
        return ShownMenuPath(*m_Window, path);
    }

    // Double-clicks the row with the text in the item panel's shown tree.
    bool DoubleClickRow(const QString &text) const
    {
        for (QTreeWidget *tree : m_Window->findChildren<QTreeWidget *>()) {
            if (!tree->isVisible())
                continue;
            tree->expandAll();
            const QList<QTreeWidgetItem *> rows = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
            if (rows.isEmpty())
                continue;
            tree->scrollToItem(rows.first());
            const QPoint at = tree->visualItemRect(rows.first()).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QCoreApplication::processEvents();
            return true;
        }
        return false;
    }

    template <typename T> T *Child(QWidget *parent, const char *name) const
    {
        T *child = parent->findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // "CGNS..." of a grid of the wing with the boundaries "body" and
    // "farfield".
    CKelvoSimulation *ImportWing()
    {
        const QString grid = QDir(m_Root.path()).filePath("wing.cgns");
        if (!CUnstructuredCgnsWriter::WriteZones(grid,
                                                 {CUnstructuredCgnsWriter::FlowZone("wing", {"body", "farfield"})}))
            return nullptr;
        auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
        QAction *import = ShownMenuAction("CGNS...");
        if (!simulation || !import)
            return nullptr;
        CScriptedPromptService prompts;
        prompts.Answer(grid);
        import->trigger();
        QCoreApplication::processEvents();
        return simulation->GetItemList(CUnsBlock::kItemType).size() == 1 ? simulation : nullptr;
    }

    // Types the text into the field and presses Return.
    static void Type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    static bool MarkedRed(const QLineEdit &field) { return field.palette().color(QPalette::Text) == QColor(Qt::red); }

    QTemporaryDir m_Root;
};
} // namespace

TEST_F(KelvoBoundaryWindowTest, ANonNumberIsMarkedInTheNumberFieldsAndNotStored)
{
    ASSERT_TRUE(m_Root.isValid());
    CKelvoSimulation *simulation = ImportWing();
    ASSERT_NE(simulation, nullptr);

    ASSERT_TRUE(DoubleClickRow("body"));
    auto *bcDock = m_Window->findChild<CKelvoBCDataDock *>();
    ASSERT_NE(bcDock, nullptr);
    ASSERT_TRUE(bcDock->isVisible());
    const QByteArray before = simulation->Save();
    for (const char *name : {"m_pMachE", "m_pVelocityE", "m_pAlphaE", "m_pBetaE", "m_pUE", "m_pVE", "m_pWE",
                             "m_pPressureE", "m_pTemperatureE", "m_pTurbIntensityE"}) {
        SCOPED_TRACE(name);
        auto *field = qobject_cast<CLineEdit *>(Child<QLineEdit>(bcDock, name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetKind(), 2);
        Type(field, "abc");
        EXPECT_TRUE(MarkedRed(*field));
        Type(field, "");
        EXPECT_FALSE(MarkedRed(*field));
    }
    auto *pressure = Child<QLineEdit>(bcDock, "m_pPressureE");
    Type(pressure, "1.5e5x");
    EXPECT_TRUE(MarkedRed(*pressure));
    EXPECT_EQ(simulation->Save(), before);
    Type(pressure, "101325");
    EXPECT_FALSE(MarkedRed(*pressure));
    EXPECT_NE(simulation->Save(), before);

    ASSERT_TRUE(DoubleClickRow("wing"));
    auto *blockDock = m_Window->findChild<CKelvoUnsBlockDataDock *>();
    ASSERT_NE(blockDock, nullptr);
    ASSERT_TRUE(blockDock->isVisible());
    auto *scale = qobject_cast<CLineEdit *>(Child<QLineEdit>(blockDock, "m_pScaleE"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetKind(), 2);
    auto *block = dynamic_cast<CUnsBlock *>(simulation->GetItemList(CUnsBlock::kItemType).first());
    ASSERT_NE(block, nullptr);
    Type(scale, "two");
    EXPECT_TRUE(MarkedRed(*scale));
    EXPECT_EQ(block->GetGridScale(), CUnsBlock::kNotSet);
    Type(scale, "2");
    EXPECT_FALSE(MarkedRed(*scale));
    EXPECT_EQ(block->GetGridScale(), 2.0);
}

TEST_F(KelvoBoundaryWindowTest, AWallEditedInTheDocksReachesTheInputFile)
{
    ASSERT_TRUE(m_Root.isValid());
    ASSERT_TRUE(QDir(m_Root.path()).mkpath("my grids"));
    const QString grid = QDir(m_Root.path()).filePath("my grids/wing.cgns");
    ASSERT_TRUE(
        CUnstructuredCgnsWriter::WriteZones(grid, {CUnstructuredCgnsWriter::FlowZone("wing", {"body", "farfield"})}));
    auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(grid);
    QAction *import = ShownMenuAction("CGNS...");
    ASSERT_NE(import, nullptr);
    import->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(simulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    auto *block = dynamic_cast<CUnsBlock *>(simulation->GetItemList(CUnsBlock::kItemType).first());
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->GetName(0), "wing");

    // The boundary condition.
    ASSERT_TRUE(DoubleClickRow("body"));
    auto *bcDock = m_Window->findChild<CKelvoBCDataDock *>();
    ASSERT_NE(bcDock, nullptr);
    ASSERT_TRUE(bcDock->isVisible());
    EXPECT_EQ(bcDock->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->text(), "Boundary: body");
    auto *type = Child<QComboBox>(bcDock, "m_pTypeCB");
    type->setCurrentIndex(type->findText("Wall"));
    auto *distance = Child<QComboBox>(bcDock, "m_pIsDistanceCB");
    ASSERT_TRUE(distance->isVisibleTo(bcDock));
    distance->setCurrentIndex(distance->findText("No"));

    // The block.
    ASSERT_TRUE(DoubleClickRow("wing"));
    auto *blockDock = m_Window->findChild<CKelvoUnsBlockDataDock *>();
    ASSERT_NE(blockDock, nullptr);
    ASSERT_TRUE(blockDock->isVisible());
    EXPECT_FALSE(bcDock->isVisible());
    EXPECT_EQ(blockDock->windowTitle(), "Block: wing");
    auto *scale = Child<QLineEdit>(blockDock, "m_pScaleE");
    scale->setFocus();
    QTest::keyClicks(scale, "2");
    QTest::keyClick(scale, Qt::Key_Return);

    QAction *exportInput = ShownEntry({"File", "Export", "Input File..."});
    ASSERT_NE(exportInput, nullptr);
    const QString path = QDir(m_Root.path()).filePath("kelvo_input");
    prompts.Answer(QStringList{path});
    exportInput->trigger();
    QCoreApplication::processEvents();
    // The farfield came without a type: it is named, not written.
    ASSERT_EQ(prompts.Kinds().mid(prompts.Kinds().size() - 3), (QStringList{"save", "warning", "information"}));
    EXPECT_TRUE(prompts.Prompts().at(prompts.Prompts().size() - 2).text.endsWith("\nwing: farfield"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString section = "\n\n!%%%%%!\n! UNS !\n!%%%%%!\n--uns\n\t-name wing\n\t-prefix.cgns " + m_Root.path() +
                            "/my?grids/wing\n\t-scale 2 2 2\n--bc\n\t-name body\n\t-type noslip.wall\n"
                            "\t-no.wall.distance\n";
    EXPECT_TRUE(text.endsWith(section)) << text.right(400).toStdString();
}
