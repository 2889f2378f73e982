/*
 * Runs the export and start commands through the window's menus and turns the prompts they raise
 * into plain lines of "kind: title: text" that tests compare. The two Expect functions build on
 * these lines: one exports under shrinking and growing room for the file, the other types into a
 * field and follows the value to the stored number and the written file. Both check the file on
 * disk as well as the messages.
 */
#include "support/gui/InputExportSteps.h"

#include "support/CFileSizeLimit.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

const char *const kFileTooLarge = "File too large";
const char *const kPartlyWritten = "only part of it could be written (the disk may be full)";

QStringList ExportInputThroughMenu(const QMainWindow &window, const QString &path, qint64 byteLimit)
{
    QAction *entry = ShownMenuPath(window, {"File", "Export", "Input File..."});
    if (!entry || !entry->isEnabled())
        return {QStringLiteral("no enabled File > Export > Input File...")};
    // Takes over the prompts until the function returns, so it must exist before the command is
    // triggered; its single answer is the path for the save dialog.
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    {
        // The limit holds only for this block, so it is lifted before the results are gathered.
        // Zero is a real limit that lets no byte through; a negative value sets none.
        std::unique_ptr<CFileSizeLimit> full;
        if (byteLimit >= 0) {
            full = std::make_unique<CFileSizeLimit>(rlim_t(byteLimit));
            if (!full->IsActive())
                return {QStringLiteral("no file size limit")};
        }
        entry->trigger();
    }
    const auto &shown = prompts.Prompts();
    const bool asked = !shown.isEmpty() && shown.first().kind == QLatin1String("save");
    QStringList boxes;
    if (!asked)
        boxes.append(QStringLiteral("no save dialog"));
    // The expected save dialog is left out of the result, so a successful export yields just its
    // message box. When the first prompt is something else, "no save dialog" leads the list and
    // every prompt follows it.
    for (int n = asked ? 1 : 0; n < shown.size(); ++n)
        boxes.append(QStringLiteral("%1: %2: %3").arg(shown.at(n).kind, shown.at(n).title, shown.at(n).text));
    return boxes;
}

QStringList StartRunThroughMenu(const QMainWindow &window)
{
    QAction *entry = ShownMenuEntry(window, QStringLiteral("Start Run..."));
    if (!entry || !entry->isEnabled())
        return {QStringLiteral("no enabled Start Run...")};
    CScriptedPromptService prompts;
    entry->trigger();
    // Lets queued work run while the scripted service is still installed, so that prompts raised
    // by it are recorded as well.
    QCoreApplication::processEvents();
    QStringList boxes;
    for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts())
        boxes.append(QStringLiteral("%1: %2: %3").arg(prompt.kind, prompt.title, prompt.text));
    return boxes;
}

QString NoBlockRunNote(const QString &workingDirectory)
{
    // Both values go in with one arg() call, so a "%2" inside the directory name is not taken for
    // a placeholder.
    return QStringLiteral("The run was started with the input file %1/inputfile.\n%2")
        .arg(workingDirectory, NoBlockExportNote());
}

QString NoBlockExportNote()
{
    return QStringLiteral("The simulation has no block: the file holds the solver settings only, and the solver has "
                          "no grid to run on.");
}

void ExpectFullDiskExportsKeepTheEarlierFile(const QMainWindow &window, const QString &path, const QByteArray &header,
                                             const QString &note)
{
    const std::string written = ("information: Export Input File: The input file was exported successfully " + path +
                                 (note.isEmpty() ? QString() : "\n" + note))
                                    .toStdString();
    // A fatal assertion leaves only this helper; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_EQ(ExportInputThroughMenu(window, path).join('\n').toStdString(), written);
    const QByteArray whole = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_TRUE(whole.startsWith(header));
    // The limit of 64 bytes below must cut the file short, which needs a file longer than that.
    ASSERT_GT(whole.size(), 64);

    // Limits from nothing to nearly everything: for a whole file of 1000 bytes they are 0, 64 and
    // 999. Only the first is expected to give the system's reason, as the others let part of the
    // file be written.
    const struct {
        const char *name;
        qint64 limit;
        const char *reason;
    } cases[] = {{"no byte fits", 0, kFileTooLarge},
                 {"the header fits", 64, kPartlyWritten},
                 {"all but the last byte fits", whole.size() - 1, kPartlyWritten}};
    const QDir folder = QFileInfo(path).dir();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Put back in every round, because the round before ended with a complete export over
            // it. The block closes the file, and so flushes it, before the export starts.
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier\n");
        }
        EXPECT_EQ(ExportInputThroughMenu(window, path, c.limit).join('\n').toStdString(),
                  ("critical: Write File: Failed to write input file " + path + ": " + c.reason).toStdString());
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "earlier\n");
        kept.close();
        // No partial file may be left beside the target, so the caller must give a path in a
        // folder that holds no other files.
        EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});

        // The same export without a limit must then succeed and replace the earlier content in
        // full, so a failed attempt does not hinder the next.
        EXPECT_EQ(ExportInputThroughMenu(window, path).join('\n').toStdString(), written);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.size(), whole.size());
        EXPECT_TRUE(kept.readAll().startsWith(header));
    }
}

void ExpectFieldEditReachesTheInputFile(const QMainWindow &window, QLineEdit &field, const SNumberFieldEdit &edit,
                                        const std::function<double()> &stored, const QString &path,
                                        const std::function<bool()> &startRun)
{
    TypeIntoField(field, edit.text);
    EXPECT_EQ(field.text(), edit.text);
    EXPECT_EQ(IsMarkedRed(field), edit.marked);
    EXPECT_EQ(stored(), edit.stored);

    // Removes what an earlier export left, so that the file's existence below tells about this
    // export alone.
    QFile::remove(path);
    const QString boxes = ExportInputThroughMenu(window, path).join('\n');
    QFile file(path);
    // A refusal text selects the failing path, where no file may appear; null means that the
    // export must succeed.
    if (edit.refusal) {
        // One box, before any file name is asked for; Start Run tells the same reason once, in its own box.
        const QString refused = QStringLiteral("critical: Input File: The input file was not written: ") + edit.refusal;
        EXPECT_EQ(boxes.toStdString(), ("no save dialog\n" + refused).toStdString());
        EXPECT_FALSE(file.exists());
        // Optional: an empty function skips the run check. Otherwise it is called after the menu
        // command and has to return false.
        if (startRun) {
            EXPECT_EQ(StartRunThroughMenu(window).join('\n').toStdString(),
                      (QStringLiteral("critical: Start Run: The run was not started: ") + edit.refusal).toStdString());
            EXPECT_FALSE(startRun());
        }
        return;
    }
    // Only the end is compared, so other prompts may come before the success message, but a note
    // after the path would fail.
    EXPECT_TRUE(boxes.endsWith("information: Export Input File: The input file was exported successfully " + path))
        << boxes.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Both text checks are optional; a null pointer skips its check.
    if (edit.written) {
        EXPECT_TRUE(text.contains(edit.written)) << text.toStdString();
    }
    if (edit.absent) {
        EXPECT_FALSE(text.contains(edit.absent)) << text.toStdString();
    }
}
