#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The user who clicks Cancel on the first progress dialog shown once
// `ready` holds (at once without it), keeping its label; polls from the
// event loop while it lives.
class CProgressCancelUser
{
public:
    explicit CProgressCancelUser(std::function<bool()> ready = {}) : m_Ready(std::move(ready))
    {
        m_Timer.setInterval(10);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!dialog || (m_Ready && !m_Ready()))
                return;
            m_Timer.stop();
            m_Label = dialog->labelText();
            QPushButton *button = dialog->findChild<QPushButton *>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), "Cancel");
            button->click();
        });
        m_Timer.start();
    }

    // Whether it clicked Cancel.
    bool Cancelled() const { return !m_Timer.isActive(); }
    QString Label() const { return m_Label; }

private:
    std::function<bool()> m_Ready;
    QTimer m_Timer;
    QString m_Label;
};
