#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CFrisaSimulation;
class IModuleInterface;
class QWidget;

// One flow parameter that a sweep varies: the solver key with the default
// its values are stored with, the standard-atmosphere mode (0 off, 1 on,
// 2 left alone) and the entry mode stored with it (-1 left alone).
struct SSweepParameter {
    QString key;
    double defaultValue = 0.0;
    int isaMode = 2;
    qint64 flowEntry = -1;
};

// Writes the cases of a sweep: for case k of N in base/case<k> the
// simulation saved with the parameter at min + k (max - min) / (N - 1) and
// its run directory prepared there. The simulation ends as it was: its
// solver settings, working directory, file path and saved state.
class CSweepCases
{
public:
    CSweepCases(CFrisaSimulation &simulation, IModuleInterface &module) : m_Simulation(simulation), m_Module(module) {}

    // The value of case index (from 0) of count.
    static double CaseValue(double minimum, double maximum, int count, int index);
    static QString CaseFolder(const QString &base, int index);
    // The case folders that hold a simulation file already.
    static QStringList ExistingCases(const QString &base, int count);

    // Every case written; the folders of the cases that failed, each told
    // by the step that failed, are returned.
    QStringList Write(const SSweepParameter &parameter, double minimum, double maximum, int count, const QString &base,
                      QWidget *parent);

private:
    bool WriteCase(const SSweepParameter &parameter, double value, const QString &folder, QWidget *parent);

    CFrisaSimulation &m_Simulation;
    IModuleInterface &m_Module;
};
