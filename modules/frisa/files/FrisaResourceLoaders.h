#pragma once

#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"

#include <QString>
#include <QStringList>

struct SSpeciesTable;

// The module's embedded species table and help texts.
QString FrisaComponentResource();
// The Frisa help, then the Vrek help.
QStringList FrisaHelpResources();

// Fill the process-wide component list and help sets from the embedded
// resources. Each runs once per process; later calls do nothing.
void LoadFrisaOutputHelp();
void LoadFrisaLogHelp();
void LoadFrisaComponents();

// The algorithms behind them, over given files and targets.
// Reads the species table at the path into the table; on failure shows
// "Read Error" / "Failed to load Vrek components" and leaves it unchanged.
bool ReadFrisaComponents(const QString &path, SSpeciesTable &table);
// Appends the log section of help text i to set i (set 2 from the last text
// that opened), with a "default" entry for every text read.
void ReadFrisaLogHelp(const QStringList &resources, SFrisaHelpSets &sets);
// Appends the output section likewise; every set whose text does not open
// shows "Read Error" / "Failed to load frisa help file".
void ReadFrisaOutputHelp(const QStringList &resources, SFrisaHelpSets &sets);
