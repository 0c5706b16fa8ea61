#include "platform/DecimalInteger.h"

#include <algorithm>

namespace quillet {

std::optional<qint64> parseDecimalInteger(const QString& text)
{
    // Only an optional sign and ASCII digits: toLongLong alone would also take surrounding
    // white space.
    QStringView digits(text);
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        digits = digits.mid(1);
    }
    const auto isDigit = [](QChar c) {
        return c >= u'0' && c <= u'9';
    };
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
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
