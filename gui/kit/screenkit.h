// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/study/quizsession.h"
#include "labelbutton.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class QButtonGroup;
class QKeyEvent;

namespace kivora {

class Context;

// The furniture every screen shares, on Qt's own mechanisms (ARCHITECTURE.md,
// "How the kit works"): pictures lit under the pointer or a key's focus,
// exclusive hover groups, the bare-screen reset, the hand cursor, the
// screen's keys (PageDown, PageUp, Esc, F1, F2, F5: they come before its
// controls'), Tab in reading order, and the focus settled near a control
// that was hidden (on a new page's first after 次へ or 前へ). A screen
// declares only what the kit cannot know: which screen it is, for screen
// readers (setAccessibleName on the window), its extra actions
// (addScreenAction), and controls that read in an order their positions do
// not tell (addReadingSequence).
class ScreenKit : public QObject {
    Q_OBJECT
public:
    ScreenKit(QWidget *screen, Context &ctx);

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
    static void setKeyboardCues(bool on);
    // The screen's focusNextPrevChild: Tab, or Qt moving the focus off a
    // control that was hidden. qtMove is the screen's base implementation.
    bool focusNextPrevChild(bool next, const std::function<bool(bool)> &qtMove);
    // Orders Qt's focus chain as tabChain() says.
    void updateTabOrder();

    static QCursor handCursor();
    // The kit of the screen w lies on, if any.
    static ScreenKit *of(const QWidget *w);
    // Settles the lit pictures once the pointer or the focus has moved on.
    void settleHoverSoon();
    // The focus moved by a key to w: lit as under the pointer, alone.
    void showFocus(QWidget *w);

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    bool screenKey(QKeyEvent *ke);
    bool pagingKey(int key);
    bool escapeKey(const QKeyEvent *ke);
    bool gradeKey(const QKeyEvent *ke);
    bool gradeKeyRepeats(const QKeyEvent *ke);
    void gradeKeyReleased(const QKeyEvent *ke);
    bool helpKey();
    bool speakKey(const QKeyEvent *ke);
    void settleHover();
    void screenShown();
    void hover(PictureButton *b);
    void focusLost(QWidget *focused);
    void refocusNear();
    QWidget *nearestShown(QPoint at) const;
    QList<QWidget *> focusCandidates() const;
    QButtonGroup *newGroup(bool choices, const QList<QAbstractButton *> &buttons);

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
    QHash<QObject *, std::function<int()>> speaking_;
    std::function<int(QWidget *)> termOf_;
    QPointer<QLabel> note_;
    // Where the focused control was when it was hidden, and where Qt then
    // put the focus, until the focus is settled near it; a focus the screen
    // gives meanwhile stands.
    bool refocusPending_ = false;
    QPoint lostAt_;
    QPointer<QWidget> qtPick_;
    bool lostPaging_ = false; // it was 次へ or 前へ: the new page starts at its first control
    bool settlePending_ = false;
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
