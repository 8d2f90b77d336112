// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPixmap>

class QPainter;

namespace kivora {

// A flat button drawn like a label: its text (Qt's own, shown as written:
// an ampersand is a character, never a shortcut) or its picture, no bevel,
// with the kit's focus mark. Qt's button supplies the click, Space, the
// button role and the accessible name; it adds Enter, the pointer's hover,
// the double-click rule and, in a kit group, the arrows and digits. It takes
// no focus unless given a focus policy: the kit gives it to the pictures and
// choices it makes clickable.
class LabelButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LabelButton(QWidget *parent = nullptr);

    // Its picture; shown instead of the text where both are set (a picture
    // button writes its caption on it).
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return pixmap_; }
    // No picture and no text.
    void clear();
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }
    // Room before a left-aligned text.
    void setIndent(int indent);
    // A box around it in its text's colour (a choice pointed at or picked);
    // 0 for none. The contents move in by its width.
    void setBoxWidth(int width);
    int boxWidth() const { return boxWidth_; }

    // Under the pointer (or the keyboard's focus) since the kit last looked.
    bool isHot() const { return hot_; }
    void setHot(bool hot) { hot_ = hot; }

    // Every click counts, the second of a double click too (次へ, 前へ,
    // choices, 検索, 戻る): four quick clicks on 次へ turn four pages. A
    // control whose second action would undo or repeat its first acts once
    // on a double click: 採点 (its second press would start the retest),
    // menu entries, study buttons and kanji pictures (each opens a screen,
    // a second would open another).
    void setDoubleClickActsOnce(bool once) { actsOnce_ = once; }

signals:
    void hovered();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    // The kit's focus mark, for a subclass that paints itself.
    void paintFocusMark(QPainter &p);
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void leaveEvent(QEvent *e) override;
    // Where the text or picture goes: inside the margins and the box.
    QRect contentsArea() const;
    // Whether the pointer at pos lights it; a picture button's caption may not.
    virtual bool lightsAt(QPoint pos) const;

private:
    QPixmap pixmap_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    int indent_ = 0;
    int boxWidth_ = 0;
    bool hot_ = false;
    bool actsOnce_ = false;
    QElapsedTimer lastClick_; // the second press of a double click counts only after a click here
};

// A picture button: its normal or lit picture, and its caption written over
// it in its own font and ink. Which picture it shows is its only state.
class PictureButton : public LabelButton {
    Q_OBJECT
public:
    PictureButton(QWidget *parent, const QString &name, const QPixmap &normal, const QPixmap &lit);
    void setLit(bool lit);
    bool isLit() const { return lit_; }
    void setPictures(const QPixmap &normal, const QPixmap &lit);

    // The caption is the button's text, so screen readers read it as it
    // stands (採点 → 誤答再試験).
    void setCaption(const QString &caption) { setText(caption); }
    QString caption() const { return text(); }
    // Where the caption is written: the pill without its triangle.
    QRect captionRect() const;
    // Whether pointing at the caption alone lights the button; 日訳を解答 and
    // 解答を確認 keep their old habit of lighting only from the picture.
    void setCaptionLights(bool lights) { captionLights_ = lights; }
    // Its picture's triangle points back, at its right end (前へ).
    void setTriangleAtRight(bool right) { triangleAtRight_ = right; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool lightsAt(QPoint pos) const override;

private:
    QPixmap normal_, litPicture_;
    bool lit_ = false;
    bool captionLights_ = true;
    bool triangleAtRight_ = false;
};

} // namespace kivora
