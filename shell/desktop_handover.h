#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// The image named on the command line (the program's own name first): the first path, or empty.
QString ImageFromArguments(const QStringList& arguments);

// The image of a drop: the first of the dropped items when it is a local file, or empty.
QString ImageFromDrop(const QMimeData& data);
