#pragma once

#include "platform/files/file_query.h"

#include <QByteArray>

#include <sys/stat.h>

namespace platform {

// What a stat of the entry at native tells the image size: the query's answer, from a stat already made.
EntryFacts FactsOfEntry(const QByteArray& native, const struct stat& st);

} // namespace platform
