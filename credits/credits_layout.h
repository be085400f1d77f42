#pragma once

#include "credits/cell_fills.h"

#include <QFont>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QWidget>

#include <optional>

// The layout of the credits box: the lines of Qt's plain text layout at the document's wrap mode, in a time
// that grows with a line's length alone. At WrapAtWordBoundaryOrAnywhere, Qt's own looks for the end of a
// word longer than the box on each of the word's lines before it breaks the word anywhere, so a line of a
// MiB without a blank took tens of seconds. view is the viewport of the plain text edit that shows
// document; the lines are as wide as it is, as the edit makes them, and drawn in its text colour. Lines
// follow each other without the font's leading, and block elements and box lines fill their cells
// (CellFills), so that text art is solid. The halves and the box lines fill theirs where lines and cells
// follow each other in whole pixels.
class CreditsLayout : public QPlainTextDocumentLayout {
public:
    CreditsLayout(QTextDocument* document, QWidget* view);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
    void layOut(const QTextBlock& block);
    const CellFormats& cellFormats(const QFont& font, qreal margin, const QColor& ink);

    QPointer<QWidget> m_view;
    bool m_reportingSize = false;

    // The formats of the cells for the last font and ink, which every block shares.
    struct KnownFormats {
        QFont font;
        qreal margin;
        QColor ink;
        CellFormats formats;
    };
    std::optional<KnownFormats> m_known;
};
