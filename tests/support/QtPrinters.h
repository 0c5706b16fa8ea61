/*
 * Gives GoogleTest PrintTo overloads for Qt strings, byte arrays, string lists, date-times and
 * variants, and stream operators for QString and QByteArray, so failed assertions and their
 * messages show readable values.
 */
#pragma once

// Lets GoogleTest print Qt values in failure messages. Included in every test.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray& value, std::ostream* out)
{
    *out << "QByteArray(\"" << value.left(200).toStdString() << (value.size() > 200 ? "…" : "")
         << "\")";
}

inline void PrintTo(const QStringList& value, std::ostream* out)
{
    *out << "{\"" << value.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}

inline void PrintTo(const QDateTime& value, std::ostream* out)
{
    *out << value.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ")";
}

// Lets failure messages stream Qt text: EXPECT_...() << someQString.
inline std::ostream& operator<<(std::ostream& out, const QString& value)
{
    return out << value.toStdString();
}

inline std::ostream& operator<<(std::ostream& out, const QByteArray& value)
{
    return out << value.toStdString();
}
