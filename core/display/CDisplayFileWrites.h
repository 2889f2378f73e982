#pragma once

#include "core/display/CDisplayFile.h"

#include <QJsonObject>
#include <QMap>

// The display files one simulation writes for its views. What each view
// showed when an open or an analysis showed it, or when a display file was
// last written for it, is noted: a close writes the view's file only once its
// display differs, so that unchanged displays leave no new file behind. The
// note costs nothing per zone: the simulation's display revision, with the
// view's frame (CDisplayFile::Frame) beside it.
class CDisplayFileWrites
{
public:
    // The close's write (CDisplayFile::Save): nothing while the view shows
    // what was noted, the simulation's display file then staying the one
    // offered first, and nothing said again once a write wrote the file it
    // shows or found the display as noted. The path of the view's display
    // file, else empty.
    QString Save(ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks);
    // A file under a chosen name (CDisplayFile::SaveAs): what it holds
    // counts as written.
    bool SaveAs(const ISimulation &simulation, qint64 viewId, const QString &path, const CDisplayFile::SHooks &hooks);
    // What the view shows now is noted.
    void NoteShown(const ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks);
    // ISimulation::NoteDisplayShown for every view of the simulation, once
    // an analysis has shown it.
    static void NoteAnalysisShown(ISimulation &simulation);

private:
    struct SShown
    {
        qint64 revision = -1;
        QJsonObject frame;
        // A close wrote the display file or found it as noted.
        bool settled = false;
    };
    QMap<qint64, SShown> m_Shown;
};
