// SPDX-License-Identifier: GPL-3.0-or-later
#include "studyscreen.h"

#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "core/content/pinyin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <tuple>

namespace kivora {

namespace {
// The painted grid of the backgrounds (tools/art/make_study.py).
constexpr int gridX[2] = {26, 402};
constexpr int gridY = 104;
constexpr int cellW = 364;
constexpr int rowH12 = 74; // six rows a column
constexpr int rowH10 = 88; // five rows a column
constexpr int buttonY = 561;

constexpr qreal rowPoint = 9.75;

const QColor black(0, 0, 0);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor answerInk(170, 45, 30);

void setInk(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}
} // namespace

// ---------------------------------------------------------------- StudyScreen

StudyScreen::StudyScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 600), background),
      session_(mode, ctx.selections, ctx.content, ctx.record, ctx.random),
      cell_(ctx.images().ui(QStringLiteral("cell_") + background))
{
    setObjectName(name);
    const QString title = ScreenKit::studyCaption(mode);
    setAccessibleName(title);

    titleLabel = addLabel(QStringLiteral("titleLabel"), title, QRect(250, 12, 300, 28), 15.75);
    setInk(titleLabel, QColor(colours::vermilionDark));

    countLabel = addLabel(QStringLiteral("countLabel"), QString(), QRect(119, 68, 65, 24));
    countLabel->setAlignment(Qt::AlignCenter);
    countLabel->setAccessibleDescription(QStringLiteral("総問題数"));
    currentPageLabel = addLabel(QStringLiteral("currentPageLabel"), QString(), QRect(602, 68, 44, 24));
    currentPageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pageCountLabel = addLabel(QStringLiteral("pageCountLabel"), QString(), QRect(648, 68, 50, 24));
    pageCountLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pageSeparator = addLabel(QStringLiteral("pageSeparator"), QStringLiteral("ページ"), QRect(700, 68, 56, 24));

    for (int i = 0; i < rows(); ++i) {
        rowGroups.push_back(new RowGroup(this, i, cellRect(i)));
        rowNumbers.push_back(rowLabel(QStringLiteral("rowNumbers"), i, QRect(2, 5, 34, 24), true));
        rowNumbers.back()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *pic = new LabelButton(rowGroups.back());
        pic->setObjectName(QStringLiteral("termPictures(%1)").arg(i));
        pic->setGeometry(QRect(44, 5, 95, 23));
        // Every term speaks; on the quizzes Tab goes answer to answer, so
        // only the answer list puts its pictures in the Tab order. The
        // listening quiz shows its term only once graded, and offers its own
        // play control instead of the cue.
        kit_.addSpeakingPicture(
            pic, [this, i] { return rowTerm(i); }, mode == StudyMode::AnswerList,
            mode == StudyMode::Listening ? ScreenKit::SpeakingCue::Quiet : ScreenKit::SpeakingCue::Shown);
        termPictures.push_back(pic);
    }
    // F2 speaks the term of the row holding the focus.
    kit_.setTermOf([this](QWidget *focused) {
        for (int i = 0; i < rows(); ++i)
            if (rowGroups[size_t(i)]->isAncestorOf(focused))
                return rowTerm(i);
        return 0;
    });

    const ScreenKit::PagingBar bar = kit_.addPagingBar({.hasPrevious = [this] { return session_.hasBefore(); },
                                                        .hasNext = [this] { return session_.hasNext(); },
                                                        .toPrevious = [this] { previousPage(); },
                                                        .toNext = [this] { nextPage(); },
                                                        .goBack = [this] { goBack(); },
                                                        .previousAt = QPoint(26, buttonY),
                                                        .nextAt = QPoint(172, buttonY),
                                                        .backAt = QPoint(628, buttonY)});
    previousButton = bar.previous;
    nextButton = bar.next;
    backButton = bar.back;
    helpButton = kit_.addHelp(QPoint(700, 10));
    closeButton = kit_.addExit();
    kit_.setHelpTopic(session_.helpTopic());
    // Esc is easily pressed for something else (a list, an input method):
    // it does not throw typed answers away without asking.
    kit_.setLeaveCheck([this] {
        return !session_.hasUngradedAnswers(rowAnswers()) ||
               ctx_.prompter->askYesNo(this, QStringLiteral("採点していない解答があります。戻りますか？"),
                                       QStringLiteral("確認"));
    });
}

QRect StudyScreen::cellRect(int i) const
{
    const int perColumn = rows() / 2;
    const int h = rows() == 10 ? rowH10 : rowH12;
    return {gridX[i / perColumn], gridY + (i % perColumn) * h, cellW, h};
}

QLabel *StudyScreen::rowLabel(const QString &name, int i, QRect r, bool bold)
{
    auto *l = new QLabel(rowGroups[size_t(i)]);
    l->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
    l->setFont(uiFont(rowPoint, bold));
    l->setGeometry(r);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel *StudyScreen::answerLabel(int i, QRect r)
{
    QLabel *a = rowLabel(QStringLiteral("rightPinyin"), i, r, true);
    a->setAutoFillBackground(true);
    QPalette pal = a->palette();
    pal.setColor(QPalette::Window, Qt::white);
    a->setPalette(pal);
    a->setIndent(4);
    a->hide();
    return a;
}

void StudyScreen::orderForReading()
{
    // Screen readers list a window's controls in child order: the header,
    // then the row groups by number, then the buttons; within a row its
    // prompt and answer, then its mark, right answer and note. Raising each
    // in that order sets it; nothing that overlaps is reordered but a
    // caption and its button, and those keep their order.
    const auto rank = [](const QWidget *w) {
        static const char *const late[] = {"marks", "rightPinyin", "notationNotes"};
        for (int k = 0; k < 3; ++k)
            if (w->objectName().startsWith(QLatin1String(late[k])))
                return k + 1;
        return 0;
    };
    for (RowGroup *g : rowGroups) {
        QList<QWidget *> controls = g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        std::stable_sort(controls.begin(), controls.end(),
                         [&](const QWidget *a, const QWidget *b) { return rank(a) < rank(b); });
        for (QWidget *w : controls)
            w->raise();
    }
    struct Place {
        int group, row;
        QWidget *w;
    };
    std::vector<Place> order;
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        const auto g = std::find(rowGroups.begin(), rowGroups.end(), w);
        const int group = g != rowGroups.end() ? 1 : w->y() < gridY ? 0 : 2;
        order.push_back({group, int(g - rowGroups.begin()), w});
    }
    std::stable_sort(order.begin(), order.end(), [](const Place &a, const Place &b) {
        return std::tie(a.group, a.row) < std::tie(b.group, b.row);
    });
    for (const Place &p : order)
        p.w->raise();
}

void StudyScreen::showStart()
{
    kit_.setHelpPicture();
    countLabel->setText(QString::number(ctx_.selections.termSetCount));
}

void StudyScreen::fillPage()
{
    const PageView v = session_.page();
    currentPageLabel->setText(v.curPage);
    pageCountLabel->setText(v.pageCount);
    nextButton->setVisible(v.showNext);
    previousButton->setVisible(v.showBefore);
    currentPageLabel->setAccessibleName(
        QStringLiteral("%1ページ目（全%2ページ）").arg(v.curPage).arg(session_.state().pageCount));
    // Named once, never first with a term that is then hidden: a screen
    // reader hears every name a row is given.
    const bool hidden = termHidden();
    for (int i = 0; i < rows(); ++i) {
        const RowView &r = v.rows[size_t(i)];
        rowNumbers[size_t(i)]->setText(r.number);
        const QString name = hidden ? ScreenKit::studyCaption(session_.mode()) : ctx_.content.termWritten.value(r.tkey);
        rowGroups[size_t(i)]->setAccessibleName(r.filled ? r.number + u' ' + name : QString());
        if (r.filled && !hidden) {
            termPictures[size_t(i)]->setPixmap(ctx_.images().ilTerms(r.tkey));
            termPictures[size_t(i)]->setAccessibleName(ctx_.content.termWritten.value(r.tkey));
        } else {
            termPictures[size_t(i)]->clear();
            termPictures[size_t(i)]->setAccessibleName(QString());
        }
        showRow(i, r);
        // An empty row is not a question: nothing of it is read or reached.
        rowGroups[size_t(i)]->setVisible(r.filled);
    }
}

void StudyScreen::paintEvent(QPaintEvent *e)
{
    ScreenDialog::paintEvent(e);
    QPainter p(this);
    for (int i = 0; i < rows(); ++i)
        if (!rowGroups[size_t(i)]->isHidden())
            p.drawPixmap(cellRect(i).topLeft(), cell_);
}

int StudyScreen::rowTerm(int i) const
{
    const PageView v = session_.page();
    return i >= 0 && i < int(v.rows.size()) && v.rows[size_t(i)].filled ? v.rows[size_t(i)].tkey : 0;
}

void StudyScreen::nextPage()
{
    session_.nextPage(rowAnswers());
    fillPage();
    pageChanged();
}

void StudyScreen::previousPage()
{
    session_.previousPage(rowAnswers());
    fillPage();
    pageChanged();
}

void StudyScreen::goBack()
{
    accept();
}

// ---------------------------------------------------------------- QuizScreen

QuizScreen::QuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background)
    : StudyScreen(ctx, parent, mode, name, background)
{
    scoreLabel = addLabel(QStringLiteral("scoreLabel"), QString(), QRect(300, 60, 200, 40), 20.25);
    scoreLabel->setAlignment(Qt::AlignCenter);
    scoreLabel->setAccessibleDescription(QStringLiteral("得点"));
    setInk(scoreLabel, QColor(colours::vermilion));
    scoreLabel->hide();

    gradeButton = kit_.addButton(QStringLiteral("gradeButton"), btnPlain, btnPlainLit, QPoint(482, buttonY));
    gradeButton->setCaption(QStringLiteral("採点"));
    connect(gradeButton, &LabelButton::clicked, this, &QuizScreen::gradeOrRetest);
    // Its second press would start the retest of what the first just graded.
    gradeButton->setDoubleClickActsOnce(true);

    const bool translation = mode == StudyMode::Translation;
    for (int i = 0; i < rows(); ++i) {
        auto *mark = new QLabel(rowGroups[size_t(i)]);
        mark->setObjectName(QStringLiteral("marks(%1)").arg(i));
        mark->setGeometry(translation ? QRect(64, 27, 60, 60) : QRect(300, 7, 60, 60));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->hide();
        marks.push_back(mark);
    }

    // No message box for a failed write (the record in memory is still right
    // and the next good grading saves it), but the learner is not told all is
    // well either: a quiet line says the result is not on disk.
    saveError = addLabel(QStringLiteral("saveError"), QStringLiteral("※成績を保存できませんでした"),
                         QRect(390, 20, 240, 18), 9, false);
    setInk(saveError, QColor(colours::vermilion));
    saveError->hide();

    session_.today = [this] { return ctx_.todayNumber(); };
    session_.clockMs = [this] { return ctx_.stopwatch(); };
    session_.persist = [this] {
        ctx_.writeSettings(); // a failure stays on the context until a write succeeds
        ctx_.updateCoverage();
    };

    kit_.setGradeButton(gradeButton);
}

void QuizScreen::init()
{
    session_.init();
    showInit();
}

void QuizScreen::showInit()
{
    showStart();
    scoreLabel->hide();
    saveError->hide();
    for (QLabel *m : marks)
        m->hide();
    showGradeButton(session_.phase() == QuizPhase::Answering);
    setAnswersEditable(session_.phase() == QuizPhase::Answering);
    fillPage();
    // The learner can answer the first question straight away.
    if (session_.phase() == QuizPhase::Answering && ctx_.selections.termSetCount > 0)
        firstAnswer()->setFocus(Qt::OtherFocusReason);
}

void QuizScreen::showGradeButton(bool visible)
{
    gradeButton->setVisible(visible);
    gradeButton->setCaption(session_.gradeCaption());
}

void QuizScreen::gradeOrRetest()
{
    const quint64 keyAt = kit_.gradeKeyPressAt();
    if (session_.phase() == QuizPhase::GradedWithWrong) {
        retest();
        retestKeyAt_ = keyAt;
        return;
    }
    // F5 pressed three times in a hurry grades, retests, and must not grade
    // the retest the learner has not seen yet. Measured on the presses' own
    // time stamps, so a program busy grading cannot bunch them up.
    if (keyAt != 0 && retestKeyAt_ != 0 && keyAt >= retestKeyAt_ && keyAt - retestKeyAt_ < RetestGuardMs)
        return;
    grade();
}

void QuizScreen::grade()
{
    if (!session_.grade(rowAnswers()))
        return;
    scoreLabel->setText(session_.scoreText());
    scoreLabel->setAccessibleName(QStringLiteral("得点 ") + session_.scoreText());
    scoreLabel->show();
    saveError->setVisible(ctx_.unsaved());
    showGradeButton(session_.gradeVisible());
    setAnswersEditable(false);
    answersGraded();
    fillPage();
}

void QuizScreen::retest()
{
    if (session_.retest() == QuizSession::Retest::AllSolved) {
        ctx_.prompter->message(this, QStringLiteral("全て解けました"));
        return;
    }
    // Paging first: the focus that showInit puts on the first question
    // then finds it heard already, and it plays once.
    pageChanged();
    showInit(); // editable again
}

void QuizScreen::goBack()
{
    // The grading may have moved the coverage, so the mascot follows it.
    ctx_.choosePanda();
    accept();
}

void QuizScreen::showMark(int i, const RowView &row)
{
    QLabel *m = marks[size_t(i)];
    if (row.mark == Mark::None) {
        m->clear();
        m->setAccessibleName(QString());
        m->hide();
        return;
    }
    const bool right = row.mark == Mark::Right;
    m->setPixmap(ctx_.images().ilMarks(right ? 1 : 2));
    m->setAccessibleName(right ? QStringLiteral("正解") : QStringLiteral("不正解"));
    m->show();
}

// ---------------------------------------------------------------- tone and pinyin

TypedQuizScreen::TypedQuizScreen(Context &ctx, QWidget *parent, StudyMode mode)
    : QuizScreen(ctx, parent, mode,
                 mode == StudyMode::Tone ? QStringLiteral("toneQuizScreen") : QStringLiteral("pinyinQuizScreen"),
                 QStringLiteral("listp"))
{
    const bool tone = mode == StudyMode::Tone;
    for (int i = 0; i < rows(); ++i) {
        translationLabels.push_back(rowLabel(QStringLiteral("translationLabels"), i, QRect(42, 31, 254, 20), false));
        if (tone) {
            QLabel *p = rowLabel(QStringLiteral("blankedPinyin"), i, QRect(146, 4, 96, 25), true);
            blankedPinyin.push_back(p);
        }
        auto *box = new QLineEdit(rowGroups[size_t(i)]);
        box->setObjectName(QStringLiteral("answerBoxes(%1)").arg(i));
        box->setGeometry(tone ? QRect(244, 3, 52, 26) : QRect(146, 3, 100, 26));
        box->setFont(uiFont(rowPoint, true));
        // Answers are ASCII: no input method, Latin keys, no predictions.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText |
                                 Qt::ImhNoAutoUppercase);
        answerBoxes.push_back(box);
        // Full-width letters and digits look like their half-width twins in
        // this font: the box shows them as what they will be graded as.
        connect(box, &QLineEdit::textEdited, this, [box](const QString &text) {
            const QString half = halfWidth(text);
            if (half == text)
                return;
            const int at = box->cursorPosition();
            box->setText(half);
            box->setCursorPosition(at);
        });
        // Enter moves on to the next question, down the column first.
        connect(box, &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 < rows() && answerBoxes[size_t(i) + 1]->isVisibleTo(this))
                answerBoxes[size_t(i) + 1]->setFocus(Qt::TabFocusReason);
        });
        QLabel *a = answerLabel(i, QRect(146, 51, 150, 20));
        setInk(a, answerInk);
        rightPinyin.push_back(a);
        // Left of the right answer, under the number and picture, where the
        // row has room; right-aligned so it leads into the answer.
        QLabel *note = rowLabel(QStringLiteral("notationNotes"), i, QRect(0, 51, 144, 20), false);
        note->setFont(uiFont(9, false));
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setInk(note, QColor(colours::vermilion));
        note->hide();
        notationNotes.push_back(note);
    }
    // Between the title and the rule under it, so it is read before the rows
    // and never meets the score.
    hintLabel = addLabel(
        QStringLiteral("hintLabel"),
        tone ? QStringLiteral("声調の数字だけを半角で（an1jing4 → 14）。軽声には数字なし（yi4si → 4）")
             : QStringLiteral(
                   "半角・空白なしで音節ごとに声調の数字、üはv、固有名詞は大文字（Bei3jing1、lv3xing2、yi4si）"),
        QRect(236, 40, 460, 12), 8.25, false);
    hintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintLabel->setTextFormat(Qt::PlainText);
    // The rows are numbered down the left column first; Tab follows the numbers.
    kit_.addReadingSequence(QList<QWidget *>(answerBoxes.begin(), answerBoxes.end()));
    orderForReading();
}

std::vector<QString> TypedQuizScreen::rowAnswers() const
{
    std::vector<QString> out;
    out.reserve(answerBoxes.size());
    for (const QLineEdit *box : answerBoxes)
        out.push_back(box->text());
    return out;
}

void TypedQuizScreen::showRow(int i, const RowView &r)
{
    QLineEdit *box = answerBoxes[size_t(i)];
    translationLabels[size_t(i)]->setText(r.japanese);
    if (!blankedPinyin.empty())
        blankedPinyin[size_t(i)]->setText(r.blanks);
    if (r.filled) {
        box->setText(r.answer);
        box->setAccessibleName(QStringLiteral("解答 %1").arg(r.position + 1));
        box->show();
    } else {
        box->hide();
        box->clear();
    }
    rightPinyin[size_t(i)]->setText(r.expected);
    rightPinyin[size_t(i)]->setAccessibleName(r.showExpected ? QStringLiteral("正答 ") + r.expected : QString());
    rightPinyin[size_t(i)]->setVisible(r.showExpected);
    // The whole note is said and shown on hover even where it had to be cut.
    QLabel *note = notationNotes[size_t(i)];
    note->setText(note->fontMetrics().elidedText(r.note, Qt::ElideRight, note->contentsRect().width()));
    note->setToolTip(r.note);
    note->setAccessibleName(r.note.isEmpty() ? QString() : QStringLiteral("表記：") + r.note);
    note->setVisible(!r.note.isEmpty());
    showMark(i, r);
}

QWidget *TypedQuizScreen::firstAnswer() const
{
    return answerBoxes.front();
}

void TypedQuizScreen::setAnswersEditable(bool editable)
{
    for (QLineEdit *box : answerBoxes) {
        box->setReadOnly(!editable);
        // setReadOnly turns the input method back on; answers stay ASCII.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}

// ---------------------------------------------------------------- choices

ChoiceQuizScreen::ChoiceQuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name,
                                   const QString &background)
    : QuizScreen(ctx, parent, mode, name, background), picked_(size_t(rows()), -1), pointed_(size_t(rows()), -1),
      colours_(size_t(rows()) * 4, ChoiceColour::Black), hand_(ScreenKit::handCursor())
{
    kit_.setBareReset([this] { pointAtBackground(); });
}

LabelButton *ChoiceQuizScreen::addChoice(int n, int i)
{
    auto *l = new LabelButton(rowGroups[size_t(i)]);
    l->setObjectName(QStringLiteral("choice%1(%2)").arg(n + 1).arg(i));
    kit_.setHandCursor(l);
    connect(l, &LabelButton::clicked, this, [this, n, i] { pickChoice(n, i); });
    connect(l, &LabelButton::hovered, this, [this, n, i] { pointAtChoice(n, i); });
    choices[size_t(n)].push_back(l);
    return l;
}

void ChoiceQuizScreen::groupChoices()
{
    for (int i = 0; i < rows(); ++i)
        kit_.addChoiceGroup(
            {choices[0][size_t(i)], choices[1][size_t(i)], choices[2][size_t(i)], choices[3][size_t(i)]});
}

void ChoiceQuizScreen::pickChoice(int n, int i)
{
    if (session_.phase() == QuizPhase::AllRight)
        return;
    for (int o = 0; o < 4; ++o) {
        LabelButton *l = choices[size_t(o)][size_t(i)];
        const ChoiceColour c = o == n ? ChoiceColour::Blue : ChoiceColour::Black;
        colours_[size_t(i * 4 + o)] = c;
        markChoice(l, c, pointed_[size_t(i)] == o);
        l->setAccessibleDescription(o == n ? QStringLiteral("選択中") : QString());
    }
    picked_[size_t(i)] = n;
}

void ChoiceQuizScreen::pointAtChoice(int n, int i)
{
    if (session_.phase() == QuizPhase::AllRight)
        return;
    pointed_[size_t(i)] = n;
    for (int o = 0; o < 4; ++o)
        markChoice(choices[size_t(o)][size_t(i)], colours_[size_t(i * 4 + o)], o == n);
}

void ChoiceQuizScreen::pointAtBackground()
{
    for (int i = 0; i < rows(); ++i) {
        pointed_[size_t(i)] = -1;
        for (int o = 0; o < 4; ++o)
            markChoice(choices[size_t(o)][size_t(i)], colours_[size_t(i * 4 + o)], false);
    }
}

void ChoiceQuizScreen::answersGraded()
{
    // A mark left from the last hover would outlive its meaning.
    pointAtBackground();
}

std::vector<QString> ChoiceQuizScreen::rowAnswers() const
{
    std::vector<QString> out;
    for (int p : picked_)
        out.push_back(p < 0 ? QStringLiteral("9") : QString::number(p));
    return out;
}

void ChoiceQuizScreen::showChoices(int i, const RowView &r)
{
    picked_[size_t(i)] = -1;
    pointed_[size_t(i)] = -1; // a hover mark belongs to the page it was drawn on
    const bool done = session_.phase() == QuizPhase::AllRight;
    for (int n = 0; n < 4; ++n) {
        LabelButton *l = choices[size_t(n)][size_t(i)];
        const ChoiceColour c = r.filled ? r.colours[size_t(n)] : ChoiceColour::Black;
        l->setEnabled(r.filled);
        l->setCursor(r.filled && !done ? hand_ : QCursor(Qt::ArrowCursor));
        colours_[size_t(i * 4 + n)] = c;
        markChoice(l, c, false);
        if (c == ChoiceColour::Blue)
            picked_[size_t(i)] = n;
        l->setAccessibleDescription(c == ChoiceColour::Blue  ? QStringLiteral("選択中")
                                    : c == ChoiceColour::Red ? QStringLiteral("正答")
                                                             : QString());
    }
    showMark(i, r);
}

// ---------------------------------------------------------------- translation

TranslationQuizScreen::TranslationQuizScreen(Context &ctx, QWidget *parent)
    : ChoiceQuizScreen(ctx, parent, StudyMode::Translation, QStringLiteral("translationQuizScreen"),
                       QStringLiteral("listr"))
{
    for (int n = 0; n < 4; ++n) {
        for (int i = 0; i < rows(); ++i) {
            LabelButton *l = addChoice(n, i);
            l->setFont(uiFont(rowPoint, false));
            l->setGeometry(QRect(150, 2 + 21 * n, 210, 20));
            l->setIndent(2);
        }
    }
    // Tab takes a question's four choices together, then the next question,
    // in the order of their numbers.
    QList<QWidget *> sequence;
    for (int i = 0; i < rows(); ++i)
        for (const auto &column : choices)
            sequence.append(column[size_t(i)]);
    kit_.addReadingSequence(sequence);
    groupChoices();
    orderForReading();
}

void TranslationQuizScreen::markChoice(LabelButton *l, ChoiceColour c, bool pointed)
{
    setInk(l, c == ChoiceColour::Blue ? blue : c == ChoiceColour::Red ? red : black);
    // A choice the keyboard is on has the focus ring as its one mark.
    const bool ringed = l->hasFocus() && ScreenKit::keyboardCues();
    l->setBoxWidth(pointed && !ringed ? 1 : 0);
}

QWidget *TranslationQuizScreen::firstAnswer() const
{
    return choices[0].front();
}

void TranslationQuizScreen::showRow(int i, const RowView &r)
{
    for (int n = 0; n < 4; ++n) {
        LabelButton *l = choices[size_t(n)][size_t(i)];
        l->setText(r.choices[size_t(n)]);
        l->setAccessibleName(r.choices[size_t(n)]);
    }
    showChoices(i, r);
}

// ---------------------------------------------------------------- listening

namespace {
// The listening rows (tools/art/make_study.py draws the same slots).
constexpr QRect playBox{44, 8, 40, 34};
constexpr int listenChoiceX[2] = {148, 256};
constexpr int listenChoiceY[2] = {3, 31};
constexpr QSize listenChoice{99, 27};
} // namespace

ListeningQuizScreen::ListeningQuizScreen(Context &ctx, QWidget *parent)
    : ChoiceQuizScreen(ctx, parent, StudyMode::Listening, QStringLiteral("listeningQuizScreen"),
                       QStringLiteral("listl"))
{
    const QPixmap speaker = ctx.images().ui(QStringLiteral("speaker1"));
    const QPixmap speakerLit = ctx.images().ui(QStringLiteral("speaker2"));
    QList<QWidget *> sequence;
    for (int i = 0; i < rows(); ++i) {
        RowGroup *row = rowGroups[size_t(i)];
        // A picture button, lit under the pointer and the keyboard like the
        // others, read with the rest of its question.
        PictureButton *play =
            kit_.addPictureButton(QStringLiteral("playButtons(%1)").arg(i), speaker, speakerLit, playBox);
        play->setParent(row);
        play->setGeometry(playBox);
        play->setAccessibleName(QStringLiteral("発音を聞く"));
        kit_.addSpeakingPicture(
            play, [this, i] { return rowTerm(i); }, true);
        play->installEventFilter(this);
        playButtons.push_back(play);
        sequence.append(play);

        for (int n = 0; n < 4; ++n) {
            LabelButton *l = addChoice(n, i);
            l->setGeometry(QRect(QPoint(listenChoiceX[n % 2], listenChoiceY[n / 2]), listenChoice));
            l->setAlignment(Qt::AlignCenter);
            sequence.append(l);
        }
        // The right written form, under the play control once graded; it
        // speaks like every term picture.
        termPictures[size_t(i)]->setGeometry(QRect(44, 60, 95, 23));
        marks[size_t(i)]->setGeometry(QRect(86, 0, 60, 60));
        QLabel *a = answerLabel(i, QRect(146, 60, 212, 23));
        setInk(a, answerInk);
        // The Gothic has no tone-marked vowels (ǎ, ǐ); a font that has them
        // all keeps the pinyin in one face.
        QFont f = a->font();
        f.setFamilies({QStringLiteral("Noto Sans CJK JP"), f.family()});
        a->setFont(f);
        rightAnswers.push_back(a);
    }
    // Question by question in the order of their numbers: the play control,
    // then the four forms, which are one stop (arrows and 1-4 choose).
    kit_.addReadingSequence(sequence);
    groupChoices();
    orderForReading();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

bool ListeningQuizScreen::playRow(int i)
{
    const int t = rowTerm(i);
    heardRow_ = i;
    return t > 0 && ctx_.speakTerm(t, kit_);
}

bool ListeningQuizScreen::playFirst()
{
    const int t = rowTerm(0);
    heardRow_ = 0;
    // Asked of the voice itself: without sound the quiz is not opened, so
    // this screen has no note to show.
    return t > 0 && ctx_.voice && ctx_.voice->speak(t, ctx_.content.term(t, Pinyin));
}

void ListeningQuizScreen::focusMoved(QWidget *now)
{
    if (!now || now->window() != this || session_.phase() != QuizPhase::Answering)
        return;
    for (int i = 0; i < rows(); ++i)
        if (rowGroups[size_t(i)]->isAncestorOf(now)) {
            if (i != heardRow_)
                playRow(i);
            return;
        }
}

void ListeningQuizScreen::pageChanged()
{
    // A new page is reached at its first question.
    heardRow_ = -1;
    if (session_.phase() == QuizPhase::Answering)
        playRow(0);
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
        n = std::max(picked_[size_t(i)], 0);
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
        l->setAccessibleName(r.filled ? ctx_.content.termWritten.value(t) : QString());
    }
    QLabel *a = rightAnswers[size_t(i)];
    a->setText(r.expected);
    a->setAccessibleName(r.showExpected ? QStringLiteral("正答 ") + r.expected : QString());
    a->setVisible(r.showExpected);
    showChoices(i, r);
}

// ---------------------------------------------------------------- answer list

AnswerListScreen::AnswerListScreen(Context &ctx, QWidget *parent)
    : StudyScreen(ctx, parent, StudyMode::AnswerList, QStringLiteral("answerListScreen"), QStringLiteral("listdui"))
{
    for (int i = 0; i < rows(); ++i) {
        translationLabels.push_back(rowLabel(QStringLiteral("translationLabels"), i, QRect(42, 31, 300, 20), false));
        rightPinyin.push_back(answerLabel(i, QRect(146, 5, 170, 23)));
    }
    // Tab visits the speaking pictures by their numbers, down each column.
    kit_.addReadingSequence(QList<QWidget *>(termPictures.begin(), termPictures.end()));
    orderForReading();
    // The list prepares itself as it loads.
    session_.init();
    showStart();
    fillPage();
}

void AnswerListScreen::showRow(int i, const RowView &r)
{
    translationLabels[size_t(i)]->setText(r.japanese);
    rightPinyin[size_t(i)]->setText(r.expected);
    rightPinyin[size_t(i)]->setVisible(r.showExpected);
}

} // namespace kivora
