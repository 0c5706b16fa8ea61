#pragma once

#include "platform/MemoryRelease.h"

#include <QObject>
#include <QString>

#include <memory>

class QByteArray;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace quillet {

// HTTP for a service that talks to the network a few times a day. The network stack (the
// access manager with its thread, the TLS library) is made for a request; once no request
// is left it is destroyed again, and what it brought into memory is given back. Replies
// belong to it; each ends with finished() as usual.
class TransientNetwork : public QObject {
    Q_OBJECT

public:
    explicit TransientNetwork(QObject* parent = nullptr);
    ~TransientNetwork() override;

    QNetworkReply* get(const QNetworkRequest& request);
    QNetworkReply* post(const QNetworkRequest& request, const QByteArray& body);

    // Whether the network stack exists now.
    bool isActive() const { return m_access != nullptr; }

private:
    QNetworkAccessManager& access();
    QNetworkReply* track(QNetworkReply* reply);

    std::unique_ptr<QNetworkAccessManager> m_access;
    int m_pending = 0;
    // The files mapped before the network was first used: they are kept.
    MappedFiles m_filesBefore;
};

} // namespace quillet
