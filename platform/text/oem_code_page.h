#pragma once

#include "platform/failure.h"

#include <QByteArrayView>
#include <QString>

#include <variant>

namespace platform {

// The OEM (DOS) code page that single-byte text is drawn with: the system's on Windows, 437 elsewhere.
int OemCodePage();

// Each byte as the glyph that the OEM code page gives it on a DOS screen: the control bytes 1 to 31 and
// 127 as their symbols (☺, ♥, →, ⌂...), except tab, LF and CR, which keep their meaning. No byte ends
// the text early, NUL included. Fails only when the system has no converter for the code page.
std::variant<QString, Failure> OemText(QByteArrayView bytes);

// The failure of OemText on either system, with its reason.
Failure CannotDecode(const QString& why);

} // namespace platform
