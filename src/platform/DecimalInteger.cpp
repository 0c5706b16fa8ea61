#include "platform/DecimalInteger.h"

#include <QRegularExpression>

namespace quillet {

std::optional<qint64> parseDecimalInteger(const QString& text)
{
    // toLongLong alone would also take surrounding white space, and "$" a final line feed.
    static const QRegularExpression kSignedDecimal(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!kSignedDecimal.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

} // namespace quillet
