#include "platform/ui/failure_report.h"

#include <QMessageBox>

#include <cstdio>

namespace platform {

void ReportUntrappedFailure(QWidget* parent, const std::optional<Failure>& failure)
{
    if (!failure)
        return;
    // Also for whoever started the program from a shell or a script, which see no box.
    std::fprintf(stderr, "velmor-gui: %s\n%s\n", qUtf8Printable(failure->what), qUtf8Printable(failure->why));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VELMOR GUI"), failure->what, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("failureReport"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(failure->why);
    box.exec();
}

} // namespace platform
