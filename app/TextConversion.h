#pragma once
// Scene names and note names are 8-bit texts (one byte per character, Latin-1).

#include <QString>
#include <QStringList>
#include <span>
#include <string>
#include <string_view>

namespace korvo {

// The text shown for stored bytes; a zero byte ends what a text box can show.
inline QString ShownText(const std::string& bytes)
{
    const auto end = bytes.find('\0');
    const auto length = static_cast<qsizetype>(end == std::string::npos ? bytes.size() : end);
    return QString::fromLatin1(bytes.data(), length);
}

// The bytes stored for a shown text; characters outside Latin-1 become "?".
inline std::string StoredBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// A list's items as shown.
inline QStringList Items(std::span<const std::string_view> items)
{
    QStringList list;
    for (auto item : items)
        list << QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
    return list;
}

} // namespace korvo
