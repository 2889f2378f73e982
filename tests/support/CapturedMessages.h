#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the toolkit's warning and debug messages while it lives.
class CCapturedMessages
{
public:
    CCapturedMessages();
    ~CCapturedMessages();
    CCapturedMessages(const CCapturedMessages &) = delete;
    CCapturedMessages &operator=(const CCapturedMessages &) = delete;

    QStringList Warnings() const;
    // True when some message contains the text.
    bool AnyContains(const QString &text) const;

private:
    QtMessageHandler Previous;
};
