#pragma once

#include "support/gui/CScriptedPromptService.h"

#include <QString>

class CTextTestDir;

// Run folders of the solvers whose results the main window analyses, as each
// solver leaves them, written below the test's folder, and the answers to
// what "Analyze.." of each asks before it offers the display files.
struct SAnalysedRun
{
    const char *module;
    // Writes the run into the folder "run" and returns its path (where its
    // display files go too); empty when a file could not be written.
    QString (*write)(const CTextTestDir &dir);
    // Answers the analysis's questions about the run folder.
    void (*answer)(CScriptedPromptService &prompts, const QString &run);
};

// Kelvo: the echo file naming the plot prefix and the walls, one plot file
// of a cube zone with "Density". Its import browser is the test's to answer.
QString WriteKelvoRun(const CTextTestDir &dir);
// Kelvo: one CGNS file of a cube zone with "Density" and the structural
// points of a wing, "run/case.cgns"; that file is returned, which the
// import browser then chooses on its own.
QString WriteKelvoCase(const CTextTestDir &dir);
// Tarno: the echo file naming the plot folder and the wall, two layout
// frames of a slab zone with "T" rising through its nodes from 300.
QString WriteTarnoRun(const CTextTestDir &dir);
// Frisa: a global log of two zones with walls over the blocks of a PLOT3D
// grid, and a solution of each step of the run.
QString WriteFrisaRun(const CTextTestDir &dir);
// CGNS: a structured file of two lattice blocks with "Pressure" at their
// nodes and a convergence history of its base.
QString WriteCgnsRun(const CTextTestDir &dir);

// The four, with their answers.
const SAnalysedRun &KelvoRun();
const SAnalysedRun &KelvoCase();
const SAnalysedRun &TarnoRun();
const SAnalysedRun &FrisaRun();
const SAnalysedRun &CgnsRun();
