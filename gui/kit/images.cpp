// SPDX-License-Identifier: GPL-3.0-or-later
#include "images.h"

#include "core/content/content.h"
#include "decodeahead.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>

#include <future>
#include <map>
#include <mutex>
#include <vector>

namespace kivora {

namespace {

QString uiPath(const QString &name)
{
    return QStringLiteral(":/ui/%1.png").arg(name);
}

// Pictures being decoded ahead, by path; each is taken once.
std::mutex aheadMutex;
std::map<QString, std::shared_future<QImage>> ahead;
std::future<void> aheadWork; // joined when the program ends

QImage takeAhead(const QString &path)
{
    std::shared_future<QImage> image;
    {
        const std::lock_guard lock(aheadMutex);
        const auto it = ahead.find(path);
        if (it == ahead.end())
            return {};
        image = it->second;
        ahead.erase(it);
    }
    return image.get();
}

} // namespace

void decodeAhead(const QStringList &names)
{
    auto promises = std::make_shared<std::vector<std::pair<QString, std::promise<QImage>>>>();
    {
        const std::lock_guard lock(aheadMutex);
        for (const QString &name : names) {
            const QString path = uiPath(name);
            if (ahead.count(path))
                continue;
            promises->emplace_back(path, std::promise<QImage>());
            ahead[path] = promises->back().second.get_future().share();
        }
    }
    aheadWork = std::async(std::launch::async, [promises] {
        for (auto &[path, promise] : *promises)
            promise.set_value(QImage(path));
    });
}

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
    // Decoded ahead at the plain density; taken either way, so it is not kept.
    const QImage decoded = takeAhead(path);
    if (pm.isNull() && dpr == 1.0 && !decoded.isNull())
        pm = QPixmap::fromImage(decoded);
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
    return load(uiPath(name));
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
