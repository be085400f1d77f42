// The choice of an image in the shown window on a real display (frmMain::openImageFromDesktop of an image
// with a disc header) until the status bar's panel is painted, against a bare window whose labels, in the
// same places and fonts, get the same texts after a stat and a read of the header's 0x440 bytes, until its
// panel is painted.

#include "x_case.h"

#include "shell/main_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ChoicePairs = 200;

struct Texts {
    QString name;
    QString size;
    QString panel;
};

// The bare window's labels, where the main window has its own.
struct BareLabels {
    QWidget window;
    QLabel* name = new QLabel(&window);
    QLabel* size = new QLabel(&window);
    QLabel* panel = new QLabel(&window);
};

bool BareChoice(const QByteArray& path, const Texts& texts, BareLabels& labels)
{
    struct stat st {};
    char header[0x440];
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const bool read = fd >= 0 && ::fstat(fd, &st) == 0 && ::read(fd, header, sizeof header) == sizeof header;
    if (fd >= 0)
        ::close(fd);
    labels.name->setText(texts.name);
    labels.size->setText(texts.size);
    labels.panel->setText(texts.panel);
    return read;
}

} // namespace

int ChooseImage(const QString& fixture)
{
    const QDir images(QDir(fixture).filePath(QStringLiteral("images")));
    const QString paths[] = {images.filePath(QStringLiteral("Super Game.iso")),
                             images.filePath(QStringLiteral("Super Game 2.iso"))};
    frmMain window;
    auto* name = window.findChild<QLabel*>(QStringLiteral("lblName"));
    auto* size = window.findChild<QLabel*>(QStringLiteral("lblSize"));
    auto* panel = window.findChild<QLabel*>(QStringLiteral("StatusBar1Panel1"));
    if (!name || !size || !panel)
        return Skip(QStringLiteral("frmMain has no lblName, lblSize or StatusBar1Panel1"));
    if (!ShowPainted(window))
        return Skip(QStringLiteral("frmMain was not painted"));
    // The texts the window shows of each image, for the bare labels.
    Texts texts[2];
    for (int i = 0; i < 2; ++i) {
        window.openImageFromDesktop({paths[i], true});
        texts[i] = {name->text(), size->text(), panel->text()};
    }
    if (texts[0].panel == texts[1].panel || !texts[0].panel.contains(QLatin1String("GSGE8P")))
        return Skip(QStringLiteral("the panel does not show the images' headers"));

    BareLabels bare;
    bare.window.setGeometry(QRect(QPoint(1800, 400), window.size()));
    const auto placed = [&window](const QLabel* label) { return QRect(label->mapTo(&window, QPoint()), label->size()); };
    // The same labels but for the program's own work: their places, and the fonts their texts are shaped in.
    for (const auto& [own, copy] : {std::pair {name, bare.name}, {size, bare.size}, {panel, bare.panel}}) {
        copy->setGeometry(placed(own));
        copy->setFont(own->font());
    }
    if (!ShowPainted(bare.window))
        return Skip(QStringLiteral("the bare window was not painted"));

    QLabel* painting = panel;
    PaintWatch watch([&painting](QObject* object) { return object == painting; });
    for (int i = -1; i < ChoicePairs; ++i) {
        // The last image chosen before is the second.
        const int which = (i + 1) % 2;
        painting = panel;
        watch.arm();
        const Clock::time_point programStart = Clock::now();
        window.openImageFromDesktop({paths[which], true});
        if (!WaitFor([&] { return watch.painted(); }, std::chrono::seconds(10)))
            return Skip(QStringLiteral("the panel was not painted"));
        const Clock::duration program = Clock::now() - programStart;

        painting = bare.panel;
        watch.arm();
        const Clock::time_point bareStart = Clock::now();
        if (!BareChoice(QFile::encodeName(paths[which]), texts[which], bare))
            return Skip(QStringLiteral("the bare choice could not read the header"));
        if (!WaitFor([&] { return watch.painted(); }, std::chrono::seconds(10)))
            return Skip(QStringLiteral("the bare panel was not painted"));
        const Clock::duration bareTime = Clock::now() - bareStart;
        if (i >= 0)
            PrintPair(program, bareTime);
    }
    return 0;
}
