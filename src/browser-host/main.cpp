// quillet-browser-host: the native-messaging host that the Quillet browser extension
// starts. It relays the extension's tab reports to the running Quillet over its local
// socket. Its standard output belongs to the browser, so its log goes to standard error.
//
//   quillet-browser-host [<origin or manifest path> ...]   relay (as started by a browser)
//   quillet-browser-host --manifest chrome|edge|firefox HOST_PATH OUTPUT_FILE
//       writes the host manifest naming HOST_PATH for that browser family
#include "BrowserHostRelay.h"
#include "platform/Log.h"
#include "platform/linux/BrowserBridgeProtocol.h"
#include "platform/linux/NativeHostManifest.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

int writeManifest(const QStringList& arguments)
{
    const auto family =
        arguments.size() == 5 ? quillet::browserFamilyForKey(arguments.at(2)) : std::nullopt;
    const auto content =
        family ? quillet::NativeHostManifest::content(*family, arguments.at(3)) : std::nullopt;
    if (!content) {
        std::fputs("usage: quillet-browser-host --manifest chrome|edge|firefox HOST_PATH "
                   "OUTPUT_FILE (HOST_PATH absolute)\n",
                   stderr);
        return 2;
    }
    QSaveFile file(arguments.at(4));
    if (!file.open(QIODevice::WriteOnly) || file.write(*content) != content->size() ||
        !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(4)));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quillet::setLogSink([](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    });
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("--manifest")) {
        return writeManifest(arguments);
    }
    quillet::BrowserHostRelay relay(STDIN_FILENO, quillet::browserBridgeSocketPath());
    QObject::connect(&relay, &quillet::BrowserHostRelay::inputClosed, &application,
                     &QCoreApplication::quit);
    return application.exec();
}
