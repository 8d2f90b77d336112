// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizsession.h"

#include "core/review/schedule.h"
#include "core/review/today.h"
#include "notation.h"

#include <algorithm>

namespace kivora {

namespace {
// The choice an answer picks, when it is one of the four.
std::optional<size_t> pickOf(const RowAnswer &answer)
{
    // An absent pick, or one outside 0 to 3, gives no choice, so a caller can index a four-entry
    // choice set with the result without checking it again.
    if (answer.picked && *answer.picked >= 0 && *answer.picked <= 3)
        return size_t(*answer.picked);
    return std::nullopt;
}
} // namespace

// Full width is folded to half width and outer whitespace is trimmed, so "１４ " grades as "14".
// Inner spaces stay, and they count against the answer.
QString gradedAnswer(const QString &typed)
{
    return halfWidth(typed).trimmed();
}

// For each term, the right Japanese text is placed first, and three other texts drawn from the
// whole table are added, each different from those already taken. The four are then put in a
// random order. When randomSample gives no order, the list is kept as is, so the right answer
// stays in slot 0.
void setupChoices(std::vector<ChoiceSet> &choiceSets, const Selections &sel, const Content &content, RandomSource &rng)
{
    choiceSets.assign(sel.termSet.size(), ChoiceSet{});
    for (size_t k = 0; k < sel.termSet.size(); ++k) {
        const QString &right = content.term(sel.termSet[k]).japanese;
        QStringList list{right};
        while (list.size() < 4) {
            const QString &c = content.term(randomInt(rng, termCount, 1)).japanese;
            // Comparing by text keeps two terms that share a translation from both showing.
            if (!list.contains(c))
                list.append(c);
        }
        const auto order = randomSample(rng, 3, 0, 4, true);
        ChoiceSet &set = choiceSets[k];
        for (int o = 0; o < 4; ++o)
            set[size_t(o)] = list.at(order ? (*order)[size_t(o)] : o);
    }
}

// The constructor only stores what it is given; init() builds the choices, the answer slots and
// the paging before any page is shown.
QuizSession::QuizSession(StudyMode mode, Selections &sel, const Content &content, LearnerRecord &record,
                         RandomSource &rng)
    : mode_(mode), sel_(sel), content_(content), record_(record), rng_(rng)
{}

// Choices are built only for the two four-choice modes. retest() calls this again to start a fresh
// round over the narrowed term set.
void QuizSession::init()
{
    const int n = questionCount();
    if (mode_ == StudyMode::Translation)
        setupChoices(st_.choiceSets, sel_, content_, rng_);
    if (mode_ == StudyMode::Listening)
        st_.termChoices = listeningChoiceSets(sel_.termSet, content_, rng_);
    // There is one slot more than there are questions: it is the spare entry that savePage fills
    // from the first empty row. With 7 questions there are slots 0 to 7.
    st_.answers.assign(size_t(n) + 1, RowAnswer{});
    st_.gradeResults.clear();
    st_.rightCount = 0;
    st_.curPage = 1;
    // -1 means there is no clock, and grade() then records no pace.
    openedAtMs_ = clockMs ? clockMs() : -1;
    st_.pageCount = pagesFor(n, pageSize());
    phase_ = QuizPhase::Answering;
}

// This is the highest row of the current page that savePage copies. Choosing modes take the whole
// page. Typed modes stop at the first row past the questions. With a page size of 10 and 23
// questions, page 3 gives 23 - 20 = 3, so rows 0 to 3 are copied, and row 3 lands in the spare
// entry. Page 1 clamps 23 down to 9.
int QuizSession::lastRow() const
{
    const int last = pageSize() - 1;
    if (choosing())
        return last;
    const int firstEmpty = questionCount() - (st_.curPage - 1) * pageSize();
    return std::clamp(firstEmpty, 0, last);
}

PageView QuizSession::page() const
{
    PageView v;
    v.curPage = QString::number(st_.curPage);
    v.pageCount = u'/' + QString::number(st_.pageCount);
    // An empty set has no pages to step to.
    v.showNext = st_.pageCount > 1 && st_.curPage < st_.pageCount;
    v.showBefore = st_.pageCount > 1 && st_.curPage > 1;

    const int size = pageSize();
    v.rows.resize(size_t(size));
    for (int i = 0; i < size; ++i) {
        // Rows past the last question are left as default RowView values.
        const int e = (st_.curPage - 1) * size + i;
        if (e >= 0 && e < questionCount())
            v.rows[size_t(i)] = row(e);
    }
    return v;
}

// Position e must be below the size of the term set, or at() throws.
RowView QuizSession::row(int e) const
{
    RowView r;
    r.filled = true;
    r.position = e;
    r.tkey = sel_.termSet.at(size_t(e));
    r.number = QString::number(e + 1) + u'.';
    switch (mode_) {
    case StudyMode::AnswerList:
        answerListRow(r);
        break;
    case StudyMode::Tone:
    case StudyMode::Pinyin:
    case StudyMode::Dictation:
        typedRow(r);
        break;
    case StudyMode::Translation:
        translationRow(r);
        break;
    case StudyMode::Listening:
        listeningRow(r);
        break;
    }
    return r;
}

void QuizSession::answerListRow(RowView &r) const
{
    r.japanese = u'\u3000' + content_.term(r.tkey).japanese;
    r.expected = content_.term(r.tkey).pinyin;
    r.showExpected = true;
}

// Tone mode also gets blanks. Modes where the term is heard hide the translation until grading. A
// wrong answer gets a note only when it differs from the expected text in writing alone. Tone mode
// compares against the tone digits, and the other modes against the full pinyin.
void QuizSession::typedRow(RowView &r) const
{
    const QString &pinyin = content_.term(r.tkey).pinyin;
    const bool tone = mode_ == StudyMode::Tone;
    const bool heard = termHeard(mode_);
    if (tone)
        r.blanks = toneBlanks(pinyin);
    // A heard term's translation would tell it before the grading.
    if (!heard || phase_ != QuizPhase::Answering)
        r.japanese = u'\u3000' + content_.term(r.tkey).japanese;
    r.answer = answerAt(r.position).typed;
    if (phase_ == QuizPhase::Answering)
        return;
    // What was heard, as it is written with tone marks.
    r.expected = heard ? toneMarked(pinyin) : pinyin;
    r.showExpected = true;
    if (isRight(r.position)) {
        r.mark = Mark::Right;
        return;
    }
    r.mark = Mark::Wrong;
    r.note = notationNote(notationSlips(gradedAnswer(r.answer), tone ? toneDigits(pinyin) : pinyin));
}

// The picked choice turns blue. translationRow and listeningRow then paint the right choice red
// after grading, so a right pick shows red.
void QuizSession::choiceColours(RowView &r) const
{
    r.colours.fill(ChoiceColour::Black);
    if (const auto pick = pickOf(answerAt(r.position)))
        r.colours[*pick] = ChoiceColour::Blue;
    if (phase_ != QuizPhase::Answering)
        r.mark = isRight(r.position) ? Mark::Right : Mark::Wrong;
}

void QuizSession::translationRow(RowView &r) const
{
    if (size_t(r.position) < st_.choiceSets.size())
        r.choices = st_.choiceSets[size_t(r.position)];
    choiceColours(r);
    if (phase_ == QuizPhase::Answering)
        return;
    const QString &japanese = content_.term(r.tkey).japanese;
    // setupChoices keeps the four texts distinct, so at most one choice matches.
    const auto right = std::find(r.choices.begin(), r.choices.end(), japanese);
    if (right != r.choices.end())
        r.colours[size_t(right - r.choices.begin())] = ChoiceColour::Red;
}

void QuizSession::listeningRow(RowView &r) const
{
    if (size_t(r.position) < st_.termChoices.size())
        r.choiceTerms = st_.termChoices[size_t(r.position)];
    choiceColours(r);
    if (phase_ == QuizPhase::Answering)
        return;
    // choose() places the term itself once among its four, so exactly one slot is red. Unfilled
    // slots hold 0, which matches no term.
    for (size_t o = 0; o < r.choiceTerms.size(); ++o)
        if (r.choiceTerms[o] == r.tkey)
            r.colours[o] = ChoiceColour::Red;
    r.expected = toneMarked(content_.term(r.tkey).pinyin) + u'\u3000' + content_.term(r.tkey).japanese;
    r.showExpected = true;
}

// Typed modes always save when paging. Four-choice modes save only while the learner is still
// answering.
bool QuizSession::savesOnPaging() const
{
    // A four-choice quiz's picks are over once graded; the text boxes are
    // merely read-only, so saving them again changes nothing.
    return !choosing() || phase_ == QuizPhase::Answering;
}

// A position out of range gives a shared empty answer, so any position may be asked for.
const RowAnswer &QuizSession::answerAt(int e) const
{
    static const RowAnswer none;
    return e >= 0 && size_t(e) < st_.answers.size() ? st_.answers[size_t(e)] : none;
}

// An answer list has nothing to save. An all-right four-choice quiz is frozen, so its picks cannot
// be changed after grading.
void QuizSession::savePage(const RowAnswers &rowAnswers)
{
    if (mode_ == StudyMode::AnswerList || (choosing() && phase_ == QuizPhase::AllRight))
        return;
    const int size = pageSize();
    // The loop is bounded by rowAnswers as well, so a short row list cannot be read past its end.
    const int last = std::min(lastRow(), int(rowAnswers.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const int e = (st_.curPage - 1) * size + i;
        // The spare last entry takes an empty row's text; it is never graded.
        if (e >= 0 && e <= questionCount() && size_t(e) < st_.answers.size())
            st_.answers[size_t(e)] = rowAnswers[size_t(i)];
    }
}

// The page is saved before curPage moves, so its answers are stored under the page they were typed
// on.
void QuizSession::step(int delta, const RowAnswers &rowAnswers)
{
    if (savesOnPaging())
        savePage(rowAnswers);
    st_.curPage += delta;
}

void QuizSession::nextPage(const RowAnswers &rowAnswers)
{
    if (hasNext())
        step(1, rowAnswers);
}

void QuizSession::previousPage(const RowAnswers &rowAnswers)
{
    if (hasBefore())
        step(-1, rowAnswers);
}

// The rows on screen are checked first, since they may not be saved yet, and only those that map
// to real questions count. The saved answers of every position are checked after them.
bool QuizSession::hasUngradedAnswers(const RowAnswers &rowAnswers) const
{
    if (mode_ == StudyMode::AnswerList || phase_ != QuizPhase::Answering)
        return false;
    const auto answered = [this](const RowAnswer &a) {
        return choosing() ? pickOf(a).has_value() : !a.typed.trimmed().isEmpty();
    };
    const int size = pageSize();
    for (size_t i = 0; i < rowAnswers.size(); ++i)
        if ((st_.curPage - 1) * size + int(i) < questionCount() && answered(rowAnswers[i]))
            return true;
    for (int e = 0; e < questionCount(); ++e)
        if (answered(answerAt(e)))
            return true;
    return false;
}

// Typed answers are compared exactly after gradedAnswer, so case and inner spaces must match.
bool QuizSession::isRight(int e) const
{
    if (e < 0 || e >= questionCount())
        return false;
    const int t = sel_.termSet.at(size_t(e));
    const RowAnswer &answer = answerAt(e);
    const std::optional<size_t> pick = pickOf(answer);
    switch (mode_) {
    case StudyMode::Tone:
        return gradedAnswer(answer.typed) == toneDigits(content_.term(t).pinyin);
    case StudyMode::Pinyin:
    case StudyMode::Dictation:
        return gradedAnswer(answer.typed) == content_.term(t).pinyin;
    case StudyMode::Translation:
        return pick && size_t(e) < st_.choiceSets.size() &&
               st_.choiceSets[size_t(e)][*pick] == content_.term(t).japanese;
    case StudyMode::Listening:
        return pick && size_t(e) < st_.termChoices.size() && st_.termChoices[size_t(e)][*pick] == t;
    case StudyMode::AnswerList:
        break;
    }
    return false;
}

// The current page is saved first, so answers not yet paged away still count. Nothing is recorded
// for an answer list, for an empty set, or for a quiz that is already graded.
bool QuizSession::grade(const RowAnswers &rowAnswers)
{
    const int n = questionCount();
    if (mode_ == StudyMode::AnswerList || n < 1 || phase_ != QuizPhase::Answering)
        return false;
    savePage(rowAnswers);
    st_.rightCount = 0;
    st_.gradeResults.assign(size_t(n), false);
    // Day 0 is used when no today hook is set.
    const Day day = today ? today() : 0;
    for (int b = 0; b < n; ++b) {
        const bool right = isRight(b);
        recordReview(record_, mode_, sel_.termSet.at(size_t(b)), right, day);
        recordAnswer(record_, mode_, sel_.termSet.at(size_t(b)), right);
        if (right) {
            ++st_.rightCount;
            st_.gradeResults[size_t(b)] = true;
        }
    }
    recordGrading(record_, mode_, st_.rightCount, n);
    recordStudyGrading(record_, mode_, day);
    if (clockMs && openedAtMs_ >= 0) {
        // A quiz left open over lunch is not the learner's pace.
        const qint64 seconds = std::min<qint64>((clockMs() - openedAtMs_) / 1000, qint64(n) * kLongestAnswerSeconds);
        recordPace(record_, mode_, day, seconds, n);
    }
    if (persist)
        persist();
    // With no wrong answer, the phase becomes AllRight; otherwise it becomes GradedWithWrong,
    // which enables retest.
    phase_ = n - st_.rightCount < 1 ? QuizPhase::AllRight : QuizPhase::GradedWithWrong;
    return true;
}

QString QuizSession::scoreText() const
{
    // For example, 7 right out of 10 gives "7／10点", with a full-width slash.
    return QString::number(st_.rightCount) + u'\uFF0F' + QString::number(questionCount()) + u'点';
}

QString QuizSession::gradeCaption() const
{
    return phase_ == QuizPhase::GradedWithWrong ? QStringLiteral("誤答再試験") : QStringLiteral("採点");
}

// Only the terms graded wrong are kept, and they are shuffled. Before any grading, gradeResults is
// empty, so this returns AllSolved.
QuizSession::Retest QuizSession::retest()
{
    std::vector<int> wrong;
    for (int b = 0; b < questionCount() && size_t(b) < st_.gradeResults.size(); ++b)
        if (!st_.gradeResults[size_t(b)])
            wrong.push_back(sel_.termSet.at(size_t(b)));
    if (wrong.empty())
        return Retest::AllSolved;
    // This replaces the caller's Selections term set, not a copy.
    sel_.termSet = std::move(wrong);
    shuffleTermSet(sel_, rng_);
    init();
    return Retest::Restarted;
}

} // namespace kivora
