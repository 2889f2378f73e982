/*
 * Copies the filter list out of a data set's creation property list and tells, from the list alone
 * or with a chunk's mask, whether the data needs a filter that is not undone. A filter's position
 * in m_filters is its bit in the mask, so Read keeps HDF5's order and drops none.
 */
#include "io/cgns/file/CHdf5FilterPipeline.h"

#include "foundation/VisibleControls.h"

// After a false, m_filters holds at most the filters read so far and must not be relied on.
bool CHdf5FilterPipeline::Read(hid_t creation)
{
    m_filters.clear();
    const int count = H5Pget_nfilters(creation);
    if (count < 0)
        return false;
    for (int f = 0; f < count; ++f) {
        unsigned flags = 0;
        // Going in, the room in parameters; coming back, the number of values the filter has,
        // which may be 0 or more than the one kept.
        size_t values = 1;
        unsigned parameters[1] = {0};
        unsigned configuration = 0;
        char name[64] = {};
        SFilter filter;
        // One byte less is offered than name has, so its last stays NUL and a name cut short still
        // ends.
        filter.id = H5Pget_filter2(creation, unsigned(f), &flags, &values, parameters, sizeof(name) - 1, name,
                                   &configuration);
        if (filter.id < 0)
            return false;
        filter.optional = (flags & H5Z_FLAG_OPTIONAL) != 0;
        filter.sized = values >= 1;
        filter.valueBytes = parameters[0];
        filter.name = QByteArray(name);
        m_filters.push_back(filter);
    }
    return true;
}

bool CHdf5FilterPipeline::IsUndone(H5Z_filter_t id)
{
    return id == H5Z_FILTER_DEFLATE || id == H5Z_FILTER_SHUFFLE || id == H5Z_FILTER_FLETCHER32;
}

QString CHdf5FilterPipeline::Unread(const SFilter &filter)
{
    const QString named = filter.name.isEmpty() ? QStringLiteral("the filter number %1").arg(filter.id)
                                                : QStringLiteral("the filter '%1' (number %2)")
                                                      .arg(VisibleControls(QString::fromLatin1(filter.name)))
                                                      .arg(filter.id);
    return QStringLiteral("is compressed with %1, which the program does not read").arg(named);
}

QString CHdf5FilterPipeline::Refusal() const
{
    for (const SFilter &filter : m_filters) {
        // An optional filter may have been skipped by every chunk: the
        // chunks' masks tell.
        if (!IsUndone(filter.id) && !filter.optional)
            return Unread(filter);
    }
    return QString();
}

QString CHdf5FilterPipeline::AppliedRefusal(unsigned mask) const
{
    for (size_t f = 0; f < m_filters.size(); ++f) {
        if (!IsUndone(m_filters[f].id) && !Skipped(mask, f))
            return Unread(m_filters[f]);
    }
    return QString();
}
