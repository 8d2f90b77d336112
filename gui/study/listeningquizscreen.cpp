// SPDX-License-Identifier: GPL-3.0-or-later
#include "listeningquizscreen.h"

#include "gui/kit/context.h"
#include "gui/kit/images.h"
#include "studylook.h"

#include <QKeyEvent>

#include <algorithm>

namespace kivora {

using namespace studylook;

namespace {
// The listening rows (tools/art/make_study.py draws the same slots).
constexpr QRect playBox{44, 8, 40, 34};
constexpr int listenChoiceX[2] = {148, 256};
constexpr int listenChoiceY[2] = {3, 31};
constexpr QSize listenChoice{99, 27};

// The label's font at the largest size up to `largest` at which its text
// fits on its one line: a long translation is not cut off.
void fitOneLine(QLabel *l, qreal largest)
{
    constexpr qreal smallest = 7.5;
    const int room = l->contentsRect().width() - l->indent();
    QFont f = l->font();
    for (qreal pt = largest;; pt -= 0.25) {
        f.setPointSizeF(pt);
        if (pt <= smallest || QFontMetrics(f).horizontalAdvance(l->text()) <= room)
            break;
    }
    l->setFont(f);
}
} // namespace

ListeningQuizScreen::ListeningQuizScreen(Context &ctx, QWidget *parent)
    : ChoiceQuizScreen(ctx, parent, StudyMode::Listening, QStringLiteral("listeningQuizScreen"),
                       QStringLiteral("listl"))
{
    heard_ = std::make_unique<HeardRows>(
        ctx, kit_, this, rowGroups, playBox, [this](int i) { return rowTerm(i); },
        [this] { return session_.phase() == QuizPhase::Answering; });
    playButtons = heard_->buttons();
    QList<QWidget *> sequence;
    for (int i = 0; i < rows(); ++i) {
        PictureButton *play = playButtons[size_t(i)];
        play->installEventFilter(this);
        sequence.append(play);

        for (int n = 0; n < 4; ++n) {
            LabelButton *l = addChoice(n, i);
            l->setGeometry(QRect(QPoint(listenChoiceX[n % 2], listenChoiceY[n / 2]), listenChoice));
            l->setAlignment(Qt::AlignCenter);
            sequence.append(l);
        }
        // The right written form, under the play control once graded; it
        // speaks like every term picture.
        LabelButton *pic = termPictures[size_t(i)];
        pic->setGeometry(QRect(44, 60, 95, 23).marginsAdded(pic->contentsMargins())); // room for the ring
        marks[size_t(i)]->setGeometry(QRect(86, 0, 60, 60));
        QLabel *a = answerLabel(i, QRect(146, 60, 212, 23));
        setInk(a, answerInk);
        useToneMarkFont(a);
        rightAnswers.push_back(a);
    }
    // Question by question in the order of their numbers: the play control,
    // then the four forms, which are one stop (arrows and 1-4 choose).
    kit_.addReadingSequence(sequence);
    groupChoices();
    orderForReading();
}

ListeningQuizScreen::~ListeningQuizScreen() = default;

bool ListeningQuizScreen::playRow(int i)
{
    return heard_->playRow(i);
}

bool ListeningQuizScreen::playFirst()
{
    return heard_->playFirst();
}

void ListeningQuizScreen::pageChanged()
{
    // 1-4 then answer what was just heard.
    heard_->pageChanged(playButtons.front());
}

bool ListeningQuizScreen::eventFilter(QObject *obj, QEvent *e)
{
    // On the play control the digits pick and the arrows go to the forms,
    // as on the forms themselves.
    const auto at = std::find(playButtons.begin(), playButtons.end(), obj);
    if (at == playButtons.end() || e->type() != QEvent::KeyPress)
        return QuizScreen::eventFilter(obj, e);
    const int i = int(at - playButtons.begin());
    const int key = static_cast<QKeyEvent *>(e)->key();
    int n = -1;
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        n = key - Qt::Key_1;
    else if (key == Qt::Key_Right || key == Qt::Key_Down)
        n = picked_[size_t(i)].value_or(0);
    if (n < 0 || !choices[size_t(n)][size_t(i)]->isVisible())
        return QuizScreen::eventFilter(obj, e);
    choices[size_t(n)][size_t(i)]->setFocus(Qt::TabFocusReason);
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        pickChoice(n, i);
    return true;
}

void ListeningQuizScreen::markChoice(LabelButton *l, ChoiceColour c, bool pointed)
{
    // Pictures cannot change colour: the frame around one says picked (blue)
    // or right (red); a thin one follows the pointer.
    if (c == ChoiceColour::Black) {
        l->setBoxWidth(pointed ? 1 : 0);
        setInk(l, black);
        return;
    }
    l->setBoxWidth(2);
    setInk(l, c == ChoiceColour::Blue ? blue : red);
}

QWidget *ListeningQuizScreen::firstAnswer() const
{
    return playButtons.front();
}

void ListeningQuizScreen::showRow(int i, const RowView &r)
{
    // Before the grading the right form stays hidden (termHidden).
    termPictures[size_t(i)]->setVisible(r.filled && !termHidden());
    playButtons[size_t(i)]->setVisible(r.filled);
    for (int n = 0; n < 4; ++n) {
        LabelButton *l = choices[size_t(n)][size_t(i)];
        const int t = r.choiceTerms[size_t(n)];
        if (r.filled && t > 0)
            l->setPixmap(ctx_.images().ilTerms(t));
        else
            l->clear();
        l->setAccessibleName(r.filled ? ctx_.content.termWritten(t) : QString());
    }
    QLabel *a = rightAnswers[size_t(i)];
    a->setText(r.expected);
    fitOneLine(a, rowPoint);
    a->setAccessibleName(r.showExpected ? QStringLiteral("正答 ") + r.expected : QString());
    a->setVisible(r.showExpected);
    showChoices(i, r);
}

} // namespace kivora
