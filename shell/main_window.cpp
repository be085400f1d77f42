#include "shell/main_window.h"

#include "assets/assets.h"
#include "captions/caption_tables.h"
#include "credits/credits_window.h"
#include "image/open_image_command.h"
#include "launch/console_facts.h"
#include "launch/launch_tool.h"
#include "launch/wine_asker.h"
#include "platform/ui/common_dialog.h"
#include "platform/end_program.h"
#include "platform/ui/failure_report.h"
#include "platform/ui/start_question.h"
#include "platform/program_directory.h"
#include "platform/ui/screen_area.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_placement.h"
#include "shell/announcement.h"
#include "shell/command_button.h"
#include "shell/desktop_handover.h"
#include "shell/elided_label.h"
#include "shell/group_frame.h"
#include "shell/image_summary.h"
#include "shell/picture_box.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace {

using platform::Px;

void Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

QFont Verdana()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    return font;
}

template <typename Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Runs operation on the program's own folder, or gives why there is none; no other folder stands in.
template <typename Operation>
std::optional<platform::Failure> InProgramDirectory(Operation operation)
{
    const auto directory = platform::ProgramDirectory();
    if (const auto* failure = std::get_if<platform::Failure>(&directory))
        return *failure;
    return operation(std::get<QString>(directory));
}

// Where the open dialog starts: the program's folder, or where Qt chooses when there is none.
QString DialogStartFolder()
{
    const auto directory = platform::ProgramDirectory();
    const QString* folder = std::get_if<QString>(&directory);
    return folder ? *folder : QString();
}

launch::CheckValue ValueOf(const QCheckBox& box)
{
    switch (box.checkState()) {
    case Qt::Checked:
        return launch::CheckValue::Checked;
    case Qt::PartiallyChecked:
        return launch::CheckValue::Grayed;
    case Qt::Unchecked:
        break;
    }
    return launch::CheckValue::Clear;
}

// Whether the style draws a selected title of the menu bar apart from a plain one.
bool DrawsSelection(const QStyle& style, QStyleOptionMenuItem option, const QWidget* bar)
{
    const QStyle::State selected = option.state;
    option.rect.moveTo(0, 0);
    const auto drawn = [&](QStyle::State state) {
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        option.state = state;
        QPainter painter(&image);
        style.drawControl(QStyle::CE_MenuBarItem, &option, &painter, bar);
        painter.end();
        return image;
    };
    return drawn(selected) != drawn(selected & ~QStyle::State_Selected);
}

// After a tap of Alt the bar has the keyboard and a title selected, with no menu open. Fusion draws a
// title selected only while its menu is open; in such a style the selected title is drawn as an open
// one, so that a user sees where the keyboard is. A style that shows the selection keeps its own look.
class KeyboardMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if (!hasFocus() || (option->state & (QStyle::State_Selected | QStyle::State_Sunken)) != QStyle::State_Selected)
            return;
        option->rect = actionGeometry(const_cast<QAction*>(action));
        if (!DrawsSelection(*style(), *option, this))
            option->state |= QStyle::State_Sunken;
    }
};

// Opens the menu below its title, its first item selected, as a tap of Alt and Down open it. Only the
// bar that a tap of Alt gave the keyboard keeps it while Left and Right go from menu to menu; opened
// without it, each new menu hands the focus back to the window's control, and a reader says that one.
void OpenFromKeyboard(QMenuBar& bar, QMenu& menu)
{
    if (!bar.hasFocus()) {
        QWidget* focus = bar.window()->focusWidget();
        QWidget* target = focus ? focus : bar.window();
        QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(target, &altDown);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &altUp);
    }
    bar.setActiveAction(menu.menuAction());
    if (!menu.actions().isEmpty())
        menu.setActiveAction(menu.actions().constFirst());
}

// The window's controls in a scroll area of the window's size, once.
void ScrollCentralWidget(QMainWindow& window)
{
    if (qobject_cast<QScrollArea*>(window.centralWidget()))
        return;
    QWidget* client = window.takeCentralWidget();
    auto* area = new QScrollArea(&window);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(client);
    window.setCentralWidget(area);
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("VELMOR GUI - MULLO rev. " VELMOR_VERSION));
    setWindowIcon(WindowIcon());

    auto* client = Named(new QWidget(this), "client");
    client->setFixedSize(Px(5520), Px(3060));
    setCentralWidget(client);
    createControls(client);
    createStatusBar(client);
    createMenus();
    ApplyCaptionTable(*this, Language::German);
    placeOnScreen();
    setAcceptDrops(true);
    wineAsker = Named(new launch::WineAsker(this), "wineAsker");
    waitNotice = Named(new Announcement(this), "waitNotice");
}

void frmMain::openImageFromDesktop(const platform::NameText& path)
{
    const auto failure = OpenImageFromDesktop(*CommonDialog1, imageDisplay(), path);
    askWineAheadOnceShown();
    describeImage();
    platform::ReportUntrappedFailure(this, failure);
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (ImageFromDrop(*event->mimeData()).text.isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    const platform::NameText path = ImageFromDrop(*event->mimeData());
    if (path.text.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // After the drop has ended, so that a report does not hold up the program it came from.
    QTimer::singleShot(0, this, [this, path] { openImageFromDesktop(path); });
}

void frmMain::createControls(QWidget* client)
{
    const QFont verdana = Verdana();

    // "Image nfo" is the frame's caption as it has always stood, not a typing error to mend.
    Frame1 = Named(new GroupFrame(QStringLiteral("Image nfo : "), client), "Frame1");
    Place(Frame1, 120, 120, 4095, 1215);
    Frame1->setFont(verdana);
    Label1 = Named(new QLabel(Frame1), "Label1");
    Place(Label1, 120, 360, 735, 255);
    lblName = Named(new ElidedLabel(Qt::ElideMiddle, Frame1), "lblName");
    Place(lblName, 1440, 360, 2535, 255);
    lblName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = Named(new QLabel(Frame1), "Label2");
    Place(Label2, 120, 720, 735, 255);
    lblSize = Named(new ElidedLabel(Qt::ElideLeft, Frame1), "lblSize");
    Place(lblSize, 1440, 720, 2535, 255);
    lblSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Picture1 = Named(new PictureBox(client), "Picture1");
    Place(Picture1, 4320, 120, 1215, 1215);
    Picture1->setPixmap(LogoPicture());
    Picture1->setAccessibleName(QStringLiteral("VELMOR GUI logo"));

    // The boxes are too narrow for their own captions; the labels beside them name the options.
    Check1 = Named(new QCheckBox(QStringLiteral("Check1"), client), "Check1");
    Place(Check1, 120, 1560, 255, 255);
    Label4 = Named(new ElidedLabel(Qt::ElideRight, client), "Label4");
    Place(Label4, 480, 1560, 5055, 255);
    Check2 = Named(new QCheckBox(QStringLiteral("Check2"), client), "Check2");
    Place(Check2, 120, 1920, 255, 255);
    Label3 = Named(new ElidedLabel(Qt::ElideRight, client), "Label3");
    Place(Label3, 480, 1920, 5055, 255);

    Command1 = Named(new CommandButton(QStringLiteral("3 GB Image"), client), "Command1");
    Place(Command1, 120, 2280, 1935, 375);
    Command2 = Named(new CommandButton(QStringLiteral("1,4 GB Image"), client), "Command2");
    Place(Command2, 2160, 2280, 1935, 375);

    for (QLabel* label : std::initializer_list<QLabel*> {Label1, Label2, Label3, Label4, lblName, lblSize}) {
        label->setFont(verdana);
        label->setTextFormat(Qt::PlainText);
    }
    for (QPushButton* button : {Command1, Command2})
        button->setFont(verdana);
    // Of a fixed size, a value label whose text changes asks its frame for no new layout.
    for (ElidedLabel* label : {lblName, lblSize, Label3, Label4})
        label->setFixedSize(label->size());

    // A buddy is what tells a screen reader which label names a box or a value (ApplyCaptionTable names
    // it). With no "&" in a caption it adds no access key, and a click on a label still does nothing.
    Label4->setBuddy(Check1);
    Label3->setBuddy(Check2);
    Label1->setBuddy(lblName);
    Label2->setBuddy(lblSize);

    CommonDialog1 = Named(new platform::CommonDialog(this), "CommonDialog1");

    setTabOrder(Picture1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Check1);
    setTabOrder(Check1, Check2);
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, [this] { launchWith(Command1, u'g'); });
    connect(Command2, &QPushButton::clicked, this, [this] { launchWith(Command2, u'f'); });
}

void frmMain::createStatusBar(QWidget* client)
{
    StatusBar1 = Named(new QStatusBar(client), "StatusBar1");
    Place(StatusBar1, 0, 2790, 5520, 270);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setAccessibleName(tr("Image details"));
    StatusBar1Panel1 = Named(new ElidedLabel(Qt::ElideRight, StatusBar1), "StatusBar1Panel1");
    // The panel says the line it shows; its role and the bar's name tell what the line is.
    StatusBar1Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Across the whole bar, so that a disc's title, ID and disc, and the warning, can be read there.
    StatusBar1->addWidget(StatusBar1Panel1, 1);
    // Kept at the place the bar gives it: a new line then repaints the panel alone, where the bar would be
    // laid out and repainted whole for each.
    StatusBar1->layout()->activate();
    StatusBar1Panel1->setFixedSize(StatusBar1Panel1->size());
}

void frmMain::createMenus()
{
    setMenuBar(new KeyboardMenuBar(this));
    mnuDatei = Named(menuBar()->addMenu(QString()), "mnuDatei");
    mnuOpen = Named(mnuDatei->addAction(QString()), "mnuOpen");
    mnuEnd = Named(mnuDatei->addAction(QString()), "mnuEnd");
    mnuOption = Named(menuBar()->addMenu(QString()), "mnuOption");
    mnuLang = Named(mnuOption->addMenu(QString()), "mnuLang");
    languageSwitched = Named(new Announcement(this), "languageSwitched");
    auto* languages = new QActionGroup(mnuLang);
    for (const LanguageItem& item : LanguageItems) {
        QAction* choice = Named(mnuLang->addAction(QString()), item.objectName);
        choice->setCheckable(true);
        languages->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, choice, language = item.language] {
            ApplyCaptionTable(*this, language);
            describeImage();
            // The focus stays where it was, so a reader would hear nothing of the switch.
            languageSwitched->announce(choice->text());
        });
    }
    mnuInfo = Named(menuBar()->addMenu(QStringLiteral("Info")), "mnuInfo");
    mnuCredits = Named(mnuInfo->addAction(QStringLiteral("Credits")), "mnuCredits");

    // Desktops on Linux open the first menu on F10; Qt's own menu bar has no key for it.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { OpenFromKeyboard(*menuBar(), *mnuDatei); });

    // The keys users try first; Qt's standard Quit is no key at all on Windows.
    mnuOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuOpen, &QAction::triggered, this, [this] {
        const auto failure = OpenImageCommand(*CommonDialog1, imageDisplay(), DialogStartFolder());
        askWineAheadOnceShown();
        describeImage();
        platform::ReportUntrappedFailure(this, failure);
    });
    connect(mnuEnd, &QAction::triggered, this, &platform::EndProgram);
    connect(mnuCredits, &QAction::triggered, this, [this] {
        platform::ReportUntrappedFailure(this, InProgramDirectory([this](const QString& directory) {
            return ShowCreditsWindow(creditsWindow, directory);
        }));
    });
}

// The layout fixes the client area below the menu bar: its size, and its place on the screen.
void frmMain::placeOnScreen()
{
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize size(Px(5520), Px(3060) + menuHeight);
    setFixedSize(size);
    const QRect fixedPlace(QPoint(Px(6450), Px(5295) - menuHeight), size);
    setGeometry(fixedPlace);
    // Where the platform tells a window's frame before it is shown (Windows), its native window knows it.
    create();
    const auto placeFramed = [this, fixedPlace](const QMargins& frame) {
        const QRect place
            = platform::ShrunkOnto(fixedPlace + frame, platform::AvailableAreaAt(fixedPlace.topLeft())) - frame;
        // On a screen too small for the window it shrinks to the screen, and its controls scroll in it.
        if (place.size() != fixedPlace.size())
            ScrollCentralWidget(*this);
        setFixedSize(place.size());
        setGeometry(place);
    };
    const QMargins frame = platform::KnownFrame(*this);
    placeFramed(frame);
    // Elsewhere the frame, title bar included, is known only once the window is shown.
    platform::WhenFramed(*this, frame, placeFramed);
}

// A reader says the window's description when the window gets the focus back, as after the dialog.
void frmMain::describeImage()
{
    setAccessibleDescription(ImageSummary({Label1->text(), lblName->text()}, {Label2->text(), lblSize->text()},
                                          StatusBar1Panel1->text()));
}

ImageDisplay frmMain::imageDisplay()
{
    return {*lblName, *lblSize, *StatusBar1Panel1};
}

// What a click will ask wine depends on the image alone (with the prefix, locale and helper, which a
// click checks again): asked as it is chosen, the click finds the answer kept.
// The choice shows first; wine's answer takes tens of milliseconds anyway, and a press before the question
// has gone out asks it itself.
void frmMain::askWineAheadOnceShown()
{
    QTimer::singleShot(0, this, &frmMain::askWineAhead);
}

void frmMain::askWineAhead()
{
    const QString image = CommonDialog1->FileName();
    if (image.isEmpty())
        return;
    const QList<launch::WineAnswer>& kept = wineAsker->kept();
    const launch::WineAnswerSource keptOnly
        = [&kept](const launch::WineQuestion& question) { return launch::FittingAnswer(kept, question); };
    InProgramDirectory([&](const QString& directory) -> std::optional<platform::Failure> {
        wineAsker->ask(
            launch::WineQuestionsFor(directory, image, CommonDialog1->FileIdentity(), keptOnly, choiceKnowledge));
        return std::nullopt;
    });
}

void frmMain::launchWith(CommandButton* button, QChar modeLetter)
{
    // One press, one start: a press while another waits for wine starts no second tool on the image, which
    // two tools would spoil, nor waits to start one unseen; it says that the first is still waiting.
    if (waitingButton) {
        QApplication::beep();
        waitNotice->announce(waitingButton->accessibleDescription());
        return;
    }
    // Two tools rewriting one image at once would spoil it.
    const launch::StartOnceMore startOnceMore = [this](const QString& question) {
        return platform::AskToStartOnceMore(this, question);
    };
    start({button, modeLetter, ValueOf(*Check1), ValueOf(*Check2),
           {CommonDialog1->FileName(), CommonDialog1->FileIdentity()}},
          startOnceMore, {});
}

void frmMain::start(const Press& press, const launch::StartOnceMore& startOnceMore,
                    const QList<launch::WineAnswer>& given)
{
    // A terminal that failed is seen once it has ended; the box opens after the news has been taken.
    const launch::LaterFailure reportLater = [window = QPointer<frmMain>(this)](const platform::Failure& failure) {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [window, failure] { platform::ReportUntrappedFailure(window, failure); });
    };
    const QList<launch::WineAnswer>& kept = wineAsker->kept();
    const launch::WineAnswerSource answers = [&](const launch::WineQuestion& question) {
        const std::optional<platform::ShortPath> fresh = launch::FittingAnswer(given, question);
        return fresh ? fresh : launch::FittingAnswer(kept, question);
    };
    std::optional<launch::WineQuestionsFirst> waitFor;
    platform::ReportUntrappedFailure(this, InProgramDirectory([&](const QString& directory) {
        auto outcome = launch::LaunchToolWhenAnswered(directory, press.optionT, press.optionS, press.image,
                                                      press.modeLetter, answers, reportLater, startOnceMore);
        if (auto* questions = std::get_if<launch::WineQuestionsFirst>(&outcome))
            waitFor = std::move(*questions);
        auto* failure = std::get_if<platform::Failure>(&outcome);
        return failure ? std::optional<platform::Failure>(std::move(*failure)) : std::nullopt;
    }));
    if (!waitFor)
        return;
    showWaiting(press.button);
    wineAsker->ask(waitFor->questions, [this, press](const QList<launch::WineAnswer>& answers) {
        if (waitingButton)
            waitingButton->setWaiting({});
        waitingButton = nullptr;
        unsetCursor();
        start(press, {}, answers);
    });
}

// The window answers while it waits: the busy cursor over it, the pressed button drawn pressed, and its
// description, which a reader is told at once, say what it waits for.
void frmMain::showWaiting(CommandButton* button)
{
    waitingButton = button;
    waitingButton->setWaiting(tr("Waiting for wine's answer: the tool starts once it is there."));
    waitNotice->announce(waitingButton->accessibleDescription());
    setCursor(Qt::BusyCursor);
}
