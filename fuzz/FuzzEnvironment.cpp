/*
 * Holds the set-up that runs once per process and the helpers used for each input. A target copies
 * the raw bytes with FuzzBytes, may cut them into files with FuzzInputPart, and reports a broken
 * rule through FuzzCheck, which ends the process.
 */
#include "FuzzEnvironment.h"

#include "io/detection/CGridFileCaches.h"
#include "io/detection/CSolutionFileCaches.h"
#include "support/gui/CScriptedPromptService.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace {

void DiscardMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

void InitializeFuzzEnvironment(int *argc, char ***argv)
{
    // Must come before the QApplication is made, since its constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(DiscardMessage);
    // Both live for the whole run; libFuzzer ends the process with exit().
    static QApplication *app = new QApplication(*argc, *argv);
    static CScriptedPromptService *prompts = new CScriptedPromptService(CScriptedPromptService::Role::Script);
    Q_UNUSED(app);
    Q_UNUSED(prompts);
}

QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size));
}

// Parts count from 0: an input of a, marker, b gives a for part 0, b for part 1 and an empty array
// for part 2.
QByteArray FuzzInputPart(const QByteArray &input, int part)
{
    const QByteArray marker(kFuzzFileMarker);
    int start = 0;
    for (int p = 0; p < part; ++p) {
        const int next = input.indexOf(marker, start);
        if (next < 0)
            return QByteArray();
        start = next + marker.size();
    }
    const int end = input.indexOf(marker, start);
    // Without a further marker the length is -1, which makes mid() take everything up to the end.
    return input.mid(start, end < 0 ? -1 : end - start);
}

void FuzzCheck(bool condition, const char *message)
{
    if (condition)
        return;
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", message);
    std::abort();
}

void ForgetCachedFiles()
{
    CGridFileCaches::Instance().Clear();
    CSolutionFileCaches::Instance().Clear();
}
