// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QLabel>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>

#include "core/study/quizsession.h"

class QDialog;
class QKeyEvent;
class QPainter;

namespace kivora {

class Context;

// A flat button drawn like a label: a text or a picture, no bevel, with the
// kit's focus mark. Qt's button supplies the click, Space, the button role
// and the accessible name (its text unless given one); the kit adds Enter,
// the pointer's hover and the double-click rule. It takes the focus from the
// keyboard only, and only once something listens to its clicks.
class LabelButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LabelButton(QWidget *parent = nullptr);

    // Shown as given: an ampersand is a character, never a shortcut.
    void setText(const QString &text);
    QString text() const { return text_; }
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return pixmap_; }
    void clear();
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }
    // Room before a left-aligned text.
    void setIndent(int indent);
    // A box around it in its text's colour (a choice pointed at or picked);
    // 0 for none. The contents move in by its width.
    void setBoxWidth(int width);
    int boxWidth() const { return boxWidth_; }

    // Something listens to its clicks, so the keyboard can reach it.
    bool isClickable() const;

    // Under the pointer (or the keyboard's focus) since the kit last looked.
    bool isHot() const { return hot_; }

    // Every click counts, the second of a double click too (次へ, 前へ,
    // choices, 検索, 戻る): four quick clicks on 次へ turn four pages. A
    // control whose second action would undo or repeat its first acts once
    // on a double click: 採点 (its second press would start the retest),
    // menu entries, study buttons and kanji pictures (each opens a screen,
    // a second would open another).
    void setDoubleClickActsOnce(bool once) { actsOnce_ = once; }
    bool doubleClickActsOnce() const { return actsOnce_; }

signals:
    void hovered();

protected:
    void paintEvent(QPaintEvent *e) override;
    // The kit's focus mark, for a subclass that paints itself.
    void paintFocusMark(QPainter &p);
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // Where the text or picture goes: inside the margins and the box.
    QRect contentsArea() const;
    // A text and a picture shown together (a picture button's caption on
    // its picture).
    void setShownText(const QString &text);
    void setShownPixmap(const QPixmap &pixmap);
    // Whether the pointer at pos lights it; a picture button's caption may not.
    virtual bool lightsAt(QPoint pos) const;

private:
    friend class ScreenKit;
    void hover();
    QString text_;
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

    // The caption names the button to screen readers as it stands
    // (採点 → 誤答再試験).
    void setCaption(const QString &caption);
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
    bool lightsAt(QPoint pos) const override;

private:
    QPixmap normal_, lit_pm_;
    bool lit_ = false;
    bool captionLights_ = true;
    bool triangleAtRight_ = false;
};

// The furniture every screen shares: lit pictures under the pointer,
// exclusive hover groups, the bare-screen reset, the hand cursor and
// the shortcut keys, which are seen before the focused control.
//
// Keyboard and screen readers come with it, without code in the screens:
// - Tab / Shift+Tab move through the screen's visible controls in reading
//   order (rows top to bottom, left to right), computed from their positions
//   each time; picture buttons, label buttons, text boxes and drop-downs
//   alike. A part of the screen that reads otherwise, a grid numbered down its
//   columns, is declared with addReadingSequence. The first control has the
//   focus when the screen opens, unless the screen gave the focus to a
//   control (or to itself) beforehand; the help mark and the close mark are
//   passed over for that first focus.
// - The focused control shows an outline once the learner uses the keyboard,
//   until the next click; a picture button reached by Tab is also lit, as
//   under the pointer. A screen that opens keeps its normal pictures.
// - Enter and Space click the focused button (Space on its release); in a
//   text box they stay the box's own.
// - When the focused control is hidden (a row the new page leaves empty),
//   the focus goes to the nearest control still shown, not round to the next
//   one (戻る), where one more Enter would leave; when it was 次へ or 前へ
//   (the last or first page reached), to the first control of the page.
// - F1 opens the screen's help topic (as helpButton does).
// - A double click is two clicks, except on the controls that act once on
//   it (LabelButton::setDoubleClickActsOnce): 採点, menu entries, study
//   buttons, kanji pictures, the daily entries and their screens' pills.
// - A lit picture (or a screen's own hover mark) follows the pointer: it goes
//   back to normal when the pointer or the keyboard's focus leaves it, not
//   only over the bare screen.
// - The screen's own keys (paging, back, grade) come first.
// A screen declares only what the kit cannot know:
// - which screen it is, for screen readers: setAccessibleName("ヘルプ") on the
//   window (the caption stays as it is);
// - extra actions a screen reader may offer on the window: addScreenAction;
// - controls that read in an order their positions do not tell:
//   addReadingSequence.
class ScreenKit : public QObject {
    Q_OBJECT
public:
    ScreenKit(QWidget *screen, Context &ctx);
    ~ScreenKit() override;

    // Ordinary picture button with its normal and lit pictures from ilBtn.
    PictureButton *addButton(const QString &name, int normalPic, int litPic, QPoint pos,
                             const QString &caption = QString());
    // A button with arbitrary pictures (none = null pixmap), at a fixed rect.
    PictureButton *addPictureButton(const QString &name, const QPixmap &normal, const QPixmap &lit, QRect rect,
                                    const QString &caption = QString());
    PictureButton *addExit();           // closeButton at the top-right close mark
    PictureButton *addHelp(QPoint pos); // helpButton, given its picture by setHelpPicture
    void setHelpPicture();              // helpButton gets btnHelp
    void setHelpTopic(int topic) { helpTopic_ = topic; }

    // Hovering one button of the group puts the others back to normal.
    void addExclusiveGroup(const QList<PictureButton *> &group);
    // Extra resets run when the pointer is over the bare screen.
    void setBareReset(std::function<void()> reset) { bareReset_ = std::move(reset); }
    // Shows the hand cursor over w.
    void setHandCursor(QWidget *w);

    // Where a full screen's foot has 前へ, 次へ and 戻る.
    static constexpr QPoint previousPlace{52, 548}, nextPlace{202, 548}, backPlace{589, 548};

    // 戻る (or another caption) at pos, and Esc: each runs back.
    PictureButton *addBackButton(std::function<void()> back, QPoint pos = backPlace,
                                 const QString &caption = QStringLiteral("戻る"));

    // The paging bar: 前へ and 次へ with PageUp and PageDown, the keys acting
    // only while there is a page that way, and 戻る with Esc.
    struct Paging {
        std::function<bool()> hasPrevious, hasNext;
        std::function<void()> toPrevious, toNext, goBack;
        QPoint previousAt = previousPlace, nextAt = nextPlace, backAt = backPlace;
        QString backCaption = QStringLiteral("戻る");
    };
    struct PagingBar {
        PictureButton *previous = nullptr;
        PictureButton *next = nullptr;
        PictureButton *back = nullptr;
    };
    PagingBar addPagingBar(const Paging &paging);

    // F5 grades with this button while it is shown, and otherwise goes back.
    void setGradeButton(PictureButton *grade) { keys_.grade = grade; }
    // Esc goes back only when this allows it (a quiz asks first when typed
    // answers would be lost ungraded).
    void setLeaveCheck(std::function<bool()> mayLeave) { keys_.mayLeave = std::move(mayLeave); }

    // The study buttons of a screen that hands its terms to a study screen
    // (a search's results, a kanji's terms): one a mode, each at its place,
    // opening its mode on a click, and once on a double click.
    using StudyPlaces = std::array<QPoint, studyModeCount>;
    using StudyButtons = std::array<PictureButton *, studyModeCount>;
    StudyButtons addStudyButtons(const StudyPlaces &places, const std::function<void(StudyMode)> &open);

    // While F5 clicks the grade button: the press's time stamp (ms, window
    // system's clock); 0 for any other click.
    quint64 gradeKeyPressAt() const { return gradeKeyPressAt_; }

    void resetButtons();
    const QList<PictureButton *> &buttons() const { return buttons_; }

    // A term's picture that speaks the term when clicked (and by screen
    // readers' action "発音"). inTabOrder: Tab visits it, where Tab does not
    // already go from answer to answer. With SpeakingCue::Shown the picture
    // says it can be heard: the tooltip 発音を聞く（クリック／F2） and a small
    // speaker mark while pointed at or focused. Each picture asks for it: one
    // whose sound is the question (a listening quiz) stays quiet.
    enum class SpeakingCue { Quiet, Shown };
    void addSpeakingPicture(LabelButton *picture, const std::function<int()> &tkey, bool inTabOrder,
                            SpeakingCue cue = SpeakingCue::Quiet);
    // Which term F2 speaks for the focused control (0: none); a speaking
    // picture answers for itself.
    void setTermOf(std::function<int(QWidget *focused)> termOf) { termOf_ = std::move(termOf); }
    // A quiet one-line note at the screen's bottom left (a sound that cannot
    // be played); never a message box.
    void showNote(const QString &text);
    QLabel *note() const { return note_; }

    // An action on the window offered to screen readers (the about screen's
    // "閉じる"). It runs after the reader's call returns.
    void addScreenAction(const QString &name, std::function<void()> action);
    QStringList screenActionNames() const;
    bool runScreenAction(const QString &name);

    // Tab visits these controls in the order given, one after another, where
    // the first of them would come by position; the rest of the screen keeps
    // the row-by-row order. For a grid numbered down its left column first
    // (1..6, then 7..12) give its controls in number order, each row's
    // controls together. Hidden or disabled ones are skipped; a screen may
    // declare several sequences, none sharing a control.
    void addReadingSequence(const QList<QWidget *> &controls);

    // The choices of one question: Tab visits the group once (at the choice
    // last focused, at first its first), the arrow keys move among them and
    // the digits 1..n click the nth.
    void addChoiceGroup(const QList<LabelButton *> &choices);

    // Pictures laid out as a grid (the kanji of a list, a card's terms): the
    // arrow keys move the focus to the nearest shown one that way.
    void addArrowGrid(const QList<QWidget *> &controls);

    // The controls Tab visits, in order.
    QList<QWidget *> tabChain() const;
    // Where the focus goes when the screen opens: its first control that is
    // content, not the help mark or the close mark.
    QWidget *firstContent() const;
    // Whether focus marks are shown: after a key press, until a click.
    static bool keyboardCues();

    static QCursor handCursor();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    bool handleKey(QKeyEvent *ke);
    bool gradeKeyRepeats(const QKeyEvent *ke);
    void speakFocused();
    void settleHover();
    bool moveFocus(bool forward);
    bool choiceKey(int key);
    bool gridKey(int key);
    void prepareFocus();
    void showFocus(QWidget *w);
    void hover(PictureButton *b);
    void refocusNear();

    QWidget *screen_;
    Context &ctx_;
    QList<PictureButton *> buttons_;
    QPointer<PictureButton> help_;  // from addHelp
    QPointer<PictureButton> close_; // from addExit
    QList<QList<PictureButton *>> groups_;
    std::function<void()> bareReset_;
    // The screen's keys, set by the builders above. PageDown/PageUp run
    // next/before only while their condition holds; Esc runs back once
    // mayLeave allows it; F5 grades while the grade button is visible and
    // otherwise goes back.
    struct Keys {
        PictureButton *next = nullptr;
        std::function<bool()> hasNext;
        PictureButton *before = nullptr;
        std::function<bool()> hasBefore;
        PictureButton *back = nullptr;
        std::function<bool()> mayLeave;
        PictureButton *grade = nullptr;
    };
    Keys keys_;
    int helpTopic_ = -1;
    QList<QPair<QString, std::function<void()>>> screenActions_;
    QList<QList<QPointer<QWidget>>> sequences_;
    struct ChoiceGroup {
        QList<QPointer<LabelButton>> choices;
        QPointer<LabelButton> current;
    };
    QList<ChoiceGroup> choiceGroups_;
    QList<QList<QPointer<QWidget>>> grids_;
    QHash<QObject *, std::function<int()>> speaking_;
    std::function<int(QWidget *)> termOf_;
    QPointer<QLabel> note_;
    // Where the focused control was when it was hidden, until the focus is
    // settled near it.
    bool refocusPending_ = false;
    QPoint lostAt_;
    bool lostPaging_ = false; // it was 次へ or 前へ: the new page starts at its first control
    bool settlePending_ = false;
    bool tabbing_ = false; // the kit itself is moving the focus for a key
    // F5 acts once per press: after it graded or retested, it waits for its
    // release, so a held key or a burst of presses cannot grade the retest
    // it has just started. While a grading keeps the program busy, the
    // window system's repeats can arrive unmarked, as a release and a press
    // of the same moment: those do not count as letting go.
    bool gradeKeyDown_ = false;
    bool gradeKeyReleased_ = false;
    quint64 gradeKeyReleasedAt_ = 0;
    quint64 gradeKeyPressAt_ = 0;
};

} // namespace kivora
