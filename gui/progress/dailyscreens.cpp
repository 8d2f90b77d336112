// SPDX-License-Identifier: GPL-3.0-or-later
#include "dailyscreens.h"

#include "core/review/plan.h"
#include "core/review/schedule.h"
#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "gui/study/openstudy.h"
#include "pill.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace kivora {

namespace {

// The fixed size every paper screen is built at; kLeft is the left margin shared by the heading,
// the summary, the rule under the heading and the rows below.
constexpr QSize kScreenSize{779, 600};
constexpr int kLeft = 70;

// Changes only WindowText, in a copy of the widget's palette that is then set back, so labels and
// pill captions take this colour and the rest of the palette is left as it was.
void setInk(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// A date box whose calendar opens from the keyboard too: Alt+Down and F4,
// as a drop-down list's does. Qt's opens it only for a press on the arrow.
class CalendarDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // F4 with no modifier, or Alt+Down, opens the calendar; any other key, or a box without a
    // calendar popup, goes to QDateEdit as usual. The style is asked where an editable combo box's
    // arrow lies, and a synthetic left press at its centre is fed to the box's own
    // mousePressEvent, the same path a pointer's press on the arrow takes.
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool opens = (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) ||
                           (e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier);
        if (!opens || !calendarPopup()) {
            QDateEdit::keyPressEvent(e);
            return;
        }
        QStyleOptionComboBox opt;
        opt.initFrom(this);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this).center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
    }
};

// Today's review done: what comes next, today's new terms or the next review.
QString reviewDoneText(const Context &ctx)
{
    // Every result starts with "nothing left to review today". The new-terms sentence is added
    // only while a plan is in force (daysLeft >= 0) and it starts at least one term today. A
    // next.day of 0 adds no sentence; today + 1 reads as tomorrow (today 100, next.day 101 gives
    // 明日); any other day is written as a date.
    const Day today = ctx.todayNumber();
    QString text = QStringLiteral("今日復習する単語はもうありません。");
    const StudyPlan plan = planFor(ctx.record, ctx.content, today);
    if (plan.daysLeft >= 0 && plan.newToday > 0)
        text += QStringLiteral("次は、試験までの計画で今日始める新しい単語 %1 語です。").arg(plan.newToday);
    const NextDue next = nextDue(ctx.record, today);
    if (next.day == today + 1)
        text += QStringLiteral("次の復習は明日、%1 語です。").arg(next.terms);
    else if (next.day != 0)
        text += QStringLiteral("次の復習は %1、%2 語です。")
                    .arg(japaneseDate(QDate::fromJulianDay(next.day)))
                    .arg(next.terms);
    return text;
}

// Today's due terms by study mode, each mode noting how many of them are
// there for the exam.
StudyChoiceScreen::Choices reviewChoices(const Context &ctx)
{
    // Each due term goes into AnswerList, and also into each scheduled quiz whose flag it carries,
    // mapped to its mode through kQuizzes. A term flagged for quizzes 0 and 2 therefore lands in
    // three modes. forExam is counted per mode, but examTerms counts each term only once.
    StudyChoiceScreen::Choices c;
    const std::vector<DueTerm> due = dueTerms(ctx.record, ctx.todayNumber());
    std::array<int, studyModeCount> forExam{};
    int examTerms = 0;
    const auto add = [&](StudyMode mode, const DueTerm &d) {
        c.terms[size_t(mode)].push_back(d.tkey);
        forExam[size_t(mode)] += d.forExam ? 1 : 0;
    };
    for (const DueTerm &d : due) {
        add(StudyMode::AnswerList, d);
        examTerms += d.forExam ? 1 : 0;
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            if (d.quizzes[size_t(q)])
                add(kQuizzes[size_t(q)], d);
        }
    }
    // A mode gets an exam note only when at least one of its terms is for the exam; otherwise its
    // note stays empty.
    for (int m = 0; m < studyModeCount; ++m) {
        if (forExam[size_t(m)] > 0)
            c.notes[size_t(m)] = QStringLiteral("（試験前 %1 語）").arg(forExam[size_t(m)]);
    }
    // With nothing due, the summary explains what comes next instead of giving a count.
    c.summary = due.empty() ? reviewDoneText(ctx)
                            : QStringLiteral("今日復習する単語は %1 語です。覚えているうちに思い出せるよう、"
                                             "忘れかけている単語から順に出題します。解答の種類ごとに、"
                                             "復習の日が来た単語を選べます。")
                                  .arg(due.size());
    // examTerms can only be above zero when something is due, so this line is never added to
    // reviewDoneText's message.
    if (examTerms > 0)
        c.summary += QStringLiteral("\n試験前 %1 語は、試験の朝に忘れかけないよう早めに復習します。").arg(examTerms);
    return c;
}

} // namespace

// ------------------------------------------------------------- PaperScreen

PaperScreen::PaperScreen(Context &ctx, QWidget *parent, const QString &headingText)
    : ScreenDialog(ctx, parent, captionPlain, kScreenSize, QString())
{
    setAccessibleName(headingText);
    heading = addLabel(QStringLiteral("heading"), headingText, QRect(kLeft, 48, 560, 40), 15.75);
    setInk(heading, QColor(colours::vermilion));
    // Plain text, so a summary built from counts and dates is never read as rich text.
    summary = addLabel(QStringLiteral("summary"), QString(), QRect(kLeft, 100, 640, 90), 12, false);
    summary->setWordWrap(true);
    summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary->setTextFormat(Qt::PlainText);
    setInk(summary, QColor(colours::ink));

    // accept() closes the dialog both from the 戻る button and from Esc. closeButton must be set
    // here, because paintEvent reads its geometry.
    backButton = kit_.addBackButton([this] { accept(); });
    closeButton = kit_.addExit();
    kit_.setHelpTopic(help::DailyStudy);
}

// The screen paints a paper fill, an 8 px vermilion band down the left edge and a rule under the
// heading at y 92, running from kLeft to 60 px short of the right edge.
void PaperScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(colours::paper));
    p.fillRect(QRect(0, 0, 8, height()), QColor(colours::vermilion));
    p.setPen(QPen(QColor(colours::vermilion), 1));
    p.drawLine(kLeft, 92, width() - 60, 92);
    // The close mark as the other screens' backgrounds paint it, taken from
    // the main menu's.
    const QPixmap menu = ctx_.images().ui(QStringLiteral("toc"));
    // The source rect is the mark's widget rect scaled by the pixmap's device pixel ratio. At a
    // ratio of 2, a mark at (740, 10, 30×30) is taken from (1480, 20, 60×60) of the menu picture.
    const QRectF mark = closeButton->geometry();
    const qreal dpr = menu.devicePixelRatio();
    p.drawPixmap(mark, menu, QRectF(mark.topLeft() * dpr, mark.size() * dpr));
}

PictureButton *PaperScreen::addPill(const QString &name, const QString &caption, QRect rect)
{
    // Both pictures are drawn by menuPill at the rect's size; the second, with true, is the lit
    // one.
    PictureButton *b = kit_.addPictureButton(name, menuPill(rect.size(), false), menuPill(rect.size(), true), rect);
    // Each pill opens a screen, leaves one or keeps a date: a second press
    // of a double click would do it again on whatever lies beneath.
    b->setDoubleClickActsOnce(true);
    b->setCaption(caption);
    setInk(b, QColor(colours::violetText));
    return b;
}

// ------------------------------------------------------- StudyChoiceScreen

StudyChoiceScreen::StudyChoiceScreen(Context &ctx, QWidget *parent, const QString &headingText,
                                     std::function<Choices()> choices)
    : PaperScreen(ctx, parent, headingText), choices_(std::move(choices))
{
    // Rows sit 56 px apart from y 210 and are 34 px high. Each count label starts 20 px right of
    // its pill, and its name is the button's name with "Button" replaced by "Count".
    for (int m = 0; m < studyModeCount; ++m) {
        const QRect row(kLeft + 10, 210 + m * 56, 200, 34);
        const StudyModeInfo &info = kStudyModes[size_t(m)];
        const QString name = QLatin1String(info.buttonName);
        modeButtons[size_t(m)] = addPill(name, info.captionText(), row);
        connect(modeButtons[size_t(m)], &LabelButton::clicked, this, [this, m] { study(StudyMode(m)); });
        modeCounts[size_t(m)] = addLabel(QString(name).replace(QLatin1String("Button"), QLatin1String("Count")),
                                         QString(), QRect(row.right() + 20, row.top(), 300, row.height()));
        setInk(modeCounts[size_t(m)], QColor(colours::ink));
    }
    refresh();
}

// Re-runs choices_ and keeps the result in shown_, so study() opens exactly the terms that are on
// display.
void StudyChoiceScreen::refresh()
{
    shown_ = choices_();
    summary->setText(shown_.summary);
    summary->setAccessibleName(shown_.summary);
    int row = 0;
    for (int m = 0; m < studyModeCount; ++m) {
        const size_t n = shown_.terms[size_t(m)].size();
        // The modes offered stand one under another, without gaps.
        const int dy = 210 + row * 56 - modeButtons[size_t(m)]->y();
        for (QWidget *w :
             {static_cast<QWidget *>(modeButtons[size_t(m)]), static_cast<QWidget *>(modeCounts[size_t(m)])})
            w->move(w->x(), w->y() + dy);
        row += n > 0 ? 1 : 0;
        modeButtons[size_t(m)]->setVisible(n > 0);
        const QString count = QStringLiteral("%1 語").arg(n) + shown_.notes[size_t(m)];
        modeCounts[size_t(m)]->setText(count);
        modeCounts[size_t(m)]->setVisible(n > 0);
        modeButtons[size_t(m)]->setAccessibleDescription(count);
    }
}

// Takes its terms from the shown_ snapshot rather than asking choices_ again, and does nothing for
// a mode with no terms.
void StudyChoiceScreen::study(StudyMode mode)
{
    const std::vector<int> &terms = shown_.terms[size_t(mode)];
    if (terms.empty())
        return;
    ctx_.selections.termSet = terms;
    // As from a search or a card: the learner hears once that a grading here
    // opened the pinyin quiz.
    openStudyTellingUnlock(ctx_, mode, this);
    // Re-reads the choices once the study call returns, so the counts and the modes offered follow
    // whatever was answered.
    refresh();
}

// ------------------------------------------------------------ ReviewScreen

ReviewScreen::ReviewScreen(Context &ctx, QWidget *parent)
    : StudyChoiceScreen(ctx, parent, QStringLiteral("今日の復習"), [&ctx] { return reviewChoices(ctx); })
{
    setObjectName(QStringLiteral("reviewScreen"));
}

// -------------------------------------------------------------- PlanScreen

PlanScreen::PlanScreen(Context &ctx, QWidget *parent)
    : StudyChoiceScreen(ctx, parent, QStringLiteral("試験までの計画"), [&ctx] {
          // Every mode is offered the whole of today's set. A mode with a negative scheduleIndex
          // has nothing graded to count, so it gets no note.
          Choices c;
          const PlanOutlook outlook = planOutlook(ctx.record, ctx.content, ctx.todayNumber());
          const StudyPlan &plan = outlook.today;
          c.summary = planText(outlook, QDate::fromJulianDay(ctx.record.examDay));
          // Today's set stays in every mode all day, each mode saying how
          // many of it it has had today.
          for (int m = 0; m < studyModeCount; ++m) {
              c.terms[size_t(m)] = plan.todaysTerms;
              const int q = scheduleIndex(StudyMode(m));
              const int done = q < 0 ? 0 : termsGradedOn(ctx.record, q, plan.todaysTerms, ctx.todayNumber());
              if (done > 0)
                  c.notes[size_t(m)] = QStringLiteral("（今日 %1 語解答済み）").arg(done);
          }
          // Emptying the pinyin list makes refresh hide its button, and lets the modes below close
          // up.
          if (!pinyinQuizUnlocked(ctx.record))
              c.terms[size_t(StudyMode::Pinyin)].clear();
          return c;
      })
{
    setObjectName(QStringLiteral("planScreen"));
    // The date pill sits at x 440, level with the first mode row.
    examDateButton =
        addPill(QStringLiteral("examDateButton"), QStringLiteral("試験日を変更"), QRect(440, 210, 200, 34));
    // The study buttons are one column, read down before the date beside it.
    QList<QWidget *> column(modeButtons.begin(), modeButtons.end());
    column.append(examDateButton);
    // Without this sequence, Tab would reach the date pill straight after the first mode, since it
    // stands on that row.
    kit_.addReadingSequence(column);
    // refresh runs after the modal date screen closes, so the plan's summary and terms follow the
    // new or cleared date.
    connect(examDateButton, &LabelButton::clicked, this, [this] {
        ExamDateScreen dates(ctx_, this);
        ctx_.showModal(dates);
        refresh();
    });
}

// ---------------------------------------------------------- ExamDateScreen

ExamDateScreen::ExamDateScreen(Context &ctx, QWidget *parent) : PaperScreen(ctx, parent, QStringLiteral("試験日"))
{
    setObjectName(QStringLiteral("examDateScreen"));
    const QDate today = ctx_.today();
    // The date box accepts days from today through lastExamDate(today).
    const QDate last = lastExamDate(today);
    const QString choose =
        QStringLiteral("試験の日を、今日から3年先までの間で選んでください。決めると、メインメニューに"
                       "試験までの日数と今日始める新しい単語の数が出ます。");
    // A saved examDay of 0 means no exam date is set. Any other value earlier than today gets the
    // "has passed" notice before the instructions.
    if (ctx_.record.examDay != 0 && ctx_.record.examDay < ctx_.todayNumber())
        summary->setText(QStringLiteral("試験日 %1 は過ぎました。次の試験日を決めましょう。")
                             .arg(japaneseDate(QDate::fromJulianDay(ctx_.record.examDay))) +
                         choose);
    else
        summary->setText(choose);

    dateEdit = new CalendarDateEdit(this);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setAccessibleName(QStringLiteral("試験日"));
    dateEdit->setCalendarPopup(true);
    dateEdit->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    dateEdit->setDateRange(today, last);
    dateEdit->setFont(uiFont(12, true));
    dateEdit->setGeometry(kLeft + 10, 200, 200, 32);
    const std::vector<QDate> regular = regularExamDates(today);
    const QDate set = QDate::fromJulianDay(ctx_.record.examDay);
    // A saved date is used only if it is after today and no later than last; otherwise the box
    // starts at the first regular exam date.
    dateEdit->setDate(set > today && set <= last ? set : regular.front());

    QLabel *offered = addLabel(QStringLiteral("regularDatesHeading"), QStringLiteral("次の試験日（第4日曜日）"),
                               QRect(kLeft + 10, 256, 400, 24));
    setInk(offered, QColor(colours::vermilion));
    // Each regular date becomes a pill, 48 px below the previous one. Clicking it only puts that
    // date in the box; saving still needs saveButton.
    for (size_t i = 0; i < regular.size(); ++i) {
        const QDate d = regular[i];
        PictureButton *b = addPill(QStringLiteral("regularDateButtons(%1)").arg(i), japaneseDate(d),
                                   QRect(kLeft + 10, 290 + int(i) * 48, 240, 34));
        connect(b, &LabelButton::clicked, this, [this, d] { dateEdit->setDate(d); });
        regularDateButtons.push_back(b);
    }
    saveButton = addPill(QStringLiteral("saveButton"), QStringLiteral("この日に決める"), QRect(440, 200, 200, 34));
    connect(saveButton, &LabelButton::clicked, this, [this] { save(dateEdit->date()); });
    clearButton = addPill(QStringLiteral("clearButton"), QStringLiteral("試験日を消す"), QRect(440, 250, 200, 34));
    // The clear pill is shown only while an exam date is set.
    clearButton->setVisible(ctx_.record.examDay != 0);
    connect(clearButton, &LabelButton::clicked, this, [this] { save(QDate()); });
}

void ExamDateScreen::save(QDate date)
{
    // An invalid QDate (from clearButton) is stored as 0, meaning no exam date. examDay is
    // assigned before the write, so the record holds the new value even when writing fails.
    ctx_.record.examDay = date.isValid() ? date.toJulianDay() : 0;
    // The screen closes only when the settings are written; on failure it stays open and shows a
    // note instead of a message box.
    if (ctx_.writeSettings())
        accept();
    else
        kit_.showNote(QStringLiteral("※試験日を保存できませんでした"));
}

void openPlan(Context &ctx, QWidget *parent)
{
    // A negative daysLeft, which reviewDoneText also takes to mean no plan is in force, sends the
    // learner to choose an exam date first. Otherwise the plan screen opens.
    if (planFor(ctx.record, ctx.content, ctx.todayNumber()).daysLeft < 0) {
        ExamDateScreen dates(ctx, parent);
        ctx.showModal(dates);
    } else {
        PlanScreen plan(ctx, parent);
        ctx.showModal(plan);
    }
}

} // namespace kivora
