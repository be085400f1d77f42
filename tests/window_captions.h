#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QWidget>

// Every text that a window shows, by the object name of its control.
inline QMap<QString, QString> WindowCaptions(const QWidget& window)
{
    QMap<QString, QString> captions {{window.objectName(), window.windowTitle()}};
    for (const QObject* child : window.findChildren<QObject*>()) {
        if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* label = qobject_cast<const QLabel*>(child))
            captions[child->objectName()] = label->text();
        else if (auto* frame = qobject_cast<const QGroupBox*>(child))
            captions[child->objectName()] = frame->title();
        else if (auto* button = qobject_cast<const QAbstractButton*>(child))
            captions[child->objectName()] = button->text();
        else if (auto* menu = qobject_cast<const QMenu*>(child))
            captions[child->objectName()] = menu->title();
        else if (auto* action = qobject_cast<const QAction*>(child))
            captions[child->objectName()] = action->text();
    }
    return captions;
}
