#pragma once

#include <QtGlobal>

#include <optional>

namespace quillet {

// Who is at the other end of a local socket, as the kernel recorded it at connect time.
struct PeerCredential {
    qint64 processId = 0;
    quint32 userId = 0;
    quint32 groupId = 0;
};

// The credential of the peer of a connected Unix-domain socket (SO_PEERCRED); nothing when
// the kernel cannot tell.
std::optional<PeerCredential> readPeerCredential(qintptr socketDescriptor);

// Only a peer of the program's own user may talk to it; a peer that cannot be identified
// is refused.
bool isPeerAllowed(const std::optional<PeerCredential>& peer, quint32 ownUserId);

} // namespace quillet
