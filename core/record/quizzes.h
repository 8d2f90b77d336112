// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

namespace kivora {

// The help screen's pages, by their number there.
namespace help {
enum Topic : int {
    Contents = 0,
    Introduction = 1,
    KanjiOrders = 2,
    Search = 3,
    PinyinQuizzes = 4,
    ChoiceQuizzes = 5,
    Shortcuts = 6,
    Other = 7,
    Voice = 8,
    DailyStudy = 9,
};
} // namespace help

// The per-term lists: the six of [STATISTICS], in the order they are stored
// there, then the listening and dictation quizzes' two each, kept in
// sections of their own.
enum StatList { P_NOGPT, P_NORPT, P2_NOGPT, P2_NORPT, R_NOGPT, R_NORPT, L_NOGPT, L_NORPT, D_NOGPT, D_NORPT };

// What a term set is studied with: the answer list, or one of the quizzes.
enum class StudyMode {
    AnswerList,
    Tone,
    Pinyin,
    Translation,
    Listening,
    Dictation,
};
inline constexpr int studyModeCount = 6;

// A quiz is a study mode that is graded: every one but the answer list.
using Quiz = StudyMode;

// One row a study mode. A quiz is added with one row here and its screen;
// the record, the schedule, the study buttons, the help and the charts read
// it from this table.
struct StudyModeInfo {
    StudyMode mode;
    // Its code in conf.ini's [REVIEW] and [DAYS] lines; null for the answer
    // list, which is never graded.
    const char *code;
    // Its place in the schedule and the day lines (the order of conf.ini's
    // lines); -1 for the answer list.
    int slot;
    StatList graded; // per term: times graded
    StatList right;  // per term: times answered right
    // The section holding those two lists (keys NOGPT and NORPT), written
    // once the quiz has been graded; null: they are in [STATISTICS].
    const char *ownSection;
    const char16_t *caption;   // its button and its screen's title
    const char16_t *shortName; // in the progress charts
    quint32 colour;            // its line in the progress charts, 0xRRGGBB, told apart by colour-blind eyes
    help::Topic helpTopic;
    const char *buttonName; // object name of its button
    // Four choices a question (ten rows a page); otherwise typed answers or
    // none (twelve rows a page).
    bool choosing;
    // A grading's percentage is right x scale / graded.
    int rateScale;
    // Its button's caption lights with the picture under the pointer.
    bool captionLights;

    constexpr bool isQuiz() const { return code != nullptr; }
    QString captionText() const { return QString::fromUtf16(caption); }
    QString shortNameText() const { return QString::fromUtf16(shortName); }
};

inline constexpr std::array<StudyModeInfo, studyModeCount> kStudyModes{{
    {StudyMode::AnswerList, nullptr, -1, P_NOGPT, P_NORPT, nullptr, u"解答を確認", u"", 0, help::Contents,
     "answerListButton", false, 0, false},
    {StudyMode::Tone, "P2", 0, P2_NOGPT, P2_NORPT, nullptr, u"声調を解答", u"声調", 0x0072b2, help::PinyinQuizzes,
     "toneQuizButton", false, 100, true},
    {StudyMode::Pinyin, "P", 1, P_NOGPT, P_NORPT, nullptr, u"ﾋﾟﾝｲﾝを解答", u"ピンイン", 0xe69f00, help::PinyinQuizzes,
     "pinyinQuizButton", false, 100, true},
    {StudyMode::Translation, "R", 2, R_NOGPT, R_NORPT, nullptr, u"日訳を解答", u"日訳", 0x56b4e9, help::ChoiceQuizzes,
     "translationQuizButton", true, 90, false},
    {StudyMode::Listening, "L", 3, L_NOGPT, L_NORPT, "LISTENING", u"聞き取り", u"聞き取り", 0x2e2634,
     help::ChoiceQuizzes, "listeningQuizButton", true, 90, true},
    {StudyMode::Dictation, "D", 4, D_NOGPT, D_NORPT, "DICTATION", u"聞いて書く", u"聞いて書く", 0xcc79a7,
     help::PinyinQuizzes, "dictationQuizButton", false, 100, true},
}};

constexpr const StudyModeInfo &studyMode(StudyMode mode)
{
    return kStudyModes[size_t(mode)];
}

// The quizzes whose question is the term's sound: it is heard, never shown
// nor read out, until the grading.
constexpr bool termHeard(StudyMode mode)
{
    return mode == StudyMode::Listening || mode == StudyMode::Dictation;
}

// The quizzes in schedule order, as their lines stand in conf.ini.
inline constexpr int kScheduledQuizCount = 5;
inline constexpr std::array<Quiz, kScheduledQuizCount> kQuizzes = [] {
    std::array<Quiz, kScheduledQuizCount> out{};
    for (const StudyModeInfo &m : kStudyModes)
        if (m.slot >= 0)
            out[size_t(m.slot)] = m.mode;
    return out;
}();

constexpr bool tableIsWhole()
{
    int quizzes = 0;
    for (size_t i = 0; i < kStudyModes.size(); ++i) {
        const StudyModeInfo &m = kStudyModes[i];
        if (size_t(m.mode) != i || (m.slot >= 0) != m.isQuiz() || m.slot >= kScheduledQuizCount)
            return false;
        if (m.slot >= 0 && kQuizzes[size_t(m.slot)] != m.mode)
            return false;
        quizzes += m.slot >= 0 ? 1 : 0;
    }
    return quizzes == kScheduledQuizCount;
}
static_assert(tableIsWhole(), "one row a mode, in enum order, each quiz in its own slot");

} // namespace kivora
