#include "captions/caption_tables.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

const CaptionTable& GermanCaptions()
{
    static const CaptionTable table {{
        {QStringLiteral("Label1"), QStringLiteral("Name :")},
        {QStringLiteral("Label2"), QStringLiteral("Grösse :")},
        {QStringLiteral("Label4"), QStringLiteral("[ T ] Verbesserste Neuplazierung der Dateien")},
        {QStringLiteral("Label3"), QStringLiteral("[ S ] Auto Erkennung und Stream Fix")},
        {QStringLiteral("mnuDatei"), QStringLiteral("Datei")},
        {QStringLiteral("mnuOpen"), QStringLiteral("Öffnen")},
        {QStringLiteral("mnuEnd"), QStringLiteral("Beenden")},
        {QStringLiteral("mnuOption"), QStringLiteral("Einstellungen")},
        {QStringLiteral("mnuLang"), QStringLiteral("Sprache")},
        {QStringLiteral("mnuDeutsch"), QStringLiteral("Deutsch")},
    }};
    return table;
}

const CaptionTable& EnglishCaptions()
{
    static const CaptionTable table {{
        {QStringLiteral("Label1"), QStringLiteral("Title :")},
        {QStringLiteral("Label2"), QStringLiteral("Size :")},
        {QStringLiteral("Label4"), QStringLiteral("[ T ] Tweak align method (Force all files on 32k.)")},
        {QStringLiteral("Label3"), QStringLiteral("[ S ] Auto Detection and Fix Streaming Files")},
        {QStringLiteral("mnuDatei"), QStringLiteral("File")},
        {QStringLiteral("mnuOpen"), QStringLiteral("Open")},
        {QStringLiteral("mnuEnd"), QStringLiteral("Close")},
        {QStringLiteral("mnuOption"), QStringLiteral("Perferences")},
        {QStringLiteral("mnuLang"), QStringLiteral("Language")},
        {QStringLiteral("mnuDeutsch"), QStringLiteral("German")},
    }};
    return table;
}

void ApplyCaptionTable(QWidget& window, const CaptionTable& table)
{
    for (const CaptionRow& row : table) {
        QObject* control = window.findChild<QObject*>(row.control);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(row.text);
        else if (auto* menu = qobject_cast<QMenu*>(control))
            menu->setTitle(row.text);
        else if (auto* action = qobject_cast<QAction*>(control))
            action->setText(row.text);
    }
}
