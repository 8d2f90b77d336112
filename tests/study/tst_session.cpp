// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz session without a display: paging, answers, grading, retest,
// the right-answer rules, the translation choices and the listening quiz's.
#include "core/review/schedule.h"
#include "core/review/today.h"
#include "core/study/quizsession.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace kivora;

// Exercises the quiz session with no display, along with the pinyin, tone-mark, sound and choice
// helpers it relies on. An anonymous namespace holds one content table built once, and key lookups
// and answer builders over it. Run owns a session with its own selections, learner record and
// seeded random source, and counts the session's persist calls. Each test starts the session
// through Run, pages with nextPage/previousPage, then calls grade and possibly retest, and checks
// the page views, record lists, schedules and conf bytes. choiceFigures draws listening choices
// over the whole table and condenses how near the distractors sound; the metatype declaration lets
// StudyMode serve as a QTest data column.
Q_DECLARE_METATYPE(kivora::StudyMode)

namespace {

// The key of the term written so, or -1.
int keyWritten(const Content &c, const QString &written)
{
    // A linear scan that returns the first term whose written form matches; callers treat any key
    // not above zero as missing.
    for (const Term &t : c.terms)
        if (t.written == written)
            return t.key;
    return -1;
}

const Content &content()
{
    // A function-local static, built on the first call and shared by every test afterwards, so all
    // sessions and helpers see the same table and the returned reference stays valid.
    static const Content c = buildContent();
    return c;
}

int keyOf(const QString &pinyin)
{
    // Keys run from 1 to termCount inclusive; key 0 is never a term.
    for (int k = 1; k <= termCount; ++k)
        if (content().term(k).pinyin == pinyin)
            return k;
    // qFatal does not return and stops the whole run, so every data row must name a pinyin that
    // exists in the table.
    qFatal("no term %s", qPrintable(pinyin));
}

RowAnswer typed(const QString &text)
{
    // A typed answer carries no pick, so grading reads only its text.
    return {.typed = text, .picked = std::nullopt};
}

RowAnswer picked(int choice)
{
    // A picked answer carries an empty text and the index of the chosen option.
    return {.typed = {}, .picked = choice};
}

std::vector<int> firstKeys(int n)
{
    // Keys in ascending order, for example n = 3 gives {1, 2, 3}; n = 0 gives an empty set.
    std::vector<int> keys;
    for (int k = 1; k <= n; ++k)
        keys.push_back(k);
    return keys;
}

// A sound as "initial·final tone", syllables apart: "zh·uen3 ·vn4", an r
// after the tone for erhua.
QString heard(const QString &pinyin)
{
    QStringList out;
    // Each syllable prints as initial, middle dot, final, tone number, and an r when rhotic; an
    // empty initial leaves the dot first, as in "·vn4", and the neutral tone prints as 0.
    for (const Syllable &y : soundOf(pinyin).syllables)
        out << y.initial + u'·' + y.final + QString::number(y.tone) + (y.rhotic ? QStringLiteral("r") : QString());
    return out.join(u' ');
}

// True only when both sounds have the same number of syllables, are not identical, and match once
// each syllable of a takes b's tone; mai3 against mai4 passes, while nan2 against lan2 fails on
// the initial.
bool onlyTonesDiffer(const Sound &a, const Sound &b)
{
    // Different lengths can never be tone-only variants, and identical sounds are excluded, so a
    // term is never its own tone mate.
    if (a.syllables.size() != b.syllables.size() || a.syllables == b.syllables)
        return false;
    for (size_t i = 0; i < a.syllables.size(); ++i) {
        // A copy, so changing its tone leaves a untouched.
        Syllable x = a.syllables[i];
        x.tone = b.syllables[i].tone;
        if (x != b.syllables[i])
            return false;
    }
    return true;
}

// How the listening choices of the whole table fare over 20 draws, as shares
// of the distractors (and, for `alone`, of the questions).
struct ChoiceFigures {
    double otherLength = 0; // a different number of syllables from the played term
    double oneChange = 0;   // one changed initial, final or tone, nothing else
    double oneSegment = 0;  // the same length, at most one changed initial or final, any tones
    double alone = 0;       // questions whose answer is the only choice of its length
    double distinct = 0;    // different distractors a term met over the draws, on average
};

// The table's sounds by term key.
const std::vector<Sound> &sounds()
{
    // An immediately invoked lambda fills the cache once; slot 0 stays default so term keys index
    // it directly.
    static const std::vector<Sound> s = [] {
        std::vector<Sound> out(size_t(termCount) + 1);
        for (int t = 1; t <= termCount; ++t)
            out[size_t(t)] = soundOf(content().term(t).pinyin);
        return out;
    }();
    return s;
}

// Twenty seeded draws of listening choices for every term, tallied per distractor and then divided
// into shares; a distractor the same length as the played term counts as oneChange when exactly
// one initial, final or tone differs, and as oneSegment when at most one initial or final differs.
// For example, mai3 against mai4 counts for both, while zhun3 against yun4 changes the initial,
// the final and the tone and counts for neither.
ChoiceFigures choiceFigures()
{
    const std::vector<int> all = firstKeys(termCount);
    int distractors = 0, questions = 0;
    ChoiceFigures f;
    std::vector<QSet<int>> met(size_t(termCount) + 1);
    // Seeds 1 to 20, so the figures are the same on every run.
    for (int seed = 0; seed < 20; ++seed) {
        RandomSource rng(std::uint64_t(seed) + 1);
        // The sets follow the order of all, which is keys 1 to termCount, so the set for term t
        // sits at index t - 1.
        const std::vector<TermChoices> sets = listeningChoiceSets(all, content(), rng);
        for (int t = 1; t <= termCount; ++t) {
            const std::vector<Syllable> &own = sounds()[size_t(t)].syllables;
            bool shared = false;
            // The played term is among its own choices and is skipped, so only distractors are
            // counted.
            for (int k : sets[size_t(t - 1)]) {
                if (k == t)
                    continue;
                ++distractors;
                met[size_t(t)].insert(k);
                const std::vector<Syllable> &other = sounds()[size_t(k)].syllables;
                if (other.size() != own.size()) {
                    ++f.otherLength;
                    continue;
                }
                // One same-length distractor is enough for the question not to count as alone.
                shared = true;
                int parts = 0, segments = 0;
                for (size_t i = 0; i < own.size(); ++i) {
                    // Each syllable adds 0 to 2 segments: one for a changed initial and one for a
                    // changed final, where a changed erhua r also counts as a changed final.
                    const int segment = (own[i].initial != other[i].initial) +
                                        (own[i].final != other[i].final || own[i].rhotic != other[i].rhotic);
                    segments += segment;
                    // parts adds any tone change on top of the segments, so a pure tone change
                    // gives parts 1 and segments 0.
                    parts += segment + (own[i].tone != other[i].tone);
                }
                f.oneChange += parts == 1;
                f.oneSegment += segments <= 1;
            }
            ++questions;
            f.alone += !shared;
        }
    }
    // Every share except alone is taken over all distractors, and alone is taken over all
    // questions.
    f.otherLength /= distractors;
    f.oneChange /= distractors;
    f.oneSegment /= distractors;
    f.alone /= questions;
    // met[0] is always empty and adds nothing, so the sum is the mean number of different
    // distractors per term.
    for (const QSet<int> &m : met)
        f.distinct += double(m.size()) / termCount;
    return f;
}

// One study screen's session over its own selections and record.
struct Run {
    // These three members are declared before s because members are built in declaration order,
    // and the session receives them in its constructor.
    Selections sel;
    LearnerRecord record;
    RandomSource rng{42};
    QuizSession s;
    // Bound after s is built, and reads the session's live state, so it shows each change without
    // another call.
    const QuizState &state;
    // Counts persist calls, so tests can check how many gradings saved the record.
    int persisted = 0;

    // The key set is filled and the persist hook installed after construction but before init, so
    // init pages over the keys and any later grading is counted; the hook captures this.
    Run(StudyMode mode, const std::vector<int> &keys) : s(mode, sel, content(), record, rng), state(s.state())
    {
        sel.termSet = keys;
        s.persist = [this] { ++persisted; };
        s.init();
    }
    // The rows of the shown page, answered with the right answer or left as
    // they are.
    RowAnswers rowsRight(bool right = true)
    {
        // Builds exactly one answer per row of the current page, so the result can go straight to
        // nextPage or grade.
        RowAnswers rows;
        for (const RowView &r : s.page().rows) {
            // Rows past the last term get an empty answer to keep the positions aligned.
            if (!r.filled) {
                rows.push_back(RowAnswer{});
                continue;
            }
            const QString &pinyin = content().term(r.tkey).pinyin;
            // Tone mode expects only the digits, pinyin and dictation modes expect the numbered
            // pinyin, and the choice modes get a pick; "x" stands for a wrong typed answer.
            if (s.mode() == StudyMode::Tone)
                rows.push_back(typed(right ? toneDigits(pinyin) : QStringLiteral("x")));
            else if (s.mode() == StudyMode::Pinyin || s.mode() == StudyMode::Dictation)
                rows.push_back(typed(right ? pinyin : QStringLiteral("x")));
            else
                rows.push_back(picked(pickFor(r, right)));
        }
        return rows;
    }
    // Returns the first option whose match with the right answer equals right, so right = false
    // gives the first distractor; 9 lies outside the four options and means none matched.
    int pickFor(const RowView &r, bool right) const
    {
        // Listening rows are judged by the term key behind each option, because their options are
        // terms rather than texts.
        if (s.mode() == StudyMode::Listening) {
            for (int o = 0; o < 4; ++o)
                if ((r.choiceTerms[size_t(o)] == r.tkey) == right)
                    return o;
            return 9;
        }
        // Translation options are texts, so the right one is the option equal to the term's
        // Japanese.
        const QString &jp = content().term(r.tkey).japanese;
        for (int o = 0; o < 4; ++o)
            if ((r.choices[size_t(o)] == jp) == right)
                return o;
        return 9;
    }
    // Echoes the text each row already shows, so paging with it stores the page as it stands.
    RowAnswers rowsOf(const PageView &v) const
    {
        RowAnswers rows;
        for (const RowView &r : v.rows)
            rows.push_back(typed(r.answer));
        return rows;
    }
};

QString statList(const std::map<int, int> &counts)
{
    // The leading empty item makes the joined list start with a comma; for example, {{1, 1}} gives
    // ",1,0,0,…" with one count for each key up to termCount.
    QStringList items{QString()};
    for (int k = 1; k <= termCount; ++k)
        items.append(QString::number(counts.count(k) ? counts.at(k) : 0));
    return items.join(u',');
}

} // namespace

class TstSession : public QObject {
    Q_OBJECT

private slots:
    // Only the ASCII digits 1 to 4 count as tones: toneBlanks turns each into a space and
    // toneDigits collects them, so "an1jing4" gives "an jing " and "14", while 0, 5, 9 and
    // full-width digits stay as they are.
    void toneHelpers_data()
    {
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("blanks");
        QTest::addColumn<QString>("digits");
        QTest::newRow("an1jing4") << "an1jing4"
                                  << "an jing "
                                  << "14";
        QTest::newRow("neutral") << "yi4si"
                                 << "yi si"
                                 << "4";
        QTest::newRow("capital") << "Bei3jing1"
                                 << "Bei jing "
                                 << "31";
        QTest::newRow("erhua") << "yi4dian3r"
                               << "yi dian r"
                               << "43";
        QTest::newRow("toneless") << "li"
                                  << "li"
                                  << "";
        QTest::newRow("other digits stay") << "a0b5c9"
                                           << "a0b5c9"
                                           << "";
        QTest::newRow("full-width is no tone") << "ma１"
                                               << "ma１"
                                               << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    // Both helpers are checked on the same input, so each blank matches the place of one digit.
    void toneHelpers()
    {
        QFETCH(QString, pinyin);
        QFETCH(QString, blanks);
        QFETCH(QString, digits);
        QCOMPARE(toneBlanks(pinyin), blanks);
        QCOMPARE(toneDigits(pinyin), digits);
    }

    // Tone, pinyin and list pages hold 12 rows and translation pages hold 10, so 517 terms give 44
    // pages (43 × 12 = 516) or 52 pages; no terms give no pages.
    void pages_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<int>("terms");
        QTest::addColumn<int>("pages");
        QTest::newRow("12 tone") << StudyMode::Tone << 12 << 1;
        QTest::newRow("13 tone") << StudyMode::Tone << 13 << 2;
        QTest::newRow("24 pinyin") << StudyMode::Pinyin << 24 << 2;
        QTest::newRow("25 list") << StudyMode::AnswerList << 25 << 3;
        QTest::newRow("517 tone") << StudyMode::Tone << 517 << 44;
        QTest::newRow("10 translation") << StudyMode::Translation << 10 << 1;
        QTest::newRow("11 translation") << StudyMode::Translation << 11 << 2;
        QTest::newRow("517 translation") << StudyMode::Translation << 517 << 52;
        QTest::newRow("empty") << StudyMode::Tone << 0 << 0;
    }
    // Walks from the first page to the last and checks the paging buttons, the numbering and the
    // empty rows at each end.
    void pages()
    {
        QFETCH(StudyMode, mode);
        QFETCH(int, terms);
        QFETCH(int, pages);
        Run q(mode, firstKeys(terms));
        QCOMPARE(q.state.pageCount, pages);
        // Answers hold one more entry than there are terms, even when there are no terms.
        QCOMPARE(q.state.answers.size(), terms + 1);
        PageView v = q.s.page();
        // The page count shows as "/" followed by the number.
        QCOMPARE(v.pageCount, u'/' + QString::number(pages));
        QCOMPARE(v.showBefore, false);
        QCOMPARE(v.showNext, pages > 1);
        // Walk to the last page: it starts at the right number and the rows
        // past the end are empty.
        while (q.s.hasNext())
            q.s.nextPage(q.rowsOf(v));
        v = q.s.page();
        // With no terms the session still sits on page 1, so qMax keeps the expected index at 1.
        QCOMPARE(v.curPage, QString::number(qMax(1, pages)));
        QCOMPARE(v.showNext, false);
        QCOMPARE(v.showBefore, pages > 1);
        // Index of the first term on the last page; for 13 tone terms it is 12, so one row is
        // filled and numbered "13.".
        const int first = (qMax(1, pages) - 1) * q.s.pageSize();
        int filled = 0;
        for (size_t i = 0; i < v.rows.size(); ++i) {
            if (v.rows[i].filled) {
                ++filled;
                QCOMPARE(v.rows[i].number, QString::number(first + int(i) + 1) + u'.');
            } else {
                QVERIFY(v.rows[i].number.isEmpty());
                QCOMPARE(v.rows[i].tkey, 0);
            }
        }
        QCOMPARE(filled, terms - first);
    }

    void answersSurvivePaging()
    {
        // Three tone pages of 12, 12 and 1.
        Run q(StudyMode::Tone, firstKeys(25));
        RowAnswers p1(12);
        p1[0] = typed(QStringLiteral("14"));
        p1[11] = typed(QStringLiteral("x"));
        // Page 1's rows 0 and 11 are stored as answers 0 and 11.
        q.s.nextPage(p1);
        PageView v = q.s.page();
        // Answers are stored per term position, not per row, so row 0 of page 2 is term 13 and
        // starts empty.
        QCOMPARE(v.rows[0].answer, QString());
        RowAnswers p2(12);
        // Row 3 of page 2 is position 12 + 3 = 15, which the last check reads back.
        p2[3] = typed(QStringLiteral("2"));
        q.s.nextPage(p2);
        v = q.s.page();
        // The third page holds only the 25th term.
        QCOMPARE(v.rows[0].number, QStringLiteral("25."));
        // lastRow points at the first empty row, and row 0 is filled here.
        QCOMPARE(q.s.lastRow(), 1); // row 1 is the first empty one
        q.s.previousPage(q.rowsOf(v));
        QCOMPARE(q.s.page().rows[3].answer, QStringLiteral("2"));
        q.s.previousPage(q.rowsOf(q.s.page()));
        v = q.s.page();
        QCOMPARE(v.rows[0].answer, QStringLiteral("14"));
        QCOMPARE(v.rows[11].answer, QStringLiteral("x"));
        QCOMPARE(q.state.answers[0].typed, QStringLiteral("14"));
        QCOMPARE(q.state.answers[15].typed, QStringLiteral("2"));
    }

    // Exact rules: whatever text arrives is compared as it is.
    void rightAnswer_data()
    {
        // The rows show that spaces around the answer, including U+3000, and full-width forms are
        // ignored, while an inner space, a different case, a digit on a neutral syllable and an r
        // before the digit make the answer wrong; a toneless term is right only when nothing is
        // typed.
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        // Short aliases keep each data row on one line.
        const auto tone = StudyMode::Tone;
        const auto pin = StudyMode::Pinyin;
        QTest::newRow("tone 14") << tone << "an1jing4"
                                 << "14" << true;
        QTest::newRow("tone 41") << tone << "an1jing4"
                                 << "41" << false;
        // Spaces around the answer and full-width letters and digits cannot be
        // seen in the box: they are not part of the answer.
        QTest::newRow("tone leading space") << tone << "an1jing4"
                                            << " 14" << true;
        QTest::newRow("tone inner space") << tone << "an1jing4"
                                          << "1 4" << false;
        QTest::newRow("tone trailing space") << tone << "an1jing4"
                                             << "14 " << true;
        QTest::newRow("tone full-width") << tone << "an1jing4"
                                         << "１４" << true;
        QTest::newRow("tone full-width 32") << tone << "hao3wan2r"
                                            << "３２" << true;
        QTest::newRow("tone ideographic space") << tone << "an1jing4"
                                                << "14\u3000" << true;
        QTest::newRow("tone erhua") << tone << "yi4dian3r"
                                    << "43" << true;
        QTest::newRow("tone capital") << tone << "Bei3jing1"
                                      << "31" << true;
        QTest::newRow("tone toneless empty") << tone << "li"
                                             << "" << true;
        QTest::newRow("tone toneless typed") << tone << "li"
                                             << "0" << false;
        QTest::newRow("tone unanswered") << tone << "xue2xiao4"
                                         << "" << false;
        QTest::newRow("pinyin exact") << pin << "xue2xiao4"
                                      << "xue2xiao4" << true;
        QTest::newRow("pinyin neutral") << pin << "yi4si"
                                        << "yi4si" << true;
        QTest::newRow("pinyin neutral 5") << pin << "yi4si"
                                          << "yi4si5" << false;
        QTest::newRow("pinyin neutral 0") << pin << "yi4si"
                                          << "yi4si0" << false;
        QTest::newRow("pinyin erhua") << pin << "wan2r"
                                      << "wan2r" << true;
        QTest::newRow("pinyin erhua digit last") << pin << "wan2r"
                                                 << "wanr2" << false;
        QTest::newRow("pinyin erhua twice") << pin << "wan2r"
                                            << "wan2r2" << false;
        QTest::newRow("pinyin trailing space") << pin << "xue2xiao4"
                                               << "xue2xiao4 " << true;
        QTest::newRow("pinyin full-width") << pin << "xue2xiao4"
                                           << "ｘｕｅ２ｘｉａｏ４" << true;
        QTest::newRow("pinyin inner space") << pin << "xue2xiao4"
                                            << "xue2 xiao4" << false;
        QTest::newRow("pinyin capital") << pin << "xue2xiao4"
                                        << "Xue2xiao4" << false;
        QTest::newRow("pinyin lower proper noun") << pin << "Bei3jing1"
                                                  << "bei3jing1" << false;
        QTest::newRow("pinyin proper noun") << pin << "Bei3jing1"
                                            << "Bei3jing1" << true;
        QTest::newRow("pinyin accents") << pin << "xue2xiao4"
                                        << "xuéxiào" << false;
        QTest::newRow("pinyin empty for li") << pin << "li"
                                             << "" << false;
    }
    // A one-term session, graded with that single typed row.
    void rightAnswer()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, pinyin);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        Run q(mode, {keyOf(pinyin)});
        // The brace list is the only row, so it stands for the whole quiz.
        q.s.grade({typed(answer)});
        QCOMPARE(q.s.isRight(0), right);
        QCOMPARE(q.state.rightCount, right ? 1 : 0);
        const PageView v = q.s.page();
        QCOMPARE(v.rows[0].mark, right ? Mark::Right : Mark::Wrong);
        // The stored answer is shown as typed, for example " 14" keeps its space even though it
        // grades as right.
        QCOMPARE(v.rows[0].answer, answer);
        QVERIFY(v.rows[0].showExpected);
        // The expected text is the numbered pinyin exactly as the table holds it.
        QCOMPARE(v.rows[0].expected, pinyin);
    }

    // A wrong answer that differs only in how it is written gets a note
    // naming how; the mark stays wrong. Right answers and real errors get none.
    void notationNotes_data()
    {
        // Each note names one kind of slip, and a combined note covers case and space together;
        // full-width forms draw no note, because they are graded as right.
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("note");
        const auto tone = StudyMode::Tone;
        const auto pin = StudyMode::Pinyin;
        // Converts the UTF-8 literals so the Japanese notes and the non-ASCII answers compare as
        // QStrings.
        const auto add = [](const char *name, StudyMode mode, const char *pinyin, const QString &answer,
                            const char *note) {
            QTest::newRow(name) << mode << QString::fromUtf8(pinyin) << answer << QString::fromUtf8(note);
        };
        add("case", pin, "Zhong1guo2", "zhong1guo2", "大文字・小文字に注意");
        add("all capitals", pin, "xue2xiao4", "XUE2XIAO4", "大文字・小文字に注意");
        add("trailing space is no slip", pin, "ru2guo3", "ru2guo3 ", "");
        add("capital, trailing space", pin, "xue2xiao4", "Xue2xiao4 ", "大文字・小文字に注意");
        add("space between syllables", pin, "jie2guo3", "jie2 guo3", "空白を入れない");
        add("ideographic space", pin, "jie2guo3", "jie2\u3000guo3", "空白を入れない");
        add("neutral 5", pin, "yi4si", "yi4si5", "軽声は数字を付けない");
        add("neutral 0", pin, "yi4si", "yi4si0", "軽声は数字を付けない");
        add("ü", pin, "lv3xing2", "lü3xing2", "üはvで入力");
        add("ü decomposed", pin, "lv3xing2", "lu\u03083xing2", "üはvで入力");
        add("u:", pin, "lv3xing2", "lu:3xing2", "üはvで入力");
        add("full-width letters are no slip", pin, "xue2xiao4", "ｘｕｅ２ｘｉａｏ４", "");
        add("full-width capital", pin, "xue2xiao4", "Ｘｕｅ２ｘｉａｏ４", "大文字・小文字に注意");
        add("case and space", pin, "Zhong1guo2", "zhong1 guo2", "大文字・空白に注意");
        add("three kinds", pin, "Bei3jing1", "ｂｅｉ３ jing1", "大文字・空白に注意");
        add("tone full-width is no slip", tone, "an1jing4", "１４", "");
        add("tone spaces", tone, "an1jing4", " 1 4 ", "空白を入れない");
        add("tone neutral 5", tone, "yi4si", "45", "軽声は数字を付けない");
        add("tone toneless 0", tone, "li", "0", "軽声は数字を付けない");
        // Real errors, however written, and right answers: no note.
        add("wrong tone", pin, "Zhong1guo2", "zhong1guo3", "");
        add("tone digits missing", pin, "xue2xiao4", "xuexiao", "");
        add("a 5 misplaced", pin, "yi4si", "yi45si", "");
        add("other letters", pin, "lv3xing2", "lu3xing2", "");
        add("tone swapped", tone, "an1jing4", "41", "");
        add("tone 5 on a toned syllable", tone, "an1jing4", "15", "");
        add("unanswered", pin, "yi4si", "", "");
        add("right pinyin", pin, "Zhong1guo2", "Zhong1guo2", "");
        add("right tone", tone, "yi4si", "4", "");
    }
    // Checks that a note appears only after grading and only with a wrong mark.
    void notationNotes()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, pinyin);
        QFETCH(QString, answer);
        QFETCH(QString, note);
        Run q(mode, {keyOf(pinyin)});
        const PageView before = q.s.page();
        // The note is empty before grading, so only grade can produce it.
        QVERIFY(before.rows[0].note.isEmpty()); // nothing before grading
        q.s.grade({typed(answer)});
        const PageView v = q.s.page();
        QCOMPARE(v.rows[0].note, note);
        // Every note comes with a wrong mark; rows with no note may be right or wrong.
        if (!note.isEmpty())
            QCOMPARE(v.rows[0].mark, Mark::Wrong);
    }

    // 聞いて書く grades the pinyin of what was heard as the pinyin quiz grades
    // it, notes a slip of notation, and shows the term's translation and its
    // pinyin with tone marks only once graded.
    void dictationGrading_data()
    {
        // marked is the term's pinyin with tone marks, as shown after grading.
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("marked");
        const auto add = [](const char *name, const char *pinyin, const QString &answer, bool right, const char *note,
                            const char *marked) {
            QTest::newRow(name) << QString::fromUtf8(pinyin) << answer << right << QString::fromUtf8(note)
                                << QString::fromUtf8(marked);
        };
        add("exact", "xue2xiao4", "xue2xiao4", true, "", "xuéxiào");
        add("full width, trailing space", "xue2xiao4", "ｘｕｅ２ｘｉａｏ４ ", true, "", "xuéxiào");
        add("ü typed", "lv3xing2", "lü3xing2", false, "üはvで入力", "lǚxíng");
        add("proper noun in lower case", "Bei3jing1", "bei3jing1", false, "大文字・小文字に注意", "Běijīng");
        add("neutral 5", "yi4si", "yi4si5", false, "軽声は数字を付けない", "yìsi");
        add("inner space", "xue2xiao4", "xue2 xiao4", false, "空白を入れない", "xuéxiào");
        add("wrong tone", "xue2xiao4", "xue2xiao3", false, "", "xuéxiào");
        add("unanswered", "xue2xiao4", "", false, "", "xuéxiào");
    }
    // Grades one dictation term, then checks the hidden and revealed fields, the mark, the note,
    // and which record lists changed.
    void dictationGrading()
    {
        QFETCH(QString, pinyin);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        QFETCH(QString, note);
        QFETCH(QString, marked);
        const int key = keyOf(pinyin);
        Run q(StudyMode::Dictation, {key});
        // Before grading, the translation and the expected pinyin are both hidden, so nothing
        // gives the answer away.
        const RowView before = q.s.page().rows[0];
        QVERIFY(before.japanese.isEmpty() && before.expected.isEmpty() && !before.showExpected);
        QVERIFY(q.s.grade({typed(answer)}));
        const RowView r = q.s.page().rows[0];
        QCOMPARE(q.s.isRight(0), right);
        QCOMPARE(r.mark, right ? Mark::Right : Mark::Wrong);
        QCOMPARE(r.note, note);
        QVERIFY(r.showExpected);
        QCOMPARE(r.expected, marked);
        // After grading, the translation is shown after an ideographic space.
        QCOMPARE(r.japanese, u'\u3000' + content().term(key).japanese);
        // Right answers count only in the dictation lists; the pinyin quiz's P_NOGPT stays at
        // zero, because the two quizzes keep separate lists.
        QCOMPARE(q.record.list(D_NORPT).count(key), right ? 1 : 0);
        QCOMPARE(q.record.list(P_NOGPT).count(key), 0);
    }

    // Unopened pages hold what init put there and are graded like the rest.
    void gradeCoversEveryPage_data()
    {
        // One row per mode, covering both the typed and the picked kinds of quiz.
        QTest::addColumn<StudyMode>("mode");
        QTest::newRow("tone") << StudyMode::Tone;
        QTest::newRow("pinyin") << StudyMode::Pinyin;
        QTest::newRow("translation") << StudyMode::Translation;
        QTest::newRow("listening") << StudyMode::Listening;
        QTest::newRow("dictation") << StudyMode::Dictation;
    }
    // Answers only the first page rightly and leaves the other pages as init set them, then checks
    // that grading covers every term anyway.
    void gradeCoversEveryPage()
    {
        QFETCH(StudyMode, mode);
        // The four-choice modes have 10-row pages and the typed modes 12-row pages, so both sizes
        // give three pages.
        const int n = mode == StudyMode::Translation || mode == StudyMode::Listening ? 25 : 30;
        Run q(mode, firstKeys(n));
        const int size = q.s.pageSize();
        // Only the first page's rows are answered; the other pages keep what init stored, which
        // grades as wrong.
        q.s.grade(q.rowsRight());
        QCOMPARE(q.state.rightCount, size);
        // The score text is the right count, a full-width slash, the total, and the Japanese point
        // sign, for example 10／25.
        QCOMPARE(q.s.scoreText(), QString::number(size) + QStringLiteral("／") + QString::number(n) + u'点');
        QCOMPARE(q.persisted, 1);
        QCOMPARE(q.s.phase(), QuizPhase::GradedWithWrong);
        QCOMPARE(q.s.gradeCaption(), QStringLiteral("誤答再試験"));
        QVERIFY(q.s.gradeVisible());
        // gradeResults holds one flag per term, true for exactly the first page's terms.
        QCOMPARE(int(q.state.gradeResults.size()), n);
        for (int b = 0; b < n; ++b)
            QCOMPARE(bool(q.state.gradeResults[size_t(b)]), b < size);
        // One grading adds n questions, size right answers and 1 to NOG.
        QCOMPARE(q.record.QUESTIONS, n);
        QCOMPARE(q.record.SCORE, size);
        QCOMPARE(q.record.NOG, 1);
        // The mode converts to the Quiz value whose lists are checked.
        const Quiz kind = mode;
        for (int k = 1; k <= n; ++k) {
            // The nogList counts every asked key once, and the norList counts only the keys
            // answered right.
            QCOMPARE(q.record.list(nogList(kind)).count(k), 1);
            QCOMPARE(q.record.list(norList(kind)).count(k), k <= size ? 1 : 0);
        }
        QCOMPARE(q.record.list(nogList(kind)).count(n + 1), 0);
        // The marks of every page agree with the grading.
        int marksRight = 0;
        while (true) {
            for (const RowView &r : q.s.page().rows)
                if (r.filled)
                    marksRight += r.mark == Mark::Right ? 1 : 0;
            if (!q.s.hasNext())
                break;
            q.s.nextPage(q.rowsOf(q.s.page()));
        }
        QCOMPARE(marksRight, q.state.rightCount);
    }

    // A grading moves each term's schedule and counts in the day's line; the
    // retest the same day counts in the line only.
    void gradingMovesTheSchedule()
    {
        // A fixed day through the today hook makes the expected cards and day line reproducible.
        const Day day = QDate(2026, 1, 5).toJulianDay();
        Run q(StudyMode::Tone, {1, 2});
        q.s.today = [day] { return day; };
        RowAnswers rows = q.rowsRight();
        // Looks up which row holds key 2, so that key 2 is the wrong answer whatever the page
        // order.
        const size_t wrong = q.s.page().rows[0].tkey == 2 ? 0 : 1;
        rows[wrong] = typed(QStringLiteral("x"));
        QVERIFY(q.s.grade(rows));
        const int tone = scheduleIndex(Quiz::Tone);
        // A right answer leaves key 1 with the card of a fresh review marked right on that day,
        // and key 2 with one marked wrong.
        QCOMPARE(q.record.card(tone, 1), reviewed({}, day, true));
        QCOMPARE(q.record.card(tone, 2), reviewed({}, day, false));
        // The day line for the tone quiz after one grading of two terms with one right.
        QCOMPARE(q.record.days.at(day)[size_t(tone)], (QuizDay{1, 2, 1, 1}));

        // Retesting keeps only key 2, which is then answered right.
        QCOMPARE(q.s.retest(), QuizSession::Retest::Restarted);
        QVERIFY(q.s.grade(q.rowsRight()));
        // A retest on the same day leaves the card as it was and only adds 1 to each of the four
        // figures in the day line.
        QCOMPARE(q.record.card(tone, 2), reviewed({}, day, false));
        QCOMPARE(q.record.days.at(day)[size_t(tone)], (QuizDay{2, 3, 2, 2}));
        QVERIFY(!q.record.card(scheduleIndex(Quiz::Pinyin), 1).reviewed());
    }

    // The listening and dictation quizzes are schedules of their own.
    void listeningGradingMovesItsSchedule_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::newRow("listening") << StudyMode::Listening;
        QTest::newRow("dictation") << StudyMode::Dictation;
    }
    // Runs for both listening and dictation, and checks that each moves its own schedule entry and
    // leaves translation alone.
    void listeningGradingMovesItsSchedule()
    {
        QFETCH(StudyMode, mode);
        const Day day = QDate(2026, 1, 5).toJulianDay();
        Run q(mode, {1, 2});
        q.s.today = [day] { return day; };
        QVERIFY(q.s.grade(q.rowsRight()));
        // Each of these modes has a schedule index of its own, which is not negative.
        const int listening = scheduleIndex(mode);
        QVERIFY(listening >= 0);
        QCOMPARE(q.record.card(listening, 1), reviewed({}, day, true));
        QCOMPARE(q.record.card(listening, 2), reviewed({}, day, true));
        // One grading of two terms, both right.
        QCOMPARE(q.record.days.at(day)[size_t(listening)], (QuizDay{1, 2, 2, 2}));
        QVERIFY(!q.record.card(scheduleIndex(Quiz::Translation), 1).reviewed());
    }

    // Builds a 25-term tone quiz that is wrong at three positions, checks the retest state, then
    // checks that the retest order varies with the seed.
    void retestOfWrongTerms()
    {
        Run q(StudyMode::Tone, firstKeys(25));
        // Right on every page except three positions.
        const QSet<int> wrongAt{4, 13, 24};
        // Positions 4, 13 and 24 fall on page 1 row 4, page 2 row 1 and page 3 row 0.
        std::vector<int> wrongKeys;
        for (int p = 1; p <= 3; ++p) {
            RowAnswers rows = q.rowsRight();
            for (int i = 0; i < 12; ++i)
                if (wrongAt.contains((p - 1) * 12 + i)) {
                    rows[size_t(i)] = typed(QStringLiteral("0"));
                    wrongKeys.push_back(q.sel.termSet[size_t((p - 1) * 12 + i)]);
                }
            if (p < 3)
                q.s.nextPage(rows);
            else
                q.s.grade(rows);
        }
        // 25 - 3 = 22 right.
        QCOMPARE(q.s.scoreText(), QStringLiteral("22／25点"));
        QCOMPARE(q.s.phase(), QuizPhase::GradedWithWrong);
        // A retest is offered while some terms are wrong, and it restarts on those terms alone.
        QCOMPARE(q.s.retest(), QuizSession::Retest::Restarted);
        QCOMPARE(q.s.phase(), QuizPhase::Answering);
        QCOMPARE(int(q.sel.termSet.size()), 3);
        QCOMPARE(q.state.pageCount, 1);
        QCOMPARE(q.state.curPage, 1);
        QCOMPARE(q.s.gradeCaption(), QStringLiteral("採点"));
        // Three terms give four empty answers, the usual count plus one.
        QCOMPARE(q.state.answers, RowAnswers(4));
        std::vector<int> got = q.sel.termSet;
        std::sort(got.begin(), got.end());
        QCOMPARE(got, wrongKeys);
        for (const RowView &r : q.s.page().rows) {
            QCOMPARE(r.mark, Mark::None);
            QVERIFY(!r.showExpected);
        }

        // The retest's order is a shuffle: over a few seeds it is not always
        // the working-set order.
        QSet<QString> orders;
        // Each run reseeds after init, so only the draws made by retest change with the seed.
        for (int seed = 0; seed < 20; ++seed) {
            Run r(StudyMode::Tone, {5, 6, 7});
            r.rng.seed(std::uint64_t(seed));
            // Grading with no rows leaves all three terms wrong, so the retest keeps them all.
            r.s.grade({});
            r.s.retest();
            QString o;
            for (int k : r.sel.termSet)
                o += QString::number(k) + u' ';
            orders.insert(o);
        }
        // More than one distinct order across 20 seeds shows that the order is drawn rather than
        // fixed.
        QVERIFY(orders.size() > 1);
    }

    // A perfect score ends the quiz: the grade button hides, grading again is refused, and retest
    // reports that nothing is left.
    void allRight()
    {
        Run q(StudyMode::Pinyin, firstKeys(12));
        q.s.grade(q.rowsRight());
        QCOMPARE(q.s.scoreText(), QStringLiteral("12／12点"));
        QCOMPARE(q.s.phase(), QuizPhase::AllRight);
        QVERIFY(!q.s.gradeVisible());
        // A second grading is not reachable; asked anyway, it changes nothing.
        QVERIFY(!q.s.grade(q.rowsRight()));
        // The refused grading did not add to NOG.
        QCOMPARE(q.record.NOG, 1);
        QCOMPARE(q.s.retest(), QuizSession::Retest::AllSolved);
        // With nothing to retest, the key set is left whole.
        QCOMPARE(int(q.sel.termSet.size()), 12);
    }

    // With no terms, each mode shows an empty page, refuses to grade, never calls persist and
    // leaves the record equal to its earlier copy.
    void emptySetChangesNothing()
    {
        for (StudyMode mode : {StudyMode::Tone, StudyMode::Pinyin, StudyMode::Translation}) {
            Run q(mode, {});
            const LearnerRecord before = q.record;
            const PageView v = q.s.page();
            QCOMPARE(v.pageCount, QStringLiteral("/0"));
            QVERIFY(!v.showNext && !v.showBefore);
            for (const RowView &r : v.rows)
                QVERIFY(!r.filled);
            // A full page of blank rows still grades nothing when the key set is empty.
            QVERIFY(!q.s.grade(RowAnswers(size_t(q.s.pageSize()))));
            QCOMPARE(q.persisted, 0);
            QCOMPARE(q.s.phase(), QuizPhase::Answering);
            QVERIFY(q.record == before);
        }
    }

    // A grading's whole effect on conf.ini, from a small file to the bytes
    // written: counters, running mean, the quiz's two lists, the rest kept.
    void gradingWritesConf()
    {
        // A temporary directory holds conf.ini and removes it when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("conf.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // CRLF lines, a space after "=" in the numbers, and lists that start with a comma; the
        // [OTHER] section must come through untouched.
        f.write("[OTHER]\r\nX=1\r\n[STATISTICS]\r\nNAME=Ren\r\nSCORE= 5\r\nQUESTIONS= 10\r\nRATE= 60\r\nNOG= 3\r\n"
                "P_NOGPT=,1\r\nP_NORPT=,1\r\nP2_NOGPT=,2,0,1\r\nP2_NORPT=,1,0,0\r\nR_NOGPT=\r\nR_NORPT=\r\n");
        f.close();

        // A key order that is not sorted, to show that the lists are updated by key rather than by
        // position.
        Run q(StudyMode::Tone, {1, 3, 2}); // an1jing4, yi4si, yi3hou4
        // Loads the starting counters and lists, so the grading adds to them.
        readSettings(q.record, path);
        // Saving goes to the file, so the grading's single persist call does the write.
        q.s.persist = [&] { QVERIFY(writeSettings(q.record, path)); };
        // "14" and "4" are right for an1jing4 and yi4si; "43" is wrong for yi3hou4.
        q.s.grade({typed(QStringLiteral("14")), typed(QStringLiteral("4")), typed(QStringLiteral("43"))});
        // The file written is compared below: SCORE 5 + 2, QUESTIONS 10 + 3, NOG 3 + 1. P2_NOGPT
        // goes from 2,0,1 to 3,1,2 and P2_NORPT from 1,0,0 to 2,0,1, while the P_ and empty R_
        // lists come back padded to one count per key.
        QCOMPARE(q.s.scoreText(), QStringLiteral("2／3点"));

        // floor(2 x 100 / 3) = 66; RATE = floor((66 + 3 x 60) / 4) = 61.
        const QByteArray expected = "[OTHER]\r\nX=1\r\n[STATISTICS]\r\nNAME=Ren\r\nSCORE= 7\r\nQUESTIONS= 13\r\n"
                                    "RATE= 61\r\nNOG= 4\r\nP_NOGPT=" +
                                    statList({{1, 1}}).toLatin1() + "\r\nP_NORPT=" + statList({{1, 1}}).toLatin1() +
                                    "\r\nP2_NOGPT=" + statList({{1, 3}, {2, 1}, {3, 2}}).toLatin1() +
                                    "\r\nP2_NORPT=" + statList({{1, 2}, {3, 1}}).toLatin1() +
                                    "\r\nR_NOGPT=" + statList({}).toLatin1() +
                                    "\r\nR_NORPT=" + statList({}).toLatin1() + "\r\n";
        // A byte-for-byte comparison, so key order, spacing and line ends must survive the
        // rewrite.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected);
    }

    void translationRunningMean()
    {
        // 9 of 10 on the translation quiz adds 81 to the mean, not 90.
        Run q(StudyMode::Translation, firstKeys(10));
        // A prior mean of 60 over 3 gradings.
        q.record.NOG = 3;
        q.record.RATE = 60;
        RowAnswers rows = q.rowsRight();
        // A blank row counts as wrong.
        rows[7] = RowAnswer{}; // none picked
        q.s.grade(rows);
        // floor((81 + 3 × 60) / 4) = floor(65.25) = 65.
        QCOMPARE(q.record.RATE, 65);
        QCOMPARE(q.record.NOG, 4);
    }

    // Checks over eight draws for the whole table that every translation set has four different
    // texts including the right one, and that the right one's place is spread evenly.
    void choices()
    {
        RandomSource rng(7);
        Selections sel;
        std::vector<int> keys = firstKeys(termCount);
        sel.termSet = keys;
        std::vector<ChoiceSet> sets;
        int places[4] = {};
        // 8 × 517 = 4136 placements, so each of the four places should get about 1034.
        const int runs = 8;
        for (int run = 0; run < runs; ++run) {
            // The same vector is refilled on each run, one set per key.
            setupChoices(sets, sel, content(), rng);
            QCOMPARE(int(sets.size()), termCount);
            for (int k = 0; k < termCount; ++k) {
                const ChoiceSet &c = sets[size_t(k)];
                const QString &right = content().term(keys[size_t(k)]).japanese;
                QSet<QString> distinct(c.begin(), c.end());
                QCOMPARE(distinct.size(), 4);
                // The index of the right text in its set is counted in places.
                const auto at = std::find(c.begin(), c.end(), right);
                QVERIFY(at != c.end());
                ++places[at - c.begin()];
            }
        }
        // 8 x 517 draws: each place expects 1034; a fair shuffle stays well
        // within 10 %.
        for (int p : places)
            QVERIFY2(p > 930 && p < 1140, qPrintable(QString::number(p)));
    }

    // Finds the terms whose translation is shared by another term, and draws their choices 300
    // times.
    void sharedTranslationsNeverTwice()
    {
        // Terms whose translation another term shares.
        std::map<QString, int> seen;
        std::vector<int> shared;
        for (int k = 1; k <= termCount; ++k)
            ++seen[content().term(k).japanese];
        for (int k = 1; k <= termCount; ++k)
            if (seen[content().term(k).japanese] > 1)
                shared.push_back(k);
        // The table holds exactly 8 such terms.
        QCOMPARE(int(shared.size()), 8);
        Selections sel;
        sel.termSet = shared;
        RandomSource rng(3);
        std::vector<ChoiceSet> sets;
        // A duplicate text in any set would drop the distinct count below 4, so a twin's
        // translation never appears beside the right one.
        for (int run = 0; run < 300; ++run) {
            setupChoices(sets, sel, content(), rng);
            for (const ChoiceSet &c : sets)
                QCOMPARE(QSet<QString>(c.begin(), c.end()).size(), 4);
        }
    }

    // Grades ten translation terms all wrong, retests, and checks that the new choice sets mostly
    // differ from the first ones.
    void retestGetsFreshChoices()
    {
        Run q(StudyMode::Translation, firstKeys(10));
        const std::vector<ChoiceSet> before = q.state.choiceSets;
        // Ten blank rows, so all ten terms are wrong and all stay in the retest.
        q.s.grade(RowAnswers(10));
        QCOMPARE(q.state.rightCount, 0);
        q.s.retest();
        // The answers are reset to 10 + 1 blanks.
        QCOMPARE(q.state.answers, RowAnswers(11));
        int same = 0;
        for (int e = 0; e < 10; ++e) {
            const int t = q.sel.termSet[size_t(e)];
            // The first sets follow key order, so term t's set was at index t - 1; the new sets
            // follow the retest's own order.
            if (q.state.choiceSets[size_t(e)] == before[size_t(t - 1)])
                ++same;
        }
        // Fewer than 3 of 10 sets coming out the same shows that the sets are drawn again.
        QVERIFY(same < 3);
    }

    // Picks show blue; after grading the right text is red, the wrong pick
    // stays blue; nothing stored changes once graded.
    void translationColours()
    {
        // Page 1 holds 10 of the 12 terms.
        Run q(StudyMode::Translation, firstKeys(12));
        const RowView r0 = q.s.page().rows[0];
        const int right = q.pickFor(r0, true);
        const int wrong = q.pickFor(r0, false);
        // Ten rows match the page size; only rows 0 and 1 are picked.
        RowAnswers rows(10);
        rows[0] = picked(wrong);
        rows[1] = picked(q.pickFor(q.s.page().rows[1], true));
        q.s.nextPage(rows);
        // The blank rows are stored for page 2, not page 1, so page 1 keeps its picks.
        q.s.previousPage(RowAnswers(10));
        QCOMPARE(q.state.answers[0].picked, std::optional<int>(wrong));
        PageView v = q.s.page();
        QCOMPARE(v.rows[0].colours[size_t(wrong)], ChoiceColour::Blue);
        // Grading gets the page 1 rows, and row 2 was never picked, so it is wrong.
        q.s.grade({rows.begin(), rows.end()});
        v = q.s.page();
        QCOMPARE(v.rows[0].colours[size_t(wrong)], ChoiceColour::Blue);
        QCOMPARE(v.rows[0].colours[size_t(right)], ChoiceColour::Red);
        QCOMPARE(v.rows[0].mark, Mark::Wrong);
        QCOMPARE(v.rows[1].mark, Mark::Right);
        // A right pick shows only red: the right text's colour takes the place of the pick's blue.
        QCOMPARE(std::count(v.rows[1].colours.begin(), v.rows[1].colours.end(), ChoiceColour::Red), 1);
        QCOMPARE(std::count(v.rows[1].colours.begin(), v.rows[1].colours.end(), ChoiceColour::Blue), 0);
        QCOMPARE(v.rows[2].mark, Mark::Wrong);
        // Phase 4: paging stores nothing.
        q.s.nextPage(RowAnswers(10, picked(0)));
        q.s.previousPage(RowAnswers(10, picked(0)));
        QVERIFY(!q.state.answers[2].picked);
    }

    // Spellings that only the writing tells apart are one sound; what the
    // ear tells apart stays apart.
    void soundsAsHeard_data()
    {
        // y and w spellings merge with their finals (yun to vn, wei to uei), i after z, c, s, zh,
        // ch, sh and r becomes ɨ, the neutral tone is 0 whether written 5, 0 or not at all,
        // capitals and full-width letters read as plain ones, and an apostrophe splits syllables.
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("syllables");
        const std::pair<const char *, const char *> rows[] = {
            {"yun4", "·vn4"},
            {"jun1", "j·vn1"},
            {"zhun3", "zh·uen3"},
            {"you3", "·iou3"},
            {"jiu4", "j·iou4"},
            {"yi1", "·i1"},
            {"ri4", "r·ɨ4"},
            {"si", "s·ɨ0"},
            {"wu3", "·u3"},
            {"wei4", "·uei4"},
            {"dui4", "d·uei4"},
            {"wang4", "·uang4"},
            {"xue2", "x·ve2"},
            {"lv4", "l·v4"},
            {"lüe4", "l·ve4"},
            {"yuan2", "·van2"},
            {"yong4", "·iong4"},
            {"na4r", "n·a4r"},
            {"hua4hua4r", "h·ua4 h·ua4r"},
            {"ou3er3", "·ou3 ·er3"},
            {"ren2", "r·en2"},
            {"zen3meyang4", "z·en3 m·e0 ·iang4"},
            {"cha4buduo1", "ch·a4 b·u0 d·uo1"},
            {"Bei3jing1", "b·ei3 j·ing1"},
            {"xi1'an1", "x·i1 ·an1"},
            {"xi'an", "x·i0 ·an0"},
            {"xian", "x·ian0"},
            {"ma5", "m·a0"},
            {"ma0", "m·a0"},
            {"ｍａ３", "m·a3"},
        };
        // The pinyin doubles as the row name.
        for (const auto &[pinyin, syllables] : rows)
            QTest::newRow(pinyin) << QString::fromUtf8(pinyin) << QString::fromUtf8(syllables);
    }
    void soundsAsHeard()
    {
        QFETCH(QString, pinyin);
        QFETCH(QString, syllables);
        QCOMPARE(heard(pinyin), syllables);
    }

    // One spelling, whatever separates or leaves out the neutral tone.
    void soundsNormalised()
    {
        // The exact form drops the apostrophe and the neutral-tone digit; for syllables, a capital
        // and a written 5 make no difference.
        QCOMPARE(soundOf(QStringLiteral("xi1'an1")).exact, QStringLiteral("xi1an1"));
        QCOMPARE(soundOf(QStringLiteral("ma5")).exact, QStringLiteral("ma"));
        QCOMPARE(soundOf(QStringLiteral("yi4si0")).exact, QStringLiteral("yi4si"));
        QCOMPARE(soundOf(QStringLiteral("Ma1ma5")).syllables, soundOf(QStringLiteral("ma1ma")).syllables);
    }

    void soundDistances_data()
    {
        using namespace soundStep;
        // Distances add up soundStep weights: tone for each changed tone, near for close contrasts
        // such as retroflex or not, n against l, -n against -ng, or erhua, far for any other
        // changed initial or final, and syllable for each extra syllable.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("坐 做") << "zuo4"
                               << "zuo4" << 0;
        QTest::newRow("买 卖") << "mai3"
                               << "mai4" << tone;
        QTest::newRow("眼镜 眼睛") << "yan3jing4"
                                   << "yan3jing" << tone;
        QTest::newRow("是 四: retroflex or not") << "shi4"
                                                 << "si4" << near;
        QTest::newRow("n l") << "nan2"
                             << "lan2" << near;
        QTest::newRow("-n -ng") << "jin3"
                                << "jing3" << near;
        QTest::newRow("erhua") << "na4r"
                               << "na4" << near;
        QTest::newRow("早饭 做饭") << "zao3fan4"
                                   << "zuo4fan4" << far + tone;
        QTest::newRow("历史 老师") << "li4shi3"
                                   << "lao3shi1" << far + 2 * tone;
        QTest::newRow("准 运") << "zhun3"
                               << "yun4" << 2 * far + tone;
        QTest::newRow("后 有") << "hou4"
                               << "you3" << 2 * far + tone;
        QTest::newRow("日 一") << "ri4"
                               << "yi1" << 2 * far + tone;
        QTest::newRow("想 将来") << "xiang3"
                                 << "jiang1lai2" << far + tone + syllable;
        QTest::newRow("差不多 不多") << "cha4buduo1"
                                     << "bu4duo1" << syllable + tone;
    }
    // Each pair is checked in both directions, so the distance must be symmetric.
    void soundDistances()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(soundDistance(soundOf(a), soundOf(b)), distance);
        QCOMPARE(soundDistance(soundOf(b), soundOf(a)), distance);
    }

    // Over the whole table and 20 draws: counting syllables gives nothing
    // away, the distractors sound near, and they vary from draw to draw.
    // (Before the choices went by length and the whole sound: other length
    // 40.5 %, answer alone 19.9 %, one initial or final 5.9 %.)
    void listeningChoicesByEar()
    {
        // The figures are printed, so their values show in the test log.
        const ChoiceFigures f = choiceFigures();
        qInfo("other length %.1f %%, one change %.1f %%, one initial or final %.1f %%, answer alone %.1f %%, "
              "%.1f distractors a term",
              100 * f.otherLength, 100 * f.oneChange, 100 * f.oneSegment, 100 * f.alone, f.distinct);
        // No question may be answerable by counting syllables.
        QCOMPARE(f.alone, 0.0);
        QVERIFY(f.otherLength <= 0.10);
        QVERIFY(f.oneSegment >= 0.15);
        QVERIFY(f.distinct >= 5);
    }

    // Tone marks go on a or e first, then on the o of ou, and otherwise on the last vowel, as in
    // iu and ui; neutral syllables stay bare, r and capitals are kept, and v becomes ü.
    void toneMarks_data()
    {
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("marked");
        QTest::newRow("one syllable") << "mai3"
                                      << "mǎi";
        QTest::newRow("a before i") << "hao3"
                                    << "hǎo";
        QTest::newRow("o of ou") << "zou3"
                                 << "zǒu";
        QTest::newRow("last of iu") << "liu2xue2"
                                    << "liúxué";
        QTest::newRow("last of ui") << "dui4"
                                    << "duì";
        QTest::newRow("neutral last") << "yan3jing"
                                      << "yǎnjing";
        QTest::newRow("neutral alone") << "ba"
                                       << "ba";
        QTest::newRow("erhua") << "na4r"
                               << "nàr";
        QTest::newRow("v is ü") << "lv3xing2"
                                << "lǚxíng";
        QTest::newRow("capital") << "Ou1zhou1"
                                 << "Ōuzhōu";
    }
    void toneMarks()
    {
        QFETCH(QString, pinyin);
        QFETCH(QString, marked);
        QCOMPARE(toneMarked(pinyin), marked);
    }

    // Over the whole table and several draws: four terms with four different
    // pictures and four different sounds, the term once, and
    // every term with the same syllables in other tones while there is room.
    void listeningChoicesOverTheTable()
    {
        // Three draws from one seeded source, so each run sees different choices.
        RandomSource rng(11);
        const std::vector<int> all = firstKeys(termCount);
        for (int run = 0; run < 3; ++run) {
            const std::vector<TermChoices> sets = listeningChoiceSets(all, content(), rng);
            QCOMPARE(int(sets.size()), termCount);
            for (int t = 1; t <= termCount; ++t) {
                const TermChoices &c = sets[size_t(t - 1)];
                const Sound &own = sounds()[size_t(t)];
                QSet<QString> written;
                int otherTones = 0;
                for (int k : c) {
                    QVERIFY2(k >= 1 && k <= termCount, qPrintable(QString::number(t)));
                    written.insert(content().termWritten(k));
                    const Sound &s = sounds()[size_t(k)];
                    // Counts the distractors that are the same syllables in another tone.
                    otherTones += k != t && onlyTonesDiffer(s, own) ? 1 : 0;
                }
                // Four different written forms mean no two options look alike.
                QCOMPARE(written.size(), 4);
                QCOMPARE(std::count(c.begin(), c.end(), t), 1);
                // No two options may sound the same, so homophones such as 坐 and 做 never share a
                // set.
                for (size_t i = 0; i < 4; ++i)
                    for (size_t j = i + 1; j < 4; ++j)
                        QVERIFY2(sounds()[size_t(c[i])].syllables != sounds()[size_t(c[j])].syllables,
                                 qPrintable(content().termWritten(c[i])));
                // Every written form in the table that differs from the term only in tone.
                QSet<QString> alike;
                for (int k = 1; k <= termCount; ++k)
                    if (onlyTonesDiffer(sounds()[size_t(k)], own))
                        alike.insert(content().termWritten(k));
                // All of the term's tone mates are offered, up to the three distractor slots.
                QCOMPARE(otherTones, std::min(int(alike.size()), 3));
            }
        }
    }

    // Tone-only pairs are always offered, both ways round; 坐 and 做 sound the same and are never
    // offered together.
    void listeningPairs_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("offered");
        QTest::newRow("买 卖") << "买"
                               << "卖" << true;
        QTest::newRow("卖 买") << "卖"
                               << "买" << true;
        QTest::newRow("好 号") << "好"
                               << "号" << true;
        QTest::newRow("年纪 年级") << "年纪"
                                   << "年级" << true;
        QTest::newRow("眼镜 眼睛") << "眼镜"
                                   << "眼睛" << true;
        QTest::newRow("那儿 哪儿") << "那儿"
                                   << "哪儿" << true;
        QTest::newRow("吧 把") << "吧"
                               << "把" << true;
        QTest::newRow("坐 做") << "坐"
                               << "做" << false;
        QTest::newRow("做 坐") << "做"
                               << "坐" << false;
    }
    // Twenty draws for one term, each offering the other term exactly once or never.
    void listeningPairs()
    {
        QFETCH(QString, asked);
        QFETCH(QString, other);
        QFETCH(bool, offered);
        // Both terms are looked up by their written form, and the check that follows rejects a
        // missing one.
        const int t = keyWritten(content(), asked);
        const int o = keyWritten(content(), other);
        QVERIFY(t > 0 && o > 0);
        RandomSource rng(5);
        for (int run = 0; run < 20; ++run) {
            const TermChoices c = listeningChoices(t, content(), rng);
            QCOMPARE(std::count(c.begin(), c.end(), o), offered ? 1 : 0);
        }
    }

    // Picks, the right written form and its printed pinyin after grading,
    // and the counts in the listening quiz's own lists.
    void listeningGrading()
    {
        // 买 and then keys 1 and 2, so the retest below shows which term row 1 held.
        const int mai = keyWritten(content(), QStringLiteral("买"));
        Run q(StudyMode::Listening, {mai, 1, 2});
        // Listening pages hold 10 rows.
        QCOMPARE(q.s.pageSize(), 10);
        QCOMPARE(q.s.helpTopic(), 5);
        const RowView r0 = q.s.page().rows[0];
        QVERIFY(!r0.showExpected);
        QVERIFY(r0.expected.isEmpty());
        RowAnswers rows = q.rowsRight();
        // Row 1 gets a distractor, so one of three is wrong.
        rows[1] = picked(q.pickFor(q.s.page().rows[1], false));
        QVERIFY(q.s.grade(rows));
        QCOMPARE(q.s.scoreText(), QStringLiteral("2／3点"));
        const PageView v = q.s.page();
        // After grading, the expected text is the tone-marked pinyin, an ideographic space, and
        // the translation.
        QCOMPARE(v.rows[0].expected, QStringLiteral("mǎi\u3000") + content().term(mai).japanese);
        QVERIFY(v.rows[0].showExpected);
        QCOMPARE(v.rows[0].mark, Mark::Right);
        QCOMPARE(v.rows[1].mark, Mark::Wrong);
        QCOMPARE(v.rows[1].colours[size_t(q.pickFor(v.rows[1], true))], ChoiceColour::Red);
        // The counts go to the listening quiz's own lists; the translation quiz's R_NOGPT stays at
        // zero.
        QCOMPARE(q.record.list(L_NOGPT).count(mai), 1);
        QCOMPARE(q.record.list(L_NORPT).count(mai), 1);
        QCOMPARE(q.record.list(L_NORPT).count(1), 0);
        QCOMPARE(q.record.list(R_NOGPT).count(mai), 0);
        // Four-choice like the translation quiz: 2 of 3 adds 60 to the mean.
        QCOMPARE(q.record.RATE, 60);
        // Two terms count toward listening coverage after this grading.
        QCOMPARE(computeCoverage(q.record).listeningTerms, 2);
        // Only key 1 was wrong, so the retest holds it alone, with two blank answers.
        QCOMPARE(q.s.retest(), QuizSession::Retest::Restarted);
        QCOMPARE(q.sel.termSet, std::vector<int>{1});
        QCOMPARE(q.state.answers, RowAnswers(2));
    }

    // The time from the quiz opening (or its retest) to its grading is the
    // learner's pace, per quiz; it counts once three gradings are timed, and
    // a quiz left open for hours counts as the longest answers.
    void paceFromTheClock()
    {
        // Ten tone terms per grading, so every timed run is ten answers.
        Run run(StudyMode::Tone, firstKeys(10));
        qint64 now = 0;
        // A clock under test control, advanced by hand.
        run.s.clockMs = [&] { return now; };
        const Day day = QDate(2026, 1, 8).toJulianDay();
        run.s.today = [day] { return day; };
        const auto gradeAfter = [&](qint64 seconds) {
            // init marks the start time, so each grading is timed from its own opening.
            run.s.init();
            now += seconds * 1000 + 400; // part of a second is not counted
            QVERIFY(run.s.grade(run.rowsRight()));
        };
        // The first grading stores one grading, 10 answers and 50 seconds for the tone quiz.
        gradeAfter(50);
        QCOMPARE(run.record.pace[size_t(scheduleIndex(Quiz::Tone))], (QuizPace{1, 10, 50}));
        // With fewer than three timed gradings, the pace falls back to kDefaultSeconds.
        QCOMPARE(secondsPerAnswer(run.record, Quiz::Tone), kDefaultSeconds);
        gradeAfter(30);
        QCOMPARE(secondsPerAnswer(run.record, Quiz::Tone), kDefaultSeconds);
        gradeAfter(40);
        // (50 + 30 + 40) / 30 answers = 4.0 seconds each.
        QCOMPARE(secondsPerAnswer(run.record, Quiz::Tone), 4.0);
        QCOMPARE(secondsPerAnswer(run.record, Quiz::Translation), kDefaultSeconds);
        QCOMPARE(run.record.paceDay, day);
        // The day's total is 50 + 30 + 40 = 120 seconds.
        QCOMPARE(run.record.paceDaySeconds, 120);
        // Two hours over ten answers goes past the cap, so each answer counts as
        // kLongestAnswerSeconds.
        gradeAfter(2 * 3600);
        QCOMPARE(run.record.pace[size_t(scheduleIndex(Quiz::Tone))].seconds,
                 120 + 10 * QuizSession::kLongestAnswerSeconds);
    }
};

// Runs the tests without a GUI application, and the moc include supplies the Q_OBJECT code for a
// class defined in this .cpp.
QTEST_GUILESS_MAIN(TstSession)
#include "tst_session.moc"
