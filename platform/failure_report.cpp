/*
 * Shows a failure in a modal box and returns once it is closed, or at once without one.
 */
#include "platform/failure_report.h"

#include <QMessageBox>

namespace platform {

void ReportUntrappedFailure(QWidget* parent, const std::optional<Failure>& failure)
{
    if (!failure)
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VELMOR GUI"), failure->what, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("failureReport"));
    // The text can hold a file's path, whose "<" or "&" must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(failure->why);
    box.exec();
}

} // namespace platform
