/*
 * Joins the translated message, naming the OEM code page in use, to the caller's reason.
 */
#include "platform/text/oem_code_page.h"

#include <QCoreApplication>

namespace platform {

Failure CannotDecode(const QString& why)
{
    return {QCoreApplication::translate("Credits", "The text cannot be decoded with code page %1.").arg(OemCodePage()),
            why};
}

} // namespace platform
