#pragma once

#include <string_view>

// QChar::isSpace below 0x80.
inline bool IsTableBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The cell of a fixed-width table row as its bytes: length bytes of the line
// from start on (fewer where the line ends sooner), blanks around trimmed
// and a trailing "*" (a solver's mark) dropped; empty where the line ends
// before start.
std::string_view TableCellBytes(std::string_view line, int start, int length);
