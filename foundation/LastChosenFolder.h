#pragma once

#include <QString>

// The folder of the file or folder last chosen in any file dialog of the
// prompt service during the run; empty before the first choice.
QString LastChosenFolder();
