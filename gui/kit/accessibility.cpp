// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility: what a screen reader hears beyond Qt's own. A term picture
// that speaks offers the action "発音", a screen's window offers the
// screen's own actions, and a row group holds its row's controls.
#include "kitdetail.h"
#include "labelbutton.h"
#include "screenkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>

namespace kivora::kitdetail {

namespace {

// A label button: Qt's button, with its text read as written (an ampersand
// is a character); a speaking picture offers its press under its own name
// too.
class LabelButtonAccessible : public QAccessibleWidget {
public:
    explicit LabelButtonAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        if (speaks())
            return {pressAction(), speakAction()};
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != pressAction() && !(speaks() && action == speakAction())) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // As Qt's buttons do: a click a moment later, outside the reader's call.
        if (widget()->isVisible() && widget()->isEnabled())
            button()->animateClick();
    }

private:
    LabelButton *button() const { return static_cast<LabelButton *>(widget()); }
    bool speaks() const { return widget()->property(speaksProperty).toBool(); }
    static QString speakAction() { return QStringLiteral("発音"); }
};

// A screen's window, with the screen's own actions.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget *w)
        : QAccessibleWidget(w, qobject_cast<QDialog *>(w) ? QAccessible::Dialog : QAccessible::Window)
    {}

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
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (w->isWindow() && w->property(screenProperty).toBool())
        return new ScreenAccessible(w);
    if (qobject_cast<LabelButton *>(w))
        return new LabelButtonAccessible(w);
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
