#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show texts in its failure messages. Some tests feed
// texts of many kilobytes; those are shown by their start and length.
inline void PrintTo(const QString& text, std::ostream* os)
{
    constexpr qsizetype kShown = 200;
    *os << '"' << text.left(kShown).toStdString() << '"';
    if (text.size() > kShown)
        *os << "... (" << text.size() << " characters)";
}
