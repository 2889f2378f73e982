#pragma once

#include <QByteArray>

#include <cgns_io.h>

// A node name, label or data type as the CGNS library's node interface
// takes it: in a buffer of the library's full text length, the rest NUL.
// The HDF5 back end of CGNS 3.4 copies the whole 33 bytes of a label from
// the caller's buffer, whatever the text's length. Longer text is kept
// whole, for the library to refuse.
inline QByteArray CgnsNodeText(const QByteArray &text)
{
    constexpr int kLength = CGIO_MAX_NAME_LENGTH + 1;
    static_assert(CGIO_MAX_LABEL_LENGTH + 1 <= kLength && CGIO_MAX_DATATYPE_LENGTH + 1 <= kLength,
                  "one length serves names, labels and types");
    const int nul = text.indexOf('\0');
    const QByteArray kept = nul >= 0 ? text.left(nul) : text;
    return kept + QByteArray(qMax(kLength - kept.size(), 1), '\0');
}
