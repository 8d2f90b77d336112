#pragma once
#include <QLabel>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <functional>

class QDialog;

namespace kivora {

class Context;

// A label that reports clicks (press and release on it) and pointer moves.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    bool pressed_ = false;
};

// A picture button: which picture it shows is its only state.
class PictureButton : public ClickLabel {
    Q_OBJECT
public:
    PictureButton(QWidget *parent, const QString &name, const QPixmap &normal, const QPixmap &lit);
    void setLit(bool lit);
    bool isLit() const { return lit_; }
    void setPictures(const QPixmap &normal, const QPixmap &lit);
    void click() { emit clicked(); }

private:
    QPixmap normal_, lit_pm_;
    bool lit_ = false;
};

// The furniture every screen shares: lit pictures under the pointer, caption
// twins, exclusive hover groups, the bare-screen reset, the hand cursor and
// the shortcut keys, which are seen before the focused control.
class ScreenKit : public QObject {
    Q_OBJECT
public:
    ScreenKit(QWidget *screen, Context &ctx);
    ~ScreenKit() override;

    // Ordinary picture button with its normal and lit pictures from ilBtn.
    PictureButton *addButton(const QString &name, int normalPic, int litPic, QPoint pos);
    // A button with arbitrary pictures (none = null pixmap), at a fixed rect.
    PictureButton *addPictureButton(const QString &name, const QPixmap &normal, const QPixmap &lit, QRect rect);
    // The caption label lying on its button; forwards clicks and, when
    // forwardsHover is set, the pointer's moves.
    ClickLabel *addTwin(PictureButton *button, const QString &caption, bool forwardsHover = true);
    PictureButton *addExit();           // imgExit at the top-right close mark
    PictureButton *addHelp(QPoint pos); // imgHelp, given its picture by setHelpPicture
    void setHelpPicture();              // imgHelp gets btnHelp
    void setHelpTopic(int topic) { helpTopic_ = topic; }

    // Hovering one button of the group puts the others back to normal.
    void addExclusiveGroup(const QList<PictureButton *> &group);
    // Extra resets run when the pointer is over the bare screen.
    void setBareReset(std::function<void()> reset) { bareReset_ = std::move(reset); }
    // Shows the hand cursor over w.
    void setHandCursor(QWidget *w);

    // Shortcut keys. PageDown/PageUp run next/before only while their
    // condition holds; Esc runs back; F5 grades while the grade button is
    // visible and otherwise goes back.
    struct Keys {
        PictureButton *next = nullptr;
        std::function<bool()> hasNext;
        PictureButton *before = nullptr;
        std::function<bool()> hasBefore;
        PictureButton *back = nullptr;
        PictureButton *grade = nullptr;
    };
    void setKeys(const Keys &keys);

    // Shows or hides a button together with its caption.
    void setButtonVisible(PictureButton *b, bool visible);
    ClickLabel *twinOf(PictureButton *b) const;

    void resetButtons();
    const QList<PictureButton *> &buttons() const { return buttons_; }

    static QCursor handCursor();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    bool handleKey(int key);
    void hover(PictureButton *b);

    QWidget *screen_;
    Context &ctx_;
    QList<PictureButton *> buttons_;
    QHash<PictureButton *, ClickLabel *> twins_;
    QList<QList<PictureButton *>> groups_;
    std::function<void()> bareReset_;
    Keys keys_;
    bool keysSet_ = false;
    int helpTopic_ = -1;
};

} // namespace kivora
