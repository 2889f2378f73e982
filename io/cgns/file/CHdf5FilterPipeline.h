#pragma once

#include <QByteArray>
#include <QString>

#include <hdf5.h>

#include <vector>

// The filters of a chunked HDF5 data set as its creation property list
// lists them, read without asking HDF5 to find any (which would make it
// look for plugins). The program undoes deflate, shuffle and fletcher32
// itself (CHdf5ChunkUndo); another filter may be listed only as optional,
// and a chunk that applied it is refused.
class CHdf5FilterPipeline
{
public:
    struct SFilter
    {
        H5Z_filter_t id = -1;
        bool optional = false;
        // The value size the shuffle filter reorders by (its first
        // parameter), when it gives one.
        size_t valueBytes = 0;
        bool sized = false;
        QByteArray name;
    };

    // The pipeline of the creation property list; false when HDF5 cannot
    // tell it.
    bool Read(hid_t creation);
    const std::vector<SFilter> &Filters() const { return m_filters; }
    // Whether the program undoes the filter.
    static bool IsUndone(H5Z_filter_t id);
    // Why data stored through the pipeline is not read: a filter the
    // program does not undo, which every chunk applied ("is compressed
    // with the filter 'nbit' (number 5), which the program does not
    // read"); empty when a chunk may be.
    QString Refusal() const;
    // Why a chunk whose filter mask is `mask` (bit f set: filter f skipped)
    // is not read: it applied a filter the program does not undo; empty
    // when it may be.
    QString AppliedRefusal(unsigned mask) const;
    // Whether filter f is skipped by the mask.
    static bool Skipped(unsigned mask, size_t filter) { return filter < 32 && (mask & (1u << filter)) != 0; }

private:
    static QString Unread(const SFilter &filter);

    std::vector<SFilter> m_filters;
};
