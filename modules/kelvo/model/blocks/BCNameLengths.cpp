/*
 * Collects the boundary-condition names that are too long and reports them together in one
 * critical message, so the user can rename them in one go. An empty set passes without a message.
 */
#include "modules/kelvo/model/blocks/BCNameLengths.h"

#include "foundation/IPromptService.h"

#include <QStringList>

#include <algorithm>

namespace
{
constexpr int kLongestName = 32;
} // namespace

bool CheckBCNameLengths(const QSet<QString> &names)
{
    QStringList longNames;
    for (const QString &name : names) {
        // A name of exactly 32 passes and one of 33 fails. The size counts UTF-16 units, so a
        // character outside the basic plane counts as two.
        if (name.size() > kLongestName)
            longNames.append(name);
    }
    if (longNames.isEmpty())
        return true;
    // QSet has no fixed order; sorting keeps the message the same from run to run.
    std::sort(longNames.begin(), longNames.end());
    QString text = QStringLiteral("The following BC names exceed %1 characters and are not valid:\n\n").arg(kLongestName);
    for (const QString &name : longNames)
        text += QStringLiteral("%1 \"%2\" (%3 characters)\n").arg(QChar(0x2022)).arg(name).arg(name.size());
    text += QStringLiteral("\nPlease rename these boundary conditions in Pointwise or your mesh generation tool to be %1 "
                           "characters or less, then re-import the grid.")
                .arg(kLongestName);
    IPromptService::Instance().Critical(nullptr, QStringLiteral("Invalid BC Names"), text);
    return false;
}
