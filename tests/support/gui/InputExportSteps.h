#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QMainWindow;

// The reasons of a write refused at its first byte and of one cut short.
extern const char *const kFileTooLarge;
extern const char *const kPartlyWritten;

// "File" > "Export" > "Input File..." of the active simulation to the path
// through the scripted save dialog; the boxes shown after the dialog, each
// as "kind: title: text" (without a save dialog the line "no save dialog"
// and every box), or a line saying the entry is missing. With a byte limit
// the process's writes stop there meanwhile, as on a full disk.
QStringList ExportInputThroughMenu(const QMainWindow &window, const QString &path, qint64 byteLimit = -1);

// "Start Run..." of the active simulation, its run dialog answered by the
// opener the test has installed; every box shown, as "kind: title: text".
QStringList StartRunThroughMenu(const QMainWindow &window);

// The export through the menu to the path, which writes a file that starts
// with the header; then over an earlier file there, with no byte, the
// header or all but the last byte of that file fitting on the disk: each
// time the earlier file stays as it was, nothing else is left in its folder
// and a critical box gives the path and the reason, and the next export
// with room writes the whole file again. The note, when given, follows the
// confirmation on a line of its own.
// What the confirmation of an unstructured solver's input file adds for a
// simulation without a block.
QString NoBlockExportNote();
// What "Start Run" tells of a run of such a simulation started in the
// working folder: the input file and that note.
QString NoBlockRunNote(const QString &workingDirectory);

void ExpectFullDiskExportsKeepTheEarlierFile(const QMainWindow &window, const QString &path, const QByteArray &header,
                                             const QString &note = QString());

// One text typed into a number field of a dock: whether the field marks
// it, the value stored after it, and what the next export writes (a line of
// the file; null for a value the file does not carry) or why it writes
// nothing, and, when given, a text the file must not hold. The dock and
// page are the test's own.
struct SNumberFieldEdit {
    int dock;
    const char *page;
    const char *field;
    const char *text;
    bool marked;
    double stored;
    const char *written;
    const char *refusal;
    const char *absent = nullptr;
};

// Types the edit's text into the field and presses Return; then the field
// shows the text, marked or not as the edit says, the function reads the
// stored value, and "Input File..." to the path writes the edit's line or
// refuses in one box, before asking for a file name, and leaves no file.
// With a start function (whether a run started since it was last asked), a
// refused edit refuses "Start Run..." in the same one box and starts nothing.
void ExpectFieldEditReachesTheInputFile(const QMainWindow &window, QLineEdit &field, const SNumberFieldEdit &edit,
                                        const std::function<double()> &stored, const QString &path,
                                        const std::function<bool()> &startRun = nullptr);
