#include "platform/ui/start_question.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

bool AskToStartOnceMore(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("VELMOR GUI"), question, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("startOnceMore"));
    box.setTextFormat(Qt::PlainText);
    // Its own words rather than Yes and No, so that each button says what it does.
    QPushButton* start
        = box.addButton(QCoreApplication::translate("Launch", "&Start once more"), QMessageBox::AcceptRole);
    QPushButton* none = box.addButton(QCoreApplication::translate("Launch", "Do &not start"), QMessageBox::RejectRole);
    box.setDefaultButton(none);
    box.setEscapeButton(none);
    box.exec();
    return box.clickedButton() == start;
}

} // namespace platform
