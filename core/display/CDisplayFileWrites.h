#pragma once

#include "core/display/CDisplayFile.h"

#include <QByteArray>
#include <QMap>

// The display files one simulation writes for its views. What each view
// showed when an open or an analysis showed it, or when a display file was
// last written for it, is kept: a close writes the view's file only once its
// display differs, so that unchanged displays leave no new file behind.
class CDisplayFileWrites
{
public:
    // The close's write (CDisplayFile::Save): nothing while the view shows
    // what was kept, the simulation's display file then staying the one
    // offered first. The path of the view's display file, else empty.
    QString Save(ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks);
    // A file under a chosen name (CDisplayFile::SaveAs): what it holds
    // counts as written.
    bool SaveAs(const ISimulation &simulation, qint64 viewId, const QString &path, const CDisplayFile::SHooks &hooks);
    // What the view shows now is kept.
    void NoteShown(const ISimulation &simulation, qint64 viewId, const CDisplayFile::SHooks &hooks);
    // ISimulation::NoteDisplayShown for every view of the simulation, once
    // an analysis has shown it.
    static void NoteAnalysisShown(ISimulation &simulation);

private:
    QMap<qint64, QByteArray> m_Shown;
};
