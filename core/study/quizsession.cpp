// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizsession.h"

#include "notation.h"
#include "core/review/schedule.h"
#include "core/review/today.h"

#include <algorithm>

namespace kivora {

namespace {
const QString noPick = QStringLiteral("9");
// The choice a translation answer names, 0..3, or -1 for none ("9").
int pickOf(const QString &answer)
{
    if (answer.size() != 1)
        return -1;
    const int pick = answer.at(0).unicode() - u'0';
    return pick >= 0 && pick <= 3 ? pick : -1;
}
} // namespace

QString gradedAnswer(const QString &typed)
{
    return halfWidth(typed).trimmed();
}

void setupChoices(std::vector<ChoiceSet> &choiceSets, const Selections &sel, const Content &content, RandomSource &rng)
{
    const int n = std::max(0, sel.termSetCount);
    choiceSets.assign(size_t(n), ChoiceSet{});
    for (int k = 0; k < n; ++k) {
        const QString &right = content.term(sel.termSet.at(size_t(k)), Japanese);
        QStringList list{right};
        while (list.size() < 4) {
            const QString &c = content.term(randomInt(rng, termCount, 1), Japanese);
            if (!list.contains(c))
                list.append(c);
        }
        const auto order = randomSample(rng, 3, 0, 4, true);
        ChoiceSet &set = choiceSets[size_t(k)];
        for (int o = 0; o < 4; ++o)
            set[size_t(o)] = list.at(order ? (*order)[size_t(o)] : o);
    }
}

QuizSession::QuizSession(StudyMode mode, Selections &sel, const Content &content, LearnerRecord &record,
                         RandomSource &rng)
    : mode_(mode), sel_(sel), content_(content), record_(record), rng_(rng)
{}

int QuizSession::helpTopic() const
{
    switch (mode_) {
    case StudyMode::AnswerList:
        return 0;
    case StudyMode::Translation:
    case StudyMode::Listening:
        return 5;
    default:
        return 4;
    }
}

Quiz QuizSession::quiz() const
{
    switch (mode_) {
    case StudyMode::Pinyin:
        return Quiz::Pinyin;
    case StudyMode::Translation:
        return Quiz::Translation;
    case StudyMode::Listening:
        return Quiz::Listening;
    default:
        return Quiz::Tone;
    }
}

void QuizSession::init()
{
    const int n = std::max(0, sel_.termSetCount);
    if (mode_ == StudyMode::Translation)
        setupChoices(st_.choiceSets, sel_, content_, rng_);
    if (mode_ == StudyMode::Listening)
        st_.termChoices =
            listeningChoiceSets(std::vector<int>(sel_.termSet.begin(), sel_.termSet.begin() + n), content_, rng_);
    const QString blank = choosing() ? noPick : QString();
    st_.answers = QStringList(qsizetype(n) + 1, blank);
    st_.gradeResults.clear();
    st_.rightCount = 0;
    st_.curPage = 1;
    openedAtMs_ = clockMs ? clockMs() : -1;
    st_.pageCount = pagesFor(n, pageSize());
    phase_ = QuizPhase::Answering;
}

int QuizSession::lastRow() const
{
    const int last = pageSize() - 1;
    if (choosing())
        return last;
    const int firstEmpty = sel_.termSetCount - (st_.curPage - 1) * pageSize();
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
    const bool graded = phase_ != QuizPhase::Answering;
    v.rows.resize(size_t(size));
    for (int i = 0; i < size; ++i) {
        RowView &r = v.rows[size_t(i)];
        const int e = (st_.curPage - 1) * size + i;
        if (e >= sel_.termSetCount || e < 0)
            continue;
        const int t = sel_.termSet.at(size_t(e));
        r.filled = true;
        r.position = e;
        r.tkey = t;
        r.number = QString::number(e + 1) + u'.';
        const QString &pinyin = content_.term(t, Pinyin);
        const QString &japanese = content_.term(t, Japanese);
        const QString answer = st_.answers.value(e);
        switch (mode_) {
        case StudyMode::AnswerList:
            r.japanese = u'\u3000' + japanese;
            r.expected = pinyin;
            r.showExpected = true;
            break;
        case StudyMode::Tone:
            r.blanks = toneBlanks(pinyin);
            [[fallthrough]];
        case StudyMode::Pinyin:
            r.japanese = u'\u3000' + japanese;
            r.answer = answer;
            if (graded) {
                r.expected = pinyin;
                r.showExpected = true;
            }
            break;
        case StudyMode::Translation: {
            if (size_t(e) < st_.choiceSets.size())
                r.choices = st_.choiceSets[size_t(e)];
            r.colours.fill(ChoiceColour::Black);
            if (const int pick = pickOf(answer); pick >= 0)
                r.colours[size_t(pick)] = ChoiceColour::Blue;
            if (graded) {
                for (int o = 0; o < 4; ++o) {
                    if (r.choices[size_t(o)] == japanese) {
                        r.colours[size_t(o)] = ChoiceColour::Red;
                        break;
                    }
                }
            }
            break;
        }
        case StudyMode::Listening: {
            if (size_t(e) < st_.termChoices.size())
                r.choiceTerms = st_.termChoices[size_t(e)];
            r.colours.fill(ChoiceColour::Black);
            if (const int pick = pickOf(answer); pick >= 0)
                r.colours[size_t(pick)] = ChoiceColour::Blue;
            if (graded) {
                for (int o = 0; o < 4; ++o)
                    if (r.choiceTerms[size_t(o)] == t)
                        r.colours[size_t(o)] = ChoiceColour::Red;
                r.expected = toneMarked(pinyin) + u'\u3000' + japanese;
                r.showExpected = true;
            }
            break;
        }
        }
        if (graded && mode_ != StudyMode::AnswerList)
            r.mark = isRight(e) ? Mark::Right : Mark::Wrong;
        if (r.mark == Mark::Wrong && (mode_ == StudyMode::Tone || mode_ == StudyMode::Pinyin))
            r.note = notationNote(
                notationSlips(gradedAnswer(answer), mode_ == StudyMode::Tone ? toneDigits(pinyin) : pinyin));
    }
    return v;
}

bool QuizSession::savesOnPaging() const
{
    // A four-choice quiz's picks are over once graded; the text boxes are
    // merely read-only, so saving them again changes nothing.
    return !choosing() || phase_ == QuizPhase::Answering;
}

void QuizSession::savePage(const std::vector<QString> &rowAnswers)
{
    if (mode_ == StudyMode::AnswerList || (choosing() && phase_ == QuizPhase::AllRight))
        return;
    const int size = pageSize();
    const int last = std::min(lastRow(), int(rowAnswers.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const int e = (st_.curPage - 1) * size + i;
        // The spare last entry takes an empty row's text; it is never graded.
        if (e >= 0 && e <= sel_.termSetCount && e < st_.answers.size())
            st_.answers[e] = rowAnswers[size_t(i)];
    }
}

void QuizSession::step(int delta, const std::vector<QString> &rowAnswers)
{
    if (savesOnPaging())
        savePage(rowAnswers);
    st_.curPage += delta;
}

void QuizSession::nextPage(const std::vector<QString> &rowAnswers)
{
    if (hasNext())
        step(1, rowAnswers);
}

void QuizSession::previousPage(const std::vector<QString> &rowAnswers)
{
    if (hasBefore())
        step(-1, rowAnswers);
}

bool QuizSession::hasUngradedAnswers(const std::vector<QString> &rowAnswers) const
{
    if (mode_ == StudyMode::AnswerList || phase_ != QuizPhase::Answering)
        return false;
    const auto answered = [this](const QString &a) { return choosing() ? pickOf(a) >= 0 : !a.trimmed().isEmpty(); };
    const int size = pageSize();
    for (size_t i = 0; i < rowAnswers.size(); ++i)
        if ((st_.curPage - 1) * size + int(i) < sel_.termSetCount && answered(rowAnswers[i]))
            return true;
    for (int e = 0; e < sel_.termSetCount && e < st_.answers.size(); ++e)
        if (answered(st_.answers[e]))
            return true;
    return false;
}

bool QuizSession::isRight(int e) const
{
    if (e < 0 || e >= sel_.termSetCount)
        return false;
    const int t = sel_.termSet.at(size_t(e));
    const QString answer = st_.answers.value(e);
    switch (mode_) {
    case StudyMode::Tone:
        return gradedAnswer(answer) == toneDigits(content_.term(t, Pinyin));
    case StudyMode::Pinyin:
        return gradedAnswer(answer) == content_.term(t, Pinyin);
    case StudyMode::Translation: {
        const int pick = pickOf(answer);
        if (pick < 0 || size_t(e) >= st_.choiceSets.size())
            return false;
        return st_.choiceSets[size_t(e)][size_t(pick)] == content_.term(t, Japanese);
    }
    case StudyMode::Listening: {
        const int pick = pickOf(answer);
        return pick >= 0 && size_t(e) < st_.termChoices.size() && st_.termChoices[size_t(e)][size_t(pick)] == t;
    }
    case StudyMode::AnswerList:
        break;
    }
    return false;
}

bool QuizSession::grade(const std::vector<QString> &rowAnswers)
{
    const int n = sel_.termSetCount;
    if (mode_ == StudyMode::AnswerList || n < 1 || phase_ != QuizPhase::Answering)
        return false;
    savePage(rowAnswers);
    st_.rightCount = 0;
    st_.gradeResults.assign(size_t(n), false);
    const Day day = today ? today() : 0;
    for (int b = 0; b < n; ++b) {
        const bool right = isRight(b);
        recordReview(record_, quiz(), sel_.termSet.at(size_t(b)), right, day);
        recordAnswer(record_, quiz(), sel_.termSet.at(size_t(b)), right);
        if (right) {
            ++st_.rightCount;
            st_.gradeResults[size_t(b)] = true;
        }
    }
    recordGrading(record_, quiz(), st_.rightCount, n);
    recordStudyGrading(record_, quiz(), day);
    if (clockMs && openedAtMs_ >= 0) {
        // A quiz left open over lunch is not the learner's pace.
        const qint64 seconds = std::min<qint64>((clockMs() - openedAtMs_) / 1000, qint64(n) * kLongestAnswerSeconds);
        recordPace(record_, quiz(), day, seconds, n);
    }
    if (persist)
        persist();
    phase_ = n - st_.rightCount < 1 ? QuizPhase::AllRight : QuizPhase::GradedWithWrong;
    return true;
}

QString QuizSession::scoreText() const
{
    return QString::number(st_.rightCount) + u'\uFF0F' + QString::number(sel_.termSetCount) + u'点';
}

QString QuizSession::gradeCaption() const
{
    return phase_ == QuizPhase::GradedWithWrong ? QStringLiteral("誤答再試験") : QStringLiteral("採点");
}

QuizSession::Retest QuizSession::retest()
{
    std::vector<int> wrong;
    for (int b = 0; b < sel_.termSetCount && size_t(b) < st_.gradeResults.size(); ++b)
        if (!st_.gradeResults[size_t(b)])
            wrong.push_back(sel_.termSet.at(size_t(b)));
    if (wrong.empty())
        return Retest::AllSolved;
    sel_.setTermSet(wrong);
    shuffleTermSet(sel_, rng_);
    init();
    return Retest::Restarted;
}

} // namespace kivora
