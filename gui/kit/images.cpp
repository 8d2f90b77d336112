// SPDX-License-Identifier: GPL-3.0-or-later
#include "images.h"

#include "core/content/content.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>

namespace kivora {

QPixmap ImageLists::load(const QString &path)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = path + u'#' + QString::number(dpr, 'f', 4);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    if (dpr > 1.0) {
        QString hi = path;
        hi.insert(hi.lastIndexOf(u'.'), QStringLiteral("@2x"));
        if (QFile::exists(hi) && pm.load(hi))
            pm.setDevicePixelRatio(2.0);
    }
    if (pm.isNull())
        pm.load(path);
    // At a density between the drawn ones (a window shrunk to fit its
    // screen) the picture is resampled once, smoothly, to the screen's
    // pixels; the painter would otherwise drop or double pixels.
    if (!pm.isNull() && !qFuzzyCompare(pm.devicePixelRatio(), dpr)) {
        const QSizeF logical = pm.deviceIndependentSize();
        const QSize device(qMax(1, qRound(logical.width() * dpr)), qMax(1, qRound(logical.height() * dpr)));
        pm = pm.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pm.setDevicePixelRatio(dpr);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QPixmap ImageLists::ui(const QString &name) const
{
    return load(QStringLiteral(":/ui/%1.png").arg(name));
}

QPixmap ImageLists::ilBtn(int i) const
{
    return ui(QStringLiteral("btn%1").arg(i));
}

QPixmap ImageLists::ilContents(int i) const
{
    return ui(QStringLiteral("contents%1").arg(i));
}

QPixmap ImageLists::ilPanda(int i) const
{
    return ui(QStringLiteral("panda%1").arg(i));
}

QPixmap ImageLists::ilTerms(int tkey) const
{
    return load(termPicturePath(tkey));
}

QPixmap ImageLists::ilMarks(int i) const
{
    return ui(QStringLiteral("marubatu%1").arg(i));
}

QPixmap ImageLists::loadCharPicture(int ckey) const
{
    return load(charPicturePath(ckey));
}

} // namespace kivora
