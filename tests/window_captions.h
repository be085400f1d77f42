#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QStringList>
#include <QWidget>

// The main window's title: the program's words, and the project's version as the build gives it.
inline const QString MainWindowTitle = QStringLiteral("VELMOR GUI - MULLO rev. " VELMOR_VERSION);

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

// What differs between the texts a window shows and those expected, a control a line, each named; empty
// where all are the same.
inline QString CaptionDifferences(const QMap<QString, QString>& shown, const QMap<QString, QString>& expected)
{
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!shown.contains(it.key()))
            lines << it.key() + QStringLiteral(": no such control; expected \"") + it.value() + u'"';
        else if (shown[it.key()] != it.value())
            lines << it.key() + QStringLiteral(": shows \"") + shown[it.key()] + QStringLiteral("\", expected \"")
                         + it.value() + u'"';
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (!expected.contains(it.key()))
            lines << it.key() + QStringLiteral(": shows \"") + it.value() + QStringLiteral("\", which no caption expects");
    }
    return lines.join(u'\n');
}

// The captions are the program's own as they have always stood, odd spellings and all ("Perferences",
// "Verbesserste Neuplazierung", "Image nfo : "): users know them so. They are no typing errors to mend.
// What the main window shows when it opens, in German, with no image chosen.
inline QMap<QString, QString> GermanCaptions()
{
    return {
        {"frmMain", MainWindowTitle},
        {"Frame1", "Image nfo : "},
        {"Label1", "Name :"},
        {"lblName", ""},
        {"Label2", "Grösse :"},
        {"lblSize", ""},
        {"Picture1", ""},
        {"Check1", "Check1"},
        {"Label4", "[ T ] Verbesserste Neuplazierung der Dateien"},
        {"Check2", "Check2"},
        {"Label3", "[ S ] Auto Erkennung und Stream Fix"},
        {"Command1", "3 GB Image"},
        {"Command2", "1,4 GB Image"},
        {"StatusBar1Panel1", ""},
        {"mnuDatei", "Datei"},
        {"mnuOpen", "Öffnen"},
        {"mnuEnd", "Beenden"},
        {"mnuOption", "Einstellungen"},
        {"mnuLang", "Sprache"},
        {"mnuEnglish", "English"},
        {"mnuDeutsch", "Deutsch"},
        {"mnuInfo", "Info"},
        {"mnuCredits", "Credits"},
    };
}

// The same in English: the captions that switch with the language in their English words.
inline QMap<QString, QString> EnglishCaptions()
{
    QMap<QString, QString> captions = GermanCaptions();
    captions["Label1"] = "Title :";
    captions["Label2"] = "Size :";
    captions["Label4"] = "[ T ] Tweak align method (Force all files on 32k.)";
    captions["Label3"] = "[ S ] Auto Detection and Fix Streaming Files";
    captions["mnuDatei"] = "File";
    captions["mnuOpen"] = "Open";
    captions["mnuEnd"] = "Close";
    captions["mnuOption"] = "Perferences";
    captions["mnuLang"] = "Language";
    captions["mnuDeutsch"] = "German";
    return captions;
}
