#pragma once

#include "support/io/CAddressSpaceLimitedChild.h"

#include <gtest/gtest.h>

#include <functional>

// Runs the work in a child process whose address space may grow by no more
// than `extraBytes` beyond what it maps when it starts (see
// CAddressSpaceLimitedChild), so that a reader which asks for more memory
// than that fails there instead of in the test process. The work's
// expectations are checked in the child; true when none of them failed.
inline bool RunUnderAddressLimit(const std::function<void()> &work, qint64 extraBytes = qint64(1) << 30)
{
    const QString outcome = CAddressSpaceLimitedChild::Run(extraBytes, [&work] {
        work();
        return ::testing::Test::HasFailure() ? QStringLiteral("an expectation failed in the child") : QString();
    });
    EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
    return outcome.isEmpty();
}
