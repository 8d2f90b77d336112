#include "images.h"

#include "core/content/content.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>

namespace kivora {

QPixmap ImageLists::load(const QString &path)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = path + (dpr > 1.0 ? QStringLiteral("#2") : QStringLiteral("#1"));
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
