#pragma once

#include "image/image_size.h"
#include "platform/files/file_query.h"

#include <QString>

// The size in bytes of the file at sFile. Never fails: a path that names no normal entry gives -1,
// a failed query 4294967296. A length that a 32-bit query gave as negative is turned back into the
// true size of a file of 2 to 4 GiB.
ImageSize FileSize(QString sFile, const platform::FileQuery& files = platform::SystemFileQuery());

// The same size from what a query already told of the file.
ImageSize SizeOfEntry(const platform::EntryFacts& facts);
