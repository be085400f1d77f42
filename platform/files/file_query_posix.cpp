/*
 * One stat() of the path, links followed, yields the whole answer, and FactsOfEntry turns it into
 * facts for other callers that already hold a stat.
 */
#include "platform/files/file_query.h"

#include "platform/files/entry_facts_posix.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform {
namespace {

class PosixFileQuery final : public FileQuery {
public:
    EntryFacts Examine(const QString& path) const override
    {
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        if (::stat(native.constData(), &st) != 0) {
            // A missing entry is an answer, not a failed query: isNormalEntry is false and only
            // length stays empty. Other errors, such as EACCES, leave both empty.
            if (errno == ENOENT || errno == ENOTDIR)
                return {false, std::nullopt};
            return {};
        }
        return FactsOfEntry(native, st);
    }
};

} // namespace

EntryFacts FactsOfEntry(const QByteArray& native, const struct stat& st)
{
    // A dot file is what a hidden file is here.
    const bool hidden = native.mid(native.lastIndexOf('/') + 1).startsWith('.');
    return {!S_ISDIR(st.st_mode) && !hidden, qint64(st.st_size)};
}

const FileQuery& SystemFileQuery()
{
    static const PosixFileQuery query;
    return query;
}

} // namespace platform
