/*
 * Turns what a file query found into an ImageSize, with fixed values standing for no normal entry
 * and for a failed query.
 */
#include "image/file_size.h"

namespace {

constexpr qint64 TwoToThe31 = 2147483648;
constexpr qint64 TwoToThe32 = TwoToThe31 + TwoToThe31;

} // namespace

ImageSize FileSize(QString sFile, const platform::FileQuery& files)
{
    return SizeOfEntry(files.Examine(sFile));
}

ImageSize SizeOfEntry(const platform::EntryFacts& facts)
{
    if (facts.isNormalEntry == false)
        return ImageSize::FromWhole(-1);
    if (!facts.isNormalEntry || !facts.length)
        return ImageSize::FromWhole(TwoToThe32);
    const qint64 length = *facts.length;
    // A wrapped length of -1 becomes 4294967295.
    return ImageSize::FromWhole(length >= 0 ? length : TwoToThe32 + length);
}
