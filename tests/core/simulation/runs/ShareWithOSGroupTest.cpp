/*
 * Checks handing a file or directory tree to another group of the operating system. The tests
 * build real files in a temporary directory, call ShareWithOSGroup and compare group and mode as
 * lstat reports them. What can be tried depends on the user running the tests, so some cases are
 * skipped for root and others for everyone else.
 */
#include "core/simulation/runs/ShareWithOSGroup.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Both forms are needed: ShareWithOSGroup takes the name, while lstat reports the number.
struct SGroup
{
    gid_t gid;
    QString name;
};

// A group other than the one new files get that this process may give its
// files to: any group when it runs as root, else one of its own groups.
bool FindOtherGroup(SGroup &found)
{
    const gid_t current = getegid();
    std::vector<gid_t> candidates;
    if (geteuid() == 0) {
        setgrent();
        while (const group *entry = getgrent())
            candidates.push_back(entry->gr_gid);
        endgrent();
    } else {
        // A size of 0 makes getgroups return only the number of groups; the second call then fills
        // the vector. A negative count means failure and leaves no candidates.
        const int count = getgroups(0, nullptr);
        candidates.resize(size_t(count > 0 ? count : 0));
        if (count > 0)
            getgroups(count, candidates.data());
    }
    // getgrgid returns null for a number without an entry in the group database. Such a group is
    // passed over because the tests need its name.
    for (gid_t gid : candidates) {
        const group *entry = getgrgid(gid);
        if (gid != current && entry) {
            found = {gid, QString::fromLocal8Bit(entry->gr_name)};
            return true;
        }
    }
    return false;
}

// Uses lstat so that a symbolic link reports its own group and mode, not those of its target. The
// tree test relies on this to tell the link from the file outside.
struct stat Stat(const QString &path)
{
    // Zeroed first, so a failed lstat yields zeros instead of leftover memory.
    struct stat info {};
    lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

bool MakeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Restores an environment variable when the test ends.
class CEnvironmentOverride
{
public:
    // The members are initialised before the body runs, so the old value is read before it is
    // replaced. The name is kept as a pointer and must outlive the object, as a string literal
    // does.
    CEnvironmentOverride(const char *name, const QByteArray &value)
        : m_Name(name), m_bHad(qEnvironmentVariableIsSet(name)), m_Old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~CEnvironmentOverride()
    {
        // qgetenv returns an empty array both for an unset variable and for an empty one, so the
        // flag decides between restoring and unsetting.
        if (m_bHad)
            qputenv(m_Name, m_Old);
        else
            qunsetenv(m_Name);
    }

private:
    const char *m_Name;
    bool m_bHad;
    QByteArray m_Old;
};
} // namespace

TEST(ShareWithOSGroupTest, EmptyGroupDoesNothingEvenForAMissingPath)
{
    // An empty group means there is nothing to share, which counts as success before the path
    // matters.
    EXPECT_TRUE(ShareWithOSGroup(QStringLiteral("/no/such/path"), QString()));
}

TEST(ShareWithOSGroupTest, RefusedInputs)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString file = root.filePath(QStringLiteral("a"));
    ASSERT_TRUE(MakeFile(file));
    const QString link = root.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    // Taken before the refused calls to show that none of them changes the file, not even the one
    // that reaches it through the link.
    const mode_t before = Stat(file).st_mode;
    struct Case
    {
        const char *name;
        QString path;
        QString group;
    };
    const Case cases[] = {
        {"missing path", root.filePath(QStringLiteral("missing")), QStringLiteral("root")},
        {"unknown group", file, QStringLiteral("no-such-group-here")},
        {"a group that reads as an option", file, QStringLiteral("--help")},
        {"a symbolic link", link, QStringLiteral("root")},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(ShareWithOSGroup(c.path, c.group)) << c.name;
    EXPECT_EQ(Stat(file).st_mode, before);
}

TEST(ShareWithOSGroupTest, GivesTheTreeToTheGroupAndSetsTheModeOfThePath)
{
    SGroup other;
    if (!FindOtherGroup(other))
        GTEST_SKIP() << "no second group to give files to";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A name with blanks and a leading dash must reach the change as one path.
    const QString top = root.filePath(QStringLiteral("-run dir"));
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/sub")));
    ASSERT_TRUE(MakeFile(top + QStringLiteral("/sub/input file.dat")));
    const QString outside = root.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(MakeFile(outside));
    ASSERT_TRUE(QFile::link(outside, top + QStringLiteral("/sub/to outside")));
    // The tree holds a link to this file. The link's own group must change while the file it
    // points to keeps its group.
    const gid_t outsideGroup = Stat(outside).st_gid;
    // The owner is judged by the effective user, not by the environment.
    CEnvironmentOverride user("USER", "somebody-else");

    ASSERT_TRUE(ShareWithOSGroup(top, other.name));
    for (const QString &path : {top, top + QStringLiteral("/sub"),
                                top + QStringLiteral("/sub/input file.dat"),
                                top + QStringLiteral("/sub/to outside")})
        EXPECT_EQ(Stat(path).st_gid, other.gid) << path.toStdString();
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type. With
    // 0770 the owner and group have full access and others none.
    EXPECT_EQ(Stat(top).st_mode & 07777, mode_t(0770));
    EXPECT_EQ(Stat(outside).st_gid, outsideGroup);
    // Only the given path gets the new mode; the directory below it changes its group but not its
    // permissions to 0770.
    EXPECT_NE(Stat(top + QStringLiteral("/sub")).st_mode & 07777, mode_t(0770));
}

TEST(ShareWithOSGroupTest, APathOfAnotherOwnerIsLeftAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making a file of another owner needs root";
    SGroup other;
    ASSERT_TRUE(FindOtherGroup(other));
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("theirs"));
    ASSERT_TRUE(MakeFile(file));
    // A group of -1 tells chown to keep the group, so only the owner changes.
    ASSERT_EQ(chown(QFile::encodeName(file).constData(), 65534, gid_t(-1)), 0);
    const struct stat before = Stat(file);
    // A path of another owner is passed over with success, unlike the refused inputs, which return
    // false. Group and mode must both stay as they were.
    EXPECT_TRUE(ShareWithOSGroup(file, other.name));
    EXPECT_EQ(Stat(file).st_gid, before.st_gid);
    EXPECT_EQ(Stat(file).st_mode, before.st_mode);
}

TEST(ShareWithOSGroupTest, AFailedChangeIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may give files to any group";
    // A group the process does not belong to cannot be given.
    const group *entry = getgrgid(0);
    ASSERT_NE(entry, nullptr);
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("a"));
    ASSERT_TRUE(MakeFile(file));
    EXPECT_FALSE(ShareWithOSGroup(file, QString::fromLocal8Bit(entry->gr_name)));
}
