#pragma once

#include "image/open_image_command.h"
#include "launch/console_facts.h"
#include "launch/launch_tool.h"
#include "platform/files/native_name.h"

#include <QChar>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class Announcement;
class CommandButton;
class ElidedLabel;
class PictureBox;
class frmGreets;
namespace launch {
class WineAsker;
}
namespace platform {
class CommonDialog;
}

// The main window. Its controls hold all the program's state: the option boxes, the captions and
// the chosen image in CommonDialog1. Each handled event calls exactly one operation.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Takes an image handed over by the desktop as the chosen image; a path that is not exact text or
    // no image file is reported, and the window stays as it was.
    void openImageFromDesktop(const platform::NameText& path);

protected:
    // A local file dropped on the window is taken as the chosen image; anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls(QWidget* client);
    void createMenus();
    void createStatusBar(QWidget* client);
    void placeOnScreen();

    ImageDisplay imageDisplay();
    void describeImage();
    void launchWith(CommandButton* button, QChar modeLetter);
    void askWineAhead();
    void askWineAheadOnceShown();
    // The start of a press, once more with the answers to the questions it waited for.
    struct Press {
        CommandButton* button;
        QChar modeLetter;
        launch::CheckValue optionT;
        launch::CheckValue optionS;
        launch::ChosenImage image;
    };
    void start(const Press& press, const launch::StartOnceMore& startOnceMore, const QList<launch::WineAnswer>& given);
    void showWaiting(CommandButton* button);

    QGroupBox* Frame1;
    QLabel* Label1;
    ElidedLabel* lblName;
    QLabel* Label2;
    ElidedLabel* lblSize;
    PictureBox* Picture1;
    QCheckBox* Check1;
    ElidedLabel* Label4;
    QCheckBox* Check2;
    ElidedLabel* Label3;
    CommandButton* Command1;
    CommandButton* Command2;
    QStatusBar* StatusBar1;
    ElidedLabel* StatusBar1Panel1;
    platform::CommonDialog* CommonDialog1;

    QMenu* mnuDatei;
    QAction* mnuOpen;
    QAction* mnuEnd;
    QMenu* mnuOption;
    QMenu* mnuLang;
    QMenu* mnuInfo;
    QAction* mnuCredits;

    Announcement* languageSwitched;
    Announcement* waitNotice;

    launch::WineAsker* wineAsker;
    launch::ChoiceKnowledge choiceKnowledge;
    // The button whose press waits for wine's answers; none while no press waits.
    QPointer<CommandButton> waitingButton;

    QPointer<frmGreets> creditsWindow;
};
