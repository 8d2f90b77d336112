// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/content/pinyin.h"
#include "core/content/random.h"
#include "core/content/selections.h"
#include "core/record/learnerrecord.h"
#include "core/study/listening.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kivora {

// A typed answer as it is graded: full-width letters, digits and signs as
// their half-width twins, without leading or trailing spaces. Neither can be
// told apart on screen; case, inner spaces, a neutral tone's digit and ü stay
// as typed and count.
QString gradedAnswer(const QString &typed);

using ChoiceSet = std::array<QString, 4>;

// Four different Japanese texts per working-set position, one of them the
// term's own, in random order. Distractors come from the whole term table.
void setupChoices(std::vector<ChoiceSet> &choiceSets, const Selections &sel, const Content &content, RandomSource &rng);

// One row's answer: the text typed (tone and pinyin quizzes) or the choice
// picked, 0..3 (the four-choice quizzes).
struct RowAnswer {
    QString typed;
    std::optional<int> picked;
    friend bool operator==(const RowAnswer &, const RowAnswer &) = default;
};
using RowAnswers = std::vector<RowAnswer>;

// Where a quiz stands: answering, graded all right, or graded with wrong
// answers to retest.
enum class QuizPhase { Answering, AllRight, GradedWithWrong };

// One open quiz's answers and pages.
struct QuizState {
    RowAnswers answers; // per position, and one spare entry after the last that is never graded
    int curPage = 1;
    int pageCount = 0;
    int rightCount = 0;
    std::vector<bool> gradeResults; // per position, from the last grading
    std::vector<ChoiceSet> choiceSets;
    std::vector<TermChoices> termChoices; // the listening quiz's, per position
};

enum class Mark { None, Right, Wrong };
enum class ChoiceColour { Black, Blue, Red };

// What one row of a page shows.
struct RowView {
    bool filled = false;
    int position = -1; // working-set position
    int tkey = 0;
    QString number;   // "13."
    QString japanese; // U+3000 and the translation
    QString blanks;   // the pinyin with its tone digits blanked (tone quiz)
    QString answer;   // the learner's text (tone and pinyin quizzes)
    ChoiceSet choices{};
    TermChoices choiceTerms{}; // the listening quiz: the written forms to choose from
    std::array<ChoiceColour, 4> colours{};
    Mark mark = Mark::None;
    QString expected; // the pinyin, beside the learner's answer; the listening
                      // quiz's is marked with tones and followed by the translation
    bool showExpected = false;
    QString note; // a wrong answer written otherwise than graded: what to mind
};

// What a page shows: the page counter, the paging buttons and the rows.
struct PageView {
    QString curPage;   // "2"
    QString pageCount; // "/3"
    bool showNext = false;
    bool showBefore = false;
    std::vector<RowView> rows;
};

// One study screen's logic over the program-wide values: paging, answers,
// grading into the learner record, and the retest of the wrong answers.
class QuizSession {
public:
    QuizSession(StudyMode mode, Selections &sel, const Content &content, LearnerRecord &record, RandomSource &rng);

    // Runs after a grading has updated the record: writes conf.ini and
    // refreshes the coverage figures.
    std::function<void()> persist;
    // The day a grading belongs to, for the review schedule and the day
    // lines; without it gradings count in the statistics only.
    std::function<Day()> today;
    // Milliseconds on a steady clock: the time from the quiz opening (or
    // its retest) to its grading is the learner's pace; without it none is
    // kept.
    std::function<qint64()> clockMs;
    // The most one answer counts towards the pace.
    static constexpr int kLongestAnswerSeconds = 120;

    StudyMode mode() const { return mode_; }
    // Terms in the working set: the questions.
    int questionCount() const { return int(sel_.termSet.size()); }
    int pageSize() const { return choosing() ? 10 : 12; }
    // The four-choice quizzes: translation and listening.
    bool choosing() const { return studyMode(mode_).choosing; }
    help::Topic helpTopic() const { return studyMode(mode_).helpTopic; }
    QuizPhase phase() const { return phase_; }
    const QuizState &state() const { return st_; }

    // Restarts the quiz on the current working set (answers empty, page 1,
    // answering).
    void init();
    // The current page.
    PageView page() const;
    // The highest row savePage looks at: the first empty row of the page on
    // the typed quizzes (its text goes to the spare last entry), the last
    // row on the four-choice quizzes.
    int lastRow() const;
    // Takes the answers of the rows on screen (index = row).
    void savePage(const RowAnswers &rowAnswers);

    bool hasNext() const { return st_.curPage < st_.pageCount; }
    bool hasBefore() const { return st_.curPage > 1; }
    // Saves the page where the mode saves on paging, then steps.
    void nextPage(const RowAnswers &rowAnswers);
    void previousPage(const RowAnswers &rowAnswers);

    // Whether anything answered (typed or picked, on the rows on screen or
    // saved from other pages) would be lost ungraded by leaving now.
    bool hasUngradedAnswers(const RowAnswers &rowAnswers) const;

    // Whether the answer stored for a position is right.
    bool isRight(int position) const;
    // Grades every position, pages never opened included, records the
    // answers and the grading and persists. False, changing nothing, when
    // there is nothing to grade: an empty set, a graded set, the answer list.
    bool grade(const RowAnswers &rowAnswers);
    QString scoreText() const; // "9／12点"
    bool gradeVisible() const { return phase_ != QuizPhase::AllRight; }
    QString gradeCaption() const;

    enum class Retest { Restarted, AllSolved };
    // Makes the wrongly answered terms the new working set, shuffled, and
    // restarts; AllSolved when there are none.
    Retest retest();

private:
    bool savesOnPaging() const;
    // Position e's row, as its mode shows it.
    RowView row(int e) const;
    void answerListRow(RowView &r) const;
    void typedRow(RowView &r) const;
    void translationRow(RowView &r) const;
    void listeningRow(RowView &r) const;
    // A four-choice row's picked choice and, once graded, its mark.
    void choiceColours(RowView &r) const;
    void step(int delta, const RowAnswers &rowAnswers);
    // The answer saved for position e; an empty one past the end.
    const RowAnswer &answerAt(int e) const;

    StudyMode mode_;
    Selections &sel_;
    QuizState st_;
    QuizPhase phase_ = QuizPhase::Answering;
    const Content &content_;
    LearnerRecord &record_;
    RandomSource &rng_;
    qint64 openedAtMs_ = -1;
};

} // namespace kivora
