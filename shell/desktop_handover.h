#pragma once

#include "platform/native_name.h"

#include <QList>

class QMimeData;

// The image named on the command line (the program's own name first): the first path, or an empty text.
platform::NameText ImageFromArguments(const QList<platform::NameText>& arguments);

// The image of a drop: the first of the dropped items when it is a local file, or an empty text.
platform::NameText ImageFromDrop(const QMimeData& data);
