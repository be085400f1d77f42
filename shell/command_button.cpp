#include "shell/command_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool pressKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!pressKey || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A held key repeats: the tool is started once for each press, not for each repeat.
    if (!event->isAutoRepeat())
        click();
    event->accept();
}

void CommandButton::setWaiting(const QString& description)
{
    m_waiting = !description.isEmpty();
    setAccessibleDescription(description);
    update();
}

void CommandButton::initStyleOption(QStyleOptionButton* option) const
{
    QPushButton::initStyleOption(option);
    if (m_waiting)
        option->state = (option->state | QStyle::State_Sunken) & ~QStyle::State_Raised;
}
