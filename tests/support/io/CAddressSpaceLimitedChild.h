#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Runs a check in a child process (fork) whose address space may grow by a
// given number of bytes over what it holds when it starts, so that a test
// can show that a read stays within a memory bound: an allocation beyond the
// bound fails in the child instead of succeeding.
class CAddressSpaceLimitedChild
{
public:
    // False where the limit cannot be told from the address space itself,
    // as under AddressSanitizer, which reserves terabytes up front.
    static bool IsAvailable();
    // The address space of this process now, from /proc/self/statm; -1 when
    // unknown.
    static qint64 CurrentBytes();

    // Runs check in the child under the limit; returns what the check
    // returns (empty when it passed), or how the child ended when it did not
    // finish its check.
    static QString Run(qint64 extraBytes, const std::function<QString()> &check);
};
