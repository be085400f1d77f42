#pragma once

#include "platform/files/path_owners.h"

#include <QList>

#include <optional>

namespace launch {

// The first of owners that an account other than this one and root can change. The first entry is what
// must stay as it is (a file, or the folder in which no one else may make a file), the others the folders
// above it up to the root. An entry is changeable where such an account owns it, or where its group or
// everyone may write to it: whoever can write to a folder can put another file under any name there, and
// whoever owns one can give himself that right. Only in a folder above the first does the sticky bit
// help: there, no one but its owner and root may remove or rename the entry below, which is this
// account's or root's (as /tmp keeps a user's own folder in it). Nothing when only this account and root
// can change any of them.
std::optional<platform::PathOwner> ChangeableByOthers(const QList<platform::PathOwner>& owners, unsigned account);

// "owned by NAME, mode 0777": what the user is told of an entry that another account can change.
QString OwnerAndMode(const platform::PathOwner& entry);

} // namespace launch
