#pragma once

#include "platform/failure.h"
#include "platform/files/short_path.h"

#include <QString>

#include <optional>
#include <variant>

namespace launch {

// How an ANSI tool reads its own path, the first word of its command line, as the system gave it.
struct ToolWordReading {
    // The path as the tool's C runtime reads it, through the ANSI code page with best fit (＂ as ");
    // none where the system cannot tell.
    std::optional<QString> ansiForm;
    // Its short form, asked for only where the path itself would not do.
    std::optional<platform::ShortPath> shortPath;
};

// The first word of an ANSI tool's Windows command line: its path, quoted where it needs quotes; where
// the code page changes its letters, the path quoted as long as no quotation mark comes of them (the C
// runtime reads the first word up to a blank outside quotes, each quotation mark turning them on or
// off); else its short form. Otherwise why the tool cannot be started, in the words the user reads.
std::variant<QString, platform::Failure> FirstWordTheToolReads(const QString& windowsToolPath,
                                                               const ToolWordReading& reading, int codePage);

} // namespace launch
