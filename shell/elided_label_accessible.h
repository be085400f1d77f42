#pragma once

#include <QAccessibleInterface>
#include <QAccessibleWidget>

class ElidedLabel;

// What a screen reader learns of an ElidedLabel: its accessible name, or else its text, never the title of
// its frame or a neighbour's caption; its whole text, cut or not, through the text interface, so that a
// value label named by its caption says both; and the control it labels (its buddy).
class AccessibleElidedLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleElidedLabel(ElidedLabel* label);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    ElidedLabel* label() const;
};

// Makes AccessibleElidedLabel the face of every ElidedLabel; installed once, before the first is asked for.
void InstallAccessibleElidedLabel();
