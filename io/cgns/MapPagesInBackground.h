#pragma once

#include <QtGlobal>

class CBackgroundChunks;

// Starts tasks that map the pages of a newly allocated array, one 2 MiB
// stretch per task, by writing a zero byte into each 4 KiB page, so that
// the system clears the fresh pages on several threads while the caller
// goes on. Nothing may write to the array before tasks.Wait().
void MapPagesInBackground(CBackgroundChunks &tasks, void *array, qint64 bytes);
