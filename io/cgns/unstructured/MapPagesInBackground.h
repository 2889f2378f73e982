#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

class CSharedChunks;

// Starts on `tasks` the mapping of the pages of newly allocated arrays
// (start, bytes), one 2 MiB stretch per chunk, by writing a zero byte into
// each 4 KiB page, so that the system clears the fresh pages on several
// threads while the caller goes on; arrays under 1 MiB are left alone.
// Nothing may write to the arrays before tasks.Wait().
void MapPagesInBackground(CSharedChunks &tasks, const std::vector<std::pair<void *, qint64>> &arrays);
