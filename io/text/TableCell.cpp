/*
 * Cuts one cell out of a fixed-width row as a view into the line, which must outlive it.
 */
#include "io/text/TableCell.h"

std::string_view TableCellBytes(std::string_view line, int start, int length)
{
    if (start < 0 || length <= 0 || start >= static_cast<int>(line.size()))
        return std::string_view();
    // substr shortens a length that runs past the line end, so only start needs the check above.
    std::string_view cell = line.substr(static_cast<size_t>(start), static_cast<size_t>(length));
    while (!cell.empty() && IsTableBlank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && IsTableBlank(cell.back()))
        cell.remove_suffix(1);
    if (!cell.empty() && cell.back() == '*')
        cell.remove_suffix(1);
    return cell;
}
