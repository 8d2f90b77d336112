// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowgroup.h"

#include "kitdetail.h"

#include <QChildEvent>

namespace kivora {

RowGroup::RowGroup(QWidget *screen, int index, QRect rect) : QWidget(screen)
{
    kitdetail::installAccessibleFactory();
    setObjectName(QStringLiteral("rowGroups(%1)").arg(index));
    setGeometry(rect);
    setFocusPolicy(Qt::NoFocus);
    updateMask();
}

void RowGroup::childEvent(QChildEvent *e)
{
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
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            shown += w->geometry();
    // An empty mask would be no mask at all: the whole row would catch the
    // pointer. With nothing shown the group lets every event through.
    setAttribute(Qt::WA_TransparentForMouseEvents, shown.isEmpty());
    if (shown.isEmpty())
        clearMask();
    else
        setMask(shown);
}

} // namespace kivora
