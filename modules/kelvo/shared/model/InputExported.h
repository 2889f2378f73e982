#pragma once

#include <QString>

// Tells that the input file was written to the target ("Export Input
// File"); for a simulation without a block, that the file holds the solver
// settings only and no grid for the solver to run on.
void TellInputExported(const QString &target, bool hasBlock);
// A run started with the input file of a simulation without a block is
// told, in the words of the export, that the solver has no grid to run on
// ("Start Run").
void TellRunWithoutBlock(const QString &inputPath);
