/*
 * Starts a private D-Bus daemon and then a keyring daemon on that bus, and finally points this
 * process at it. The steps depend on each other: the keyring needs the bus address, and the
 * process environment changes only once the secret service answers. A step that fails ends the
 * start with a readable reason, which is kept and returned to callers. One static object holds the
 * bus pid and the temporary home until the process exits.
 */
#include "support/core/PrivateSecretService.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <signal.h>
#include <sys/types.h>

namespace {

const char *const SecretServiceName = "org.freedesktop.secrets";

class CPrivateSecretService
{
public:
    // Start runs in the body because it uses Home and BusPid, which are declared after Failure and
    // so are not yet constructed while Failure is initialised.
    CPrivateSecretService() { Failure = Start(); }

    // BusPid stays 0 until the bus has reported its pid, and kill with pid 0 would signal the
    // test's whole process group. The bus is stopped here before the member Home removes its
    // directory.
    ~CPrivateSecretService()
    {
        // The keyring daemon leaves when its bus goes away.
        if (BusPid > 0)
            ::kill(static_cast<pid_t>(BusPid), SIGTERM);
    }

    QString Failure;

private:
    QString Start()
    {
        const QString busProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyringProgram = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (busProgram.isEmpty())
            return QStringLiteral("dbus-daemon is not installed");
        if (keyringProgram.isEmpty())
            return QStringLiteral("gnome-keyring-daemon is not installed");
        if (!Home.isValid())
            return QStringLiteral("no temporary directory for the keyring");
        const QString runtimeDir = Home.filePath(QStringLiteral("run"));
        const QString dataDir = Home.filePath(QStringLiteral("data"));
        QDir().mkpath(runtimeDir);
        QDir().mkpath(dataDir);
        // The runtime directory holds the bus socket and is expected to be accessible to its owner
        // alone.
        QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        const QString address = QStringLiteral("unix:path=%1/bus").arg(runtimeDir);
        QProcess bus;
        bus.start(busProgram, {QStringLiteral("--session"), QStringLiteral("--fork"),
                               QStringLiteral("--address=") + address, QStringLiteral("--print-address=1"),
                               QStringLiteral("--print-pid=1")});
        // With --fork the first process exits once the daemon is running in the background, so
        // waiting for its end is waiting for the bus to be ready.
        if (!bus.waitForFinished(10000) || bus.exitCode() != 0)
            return QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(bus.readAllStandardError());
        const QStringList lines = QString::fromUtf8(bus.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.size() < 2)
            return QStringLiteral("dbus-daemon printed no address");
        const QString busAddress = lines.at(0).trimmed();
        BusPid = lines.at(1).trimmed().toLongLong();

        // This is a copy for the child processes; the test's own environment is still unchanged if
        // a later step fails.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir);
        env.insert(QStringLiteral("HOME"), Home.path());
        // An inherited control path would lead to the keyring daemon of the user's session.
        env.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));

        // Without --foreground the daemon forks and the first process returns
        // once the secret service is registered with the unlocked keyring.
        QProcess keyring;
        keyring.setProcessEnvironment(env);
        keyring.start(keyringProgram, {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        if (!keyring.waitForStarted(10000))
            return QStringLiteral("gnome-keyring-daemon did not start: ") + keyring.errorString();
        // With --unlock the daemon reads the keyring password from standard input up to its end,
        // so the channel has to be closed for it to go on.
        keyring.write("morva-test-keyring");
        keyring.closeWriteChannel();
        if (!keyring.waitForFinished(30000) || keyring.exitCode() != 0)
            return QStringLiteral("gnome-keyring-daemon failed: ") + QString::fromLocal8Bit(keyring.readAllStandardError());

        // The daemon registers on the bus a moment after its first process returns.
        for (int attempt = 0; !HasSecretService(env); ++attempt) {
            // 200 pauses of 50 ms give about 10 seconds, plus the time the queries take, before
            // giving up.
            if (attempt == 200)
                return QStringLiteral("the secret service did not appear on the private bus");
            QThread::msleep(50);
        }

        // Only the bus address is moved into this process; HOME and the XDG directories stay as
        // they were. Qt keeps its session bus connection once opened, so a change after that would
        // have no effect.
        qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toUtf8());
        return QString();
    }

    static bool HasSecretService(const QProcessEnvironment &env)
    {
        QProcess query;
        query.setProcessEnvironment(env);
        query.start(QStringLiteral("dbus-send"),
                    {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                     QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                     QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                     QStringLiteral("string:") + QLatin1String(SecretServiceName)});
        // A query that cannot start or times out counts as "not there yet", and the caller's loop
        // tries again.
        return query.waitForFinished(10000) && query.readAllStandardOutput().contains("boolean true");
    }

    QTemporaryDir Home;
    qint64 BusPid = 0;
};

} // namespace

QString StartPrivateSecretService()
{
    // The static is built once, so a failed start is not retried and later calls return the same
    // reason.
    static std::unique_ptr<CPrivateSecretService> service(new CPrivateSecretService);
    return service->Failure;
}
