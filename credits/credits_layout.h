#pragma once

#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QWidget>

// The layout of the credits box: the lines of Qt's plain text layout at the document's wrap mode, in a time
// that grows with a line's length alone. At WrapAtWordBoundaryOrAnywhere, Qt's own looks for the end of a
// word longer than the box on each of the word's lines before it breaks the word anywhere, so a line of a
// MiB without a blank took tens of seconds. view is the viewport of the plain text edit that shows
// document; the lines are as wide as it is, as the edit makes them. Lines follow each other without the
// font's leading, so that text art drawn in whole cells (CreditsBox) is solid from line to line.
class CreditsLayout : public QPlainTextDocumentLayout {
public:
    CreditsLayout(QTextDocument* document, QWidget* view);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
    void layOut(const QTextBlock& block);

    QPointer<QWidget> m_view;
    bool m_reportingSize = false;
};
