#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quillet::testing {

// A Wayland compositor run headless for one test, with its own runtime folder, Wayland
// socket and D-Bus session bus, all chosen automatically so that tests running side by
// side do not meet. Stopping it (or destroying it) ends everything it started.
class HeadlessSession {
public:
    HeadlessSession();
    virtual ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Starts the compositor; false, and why in error, when it does not come up.
    bool start(QString* error);
    // Gives the keyboard focus to the window of the application with that app_id, by the
    // compositor's own means.
    virtual bool focus(const QString& appId, QString* error) = 0;

    // What a client of this session needs: $WAYLAND_DISPLAY (an absolute path),
    // $XDG_RUNTIME_DIR and $DBUS_SESSION_BUS_ADDRESS.
    QProcessEnvironment clientEnvironment() const;
    QString compositorLog() const;

protected:
    // Starts the compositor process itself in m_compositor.
    virtual bool startCompositor(QString* error) = 0;
    // How long the compositor may take to offer its socket.
    virtual int startTimeoutMs() const { return 20000; }

    // Runs program in the session and waits for it; false when it fails.
    bool run(const QString& program, const QStringList& arguments, QString* error,
             QByteArray* output = nullptr) const;
    // The environment of the compositor: the client environment with $HOME and the
    // $XDG_* folders inside the session's folder.
    QProcessEnvironment compositorEnvironment() const;
    QString path(const QString& name) const { return m_root.filePath(name); }
    QString runtimeDir() const { return path(QStringLiteral("runtime")); }
    // The user the compositor runs as, when not the test's own (-1).
    virtual int compositorUser() const;
    // Under root, an unprivileged user (nobody), else -1.
    static int unprivilegedUser();
    QString binDir() const { return path(QStringLiteral("bin")); }
    // Starts a private bus of the type (session or system) that ends with the session.
    bool startPrivateBus(const QString& type, QString* address, QString* error);

    QProcess m_compositor;

private:
    void prepareFolders() const;

    bool awaitSocket(QString* error);
    void stop();

    QTemporaryDir m_root;
    QString m_waylandSocket;
    QString m_busAddress;
    QList<qint64> m_busPids;
};

} // namespace quillet::testing
