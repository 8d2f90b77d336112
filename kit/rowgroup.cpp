/*
 * Gives a row of controls on a screen a widget of its own that catches the pointer only over its
 * shown child widgets. Its mask is rebuilt from those children's geometry when children are added
 * or removed, when it is shown, and when a direct child is shown, hidden, moved or resized.
 * childEvent installs the group as an event filter on each new widget child, and eventFilter then
 * calls updateMask. On the first construction an accessibility factory is installed that gives
 * each group a Grouping interface. Children flagged with setPartOfName are left out of that
 * interface.
 */
#include "rowgroup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QChildEvent>

namespace kivora {

namespace {

// setPartOfName writes this dynamic property and isPartOfName reads it, so both must use this one
// name; a widget that never had it set reads as false.
const char *const partOfNameProperty = "kivoraPartOfRowName";

// A grouping whose children are the row's controls but those its name
// already says.
class RowGroupAccessible : public QAccessibleWidget {
public:
    explicit RowGroupAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Grouping) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> c = children();
        // An index out of range gives nullptr instead of reading past the list.
        return index >= 0 && index < c.size() ? QAccessible::queryAccessibleInterface(c.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // indexOf on the filtered list gives -1 for a non-widget object and for a flagged child,
        // so such children have no index under the group.
        return int(children().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> children() const
    {
        QList<QWidget *> out;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Top-level windows parented here and children flagged as part of the name are
            // skipped; the same list serves childCount, child and indexOfChild, so their indexes
            // agree.
            if (w && !w->isWindow() && !RowGroup::isPartOfName(w))
                out.append(w);
        }
        return out;
    }
};

QAccessibleInterface *rowGroupFactory(const QString &className, QObject *object)
{
    // Only objects whose class name string is exactly this get the grouping interface; for every
    // other class the factory returns nullptr.
    if (className == QLatin1String("kivora::RowGroup") && object && object->isWidgetType())
        return new RowGroupAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

RowGroup::RowGroup(QWidget *screen, int index, QRect rect) : QWidget(screen)
{
    // The static local runs the lambda once per process, on the first RowGroup built, so the
    // factory is never installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(rowGroupFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("grpRow(%1)").arg(index));
    setGeometry(rect);
    setFocusPolicy(Qt::NoFocus);
    updateMask();
}

void RowGroup::setPartOfName(QWidget *w)
{
    w->setProperty(partOfNameProperty, true);
}

bool RowGroup::isPartOfName(const QWidget *w)
{
    return w->property(partOfNameProperty).toBool();
}

void RowGroup::childEvent(QChildEvent *e)
{
    // The filter is installed on each added widget child so that its show, hide, move and resize
    // events reach eventFilter and keep the mask current.
    QWidget::childEvent(e);
    if (e->added() && e->child()->isWidgetType())
        e->child()->installEventFilter(this);
    if (e->added() || e->removed())
        updateMask();
}

void RowGroup::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    updateMask();
}

bool RowGroup::eventFilter(QObject *obj, QEvent *e)
{
    switch (e->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        // The filter stays on a child that has been reparented elsewhere, so only events from
        // direct children reshape this group's mask.
        if (obj->parent() == this)
            updateMask();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(obj, e);
}

void RowGroup::updateMask()
{
    QRegion shown;
    // isHidden counts only widgets hidden explicitly, so a child takes its place in the mask
    // before the group itself is shown.
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            shown += w->geometry();
    // An empty mask would be no mask at all: the whole row would catch the
    // pointer. With nothing shown the group lets every event through.
    setAttribute(Qt::WA_TransparentForMouseEvents, shown.isEmpty());
    // For example, two shown buttons at 0,0 20x20 and 40,0 20x20 give a two-rectangle mask, and
    // clicks between them pass through to what lies under the row.
    if (shown.isEmpty())
        clearMask();
    else
        setMask(shown);
}

} // namespace kivora
