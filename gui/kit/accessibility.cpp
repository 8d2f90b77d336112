// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility: what a screen reader hears of the kit's controls. Clickable
// labels are buttons with a press action, a picture button is named by its
// caption twin, a screen's window leaves the twins out and offers the
// screen's own actions, and a row group holds its row's controls.
#include "kitdetail.h"
#include "screenkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QMenu>

namespace kivora::kitdetail {

namespace {

// Clickable labels present themselves as buttons whose press action clicks.
// A picture button is named by its caption twin, read when asked, so a
// caption that changes (採点 → 誤答再試験) is read as it stands.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            auto *b = qobject_cast<PictureButton *>(widget());
            if (b && b->twin() && !b->twin()->text().isEmpty())
                return b->twin()->text();
        }
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<QLabel *>(widget())->text();
        return s;
    }
    QStringList actionNames() const override
    {
        if (widget()->property(speaksProperty).toBool())
            return {pressAction(), speakAction()};
        return {pressAction()};
    }
    static QString speakAction() { return QStringLiteral("発音"); }
    void doAction(const QString &action) override
    {
        if (action == speakAction())
            return doAction(pressAction());
        // Queued: a screen opened by the click must not run its modal loop
        // inside the screen reader's call.
        if (action == pressAction() && widget()->isVisible())
            QMetaObject::invokeMethod(
                widget(),
                [w = QPointer<QWidget>(widget())] {
                    if (w && w->isVisible())
                        emit static_cast<ClickLabel *>(w.data())->clicked();
                },
                Qt::QueuedConnection);
    }
};

// A screen's window: its children without the caption twins, which are read
// as part of their buttons, plus the screen's own actions.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget *w)
        : QAccessibleWidget(w, qobject_cast<QDialog *>(w) ? QAccessible::Dialog : QAccessible::Window)
    {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> c = children();
        return index >= 0 && index < c.size() ? QAccessible::queryAccessibleInterface(c.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(children().indexOf(qobject_cast<QWidget *>(child->object())));
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (const ScreenKit *k = kit())
            names += k->screenActionNames();
        return names;
    }
    void doAction(const QString &action) override
    {
        ScreenKit *k = kit();
        if (!k || !k->runScreenAction(action))
            QAccessibleWidget::doAction(action);
    }

private:
    ScreenKit *kit() const { return widget()->findChild<ScreenKit *>(QString(), Qt::FindDirectChildrenOnly); }
    QList<QWidget *> children() const
    {
        QList<QWidget *> out;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && !w->property(twinProperty).toBool() && !qobject_cast<QMenu *>(w))
                out.append(w);
        }
        return out;
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (w->isWindow() && w->property(screenProperty).toBool())
        return new ScreenAccessible(w);
    if (className == QLatin1String("kivora::ClickLabel"))
        return new ClickLabelAccessible(w);
    // A row of a list or quiz screen: its controls, read together.
    if (className == QLatin1String("kivora::RowGroup"))
        return new QAccessibleWidget(w, QAccessible::Grouping);
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kivora::kitdetail
