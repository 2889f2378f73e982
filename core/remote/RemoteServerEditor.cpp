/*
 * Holds the one installed server editor in a function-local static; installing swaps it, and an
 * edit with none installed returns false without touching the entry.
 */
#include "core/remote/RemoteServerEditor.h"

#include <utility>

namespace
{
RemoteServerEditor &InstalledEditor()
{
    static RemoteServerEditor editor;
    return editor;
}
} // namespace

bool EditRemoteServer(QWidget *parent, SRemoteServerEdit &entry)
{
    const RemoteServerEditor &editor = InstalledEditor();
    return editor && editor(parent, entry);
}

RemoteServerEditor InstallRemoteServerEditor(RemoteServerEditor editor)
{
    return std::exchange(InstalledEditor(), std::move(editor));
}
