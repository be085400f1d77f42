/*
 * Builds a plain Qt counterpart of a given frmMain by reading its live widgets. The constructor
 * copies the menus, then recreates each named control with its text, place and font, and last
 * takes over the window's size and position. Controls are found by object name, so a name changed
 * in the main window has to change here too. The copies get no connections: they look like the
 * originals but start nothing.
 */
#include "bare_main_window.h"

#include "shell/main_window.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace {

// An entry with a submenu becomes a new QMenu that the function then fills by calling itself, so
// menus nest to whatever depth the model has.
void CopyMenus(const QList<QAction*>& from, QWidget& into)
{
    QActionGroup* group = nullptr;
    for (QAction* action : from) {
        if (QMenu* menu = action->menu()) {
            auto* copy = new QMenu(action->text(), &into);
            into.addAction(copy->menuAction());
            CopyMenus(menu->actions(), *copy);
            continue;
        }
        auto* copy = new QAction(action->text(), &into);
        copy->setShortcut(action->shortcut());
        copy->setCheckable(action->isCheckable());
        copy->setChecked(action->isChecked());
        if (action->actionGroup()) {
            if (!group)
                group = new QActionGroup(&into);
            group->addAction(copy);
        }
        into.addAction(copy);
    }
}

// The search result is dereferenced as it is, so name has to be that of a widget inside model.
const QWidget& Control(const frmMain& model, const char* name)
{
    return *model.findChild<QWidget*>(QLatin1String(name));
}

// Check boxes and push buttons both answer as QAbstractButton; a control of another kind gives an
// empty text.
QString Text(const QWidget& control)
{
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    return QString();
}

// The control's place, and its font where it has one of its own.
template <typename Widget>
Widget* Like(Widget* widget, const QWidget& control)
{
    widget->setGeometry(control.geometry());
    // The attribute is set only where a widget was given its own font; the others go on inheriting
    // their parent's.
    if (control.testAttribute(Qt::WA_SetFont))
        widget->setFont(control.font());
    return widget;
}

template <typename Widget>
Widget* With(const frmMain& model, const char* name, QWidget* parent)
{
    const QWidget& control = Control(model, name);
    return Like(new Widget(Text(control), parent), control);
}

} // namespace

BareMainWindow::BareMainWindow(const frmMain& model)
    : QMainWindow(nullptr, model.windowFlags())
{
    setWindowTitle(model.windowTitle());
    setWindowIcon(model.windowIcon());
    CopyMenus(model.menuBar()->actions(), *menuBar());

    auto* client = new QWidget;
    client->setFixedSize(model.centralWidget()->size());
    setCentralWidget(client);
    auto* frame = With<QGroupBox>(model, "Frame1", client);
    // Geometry counts from the parent's corner, so each copy needs a parent that matches its
    // control's.
    for (const char* name : {"Label1", "lblName", "Label2", "lblSize"})
        With<QLabel>(model, name, frame);
    const QWidget& picture = Control(model, "Picture1");
    // Text() carries no pixmap, so it is copied here; the cast requires Picture1 to be a QLabel.
    Like(new QLabel(client), picture)->setPixmap(static_cast<const QLabel&>(picture).pixmap());
    With<QCheckBox>(model, "Check1", client);
    With<QLabel>(model, "Label4", client);
    With<QCheckBox>(model, "Check2", client);
    With<QLabel>(model, "Label3", client);
    With<QPushButton>(model, "Command1", client);
    With<QPushButton>(model, "Command2", client);
    auto* status = Like(new QStatusBar(client), Control(model, "StatusBar1"));
    status->setSizeGripEnabled(false);
    auto* panel = new QLabel(status);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(panel, 1);

    setFixedSize(model.size());
    move(model.pos());
}
