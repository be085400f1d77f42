#pragma once

#include <QLabel>

// A one-line label of fixed size that shows its text as plain text and cuts what does not fit with
// an ellipsis; text() still answers the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent);

    // What the label shows at its present width.
    QString shownText() const;

    // One line of any text: the whole text, which is never shown whole, is not measured.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode;
};
