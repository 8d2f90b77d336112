// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility: what a screen reader hears beyond Qt's own. A term picture
// that speaks offers the action "発音", a screen's window offers the
// screen's own actions, and a row group holds its row's controls.
#include "kitdetail.h"
#include "screenkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>

namespace kivora::kitdetail {

namespace {

// A speaking picture: a button whose press speaks, with the same action
// under its own name.
class SpeakingAccessible : public QAccessibleWidget {
public:
    explicit SpeakingAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<LabelButton *>(widget())->text();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), speakAction()}; }
    static QString speakAction() { return QStringLiteral("発音"); }
    void doAction(const QString &action) override
    {
        // As Qt's buttons do: a click a moment later, outside the reader's call.
        if ((action == pressAction() || action == speakAction()) && widget()->isVisible() && widget()->isEnabled())
            static_cast<LabelButton *>(widget())->animateClick();
    }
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
    if (w->property(speaksProperty).toBool() && qobject_cast<LabelButton *>(w))
        return new SpeakingAccessible(w);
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
