/*
 * Runs a headless Wayland compositor for one test inside a private temporary folder, next to a
 * private D-Bus session bus, and hands out the environment a client needs to reach both. start
 * prepares the folders, launches the bus, asks the subclass to launch the compositor, then polls
 * the runtime folder until the compositor's socket appears. Each step runs only if the one before
 * it succeeded. The bus address and socket path found along the way feed clientEnvironment, on
 * which compositorEnvironment and run both build. stop, also called by the destructor, ends the
 * compositor and each bus recorded by startPrivateBus.
 */
#include "HeadlessSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet::testing {
namespace {

// Bounds the bus start-up and each run call; the wait for the compositor's socket uses
// startTimeoutMs instead.
constexpr int kTimeoutMs = 20000;
// The user id unprivilegedUser answers when the test runs as root.
constexpr int kNobody = 65534;

// A bus that every user of the session may reach: the compositor may run as another user
// than the test. %1: session or system; %2: the folder; %3: where services are found.
const char* const kBusConfig =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>%1</type>
  <listen>unix:tmpdir=%2</listen>
  <auth>EXTERNAL</auth>
  %3
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

// Merging stderr into stdout lets compositorLog return everything the compositor printed as one
// stream.
HeadlessSession::HeadlessSession()
{
    m_compositor.setProcessChannelMode(QProcess::MergedChannels);
}

void HeadlessSession::prepareFolders() const
{
    // A user of -1 leaves all owners as they are. runtime and home go to the compositor's user.
    // bus and bin get 0755 so that user can reach the bus socket and run copied binaries. The
    // other folders are owner-only at 0700.
    const int user = compositorUser();
    for (const char* name : {"runtime", "client-runtime", "home", "bus", "bin"}) {
        const QString folder = path(QString::fromLatin1(name));
        QDir().mkpath(folder);
        const bool shared = qstrcmp(name, "bus") == 0 || qstrcmp(name, "bin") == 0;
        ::chmod(QFile::encodeName(folder).constData(), shared ? 0755 : 0700);
        if (user >= 0 && (qstrcmp(name, "runtime") == 0 || qstrcmp(name, "home") == 0)) {
            if (::chown(QFile::encodeName(folder).constData(), uid_t(user), gid_t(user)) != 0) {
                qWarning("cannot hand %s to the compositor's user", name);
            }
        }
    }
    // The temporary root must be traversable by the other user, or none of the folders inside it
    // could be reached.
    if (user >= 0) {
        ::chmod(QFile::encodeName(m_root.path()).constData(), 0755);
    }
}

HeadlessSession::~HeadlessSession()
{
    stop();
}

int HeadlessSession::unprivilegedUser()
{
    return ::geteuid() == 0 ? kNobody : -1;
}

// -1 means the compositor runs as the test's own user, so prepareFolders changes no owners and no
// rights on the root.
int HeadlessSession::compositorUser() const
{
    return -1;
}

bool HeadlessSession::start(QString* error)
{
    // The folders must exist first, because the bus writes its configuration into the root and its
    // socket into bus.
    prepareFolders();
    return startPrivateBus(QStringLiteral("session"), &m_busAddress, error) &&
           startCompositor(error) && awaitSocket(error);
}

bool HeadlessSession::startPrivateBus(const QString& type, QString* address, QString* error)
{
    QFile config(path(type + QStringLiteral("-bus.conf")));
    // Only a session bus is given the standard service folders and can start services on demand; a
    // system bus is written with none.
    const QString services = type == QLatin1String("session")
                                 ? QStringLiteral("<standard_session_servicedirs/>")
                                 : QString();
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(QString::fromLatin1(kBusConfig)
                         .arg(type, path(QStringLiteral("bus")), services)
                         .toUtf8()) < 0) {
        *error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    config.close();
    QProcess bus;
    // Services the bus starts (dconf, …) inherit its environment: the session's own HOME.
    bus.setProcessEnvironment(compositorEnvironment());
    // With --fork the launched process exits once the daemon runs, so waitForFinished marks
    // readiness. Both --print options write to stdout: the address comes on the first line and the
    // daemon's pid on the second.
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--fork"),
               QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
    if (!bus.waitForFinished(kTimeoutMs) || bus.exitCode() != 0) {
        *error = QStringLiteral("dbus-daemon failed: ") + QString::fromLocal8Bit(bus.readAll());
        return false;
    }
    // For output such as an address line followed by 4242, lines holds both, and the pid 4242 is
    // parsed from the second.
    const QList<QByteArray> lines = bus.readAllStandardOutput().trimmed().split('\n');
    if (lines.size() < 2) {
        *error = QStringLiteral("dbus-daemon printed no address");
        return false;
    }
    *address = QString::fromLatin1(lines.at(0).trimmed());
    // Kept so stop can end the forked daemon, which this QProcess no longer tracks.
    m_busPids.append(lines.at(1).trimmed().toLongLong());
    return true;
}

bool HeadlessSession::awaitSocket(QString* error)
{
    QElapsedTimer timer;
    timer.start();
    // Polls until a socket appears, the compositor exits, or startTimeoutMs passes.
    while (timer.elapsed() < startTimeoutMs()) {
        // QDir::System is needed to list sockets, which are not regular files. With wayland-0 and
        // wayland-0.lock present, the .lock entry is skipped and the absolute path of wayland-0 is
        // kept.
        const QStringList sockets =
            QDir(runtimeDir()).entryList({QStringLiteral("wayland-*")}, QDir::System);
        for (const QString& socket : sockets) {
            if (!socket.endsWith(QLatin1String(".lock"))) {
                m_waylandSocket = QDir(runtimeDir()).filePath(socket);
                return true;
            }
        }
        if (m_compositor.state() == QProcess::NotRunning) {
            break;
        }
        // Acts as a 50 ms pause that returns early when the compositor prints something.
        m_compositor.waitForReadyRead(50);
    }
    *error = QStringLiteral("the compositor offered no Wayland socket:\n") + compositorLog();
    return false;
}

void HeadlessSession::stop()
{
    if (m_compositor.state() != QProcess::NotRunning) {
        // SIGTERM comes first; SIGKILL follows only if the compositor has not ended within five
        // seconds.
        m_compositor.terminate();
        if (!m_compositor.waitForFinished(5000)) {
            m_compositor.kill();
            m_compositor.waitForFinished(5000);
        }
    }
    for (const qint64 pid : std::as_const(m_busPids)) {
        // A pid that failed to parse is 0, and kill with 0 would signal the whole process group.
        if (pid > 0) {
            ::kill(pid_t(pid), SIGTERM);
        }
    }
    // Clearing the list means a later call sends no signal to these pids again.
    m_busPids.clear();
}

QString HeadlessSession::compositorLog() const
{
    // readAll is non-const, hence the cast. It consumes the buffer, so each call returns only what
    // arrived since the last read.
    return QString::fromLocal8Bit(const_cast<QProcess&>(m_compositor).readAll());
}

QProcessEnvironment HeadlessSession::clientEnvironment() const
{
    // Starts from the test's own environment and drops variables that would steer a client toward
    // the host's display or desktop.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "SWAYSOCK"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandSocket);
    // Clients get client-runtime rather than runtime, which may belong to the compositor's user.
    // WAYLAND_DISPLAY is an absolute path, so the socket is still found.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("client-runtime")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    return environment;
}

QProcessEnvironment HeadlessSession::compositorEnvironment() const
{
    // Built on the client environment so the bus address carries over. WAYLAND_DISPLAY is dropped
    // because the compositor offers that socket rather than using one.
    QProcessEnvironment environment = clientEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString home = path(QStringLiteral("home"));
    environment.insert(QStringLiteral("HOME"), home);
    // The compositor keeps runtime, which is where awaitSocket looks for its socket.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    return environment;
}

bool HeadlessSession::run(const QString& program, const QStringList& arguments, QString* error,
                          QByteArray* output) const
{
    QProcess process;
    process.setProcessEnvironment(clientEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Output is read after the wait in either case, so output and the error text hold whatever was
    // printed, even on timeout.
    const bool finished = process.waitForFinished(kTimeoutMs);
    const QByteArray printed = process.readAll();
    if (output) {
        *output = printed;
    }
    // A timeout, a crash or a non-zero exit code each count as failure.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                 QStringLiteral(" failed: ") + QString::fromLocal8Bit(printed);
        return false;
    }
    return true;
}

} // namespace quillet::testing
