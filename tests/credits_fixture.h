#pragma once

#include "credits/credits_window.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

// A Credits.txt of a test's own in a folder of its own, and the credits window that shows it: the box as the
// program sets it up (its font, colours and size).
class CreditsFixture {
public:
    ~CreditsFixture() { delete m_window; }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    frmGreets* window() const { return m_window; }
    QPointer<frmGreets>& windowPointer() { return m_window; }

    void write(const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(QStringLiteral("Credits.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The window's box, or nothing when it did not show.
    QPlainTextEdit* show()
    {
        const auto failure = ShowCreditsWindow(m_window, QDir::toNativeSeparators(m_dir.path()));
        if (failure)
            qWarning("%s: %s", qPrintable(failure->what), qPrintable(failure->why));
        return m_window ? m_window->findChild<QPlainTextEdit*>(QStringLiteral("txtGreets")) : nullptr;
    }

    // The box, shown on the screen once the file is written; nothing when it did not show.
    QPlainTextEdit* showExposed(const QByteArray& bytes)
    {
        write(bytes);
        QPlainTextEdit* box = show();
        return box && QTest::qWaitForWindowExposed(m_window) ? box : nullptr;
    }

    // The art on a line of its own after the lines before, with enough lines after it to scroll by
    // scrolledBy; nothing when the window did not show it so.
    QPlainTextEdit* showArtScrolled(const QByteArray& before, const QByteArray& art, int scrolledBy)
    {
        QPlainTextEdit* box = showExposed(before + "\r\n" + art + "\r\n" + QByteArray("\r\n").repeated(100));
        if (!box)
            return nullptr;
        box->verticalScrollBar()->setValue(scrolledBy);
        return box->verticalScrollBar()->value() == scrolledBy ? box : nullptr;
    }

private:
    QTemporaryDir m_dir;
    QPointer<frmGreets> m_window;
};
