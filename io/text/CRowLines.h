#pragma once

#include <cstddef>
#include <vector>

// The line of each row of a table read from a text, rows in line order:
// kept as runs of consecutive lines, so a table whose rows are broken only
// by a few comment lines takes a few pairs rather than a number a row.
class CRowLines
{
public:
    // The next row's line, after every line added before.
    void push_back(int line);
    void pop_back();
    std::size_t size() const { return m_nRows; }
    bool empty() const { return m_nRows == 0; }
    int back() const { return m_Runs.back().firstLine + static_cast<int>(m_nRows - m_Runs.back().firstRow) - 1; }
    // The line of the row, which is below size().
    int operator[](std::size_t row) const;

private:
    struct SRun
    {
        std::size_t firstRow = 0;
        int firstLine = 0;
    };
    std::vector<SRun> m_Runs;
    std::size_t m_nRows = 0;
};
