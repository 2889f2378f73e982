#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

class ISimulation;

// A view's display file (".disp"): a JSON document with the editable
// "userCustomSettings" and its comment first, then "version", the pane's
// camera under "viewer" and the simulation's view display under
// "viewportDisp"; a file that does not begin with "{" holds the binary form
// (version, display state record, view state record), read only. The
// simulation families supply their part through the hooks.
class CDisplayFile
{
public:
    struct SHooks
    {
        // Adds the family's own keys to the built overrides.
        std::function<void(QJsonObject &settings)> addSettings;
        // After the overrides, before the apply: the whole document and the path.
        std::function<void(const QJsonObject &document, const QString &path)> beforeApply;
        // Applies the view display object; false when it cannot.
        std::function<bool(const QJsonObject &display, double version)> apply;
    };

    // The document for the view, with the pane's camera given; the
    // "dataFiles." keys of its settings (DataFilesOf) tell whose it is.
    static QJsonObject BuildDocument(const ISimulation &simulation, qint64 viewId, const QJsonObject &viewer,
                                     const SHooks &hooks);
    // The folder the display files lie in: "Directory", or the folder of
    // the file it names; empty without one.
    static QString ResultFolder(const ISimulation &simulation);
    // The "dataFiles." keys of the simulation's display files: those the
    // family adds, else "dataFiles.source", the simulation's file or else
    // its "Directory" (none without either).
    static QJsonObject DataFilesOf(const ISimulation &simulation, const SHooks &hooks);
    // Told the view's frame (Frame), whether the view shows what it showed
    // when a display file was last written, or an open showed it.
    using Unchanged = std::function<bool(const QJsonObject &frame)>;
    // A new "<result folder>/<yyyy-MM-dd~hh:mm:ss>~analyze.disp", which
    // replaces the simulation's display file when that one has the same name
    // form and data files in the folder, and becomes its display file;
    // nothing without a result folder (a log line saying so) or the view's
    // pane; a file that cannot be written is told in a "Display File" box.
    // The path written, else empty.
    // A display that unchanged accepts is not written again: the
    // simulation's display file stays as it is and is returned.
    static QString Save(ISimulation &simulation, qint64 viewId, const SHooks &hooks,
                        const Unchanged &unchanged = Unchanged());
    // What the document holds beside the simulation's view display, whose
    // changes CDisplayRevision counts: the pane's camera in a
    // form that a resized pane leaves as it is, the mirror and periodic
    // copies and the data files. False without the view's pane.
    static bool Frame(const ISimulation &simulation, qint64 viewId, const SHooks &hooks, QJsonObject &frame);
    // Whether Save writes anything for the simulation: it has a result folder.
    static bool Writes(const ISimulation &simulation) { return !ResultFolder(simulation).isEmpty(); }
    // The same document to the path, replacing a file there.
    static bool SaveAs(const ISimulation &simulation, qint64 viewId, const QString &path, const SHooks &hooks);
    // Applies the file to the view: overrides (their errors in one "Display
    // Override Errors" box, then on), the view display, the camera, the
    // mirror and periodic copies; the file becomes the simulation's display
    // file. False, with a "Display File" box, when it cannot be read or applied.
    static bool Load(ISimulation &simulation, const QString &path, qint64 viewId, const SHooks &hooks);
    // A list dialog of every "*.disp" under the result folder (newest name first,
    // the current display file on top in bold, the top row chosen first).
    struct SOffer
    {
        QString title;
        QString cancelText;   // "Cancel" when empty
        QString checkBoxText; // no check box when empty
        bool checked = false;
        // When they name a file: the files whose "dataFiles." keys differ
        // are left out (files without such keys stay).
        QJsonObject dataFiles;
        QString path;         // the chosen file
    };
    // False when there is no file or nothing was chosen.
    static bool Offer(const ISimulation &simulation, SOffer &offer);
    // Offers the files of the data set in "Select Display File" (cancel reads "Skip") and
    // loads the chosen one; false when there is none, the user skips or
    // loading fails.
    static bool Choose(ISimulation &simulation, qint64 viewId, const SHooks &hooks);

private:
    static QJsonObject FrameOf(const ISimulation &simulation, qint64 viewId, const QJsonObject &viewer,
                               const SHooks &hooks);
    // The family's settings, then "dataFiles.source" when they name no data file.
    static void AddDataFiles(const ISimulation &simulation, const SHooks &hooks, QJsonObject &settings);
    // Removes the replaced file when it lies beside the written one, has the
    // name form of Save and the same data files, and is not the written file.
    static void RemoveReplacedFile(const QString &replaced, const QString &written, const QJsonObject &dataFiles);
};
