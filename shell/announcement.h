#pragma once

#include <QWidget>

// What a screen reader says as soon as it happens although the focus stays where it was, such as the
// switch of the captions' language: a notification that shows for a reader, and draws nothing and takes
// no focus.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);

    void announce(const QString& text);
};
