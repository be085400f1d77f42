/*
 * Reads the credits file whole, up to a size limit, and gives either its decoded text or the
 * read's failure unchanged.
 */
#include "credits/credits_file.h"

#include "credits/credits_text.h"
#include "platform/files/file_read.h"
#include "platform/program_directory.h"
#include "platform/text/oem_code_page.h"

std::variant<QString, platform::Failure> LoadCreditsText(const QString& programDirectory)
{
    auto bytes = platform::ReadWholeFile(platform::ProgramFilePath(programDirectory, QStringLiteral("Credits.txt")),
                                          CreditsFileLimit);
    if (auto* failure = std::get_if<platform::Failure>(&bytes))
        return *failure;
    // CreditsText looks for CR, LF and Ctrl+Z as raw bytes, so it runs before the decoding.
    return platform::OemText(CreditsText(std::get<QByteArray>(bytes)));
}
