#pragma once

#include "modules/kelvo/shared/model/KelvoSourceFrames.h"

#include <QString>

#include <functional>

// What the CGNS import browser accepted: the folder, the family pattern
// (only for a whole numbered family), the case text (only when the
// folder's solver case was chosen) and the chosen files by frame.
struct SKelvoSourceSelection {
    QString folder;
    QString familyPattern;
    QString caseText;
    KelvoFrameMap frames;
};

// Shows the import browser on the folder (offering the solver case when
// asked); true with the selection when it is accepted.
using KelvoImportBrowser = std::function<bool(const QString &folder, bool offerCase, SKelvoSourceSelection &selection)>;

// Installs the browser (the module its dialog); the one before.
KelvoImportBrowser SetKelvoImportBrowser(KelvoImportBrowser browser);
// False without a browser.
bool RunKelvoImportBrowser(const QString &folder, bool offerCase, SKelvoSourceSelection &selection);
