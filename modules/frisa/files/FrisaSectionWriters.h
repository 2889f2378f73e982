#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class CSolver;
class QTextStream;

// What the sections of the solver part share: the pack, the stream and the
// settings read once for them. A stored choice that is not in its family
// (a display order, or the captions where there is none) is read as the
// family's first entry, unless a section names what it writes instead.
struct SFrisaSectionContext
{
    SFrisaSectionContext(const CSolver &solverPack, QTextStream &stream, const QVector<qint64> &excluded);

    const CSolver &solver;
    QTextStream &out;
    const QVector<qint64> &excludedIds;
    qint64 equationSet = 2;
    qint64 physicalModel = 0;
    qint64 method = 1;
    qint64 spatialOrder = 2;
    qint64 timeMarching = 0;
    bool pelta = false;
};

// A double equal to this holds no value: its line is left out.
constexpr double kFrisaNotSet = 999999.0;

// Reads of the pack by key, with the default the writer passes.
double SectionDouble(const CSolver &solver, const char *key, double defaultValue);
qint64 SectionInt(const CSolver &solver, const char *key, qint64 defaultValue);
bool SectionBool(const CSolver &solver, const char *key, bool defaultValue);
QString SectionString(const CSolver &solver, const char *key);
// The format's %1 filled with the value.
QString SectionLine(const char *format, const QString &value);

// QString::number(value, 'g', digits).
QString FrisaNumber(double value, int digits = 6);
// "\n", the rule, the title, the rule again and "\n".
void WriteSectionBanner(QTextStream &out, const char *rule, const char *title);
// The debug line (level 2) before a section.
void LogSolverSection(const QString &name);

void WriteExecutionSection(const SFrisaSectionContext &context);
void WriteFlowConditionSection(const SFrisaSectionContext &context);
void WriteNumericalSchemeSection(const SFrisaSectionContext &context);
void WriteTurbulenceSection(const SFrisaSectionContext &context);
// False, after "Input Error", for a custom gas without reactions file.
bool WriteGasSection(const SFrisaSectionContext &context);
void WriteStepsSection(const SFrisaSectionContext &context);
void WriteCFLSection(const SFrisaSectionContext &context);
void WriteCutoffSection(const SFrisaSectionContext &context);
void WriteReferenceSection(const SFrisaSectionContext &context);
void WriteChimeraSection(const SFrisaSectionContext &context);

// One output file and one log file of the pack, by position; neither writes
// a banner or an empty line of its own.
void WriteOutputEntry(const CSolver &solver, qint64 outputPosition, QTextStream &out,
                      const QVector<qint64> &excludedIds);
void WriteLogEntry(const CSolver &solver, qint64 logPosition, QTextStream &out, const QVector<qint64> &excludedIds);
