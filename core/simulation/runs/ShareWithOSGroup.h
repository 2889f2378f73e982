#pragma once

#include <QString>

// Gives a file, or a directory with everything below it, to an operating
// system group and sets the path's permission bits to 770, when the path is
// owned by the process's effective user and not yet in that group. An
// empty group does nothing and succeeds. Symbolic links are never followed:
// a path that is a link is refused and links inside a directory keep their
// targets untouched. False when the path is missing, the group is unknown
// or a change failed.
bool ShareWithOSGroup(const QString &path, const QString &group);
