// libFuzzer harness of the disc header: any bytes give a reading and one line of text without a crash,
// and what the reading says holds for every input.

#include "image/disc_header.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

bool IsOneLineOfPlainText(const QString& text)
{
    return !text.isEmpty()
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DiscHeaderReading reading = ReadDiscHeader(bytes);
    Require(IsOneLineOfPlainText(DiscHeaderText(reading)));
    if (const auto* header = std::get_if<DiscHeader>(&reading)) {
        Require(bytes.size() >= DiscHeaderSize);
        Require(header->id.size() == 6 && header->region == header->id[3] && header->maker == header->id.sliced(4));
        Require(header->discNumber == static_cast<unsigned char>(bytes[6]));
        Require(header->title == header->title.trimmed());
    } else {
        Require(std::get<NoDiscHeader>(reading) == NoDiscHeader::ShortFile ? bytes.size() < DiscHeaderSize
                                                                           : bytes.size() >= DiscHeaderSize);
    }
    return 0;
}
