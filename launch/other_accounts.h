#pragma once

#include "platform/files/path_owners.h"

#include <QList>

#include <optional>

namespace launch {

// The first of owners (a file, then its folders up to the root) that an account other than this one and
// root can change: one that such an account owns, or that its group or everyone may write to. Whoever can
// write to a folder can put another file under any name in it, and whoever owns one can give himself that
// right; the sticky bit only keeps the others' files from being removed, not new ones from being made.
// Nothing when only this account and root can.
std::optional<platform::PathOwner> ChangeableByOthers(const QList<platform::PathOwner>& owners, unsigned account);

// "owned by NAME, mode 0777": what the user is told of an entry that another account can change.
QString OwnerAndMode(const platform::PathOwner& entry);

} // namespace launch
