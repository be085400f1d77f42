#include "platform/ui/failure_report.h"

#include "platform/error_output.h"

#include <QMessageBox>

namespace platform {

void ReportUntrappedFailure(QWidget* parent, const std::optional<Failure>& failure)
{
    if (!failure)
        return;
    // Also for whoever started the program from a shell or a script, which see no box; an error output
    // that nobody reads neither holds up the box nor ends the program.
    WriteToErrorOutputNow("velmor-gui: " + failure->what.toUtf8() + '\n' + failure->why.toUtf8() + '\n');
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VELMOR GUI"), failure->what, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("failureReport"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(failure->why);
    box.exec();
}

} // namespace platform
