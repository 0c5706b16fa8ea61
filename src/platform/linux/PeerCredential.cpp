/*
 * Reads the kernel's record of the process at the other end of a Unix socket, and decides from its
 * user ID whether that process may talk to this program.
 */
#include "platform/linux/PeerCredential.h"

#include <sys/socket.h>

namespace quillet {

std::optional<PeerCredential> readPeerCredential(qintptr socketDescriptor)
{
    struct ucred credential {};
    socklen_t size = sizeof(credential);
    // A negative descriptor, a failing getsockopt or an answer of the wrong size all give nothing.
    if (socketDescriptor < 0 ||
        getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credential,
                   &size) != 0 ||
        size != sizeof(credential)) {
        return std::nullopt;
    }
    return PeerCredential{credential.pid, credential.uid, credential.gid};
}

bool isPeerAllowed(const std::optional<PeerCredential>& peer, quint32 ownUserId)
{
    // An unidentified peer (nullopt) is refused.
    return peer.has_value() && peer->userId == ownUserId;
}

} // namespace quillet
