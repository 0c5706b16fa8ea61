#pragma once

#include "platform/PreferencesStore.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace quillet::stress {

// A short fingerprint of a stored value and its kind, the same for the value a writer
// hands to the store and for the value read back from the file.
inline QByteArray valueDigest(const PreferenceValue& value)
{
    QByteArray text = QByteArray::number(static_cast<int>(value.index())) + ':';
    std::visit(
        [&text](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint64>) {
                text += QByteArray::number(static_cast<qint64>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                text += QByteArray::number(v, 'g', 17);
            } else if constexpr (std::is_same_v<T, QString>) {
                text += v.toUtf8();
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                text += v;
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                text += QByteArray::number(v.toMSecsSinceEpoch());
            } else if constexpr (std::is_same_v<T, QJsonArray>) {
                text += QJsonDocument(v).toJson(QJsonDocument::Compact);
            }
        },
        value);
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(16);
}

} // namespace quillet::stress
