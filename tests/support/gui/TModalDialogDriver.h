#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// While it lives, runs the step once on the first modal dialog of the type
// that opens, as a user working in it would; a dialog the step leaves open
// is then rejected, so that a failed step cannot hang the test. Pending
// events are processed before a dialog opens, so it is looked for every
// 10 ms.
template <typename Dialog>
class TModalDialogDriver
{
public:
    explicit TModalDialogDriver(std::function<void(Dialog *)> step) : m_Step(std::move(step))
    {
        m_Timer.setInterval(10);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_Timer.stop();
            m_bDriven = true;
            m_Step(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        m_Timer.start();
    }
    TModalDialogDriver(const TModalDialogDriver &) = delete;
    TModalDialogDriver &operator=(const TModalDialogDriver &) = delete;

    bool Driven() const { return m_bDriven; }

private:
    std::function<void(Dialog *)> m_Step;
    QTimer m_Timer;
    bool m_bDriven = false;
};
