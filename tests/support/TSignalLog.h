#pragma once

#include <QObject>
#include <QVector>

#include <tuple>

// Records every emission of one signal with its arguments, for as long as
// the log lives.
template <typename... Args>
class TSignalLog
{
public:
    template <typename Sender, typename Signal>
    TSignalLog(Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, &m_Context,
                         [this](Args... args) { m_Calls.append(std::make_tuple(args...)); });
    }

    int Count() const { return m_Calls.size(); }
    const std::tuple<Args...> &At(int index) const { return m_Calls.at(index); }

private:
    QObject m_Context;
    QVector<std::tuple<Args...>> m_Calls;
};
