#pragma once

// The steps of a gesture in the window as a user makes them: each step an
// action (a menu entry, a button's click) and the state it leads to (a
// dialog of a kind shown, no dialog left), reached once the process has
// used no CPU for a second in that state. A step's time runs from its
// action to the last moment the process was busy before it fell idle; the
// CPU of all its threads (the views' drawing among them) counts. The steps
// run in the event loops the gesture opens (a modal dialog's among them).
#include <QApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <chrono>
#include <functional>

#include <sys/resource.h>

class CGestureSteps
{
public:
    using Clock = std::chrono::steady_clock;

    // The step's action runs from the event loop once the step before it
    // is done (the first at Run); `reached` tells when its state is there.
    void Add(const QString &name, std::function<void()> action, std::function<bool()> reached)
    {
        m_Steps.append(SStep{name, std::move(action), std::move(reached), -1.0});
    }

    // Ends the run as failed once `stop` holds (a message box the gesture
    // did not expect), instead of waiting out the limit.
    void StopWhen(std::function<bool()> stop) { m_Stop = std::move(stop); }

    // Runs the steps; false when one did not reach its state within the
    // limit or the stop held, after which the modal dialogs left are
    // closed.
    bool Run(std::chrono::seconds limit)
    {
        if (m_Steps.isEmpty())
            return true;
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(20);
        int current = -1;
        bool failed = false;
        const Clock::time_point start = Clock::now();
        const auto begin = [&](int step) {
            current = step;
            m_StepStart = Clock::now();
            m_LastBusy = m_StepStart;
            m_nLastCpu = CpuMicroseconds();
            QTimer::singleShot(0, [this, step] { m_Steps[step].action(); });
        };
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            const qint64 cpu = CpuMicroseconds();
            if (cpu - m_nLastCpu > kBusyMicroseconds)
                m_LastBusy = now;
            m_nLastCpu = cpu;
            if (now - start > limit || (m_Stop && m_Stop())) {
                failed = true;
                tick.stop();
                while (QWidget *dialog = QApplication::activeModalWidget())
                    dialog->close();
                loop.quit();
                return;
            }
            SStep &step = m_Steps[current];
            if (now - m_LastBusy < kQuiet || !step.reached())
                return;
            step.seconds = std::chrono::duration<double>(m_LastBusy - m_StepStart).count();
            if (current + 1 < m_Steps.size()) {
                begin(current + 1);
            } else {
                tick.stop();
                loop.quit();
            }
        });
        tick.start();
        begin(0);
        loop.exec();
        return !failed;
    }

    // The step's seconds, -1 when it was not reached.
    double Seconds(const QString &name) const
    {
        for (const SStep &step : m_Steps) {
            if (step.name == name)
                return step.seconds;
        }
        return -1.0;
    }

    // The kind of the active modal dialog is T.
    template <typename T>
    static bool ModalIs()
    {
        return qobject_cast<T *>(QApplication::activeModalWidget()) != nullptr;
    }
    static bool NoModal() { return QApplication::activeModalWidget() == nullptr; }

private:
    struct SStep
    {
        QString name;
        std::function<void()> action;
        std::function<bool()> reached;
        double seconds;
    };

    // More CPU than this between two ticks (20 ms) is work; the idle
    // window's timers and cursor take far less.
    static constexpr qint64 kBusyMicroseconds = 4000;
    static constexpr std::chrono::milliseconds kQuiet{1000};

    static qint64 CpuMicroseconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec +
               usage.ru_stime.tv_usec;
    }

    QVector<SStep> m_Steps;
    std::function<bool()> m_Stop;
    Clock::time_point m_StepStart;
    Clock::time_point m_LastBusy;
    qint64 m_nLastCpu = 0;
};
