#include "shell/elided_label_accessible.h"

#include "shell/elided_label.h"

namespace {

QAccessibleInterface* ElidedLabelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(ElidedLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new AccessibleElidedLabel(static_cast<ElidedLabel*>(object));
    return nullptr;
}

} // namespace

AccessibleElidedLabel::AccessibleElidedLabel(ElidedLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

ElidedLabel* AccessibleElidedLabel::label() const
{
    return static_cast<ElidedLabel*>(widget());
}

QString AccessibleElidedLabel::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // Qt's own label falls back to the frame's title when it has neither, and an empty value label would
    // be read as "Image nfo : ".
    const QString name = widget()->accessibleName();
    return name.isEmpty() ? label()->text() : name;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleElidedLabel::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled) {
        if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(label()->buddy()))
            related.append({labelled, QAccessible::Labelled});
    }
    return related;
}

void* AccessibleElidedLabel::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The text is shown, not edited: no selection and no caret of its own.
void AccessibleElidedLabel::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

int AccessibleElidedLabel::selectionCount() const
{
    return 0;
}

void AccessibleElidedLabel::addSelection(int, int) {}

void AccessibleElidedLabel::removeSelection(int) {}

void AccessibleElidedLabel::setSelection(int, int, int) {}

int AccessibleElidedLabel::cursorPosition() const
{
    return 0;
}

void AccessibleElidedLabel::setCursorPosition(int) {}

QString AccessibleElidedLabel::text(int startOffset, int endOffset) const
{
    const QString whole = label()->text();
    // An end of -1 is the end of the text.
    const qsizetype end = endOffset < 0 ? whole.size() : endOffset;
    if (startOffset < 0 || end < startOffset)
        return QString();
    return whole.mid(startOffset, end - startOffset);
}

int AccessibleElidedLabel::characterCount() const
{
    return int(label()->text().size());
}

// A cut text has no place on the screen for each of its characters.
QRect AccessibleElidedLabel::characterRect(int) const
{
    return QRect();
}

int AccessibleElidedLabel::offsetAtPoint(const QPoint&) const
{
    return -1;
}

void AccessibleElidedLabel::scrollToSubstring(int, int) {}

QString AccessibleElidedLabel::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void InstallAccessibleElidedLabel()
{
    static const bool installed = (QAccessible::installFactory(ElidedLabelFactory), true);
    Q_UNUSED(installed);
}
