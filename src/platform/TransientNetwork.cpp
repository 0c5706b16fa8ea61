#include "platform/TransientNetwork.h"

#include "platform/MemoryRelease.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <dlfcn.h>

namespace quillet {

TransientNetwork::TransientNetwork(QObject* parent)
    : QObject(parent)
{
}

TransientNetwork::~TransientNetwork() = default;

QNetworkAccessManager& TransientNetwork::access()
{
    if (!m_access) {
        if (m_filesBefore.files.isEmpty()) {
            m_filesBefore = mappedFiles();
            // Qt Network is mapped from the start (for local sockets), but most of its pages
            // are touched only by a request: they too are given back.
            m_filesBefore.files.remove(fileContaining(&QNetworkAccessManager::staticMetaObject));
            // So are the regular expression library's: nothing of the program matches regular
            // expressions, Qt's loading of the TLS plugin does.
            m_filesBefore.files.remove(fileContaining(dlsym(RTLD_DEFAULT, "pcre2_match_16")));
        }
        m_access = std::make_unique<QNetworkAccessManager>();
    }
    return *m_access;
}

QNetworkReply* TransientNetwork::get(const QNetworkRequest& request)
{
    return track(access().get(request));
}

QNetworkReply* TransientNetwork::post(const QNetworkRequest& request, const QByteArray& body)
{
    return track(access().post(request, body));
}

QNetworkReply* TransientNetwork::track(QNetworkReply* reply)
{
    ++m_pending;
    // Connected before the caller's own handlers, so it runs first; the access manager is
    // only deleted later, after those handlers have read the reply.
    connect(reply, &QNetworkReply::finished, this, [this] {
        if (--m_pending > 0 || !m_access) {
            return;
        }
        m_access.release()->deleteLater();
        QTimer::singleShot(0, this, [this] {
            if (!m_access) {
                giveMemoryBack(m_filesBefore);
            }
        });
    });
    return reply;
}

} // namespace quillet
