#include "captions/translators.h"
#include "credits/credits_window.h"
#include "platform/program_directory.h"
#include "platform/ui/common_dialog.h"
#include "shell/elided_label.h"
#include "shell/main_window.h"

#include "dialog_driver.h"
#include "error_output_fixture.h"
#include "file_fixtures.h"
#include "program_end.h"
#include "standin_record.h"
#include "window_captions.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QTranslator>

namespace {

// The main window's layout in twips, as the form has it: each control's left, top, width and height
// within its container.
struct LayoutPlace {
    const char* name;
    const char* container;
    QRect twips;
};

const LayoutPlace Layout[] {
    {"Frame1", "client", {120, 120, 4095, 1215}},
    {"Picture1", "client", {4320, 120, 1215, 1215}},
    {"Check1", "client", {120, 1560, 255, 255}},
    {"Label4", "client", {480, 1560, 5055, 255}},
    {"Check2", "client", {120, 1920, 255, 255}},
    {"Label3", "client", {480, 1920, 5055, 255}},
    {"Command1", "client", {120, 2280, 1935, 375}},
    {"Command2", "client", {2160, 2280, 1935, 375}},
    {"StatusBar1", "client", {0, 2790, 5520, 270}},
    {"Label1", "Frame1", {120, 360, 735, 255}},
    {"lblName", "Frame1", {1440, 360, 2535, 255}},
    {"Label2", "Frame1", {120, 720, 735, 255}},
    {"lblSize", "Frame1", {1440, 720, 2535, 255}},
};
// The client area below the menu bar, and where on the screen it stands.
const QSize ClientArea(5520, 3060);
const QPoint ClientPlace(6450, 5295);

// At 96 dots per inch, as the test's screen has them, a pixel is 15 twips.
constexpr int TwipsPerPixel = 15;

QRect InTwips(const QRect& pixels)
{
    return QRect(pixels.topLeft() * TwipsPerPixel, pixels.size() * TwipsPerPixel);
}

// Where a key goes: an open menu holds the keyboard, else the focus widget has it.
QWidget* KeyTarget()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::focusWidget();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(), key, modifiers);
}

// A tap of Alt as a windowing system reports it: the press carries the Alt modifier, the release not.
void TapAlt()
{
    QTest::keyPress(KeyTarget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(KeyTarget(), Qt::Key_Alt);
}

QImage Drawn(QMenuBar* bar, QMenu* menu)
{
    return bar->grab(bar->actionGeometry(menu->menuAction())).toImage();
}

// Drags url onto the middle of the window and drops it there, as a file manager does; whether the window
// took the drag, and the drop.
QList<bool> DropOn(frmMain& window, const QUrl& url)
{
    QMimeData data;
    data.setUrls({url});
    const QPoint where = window.rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

// How an image reaches the window from the desktop.
using HandOver = std::function<void(frmMain& window, const QString& path)>;

void Dropped(frmMain& window, const QString& path)
{
    QCOMPARE(DropOn(window, QUrl::fromLocalFile(path)), (QList<bool> {true, true}));
}

void NamedOnTheCommandLine(frmMain& window, const QString& path)
{
    window.openImageFromDesktop({path, true});
}


} // namespace

Q_DECLARE_METATYPE(HandOver)

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstState();
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void windowIsFixedAndPlaced();
    void fonts();
    void menuTree();
    void tabSequenceStartsOnThePicture();
    void focusedLogoIsMarked();
    void onlyTheBoxItselfSwitches();
    void reachableControlsAreNamed();
    void statusBarAndPanelAreNamed_data();
    void statusBarAndPanelAreNamed();
    void labelsStayInert_data();
    void labelsStayInert();
    void altTapShowsTheSelectedTitle();
    void f10OpensTheFirstMenu_data();
    void f10OpensTheFirstMenu();
    void buttonsStartTheTool_data();
    void buttonsStartTheTool();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void standardKeysOpenAndEnd();
    void refusedClickStartsNothing_data();
    void refusedClickStartsNothing();
    void secondPressOnOneImageAsksFirst();
    void namesShowAsTheyAre_data();
    void namesShowAsTheyAre();
    void longNameIsCutWithAnEllipsis();
    void openStartsInTheProgramsFolder();
    void discHeaderInThePanel();
    void imageFromTheDesktop_data();
    void imageFromTheDesktop();
    void dropOfWhatIsNoLocalFileIsRefused_data();
    void dropOfWhatIsNoLocalFileIsRefused();
    void endClosesEverythingAtOnce();
    void closingTheOnlyWindowEnds();
#ifndef Q_OS_WIN
    void failureIsShownWhateverTheErrorOutput_data();
    void failureIsShownWhateverTheErrorOutput();
#endif

private:
    template <typename T>
    T* control(const char* name)
    {
        auto* found = m_window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    bool activated()
    {
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window);
    }

    frmMain* m_window = nullptr;
};

void tst_MainWindow::init()
{
    m_window = new frmMain;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_MainWindow::cleanup()
{
    delete m_window;
}

void tst_MainWindow::firstState()
{
    QCOMPARE(WindowCaptions(*m_window), GermanCaptions());
    QCOMPARE(control<QCheckBox>("Check1")->checkState(), Qt::Unchecked);
    QCOMPARE(control<QCheckBox>("Check2")->checkState(), Qt::Unchecked);
    QVERIFY(!control<QCheckBox>("Check1")->isTristate());
    QCOMPARE(control<platform::CommonDialog>("CommonDialog1")->FileName(), QString());
    QCOMPARE(control<platform::CommonDialog>("CommonDialog1")->FileTitle(), QString());
    QVERIFY(!control<QPushButton>("Command1")->isDefault() && !control<QPushButton>("Command1")->autoDefault());
    QVERIFY(!control<QPushButton>("Command2")->isDefault() && !control<QPushButton>("Command2")->autoDefault());
    QVERIFY(!control<QLabel>("Picture1")->pixmap().isNull());
    QCOMPARE(control<QLabel>("Picture1")->pixmap().size(), QSize(80, 81));
    QVERIFY(!m_window->windowIcon().isNull());
}

void tst_MainWindow::controlsKeepTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");
    for (const LayoutPlace& place : Layout)
        QTest::newRow(qPrintable(QStringLiteral("%1, in %2").arg(place.name, place.container)))
            << place.name << place.container << place.twips;
}

void tst_MainWindow::controlsKeepTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    QWidget* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(InTwips(widget->geometry()), twips);
    // A long caption must not make it grow.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(QString(300, u'W'));
        QCoreApplication::processEvents();
        QCOMPARE(InTwips(widget->geometry()), twips);
    }
}

void tst_MainWindow::windowIsFixedAndPlaced()
{
    QWidget* client = m_window->centralWidget();
    QCOMPARE(client->size() * TwipsPerPixel, ClientArea);
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)) * TwipsPerPixel, ClientPlace);
    QCOMPARE(client->y(), m_window->menuBar()->height());
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);

    auto* status = control<QStatusBar>("StatusBar1");
    QVERIFY(!status->isSizeGripEnabled());
    QCOMPARE(status->currentMessage(), QString());
    // The panel spans the bar, less the bar's own margins.
    const int panelWidth = control<QLabel>("StatusBar1Panel1")->width();
    QVERIFY2(panelWidth >= status->width() - 8, qPrintable(QString::number(panelWidth)));
}

void tst_MainWindow::fonts()
{
    for (const char* name : {"Frame1", "Label1", "lblName", "Label2", "lblSize", "Label4", "Label3", "Command1", "Command2"}) {
        const QFont font = m_window->findChild<QWidget*>(name)->font();
        QCOMPARE(font.family(), QStringLiteral("Verdana"));
        QCOMPARE(font.pointSizeF(), 8.25);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }
    QCOMPARE(control<QCheckBox>("Check1")->font(), m_window->font());
    QCOMPARE(control<QLabel>("lblName")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(control<QLabel>("lblSize")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(control<QLabel>("Label4")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void tst_MainWindow::menuTree()
{
    QStringList tree;
    for (QAction* top : m_window->menuBar()->actions()) {
        tree << top->menu()->objectName();
        // Each item with its key, and the language items with their check mark.
        const auto said = [](QAction* item) {
            QString line = item->menu() ? item->menu()->objectName() : item->objectName();
            if (!item->shortcut().isEmpty())
                line += " " + item->shortcut().toString(QKeySequence::PortableText);
            if (item->isCheckable())
                line += item->isChecked() ? " (checked)" : " (unchecked)";
            return line;
        };
        for (QAction* item : top->menu()->actions()) {
            QVERIFY(!item->isSeparator() && item->isEnabled());
            tree << "  " + said(item);
            if (item->menu()) {
                for (QAction* sub : item->menu()->actions())
                    tree << "    " + said(sub);
            }
        }
    }
    QCOMPARE(tree, (QStringList {"mnuDatei", "  mnuOpen Ctrl+O", "  mnuEnd Ctrl+Q", "mnuOption", "  mnuLang",
                                 "    mnuEnglish (unchecked)", "    mnuDeutsch (checked)", "mnuInfo", "  mnuCredits"}));
}

void tst_MainWindow::tabSequenceStartsOnThePicture()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QStringList visited {QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList {"Picture1", "Command1", "Command2", "Check1", "Check2", "Picture1"}));
}

// Reached by the keyboard, the logo shows the style's focus mark at its edges, as a focused control
// does; the picture inside stays where it was, at its own size.
void tst_MainWindow::focusedLogoIsMarked()
{
    QVERIFY(activated());
    auto* logo = control<QLabel>("Picture1");
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    const QImage unfocused = logo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = logo->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(unfocused.copy(picture.rect()), picture);

    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), logo);
    const QImage focused = logo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(focused.size(), unfocused.size());
    // The mark is a frame along the edges: every pixel it changes lies near one.
    const int edge = 2;
    const QRect inside = focused.rect().adjusted(edge, edge, -edge, -edge);
    int marked = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y))
                continue;
            QVERIFY2(!inside.contains(x, y), qPrintable(QStringLiteral("changed inside at %1, %2").arg(x).arg(y)));
            ++marked;
        }
    }
    QVERIFY2(marked > 0, "the focused logo looks as the unfocused one");
}

void tst_MainWindow::onlyTheBoxItselfSwitches()
{
    auto* box = control<QCheckBox>("Check1");
    QTest::mouseClick(control<QLabel>("Label4"), Qt::LeftButton);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(box->checkState(), Qt::Checked);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(box->checkState(), Qt::Unchecked);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->checkState(), Qt::Checked);
    QCOMPARE(control<QCheckBox>("Check2")->checkState(), Qt::Unchecked);
}

// Each control that Tab reaches says what it is: the logo has a name of its own, each box the text
// of the label beside it, and the boxes are still check boxes.
void tst_MainWindow::reachableControlsAreNamed()
{
    QVERIFY(activated());
    QList<QPair<QString, QAccessible::Role>> heard;
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* reached = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(reached);
        heard.append({reached->text(QAccessible::Name), reached->role()});
        Press(Qt::Key_Tab);
    }
    const QList<QPair<QString, QAccessible::Role>> expected {
        {"VELMOR GUI logo", QAccessible::Graphic},
        {"3 GB Image", QAccessible::Button},
        {"1,4 GB Image", QAccessible::Button},
        {"[ T ] Verbesserste Neuplazierung der Dateien", QAccessible::CheckBox},
        {"[ S ] Auto Erkennung und Stream Fix", QAccessible::CheckBox},
    };
    QCOMPARE(heard, expected);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(control<QCheckBox>("Check1"));
    QVERIFY(box->state().checkable && !box->state().checked);
    QVERIFY(box->actionInterface() && box->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
}

void tst_MainWindow::statusBarAndPanelAreNamed_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("statusBar");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "Image details";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "Angaben zum Image";
}

// The status bar has a name of its own in the program's language; its panel says the line it shows, so
// that reading the bar reads the line.
void tst_MainWindow::statusBarAndPanelAreNamed()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, statusBar);
    const QList<QTranslator*> translators = InstallTranslators(*QCoreApplication::instance(), locale);
    const auto removeTranslators = qScopeGuard([&] { qDeleteAll(translators); });
    frmMain window;
    QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(window.findChild<QStatusBar*>("StatusBar1"));
    auto* panelLabel = window.findChild<QLabel*>("StatusBar1Panel1");
    QAccessibleInterface* panelFace = QAccessible::queryAccessibleInterface(panelLabel);
    QVERIFY(barFace && panelFace);
    QCOMPARE(barFace->role(), QAccessible::StatusBar);
    QCOMPARE(barFace->text(QAccessible::Name), statusBar);
    QCOMPARE(panelFace->text(QAccessible::Name), QString());
    QVERIFY(panelFace->textInterface());
    QCOMPARE(panelFace->textInterface()->characterCount(), 0);
    panelLabel->setText(QStringLiteral("Super Game"));
    QCOMPARE(panelFace->text(QAccessible::Name), QStringLiteral("Super Game"));
    QCOMPARE(panelFace->textInterface()->text(0, -1), QStringLiteral("Super Game"));
}

void tst_MainWindow::labelsStayInert_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("altKey");
    QTest::newRow("click on Label4") << "Label4" << 0;
    QTest::newRow("click on Label3") << "Label3" << 0;
    // The option letters, and the first letters of the labels and of the menu titles.
    for (const char letter : {'T', 'S', 'V', 'A', 'D', 'E', 'I'})
        QTest::newRow(qPrintable(QStringLiteral("Alt+%1").arg(QLatin1Char(letter)))) << QString() << int(Qt::Key_A + letter - 'A');
}

// A label is no access key and takes no click: the boxes, the focus and the menus stay as they were.
void tst_MainWindow::labelsStayInert()
{
    QFETCH(QString, label);
    QFETCH(int, altKey);
    QVERIFY(activated());
    if (altKey)
        Press(Qt::Key(altKey), Qt::AltModifier);
    else
        QTest::mouseClick(m_window->findChild<QLabel*>(label), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), control<QLabel>("Picture1"));
    QCOMPARE(control<QCheckBox>("Check1")->checkState(), Qt::Unchecked);
    QCOMPARE(control<QCheckBox>("Check2")->checkState(), Qt::Unchecked);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(m_window->menuBar()->activeAction(), nullptr);
}

// After a tap of Alt the first title is drawn selected with no menu open; Down opens it, Esc closes it
// and leaves the title selected, and a second Esc gives the keyboard back, drawn as at the start.
void tst_MainWindow::altTapShowsTheSelectedTitle()
{
    QVERIFY(activated());
    QMenuBar* bar = m_window->menuBar();
    auto* datei = control<QMenu>("mnuDatei");
    auto* option = control<QMenu>("mnuOption");
    const QImage plain = Drawn(bar, datei);
    const QImage otherPlain = Drawn(bar, option);

    TapAlt();
    QVERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), datei->menuAction());
    QVERIFY(!datei->isVisible());
    const QImage selected = Drawn(bar, datei);
    QVERIFY2(selected != plain, "the selected title looks like the others");
    QCOMPARE(Drawn(bar, option), otherPlain);

    Press(Qt::Key_Down);
    QTRY_COMPARE(QApplication::activePopupWidget(), datei);
    Press(Qt::Key_Escape);
    QTRY_VERIFY(!datei->isVisible());
    QCOMPARE(bar->activeAction(), datei->menuAction());
    QCOMPARE(Drawn(bar, datei), selected);

    Press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), control<QLabel>("Picture1"));
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(Drawn(bar, datei), plain);
}

void tst_MainWindow::f10OpensTheFirstMenu_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("altFirst");
    QTest::newRow("from the logo") << "Picture1" << false;
    QTest::newRow("from Check2") << "Check2" << false;
    QTest::newRow("with the menu bar selected by Alt") << "Picture1" << true;
}

// F10 opens "Datei" with its first item selected, and the menu bar keeps the keyboard while Right and
// Left go to the next menu and back, so that a screen reader follows the menus, not the focused control;
// Esc closes the menu, a second Esc gives the keyboard back.
void tst_MainWindow::f10OpensTheFirstMenu()
{
    QFETCH(QString, focus);
    QFETCH(bool, altFirst);
    QVERIFY(activated());
    QWidget* start = m_window->findChild<QWidget*>(focus);
    start->setFocus();
    if (altFirst)
        TapAlt();
    QMenuBar* bar = m_window->menuBar();
    auto* datei = control<QMenu>("mnuDatei");

    Press(Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), datei);
    QCOMPARE(datei->activeAction(), control<QAction>("mnuOpen"));
    QVERIFY(bar->hasFocus());
    Press(Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), control<QMenu>("mnuOption"));
    QCOMPARE(control<QMenu>("mnuOption")->activeAction(), control<QMenu>("mnuLang")->menuAction());
    QVERIFY(bar->hasFocus());
    Press(Qt::Key_Left);
    QTRY_COMPARE(QApplication::activePopupWidget(), datei);
    QVERIFY(bar->hasFocus());
    Press(Qt::Key_Escape);
    QTRY_VERIFY(!datei->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(bar->activeAction(), datei->menuAction());
    Press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(bar->activeAction(), nullptr);
}

namespace {

// An empty file of that name in dir (made anew where it is gone), by its native path.
QString ImageFile(const QTemporaryDir& dir, const QString& name)
{
    const QString image = QDir::toNativeSeparators(dir.filePath(name));
    QFile file(image);
    return file.open(QIODevice::Append) ? image : QString();
}

// What becomes of the image between its choice and the click; the same type as HandOver, whose metatype
// serves both.
using AfterTheChoice = std::function<void(frmMain& window, const QString& image)>;

} // namespace

void tst_MainWindow::buttonsStartTheTool_data()
{
    QTest::addColumn<Qt::CheckState>("t");
    QTest::addColumn<Qt::CheckState>("s");
    QTest::addColumn<QString>("button");
    // After the click, T is cleared and the button clicked once more.
    QTest::addColumn<bool>("againWithTClear");
    QTest::addColumn<QList<QStringList>>("starts");
    QTest::newRow("T and S, 3 GB") << Qt::Checked << Qt::Checked << "Command1" << false
                                   << QList<QStringList> {{"T", "S", "g"}};
    QTest::newRow("S alone, 1,4 GB") << Qt::Unchecked << Qt::Checked << "Command2" << false << QList<QStringList> {{"S", "f"}};
    QTest::newRow("no option, 1,4 GB") << Qt::Unchecked << Qt::Unchecked << "Command2" << false << QList<QStringList> {{"f"}};
    QTest::newRow("grayed box starts nothing") << Qt::PartiallyChecked << Qt::Checked << "Command1" << false
                                               << QList<QStringList>();
    QTest::newRow("grayed box, then T clear: that start alone") << Qt::PartiallyChecked << Qt::Checked << "Command1" << true
                                                                << QList<QStringList> {{"S", "g"}};
}

void tst_MainWindow::buttonsStartTheTool()
{
    QFETCH(Qt::CheckState, t);
    QFETCH(Qt::CheckState, s);
    QFETCH(QString, button);
    QFETCH(bool, againWithTClear);
    QFETCH(QList<QStringList>, starts);
    QTemporaryDir dir;
    const QString image = ImageFile(dir, "disc.gcm");
    QVERIFY(!image.isEmpty());
    NamedOnTheCommandLine(*m_window, image);
    for (QStringList& start : starts)
        start.prepend(image);
    StandinRecord record;
    control<QCheckBox>("Check1")->setCheckState(t);
    control<QCheckBox>("Check2")->setCheckState(s);
    QTest::mouseClick(m_window->findChild<QPushButton*>(button), Qt::LeftButton);
    if (againWithTClear) {
        control<QCheckBox>("Check1")->setCheckState(Qt::Unchecked);
        QTest::mouseClick(m_window->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    QVERIFY(record.waitForStarts(int(starts.size())));
    QVERIFY2(!record.startsBeyond(int(starts.size())), "the tool was started once too often");
    QCOMPARE(record.starts(), starts);
}

void tst_MainWindow::keysPressTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Presses that the key's auto-repeat adds while it is held.
    QTest::addColumn<int>("repeats");
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 0;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 0;
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    QTest::newRow("Return held: one start") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 3;
}

// Space and Return press the focused button alike, once for each press however long the key is held.
void tst_MainWindow::keysPressTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, repeats);
    QTemporaryDir dir;
    const QString image = ImageFile(dir, "disc.gcm");
    QVERIFY(!image.isEmpty());
    NamedOnTheCommandLine(*m_window, image);
    StandinRecord record;
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto* button = control<QPushButton>("Command2");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyPress(button, Qt::Key(key), modifiers);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent repeated(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(button, &repeated);
    }
    QTest::keyRelease(button, Qt::Key(key), modifiers);
    QVERIFY(record.waitForStarts(1));
    QVERIFY2(!record.startsBeyond(1), "the tool was started once too often");
    QCOMPARE(record.starts(), (QList<QStringList> {{image, "f"}}));
}

// Ctrl+O opens the dialog from anywhere in the window, Ctrl+Q ends the program.
void tst_MainWindow::standardKeysOpenAndEnd()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QString title;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    QTest::keyClick(control<QCheckBox>("Check1"), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(title, QStringLiteral("Datei öffnen"));
    QVERIFY(m_window->isVisible());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTimer::singleShot(0, m_window,
                       [this] { QTest::keyClick(control<QCheckBox>("Check1"), Qt::Key_Q, Qt::ControlModifier); });
    QCOMPARE(RunUntilTheProgramEnds(), 0);
}

// A click with no image, or on an image that is no longer the file chosen, says why and starts nothing:
// the tool would take a letter for the image, or read whatever has the name now.
void tst_MainWindow::refusedClickStartsNothing_data()
{
    QTest::addColumn<AfterTheChoice>("afterTheChoice");
    QTest::addColumn<QString>("shown");
    const auto removed = [](frmMain& window, const QString& image) {
        NamedOnTheCommandLine(window, image);
        QVERIFY(QFile::remove(image));
    };
    QTest::newRow("no image") << AfterTheChoice([](frmMain&, const QString&) {})
                              << "No image is chosen.\nChoose an image first with Datei → Öffnen (File → Open), then "
                                 "press the button again.";
    QTest::newRow("removed") << AfterTheChoice(removed)
                             << "The image is gone:\n%1\nIt was removed or renamed after it was chosen. Choose it again.";
    QTest::newRow("another file moved in under its name")
        << AfterTheChoice([removed](frmMain& window, const QString& image) {
               removed(window, image);
               QFile other(image);
               QVERIFY(other.open(QIODevice::WriteOnly) && other.write("another") == 7);
           })
        << "The image is not the file that was chosen:\n%1\nAnother file has its name now, or it has changed since it "
           "was chosen. Choose it again.";
}

void tst_MainWindow::refusedClickStartsNothing()
{
    QFETCH(AfterTheChoice, afterTheChoice);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString image = ImageFile(dir, "Game.iso");
    QVERIFY(!image.isEmpty());
    afterTheChoice(*m_window, image);
    StandinRecord record;
    QString said;
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        said = box->text() + '\n' + box->informativeText();
        box->accept();
    });
    QTest::mouseClick(m_window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(said, shown.contains("%1") ? shown.arg(image) : shown);
    // Chosen again, it starts: had the refused click started the tool, its start would come first.
    QVERIFY(!ImageFile(dir, "Game.iso").isEmpty());
    NamedOnTheCommandLine(*m_window, image);
    QTest::mouseClick(m_window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QVERIFY(record.waitForStarts(1));
    QCOMPARE(record.starts(), (QList<QStringList> {{image, "g"}}));
}

// While the tool started on an image still works on it, a press for it asks first, with not starting as
// the answer of Enter and Escape; another image starts at once.
void tst_MainWindow::secondPressOnOneImageAsksFirst()
{
    QTemporaryDir dir;
    const QString image = ImageFile(dir, "disc.gcm"), other = ImageFile(dir, "other.gcm");
    QVERIFY(!image.isEmpty() && !other.isEmpty());
    // The stand-in works on while this file is there, which goes with the folder.
    const QString working = dir.filePath("working");
    QVERIFY(MakeFile(working));
    qputenv("VELMOR_STANDIN_HOLD", QFile::encodeName(QDir::toNativeSeparators(working)));
    const auto unset = qScopeGuard([] { qunsetenv("VELMOR_STANDIN_HOLD"); });
    StandinRecord record;
    NamedOnTheCommandLine(*m_window, image);
    auto* button = m_window->findChild<QPushButton*>("Command1");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(record.waitForStarts(1));
    QString asked, byDefault;
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        asked = box->objectName() + '|' + box->text();
        byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The words follow what was started: the tool itself here, its console on Windows.
    QVERIFY2(asked.startsWith("startOnceMore|velmor13f.exe "), qPrintable(asked));
    QVERIFY2(asked.endsWith(" Start it once more?"), qPrintable(asked));
    QCOMPARE(byDefault, QStringLiteral("Do &not start"));
    NamedOnTheCommandLine(*m_window, other);
    QTest::mouseClick(button, Qt::LeftButton);
    // Had the answered press started the tool, its start would come between.
    QVERIFY(record.waitForStarts(2));
    QCOMPARE(record.starts(), (QList<QStringList> {{image, "g"}, {other, "g"}}));
}

void tst_MainWindow::namesShowAsTheyAre_data()
{
    QTest::addColumn<QString>("name");
    // What the label would draw if it took "&" for a shortcut mark or the name for markup.
    QTest::addColumn<QString>("misdrawn");
    QTest::newRow("ampersands") << "Tom & Jerry && Co &x.gcm" << "Tom  Jerry & Co x.gcm";
    QTest::newRow("markup") << "<b>x</b> &amp; y.iso" << "x & y.iso";
}

void tst_MainWindow::namesShowAsTheyAre()
{
    QFETCH(QString, name);
    QFETCH(QString, misdrawn);
    auto* label = control<ElidedLabel>("lblName");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    label->setText(name);
    const QFontMetrics metrics = label->fontMetrics();
    const int width = metrics.tightBoundingRect(name).width();
    QVERIFY2(qAbs(metrics.tightBoundingRect(misdrawn).width() - width) > 4, "the row cannot tell the two apart");

    // How wide the ink of the drawn label is, from its first to its last column that is not background.
    const QImage drawn = label->grab().toImage();
    const QRgb background = drawn.pixel(0, 0);
    int first = drawn.width();
    int last = -1;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (drawn.pixel(x, y) != background) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
    const int ink = last - first + 1;
    QVERIFY2(qAbs(ink - width) <= 2, qPrintable(QStringLiteral("drawn %1 px wide; the name is %2 px").arg(ink).arg(width)));
}

void tst_MainWindow::longNameIsCutWithAnEllipsis()
{
    const QString name = QStringLiteral("A very long image name that cannot fit in its label (Europe) (En,De).iso");
    auto* label = control<ElidedLabel>("lblName");
    label->setText(name);
    QCOMPARE(label->text(), name);
    QVERIFY(label->shownText().contains(QChar(0x2026)));
    QVERIFY(label->shownText().endsWith(".iso"));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->shownText()) <= label->width());
}

// The open command of the menu starts in the program's folder.
void tst_MainWindow::openStartsInTheProgramsFolder()
{
    QString title, folder;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = QDir::toNativeSeparators(dialog->directory().absolutePath());
        dialog->reject();
    });
    control<QAction>("mnuOpen")->trigger();
    QCOMPARE(title, QStringLiteral("Datei öffnen"));
    QCOMPARE(folder, std::get<QString>(platform::ProgramDirectory()));
    QCOMPARE(control<QLabel>("lblName")->text(), QString());
}

// The panel spans the status bar: a title, the ID and the disc show whole there, a longer title is cut,
// and the description keeps the whole line.
void tst_MainWindow::discHeaderInThePanel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("disc.iso");
    QByteArray header(0x440, '\0');
    header.replace(0, 6, "GSGE8P").replace(0x1C, 4, "\xC2\x33\x9F\x3D").replace(0x20, 14, "<b>Super</b> &");
    QVERIFY(MakeFileHolding(path, header, false));
    auto* panel = control<ElidedLabel>("StatusBar1Panel1");
    QCOMPARE(panel->text(), QString());
    QCOMPARE(m_window->accessibleDescription(), QString());

    NamedOnTheCommandLine(*m_window, path);
    const QString said = QStringLiteral("<b>Super</b> & · GSGE8P · Disc 1");
    QCOMPARE(panel->text(), said);
    // What a screen reader gets: on Windows the leg's end-to-end check reaches only the window's own
    // properties through UI Automation under wine, so the panel is read here.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_window)->text(QAccessible::Description),
             QStringLiteral("Name : disc.iso, Grösse : 1088 bytes. ") + said);
    // When the window has the focus back, a reader says what the window shows, in the captions shown.
    control<QAction>("mnuEnglish")->trigger();
    QCOMPARE(m_window->accessibleDescription(), QStringLiteral("Title : disc.iso, Size : 1088 bytes. ") + said);
    control<QAction>("mnuDeutsch")->trigger();
    QAccessibleInterface* panelSays = QAccessible::queryAccessibleInterface(panel);
    QCOMPARE(panelSays->text(QAccessible::Name), said);
    QVERIFY(panelSays->textInterface());
    QCOMPARE(panelSays->textInterface()->text(0, panelSays->textInterface()->characterCount()), said);
    QCOMPARE(panel->textFormat(), Qt::PlainText);
    QTextDocument tip;
    tip.setHtml(panel->toolTip());
    QCOMPARE(tip.toPlainText(), said);
    QCOMPARE(panelSays->text(QAccessible::Description), said);
    QCOMPARE(panel->shownText(), said);

    const QString longer = dir.filePath("longer.iso");
    header.replace(0x20, 64, "<b>Super</b> & the Sequel: Return of the Very Long Title, Part 2");
    QVERIFY(MakeFileHolding(longer, header, false));
    NamedOnTheCommandLine(*m_window, longer);
    QCOMPARE(panel->text(), QStringLiteral("<b>Super</b> & the Sequel: Return of the Very Long Title, Part 2 · GSGE8P · Disc 1"));
    tip.setHtml(panel->toolTip());
    QCOMPARE(tip.toPlainText(), panel->text());
    QVERIFY2(panel->shownText().endsWith(QChar(0x2026)), qPrintable(panel->shownText()));
    QVERIFY(panel->fontMetrics().horizontalAdvance(panel->shownText()) <= panel->contentsRect().width());
}

void tst_MainWindow::imageFromTheDesktop_data()
{
    QTest::addColumn<HandOver>("handOver");
    QTest::addColumn<bool>("exists");
    QTest::newRow("dropped") << HandOver(Dropped) << true;
    QTest::newRow("dropped, missing: reported") << HandOver(Dropped) << false;
    QTest::newRow("on the command line") << HandOver(NamedOnTheCommandLine) << true;
    QTest::newRow("on the command line, missing: reported") << HandOver(NamedOnTheCommandLine) << false;
}

// An image from the desktop shows as a chosen one; a refusal is reported in a box, and the window stays
// as it was.
void tst_MainWindow::imageFromTheDesktop()
{
    QFETCH(HandOver, handOver);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath("disc.iso");
    QVERIFY(!exists || MakeFile(path, 4));
    const Reports reports;
    handOver(*m_window, path);
    if (exists) {
        // A drop opens once the event loop has run.
        QTRY_COMPARE(control<QLabel>("lblName")->text(), QStringLiteral("disc.iso"));
        QCOMPARE(control<QLabel>("lblSize")->text(), QStringLiteral("4 bytes"));
        QCOMPARE(control<platform::CommonDialog>("CommonDialog1")->FileName(), QDir::toNativeSeparators(path));
        QCOMPARE(reports.said, QStringList());
    } else {
        QTRY_COMPARE(reports.said.size(), 1);
        QVERIFY2(reports.said.first().contains(QDir::toNativeSeparators(path)), qPrintable(reports.said.first()));
        QCOMPARE(control<QLabel>("lblName")->text(), QString());
        QCOMPARE(control<platform::CommonDialog>("CommonDialog1")->FileName(), QString());
    }
}

void tst_MainWindow::dropOfWhatIsNoLocalFileIsRefused_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("a web address") << QUrl(QStringLiteral("https://example.org/disc.iso"));
    QTest::newRow("a file of another host") << QUrl(QStringLiteral("file://elsewhere/share/disc.iso"));
    QTest::newRow("a name with an encoded NUL")
        << QUrl(QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("disc.iso"))).toString() + "%00.x");
}

void tst_MainWindow::dropOfWhatIsNoLocalFileIsRefused()
{
    QFETCH(QUrl, url);
    QCOMPARE(DropOn(*m_window, url), (QList<bool> {false, false}));
    // A drop that was taken shows its name once the event loop has run the open.
    QVERIFY(!QTest::qWaitFor([&] { return !control<QLabel>("lblName")->text().isEmpty(); }, 1000));
    QCOMPARE(control<platform::CommonDialog>("CommonDialog1")->FileName(), QString());
}

// The end command closes no window, the credits window neither: the program ends at once.
void tst_MainWindow::endClosesEverythingAtOnce()
{
    control<QAction>("mnuCredits")->trigger();
    const QPointer<frmGreets> credits = OpenCreditsWindows().value(0);
    QVERIFY(credits);
    CloseCounter counter;
    m_window->installEventFilter(&counter);
    credits->installEventFilter(&counter);
    QTimer::singleShot(0, m_window, [this] { control<QAction>("mnuEnd")->trigger(); });
    QCOMPARE(RunUntilTheProgramEnds(), 0);
    QCOMPARE(counter.closes, 0);
    delete credits;
}

void tst_MainWindow::closingTheOnlyWindowEnds()
{
    QTimer::singleShot(0, m_window, [this] { m_window->close(); });
    QCOMPARE(RunUntilTheProgramEnds(), 0);
}

#ifndef Q_OS_WIN
void tst_MainWindow::failureIsShownWhateverTheErrorOutput_data()
{
    QTest::addColumn<bool>("readerLeft");
    QTest::newRow("a pipe that nobody reads, full (POSIX)") << true;
    QTest::newRow("a broken pipe, as 2>&1 | true gives (POSIX)") << false;
}

// The report also goes to the error output, which must neither hold up the window nor end the program:
// the box shows, and the next failure shows its own.
void tst_MainWindow::failureIsShownWhateverTheErrorOutput()
{
    QFETCH(bool, readerLeft);
    const ErrorOutputNobodyTakes errorOutput(readerLeft);
    QVERIFY(errorOutput.writer() >= 0);
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(errorOutput.writer(), STDERR_FILENO);
    const auto restore = qScopeGuard([&] {
        ::dup2(savedError, STDERR_FILENO);
        ::close(savedError);
    });

    QTemporaryDir dir;
    const Reports reports;
    for (int drop = 1; drop <= 2; ++drop) {
        Dropped(*m_window, dir.filePath("missing.iso"));
        QTRY_COMPARE(reports.said.size(), drop);
    }
}
#endif

QTEST_MAIN(tst_MainWindow)
#include "tst_main_window.moc"
