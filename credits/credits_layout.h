#pragma once

#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QWidget>

// The layout of the credits box: the lines that Qt's plain text layout gives, with its wrap mode, in a
// time that grows with a line's length alone. Qt's own, at WrapAtWordBoundaryOrAnywhere, looks for the end
// of the word at each wrapped line of a word longer than the box, to the end of that word: a line of a
// MiB without a blank took 40 s. view is the viewport of the plain text edit that shows document: its
// lines are as wide as it is, as the edit makes them.
class CreditsLayout : public QPlainTextDocumentLayout {
public:
    CreditsLayout(QTextDocument* document, QWidget* view);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
    void layOut(const QTextBlock& block);

    QPointer<QWidget> m_view;
    bool m_reportingSize = false;
};
