// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPixmap>
#include <QString>

namespace kivora {

// The 1-based picture lists every screen takes its pictures from.
enum BtnPicture { btnPlain = 1, btnPlainLit, btnBefore, btnBeforeLit, btnBanner, btnCloseLit, btnHelp, btnHelpLit };

class ImageLists {
public:
    QPixmap ilBtn(int i) const;
    QPixmap ilContents(int i) const;
    QPixmap ilPanda(int i) const;
    QPixmap ilTerms(int tkey) const;
    QPixmap ilMarks(int i) const; // 1 right (a red circle), 2 wrong (a red cross)
    QPixmap loadCharPicture(int ckey) const;
    QPixmap ui(const QString &name) const; // a named UI picture, e.g. "toc"

    // Loads an embedded picture, taking its @2x twin on high-density screens.
    static QPixmap load(const QString &path);
};

} // namespace kivora
