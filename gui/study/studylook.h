// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kivora::studylook {

// The painted grid of the backgrounds (tools/art/make_study.py).
constexpr int gridX[2] = {26, 402};
constexpr int gridY = 104;
constexpr int cellW = 364;
constexpr int rowH12 = 74; // six rows a column
constexpr int rowH10 = 88; // five rows a column
constexpr int buttonY = 561;

constexpr qreal rowPoint = 9.75;

inline const QColor black{0, 0, 0};
inline const QColor blue{0, 0, 255};
inline const QColor red{255, 0, 0};
inline const QColor answerInk{170, 45, 30};

inline void setInk(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// The Gothic has no tone-marked vowels (ǎ, ǐ); a font that has them all
// keeps pinyin written with tone marks in one face.
inline void useToneMarkFont(QWidget *w)
{
    QFont f = w->font();
    f.setFamilies({QStringLiteral("Noto Sans CJK JP"), f.family()});
    w->setFont(f);
}

} // namespace kivora::studylook
