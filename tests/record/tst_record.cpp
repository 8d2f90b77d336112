// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/inifile.h"
#include "core/record/learnerrecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <grp.h>
#include <limits>
#include <memory>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kivora;

namespace {

// The ceiling that counts stop at: rows below expect both reading oversized text and counting one
// more answer to end at this value rather than wrap to a negative number.
constexpr qint32 kMax32 = std::numeric_limits<qint32>::max();

// The six STATISTICS list keys, in the order freshKeys writes them after the counters;
// firstRunWithoutFile compares a whole written file against that order, so reordering this array
// breaks it.
const char *const kListKeys[] = {"P_NOGPT", "P_NORPT", "P2_NOGPT", "P2_NORPT", "R_NOGPT", "R_NORPT"};

// Returns the marker text "<unreadable>" when the file cannot be opened, so a missing file never
// compares equal to empty contents; confNewerCopyWins compares against this marker to prove a copy
// was not created.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// QVERIFY and QCOMPARE inside a void helper return from the helper only; the failure is still
// recorded, but the calling test goes on, so later checks may report follow-on failures.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    // A short write counts as a failure, so a fixture that could not be written in full is caught
    // here and not later as a puzzling parse result.
    QCOMPARE(f.write(bytes), bytes.size());
}

// An untouched list as stored: an empty item, then 517 zeros.
QByteArray zeroList()
{
    // Starts empty so that the first comma opens item 0, which stays blank; items 1 to kTermCount
    // each get "0", giving kTermCount + 1 items in all.
    QByteArray s;
    for (int i = 1; i <= kTermCount; ++i)
        s += ",0";
    return s;
}

// The STATISTICS lines of a learner who has done nothing, ending in eol.
QByteArray freshKeys(const QByteArray &eol)
{
    // Non-negative counters are stored with one leading space (" 0"), as the counters rows show;
    // NAME has no value at all, and the list lines follow in kListKeys order.
    QByteArray s = "NAME=" + eol + "SCORE= 0" + eol + "QUESTIONS= 0" + eol + "RATE= 0" + eol + "NOG= 0" + eol;
    for (const char *key : kListKeys)
        s += QByteArray(key) + '=' + zeroList() + eol;
    return s;
}

// Fixtures are written with "\n"; rows that need CRLF swap them.
QByteArray withEol(QByteArray text, const QByteArray &eol)
{
    // The parameter is a copy, so replace() edits only that copy; with eol "\r" every LF becomes a
    // lone CR, giving the CR-only files used by foreignFile.
    return eol == "\n" ? text : text.replace("\n", eol);
}

// Finds a key's line by splitting on LF and dropping one trailing CR, so it works for LF and CRLF
// files; a CR-only file is one single line to it.
QByteArray lineOf(const QByteArray &file, const QByteArray &key)
{
    // Matching on "key=" keeps short keys apart from longer ones: looking up "P2" does not hit
    // "P2_NOGPT=..." because that line has "_" where "=" would be.
    const QByteArray start = key + '=';
    for (const QByteArray &line : file.split('\n')) {
        if (line.startsWith(start))
            return line.endsWith('\r') ? line.chopped(1) : line;
    }
    // The marker text lets a test assert that a key is absent, as dictationSection does for the
    // "D" line before any dictation is recorded.
    return "<no line>";
}

// First `count` terms graded twice and answered right once in that quiz.
void answerRight(LearnerRecord &r, Quiz quiz, int count)
{
    // Sets the texts directly instead of calling recordAnswer, so SCORE, QUESTIONS and the other
    // quizzes' lists stay untouched and only coverage inputs change.
    for (int t = 1; t <= count; ++t) {
        r.list(nogList(quiz)).set(t, QStringLiteral("2"));
        r.list(norList(quiz)).set(t, QStringLiteral("1"));
    }
}

// A fixed seed gives the same bytes on every run, so a failing row can be repeated; bounded(256)
// yields 0 to 255, so NUL, CR, LF, '[' and '=' all occur.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

// A literal with its embedded NULs.
template <qsizetype N> QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 drops just that one; building from a plain
    // char pointer would stop at the first embedded NUL instead.
    return QByteArray(text, N - 1);
}

bool runningAsRoot()
{
    // Checks the effective user: root ignores permission bits, so rows relying on read-only
    // folders skip under it, while mounting a tmpfs needs it.
    return ::geteuid() == 0;
}

// A learner who has answered every term in every quiz, about 6 KB on disk:
// the size of a real record, well below Qt's 16 KB write buffer.
LearnerRecord seasonedRecord()
{
    // Built through recordAnswer and recordGrading so the counters, lists and totals agree as they
    // would after real use.
    LearnerRecord r;
    r.NAME = "\x93\x63\x92\x86";
    for (int t = 1; t <= kTermCount; ++t) {
        for (Quiz q : {Quiz::Pinyin, Quiz::Tone, Quiz::Translation}) {
            // n = 0 and 2 are right and n = 1 is wrong, so every term ends graded 3 and right 2 in
            // each of the three quizzes; single-digit items keep the file's size predictable.
            for (int n = 0; n < 3; ++n)
                recordAnswer(r, q, t, n % 2 == 0);
        }
    }
    // Grading 3 of 4 gives RATE and NOG non-zero values, so their lines hold real numbers too.
    recordGrading(r, Quiz::Translation, 3, 4);
    return r;
}

QStringList filesIn(const QString &dir)
{
    // Hidden catches the dot-named temporary files and System catches FIFOs; Files leaves folders
    // out, and sorting by name lets tests compare against a sorted list.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs work in a forked child, as the unprivileged user `nobody` when asked,
// and returns its exit code; -1 when it died or did not end within timeoutMs
// (it is killed then). A hang or a runaway read fails the test instead of
// stalling or exhausting the machine.
int runInChild(const std::function<int()> &work, int timeoutMs, const passwd *asUser = nullptr)
{
    // The ids are read before fork so the child needs nothing but its copy of these two values to
    // drop privileges.
    const uid_t uid = asUser ? asUser->pw_uid : 0;
    const gid_t gid = asUser ? asUser->pw_gid : 0;
    const pid_t pid = ::fork();
    // A failed fork is reported like a killed child, so callers see -1 and the comparison with 0
    // fails.
    if (pid < 0)
        return -1;
    // Supplementary groups are cleared and the group set before the user: once the user id is
    // unprivileged it can no longer change its group.
    if (pid == 0) {
        // Exit code 120 marks a failure to become the requested user, distinct from the codes the
        // work returns.
        if (asUser && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(120);
        ::_exit(work());
    }
    // _exit ends the child without running exit handlers or flushing stdio buffers it copied from
    // the parent, so nothing is output or torn down twice.
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    // Polls with WNOHANG every 2 ms instead of blocking, so the deadline can be checked while the
    // child runs.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // On timeout the child is killed and then reaped with a blocking wait, so no zombie
        // process remains.
        if (clock.elapsed() > timeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::usleep(2000);
    }
    // Only a normal exit yields its code (0 to 255); death by a signal, including the kill above,
    // gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the file a modification time seconds before now (one now for files
// that must come out the same age).
void setAge(const QString &path, int seconds, const QDateTime &now = QDateTime::currentDateTime())
{
    // The file is opened read-write because QFile sets file times only on an open file.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // With one shared now, two files given 60 seconds come out exactly as old as each other, which
    // the "same age" row of confNewerCopyWins needs.
    QVERIFY(f.setFileTime(now.addSecs(-seconds), QFileDevice::FileModificationTime));
}

// Restores an environment variable when it goes.
auto keepEnv(const char *name)
{
    // Whether the variable existed is kept apart from its value, so a variable that was unset is
    // unset again rather than restored as empty.
    const bool had = qEnvironmentVariableIsSet(name);
    const QByteArray value = qgetenv(name);
    // The lambda captures by copy, so the guard stays valid after this function returns and runs
    // when the caller's guard object is destroyed.
    return qScopeGuard([=] {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    });
}

} // namespace

// Each test function, and each data row, gets its own temporary folder through init and cleanup,
// so files left by one test never reach another.
class TestRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Holds the encoded mount point so cleanup can unmount it even when the test fails or skips
    // before its end.
    QByteArray m_mount; // a small filesystem mounted by a test, if any
    // The record's path inside the current temporary folder; it changes with every init.
    QString conf() const { return m_dir->filePath(QStringLiteral("conf.ini")); }

private slots:
    // Qt calls init before each data row as well as each function, so every row starts in an empty
    // folder.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        // A lazy detach unmounts even while a file on the tmpfs is still open; it must come before
        // the folder is removed, since a mounted subfolder cannot be deleted.
        if (!m_mount.isEmpty())
            ::umount2(m_mount.constData(), MNT_DETACH);
        m_mount.clear();
        m_dir.reset();
    }

    // ---- the INI codec -------------------------------------------------

    void iniRead_data()
    {
        // Every row looks up key NAME in section STATISTICS; found false means the key must be
        // absent rather than empty.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("value");

        // Section and key names match in any case.
        QTest::newRow("names ignore case") << QByteArray("[statistics]\nname=a\n") << true << QByteArray("a");
        // Blanks are trimmed around the brackets, inside them, around the key and around the
        // value, but the space inside "a b" stays.
        QTest::newRow("blanks trimmed, CRLF")
            << QByteArray("  [ STATISTICS ]  \r\n\t NAME \t=  a b  \r\n") << true << QByteArray("a b");
        QTest::newRow("no final line end") << QByteArray("[STATISTICS]\nNAME=a") << true << QByteArray("a");
        QTest::newRow("empty value") << QByteArray("[STATISTICS]\nNAME=\n") << true << QByteArray();
        // Within one section the first NAME wins, yet the next row shows that a section met a
        // second time is still searched.
        QTest::newRow("first duplicate wins")
            << QByteArray("[STATISTICS]\nNAME=a\nNAME=b\n") << true << QByteArray("a");
        QTest::newRow("section met twice")
            << QByteArray("[STATISTICS]\nX=1\n[Other]\nNAME=o\n[STATISTICS]\nNAME=b\n") << true << QByteArray("b");
        QTest::newRow("'=' inside the value") << QByteArray("[STATISTICS]\nNAME=a=b\n") << true << QByteArray("a=b");
        // A matching pair of outer quotes is removed and the spaces it enclosed are kept; the next
        // rows keep unmatched or lone quotes as text.
        QTest::newRow("double quotes dropped")
            << QByteArray("[STATISTICS]\nNAME=\" a \"\n") << true << QByteArray(" a ");
        QTest::newRow("single quotes dropped") << QByteArray("[STATISTICS]\nNAME='x'\n") << true << QByteArray("x");
        QTest::newRow("unmatched quote kept") << QByteArray("[STATISTICS]\nNAME=\"a\n") << true << QByteArray("\"a");
        QTest::newRow("lone quote kept") << QByteArray("[STATISTICS]\nNAME=\"\n") << true << QByteArray("\"");
        // A leading UTF-8 mark is skipped, so the first header is still recognised.
        QTest::newRow("UTF-8 mark skipped")
            << QByteArray("\xEF\xBB\xBF[STATISTICS]\nNAME=a\n") << true << QByteArray("a");
        // A lone CR ends a line just as CRLF and LF do, and the next row mixes all three in one
        // file.
        QTest::newRow("lone CR ends a line") << QByteArray("[STATISTICS]\rNAME=a\rX=1") << true << QByteArray("a");
        QTest::newRow("CR, CRLF and LF mixed")
            << QByteArray("[Other]\r\nNAME=o\r[STATISTICS]\nX=1\r\rNAME=a\r\n") << true << QByteArray("a");
        // The length is given as 44 because the bytes hold NULs; a UTF-16 file with its mark is
        // read, and the value comes back as UTF-8 bytes.
        QTest::newRow("UTF-16LE with its mark")
            << QByteArray("\xFF\xFE[\0S\0T\0A\0T\0I\0S\0T\0I\0C\0S\0]\0\r\0\n\0N\0A\0M\0E\0=\0a\0\x42\x30", 44) << true
            << QByteArray("a\xE3\x81\x82");
        QTest::newRow("other section only") << QByteArray("[Other]\nNAME=o\n") << false << QByteArray();
        // A key before any header belongs to no section, even with a STATISTICS header following
        // it.
        QTest::newRow("before any section") << QByteArray("NAME=a\n[STATISTICS]\n") << false << QByteArray();
        // A line starting with ';', after leading blanks, is a comment.
        QTest::newRow("comment") << QByteArray("[STATISTICS]\n ;NAME=a\n") << false << QByteArray();
        QTest::newRow("no '='") << QByteArray("[STATISTICS]\nNAME\n") << false << QByteArray();
        // A header missing its ']' is no header, so the following NAME is in no STATISTICS
        // section.
        QTest::newRow("unclosed section") << QByteArray("[STATISTICS\nNAME=a\n") << false << QByteArray();
        QTest::newRow("empty file") << QByteArray() << false << QByteArray();
    }
    void iniRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);
        // find gives an optional, which tells a missing key (no value) apart from a key with an
        // empty value.
        const auto got = IniFile(file).find("STATISTICS", "NAME");
        QCOMPARE(got.has_value(), found);
        if (found)
            QCOMPARE(*got, value);
    }

    void iniBufferSize_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QByteArray>("value");
        // The fetched value is cut as for a C buffer of size bytes with one kept for the
        // terminator: size 4 yields "abc", size 1 and size 0 yield nothing.
        const QByteArray abc("[STATISTICS]\nNAME=abcdef\n");
        QTest::newRow("fits") << abc << qsizetype(7) << QByteArray("abcdef");
        QTest::newRow("size - 1 bytes") << abc << qsizetype(4) << QByteArray("abc");
        QTest::newRow("room for NUL only") << abc << qsizetype(1) << QByteArray();
        QTest::newRow("no buffer") << abc << qsizetype(0) << QByteArray();
        // The default is cut the same way: "xyz" with size 3 gives "xy" when the file has no such
        // key.
        QTest::newRow("fallback cut too") << QByteArray() << qsizetype(3) << QByteArray("xy");
    }
    void iniBufferSize()
    {
        QFETCH(QByteArray, file);
        QFETCH(qsizetype, size);
        QFETCH(QByteArray, value);
        QCOMPARE(IniFile(file).value("STATISTICS", "NAME", "xyz", size), value);
    }

    void iniWrite_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("after");

        // An empty file has no line end to copy, so a new file gets CRLF.
        QTest::newRow("new file uses CRLF")
            << QByteArray() << QByteArray("a") << QByteArray("[STATISTICS]\r\nNAME=a\r\n");
        // The section header keeps its own spelling, while the matched key line is rewritten in
        // the form NAME=new without the old blanks.
        QTest::newRow("replaced in place, own spelling")
            << QByteArray("[statistics]\r\n name = old \r\nX=1\r\n") << QByteArray("new")
            << QByteArray("[statistics]\r\nNAME=new\r\nX=1\r\n");
        // A new key goes after the section's last key line, before the blank line that leads to
        // the next section.
        QTest::newRow("appended before the gap to the next section")
            << QByteArray("[STATISTICS]\nX=1\n\n[B]\nY=2\n") << QByteArray("a")
            << QByteArray("[STATISTICS]\nX=1\nNAME=a\n\n[B]\nY=2\n");
        // The unterminated last line first gets its line end, so the new key does not join it.
        QTest::newRow("last line unterminated")
            << QByteArray("[STATISTICS]\nX=1") << QByteArray("a") << QByteArray("[STATISTICS]\nX=1\nNAME=a\n");
        // A header with no line end gives nothing to copy, so CRLF is used as for a new file.
        QTest::newRow("bare header at the end")
            << QByteArray("[STATISTICS]") << QByteArray("a") << QByteArray("[STATISTICS]\r\nNAME=a\r\n");
        // A missing section is added at the end with the file's own line end, LF here.
        QTest::newRow("section added at the end")
            << QByteArray("[B]\nY=2") << QByteArray("a") << QByteArray("[B]\nY=2\n[STATISTICS]\nNAME=a\n");
        QTest::newRow("first duplicate replaced") << QByteArray("[STATISTICS]\nNAME=x\nNAME=y\n") << QByteArray("a")
                                                  << QByteArray("[STATISTICS]\nNAME=a\nNAME=y\n");
        // Neither the comment nor the bare word counts as a NAME key, so the value is appended
        // after them.
        QTest::newRow("comment and bare word stay") << QByteArray("[STATISTICS]\n;NAME=c\nNAME\n") << QByteArray("a")
                                                    << QByteArray("[STATISTICS]\n;NAME=c\nNAME\nNAME=a\n");
        // A value holding line breaks is cut at the first one, so it cannot add lines or sections
        // to the file.
        QTest::newRow("value cannot add lines")
            << QByteArray() << QByteArray("a\r\n[X]\nB=2") << QByteArray("[STATISTICS]\r\nNAME=a\r\n");
        QTest::newRow("UTF-8 mark kept") << QByteArray("\xEF\xBB\xBF") << QByteArray("a")
                                         << QByteArray("\xEF\xBB\xBF[STATISTICS]\r\nNAME=a\r\n");
        QTest::newRow("CR-only file stays CR-only") << QByteArray("[STATISTICS]\rX=1\rNAME=old\r") << QByteArray("a")
                                                    << QByteArray("[STATISTICS]\rX=1\rNAME=a\r");
        QTest::newRow("section added to a CR-only file")
            << QByteArray("[B]\rY=2") << QByteArray("a") << QByteArray("[B]\rY=2\r[STATISTICS]\rNAME=a\r");
        // Twelve bytes because of the NULs; a UTF-16 file is rewritten as UTF-8 with the UTF-8
        // mark, keeping its CRLF line ends.
        QTest::newRow("UTF-16 held as UTF-8 with its mark")
            << QByteArray("\xFE\xFF\0[\0B\0]\0\r\0\n", 12) << QByteArray("a")
            << QByteArray("\xEF\xBB\xBF[B]\r\n[STATISTICS]\r\nNAME=a\r\n");
    }
    void iniWrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, after);
        IniFile ini(before);
        ini.setValue("STATISTICS", "NAME", value);
        QCOMPARE(ini.bytes(), after);
    }

    // ---- reading and writing the record -----------------------------------

    void firstRunWithoutFile()
    {
        LearnerRecord r;
        // SCORE is set first so the test can tell whether the read starts from a fresh record or
        // merges into the old one.
        r.SCORE = 9; // replaced, not merged
        readSettings(r, conf());
        QVERIFY(r == LearnerRecord());
        QCOMPARE(r.NAME, QByteArray());
        QCOMPARE(r.SCORE, 0);
        // Every list holds kStatItems items: item 0 empty and items 1 to kTermCount "0".
        for (const TermCounts &l : r.lists) {
            QCOMPARE(l.size(), kStatItems);
            QCOMPARE(l.text(0), QString());
            QCOMPARE(l.text(kTermCount), QStringLiteral("0"));
        }
        QCOMPARE(computeCoverage(r).pinyin, 0);
        QCOMPARE(computeCoverage(r).translation, 0);

        // A record with no schedule, days, pace, listening or dictation counts is written as
        // STATISTICS alone, with CRLF line ends.
        QVERIFY(writeSettings(r, conf()));
        const QByteArray file = readBytes(conf());
        QCOMPARE(lineOf(file, "P2_NORPT"), "P2_NORPT=" + zeroList());
        QCOMPARE(file, "[STATISTICS]\r\n" + freshKeys("\r\n"));
    }

    void roundTrip()
    {
        LearnerRecord r;
        r.NAME = "\x93\x63\x92\x86"; // Shift-JIS
        // Two right answers and one wrong one give SCORE 2 and QUESTIONS 3; the grading adds one
        // to NOG.
        recordAnswer(r, Quiz::Pinyin, 1, true);
        recordAnswer(r, Quiz::Tone, 517, false);
        recordAnswer(r, Quiz::Translation, 2, true);
        recordGrading(r, Quiz::Translation, 2, 3);
        // RATE is forced negative after the grading to show that negatives are written without the
        // leading space non-negative counters get.
        r.RATE = -3;
        QVERIFY(writeSettings(r, conf()));
        const QByteArray first = readBytes(conf());
        QCOMPARE(lineOf(first, "SCORE"), QByteArray("SCORE= 2"));
        QCOMPARE(lineOf(first, "QUESTIONS"), QByteArray("QUESTIONS= 3"));
        QCOMPARE(lineOf(first, "RATE"), QByteArray("RATE=-3"));
        QCOMPARE(lineOf(first, "NOG"), QByteArray("NOG= 1"));
        // Translation term 2 was answered right once, so the R list reads empty item 0, then 0 for
        // term 1, then 1.
        QVERIFY(lineOf(first, "R_NORPT").startsWith("R_NORPT=,0,1,0,"));
        // The tone quiz is stored under the P2 keys; term 517's single grading is the last item.
        QVERIFY(lineOf(first, "P2_NOGPT").endsWith(",0,1"));

        LearnerRecord back;
        readSettings(back, conf());
        QVERIFY(back == r);
        QVERIFY(writeSettings(back, conf()));
        // Writing what was read gives the same bytes, so repeated saves do not drift.
        QCOMPARE(readBytes(conf()), first);
    }

    // The schedule, the day lines and the exam date come back as written, in
    // sections of their own after STATISTICS, whose lines stay the same.
    void scheduleRoundTrip()
    {
        // A section the program does not know must come through a full rewrite.
        writeBytes(conf(), "[MINE]\r\nkept=1\r\n");
        LearnerRecord r;
        recordAnswer(r, Quiz::Tone, 4, true);
        // scheduleIndex maps a quiz to its slot in the cards, days and pace arrays; tone and
        // translation are written under P2 and R.
        const int tone = scheduleIndex(Quiz::Tone);
        const int translation = scheduleIndex(Quiz::Translation);
        r.card(tone, 4) = {13.82690327, 2.11121424, 2461049, 2461063};
        r.card(translation, 517) = {0.212, 6.4133, 2461046, 2461047};
        r.days[2461046][size_t(tone)] = {1, 10, 7, 3};
        r.days[2461046][size_t(translation)] = {2, 20, 15, 0};
        r.days[2461049][size_t(tone)] = {1, 1, 1, 0};
        r.examDay = 2461219; // 2026-06-27
        r.pace[size_t(tone)] = {3, 30, 95};
        r.paceDay = 2461049;
        r.paceDaySeconds = 40;

        // The plain copy drops every schedule part so its write gives the STATISTICS-only file;
        // the full write must start with those same bytes.
        LearnerRecord plain = r;
        plain.cards = LearnerRecord().cards;
        plain.days.clear();
        plain.examDay = 0;
        plain.pace = {};
        plain.paceDay = 0;
        plain.paceDaySeconds = 0;
        QVERIFY(writeSettings(plain, conf()));
        const QByteArray statistics = readBytes(conf());

        QVERIFY(writeSettings(r, conf()));
        const QByteArray file = readBytes(conf());
        QVERIFY(file.startsWith(statistics));
        // Parts of one day line follow slot order, the tone part before the translation part.
        QCOMPARE(lineOf(file, "2026-01-05"), QByteArray("2026-01-05=P2:1 10 7 3,R:2 20 15 0"));
        QCOMPARE(lineOf(file, "2026-01-08"), QByteArray("2026-01-08=P2:1 1 1 0"));
        QCOMPARE(lineOf(file, "DATE"), QByteArray("DATE=2026-06-27"));
        // Terms without a card write an empty item, so the card for term 4 follows four commas:
        // item 0 and terms 1 to 3.
        QVERIFY(lineOf(file, "P2").startsWith("P2=,,,,13.82690327 2.11121424 2026-01-08 2026-01-22,,"));
        QVERIFY(lineOf(file, "R").endsWith(",0.212 6.4133 2026-01-05 2026-01-06"));
        QVERIFY(file.contains("[MINE]\r\nkept=1\r\n"));
        // PACE writes a line for each of P2, P, R and L even at zero, then the DAY line.
        QVERIFY(file.contains("[PACE]\r\nP2=3 30 95\r\nP=0 0 0\r\nR=0 0 0\r\nL=0 0 0\r\nDAY=2026-01-08 40\r\n"));

        LearnerRecord back;
        readSettings(back, conf());
        QVERIFY(back == r);
        QVERIFY(writeSettings(back, conf()));
        QCOMPARE(readBytes(conf()), file);

        // A day's old line is replaced, not repeated; a key that is no day
        // stays; the days come in date order.
        writeBytes(conf(), "[DAYS]\r\n2026-01-08=P2:9 9 9 9\r\nnote=mine\r\n2026-01-05=R:1 1 1 1\r\n[X]\r\n");
        QVERIFY(writeSettings(r, conf()));
        QVERIFY(readBytes(conf()).startsWith("[DAYS]\r\nnote=mine\r\n2026-01-05=P2:1 10 7 3,R:2 20 15 0\r\n"
                                             "2026-01-08=P2:1 1 1 0\r\n[X]\r\n"));

        // A pace that does not read whole reads as none, for that quiz only.
        writeBytes(conf(), "[PACE]\r\nP2=3 x 95\r\nR=4 40 99999999999\r\nL=1 2\r\nDAY=soon 40\r\n");
        // back still holds the earlier record, so the check also shows that this read replaces it.
        readSettings(back, conf());
        QCOMPARE(back.pace[size_t(tone)], QuizPace{});
        QCOMPARE(back.pace[size_t(translation)], (QuizPace{4, 40, 2147483647}));
        QCOMPARE(back.pace[size_t(scheduleIndex(Quiz::Listening))], QuizPace{});
        QCOMPARE(back.paceDay, Day(0));
    }

    // A read says how it went; only a read or a missing file replaces the
    // record, a file that cannot be read leaves it as it was.
    void readResult()
    {
        LearnerRecord r;
        recordAnswer(r, Quiz::Tone, 4, true);
        const LearnerRecord graded = r;
        // A missing file resets the record to a fresh one, as on a first run.
        QCOMPARE(readSettings(r, conf()), ReadResult::Missing);
        QVERIFY(r == LearnerRecord());
        r = graded;
        // A folder at the record's path cannot be read; the result is Failed and the graded counts
        // stay.
        QVERIFY(QDir().mkdir(conf()));
        QCOMPARE(readSettings(r, conf()), ReadResult::Failed);
        QVERIFY(r == graded);
        QVERIFY(QDir().rmdir(conf()));
        // A FIFO must also give Failed without waiting for a writer, or this test would hang.
        QVERIFY(::mkfifo(QFile::encodeName(conf()).constData(), 0600) == 0);
        QCOMPARE(readSettings(r, conf()), ReadResult::Failed);
        QVERIFY(r == graded);
        QVERIFY(QFile::remove(conf()));
        // Keys the file lacks take their defaults: QUESTIONS goes back to 0 though the record held
        // 1 before.
        writeBytes(conf(), "[STATISTICS]\r\nNOG= 3\r\n");
        QCOMPARE(readSettings(r, conf()), ReadResult::Read);
        QCOMPARE(r.NOG, 3);
        QCOMPARE(r.QUESTIONS, 0);
    }

    // A part of a day line naming a quiz of a newer version stays as it is
    // when the line is written again; a part naming none goes, as before.
    void newerQuizPartsKept()
    {
        // X is no known quiz, "junk" has no colon, and "Y2 : 9" has blanks and a short count list.
        writeBytes(conf(), "[DAYS]\r\n2026-01-05=P2:1 10 7 3,X:1 2 3 4,R:2 20 15 0\r\n"
                           "2026-01-06=X:5 6 7 8, Y2 : 9\r\n2026-01-07=junk,P:1 1 1 0\r\n");
        LearnerRecord r;
        readSettings(r, conf());
        // at() throws if the day was not read, which would end the test.
        ++r.days.at(2461046)[size_t(scheduleIndex(Quiz::Tone))].gradings;
        QVERIFY(writeSettings(r, conf()));
        const QByteArray file = readBytes(conf());
        // The known parts are written again in slot order, with the unknown part after them as it
        // was read.
        QCOMPARE(lineOf(file, "2026-01-05"), QByteArray("2026-01-05=P2:2 10 7 3,R:2 20 15 0,X:1 2 3 4"));
        QCOMPARE(lineOf(file, "2026-01-06"), QByteArray("2026-01-06=X:5 6 7 8, Y2 : 9"));
        // A part without a quiz name is dropped, while the known P part on the same day stays.
        QCOMPARE(lineOf(file, "2026-01-07"), QByteArray("2026-01-07=P:1 1 1 0"));
        LearnerRecord back;
        readSettings(back, conf());
        QVERIFY(back == r);
    }

    // A damaged value costs that term's card (or that day, or the date) and
    // nothing else; STATISTICS reads the same whatever the new sections hold.
    void damagedSchedule_data()
    {
        QTest::addColumn<QByteArray>("review");
        QTest::addColumn<QByteArray>("days");
        QTest::addColumn<QByteArray>("exam");
        QTest::addColumn<int>("cardsKept");
        QTest::addColumn<int>("daysKept");

        // Each review value fills items 2 and 3 of the P2 line: ",," gives empty item 0 and term
        // 1, then term 2's value, then term 3's.
        const QByteArray good = "3 5 2026-01-05 2026-01-08";
        auto row = [](const char *name, const QByteArray &review, const QByteArray &days, const QByteArray &exam,
                      int cards, int dayLines) { QTest::newRow(name) << review << days << exam << cards << dayLines; };
        row("sound", ",," + good + "," + good, "2026-01-05=P2:1 2 1 1\r\n", "2026-06-27", 2, 1);
        row("stability not a number", ",,x 5 2026-01-05 2026-01-08," + good, "2026-01-05=P2:1 2 1 1\r\n", "2026-06-27",
            1, 1);
        row("difficulty out of range", ",,3 11 2026-01-05 2026-01-08," + good, "", "", 1, 0);
        row("due before last", ",,3 5 2026-01-05 2026-01-04," + good, "", "", 1, 0);
        row("no such date", ",,3 5 2026-02-30 2026-03-04," + good, "", "", 1, 0);
        row("fields missing", ",,3 5," + good, "", "", 1, 0);
        // Seven bytes of junk for the line, an invalid month in the day key and a word for the
        // date lose every card, the day and the exam date.
        row("garbage line", QByteArray("\x01\xff;[=]", 7), "2026-13-01=P2:1 2 1 1\r\n", "soon", 0, 0);
        // The day stays with its readable translation part, though its tone part is unreadable.
        row("day with a bad part", "", "2026-01-05=P2:1 x 1 1,R:1 2 1 0\r\n", "", 0, 1);
        // A NUL costs only the item holding it; term 3's card after it is still read.
        row("NUL in the section", QByteArray(",,\0,", 4) + good, "", "", 1, 0);
    }

    void damagedSchedule()
    {
        QFETCH(QByteArray, review);
        QFETCH(QByteArray, days);
        QFETCH(QByteArray, exam);
        QFETCH(int, cardsKept);
        QFETCH(int, daysKept);

        LearnerRecord r;
        recordAnswer(r, Quiz::Pinyin, 2, true);
        recordAnswer(r, Quiz::Tone, 3, false);
        QVERIFY(writeSettings(r, conf()));
        const QByteArray statistics = readBytes(conf());
        // The new sections before and after the old one.
        writeBytes(conf(), "[REVIEW]\r\nP2=" + review + "\r\n[DAYS]\r\n" + days + statistics +
                               "[EXAM]\r\nDATE=" + exam + "\r\n[REVIEW]\r\nP=" + review + "\r\n");

        LearnerRecord back;
        readSettings(back, conf());
        // Whatever the new sections hold, the STATISTICS lists and totals read as written.
        QCOMPARE(back.lists, r.lists);
        QCOMPARE(back.QUESTIONS, r.QUESTIONS);
        int kept = 0;
        for (int t = 1; t <= kTermCount; ++t)
            kept += back.card(scheduleIndex(Quiz::Tone), t).reviewed() ? 1 : 0;
        QCOMPARE(kept, cardsKept);
        // Only in the sound row does term 2 keep its card, so only then are its values compared.
        if (cardsKept == 2)
            QCOMPARE(back.card(scheduleIndex(Quiz::Tone), 2), (ReviewCard{3, 5, 2461046, 2461049}));
        QCOMPARE(int(back.days.size()), daysKept);
        QCOMPARE(back.examDay, exam == "2026-06-27" ? Day(2461219) : Day(0));
        // A second REVIEW section is read like the first, as for any section.
        QCOMPARE(back.card(scheduleIndex(Quiz::Pinyin), 3).reviewed(),
                 back.card(scheduleIndex(Quiz::Tone), 3).reviewed());
    }

    void listLength_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("head");

        QStringList ten{"x"};
        for (int i = 1; i <= 9; ++i)
            ten << QString::number(i);
        // Item 0 keeps any text, "x" here; items after the tenth default to "0".
        QTest::newRow("10 items") << QByteArray("x,1,2,3,4,5,6,7,8,9") << ten;

        QByteArray many;
        QStringList first518{QString()};
        for (int i = 1; i < 600; ++i) {
            many += ',' + QByteArray::number(i);
            if (i <= kTermCount)
                first518 << QString::number(i);
        }
        // Items past kTermCount are dropped: head keeps the empty item 0 and 1 to 517, out of 599
        // numbers.
        QTest::newRow("600 items") << many << first518;
        QTest::newRow("no items") << QByteArray() << QStringList{QString()};
        // Empty items become "0", but item 0 stays empty.
        QTest::newRow("empty items are 0") << QByteArray(",,5,,7") << QStringList{"", "0", "5", "0", "7"};
        // Non-numeric text is kept as written, and the two trailing empty items become "0".
        QTest::newRow("odd text kept") << QByteArray("3, 4x,,") << QStringList{"3", " 4x", "0", "0"};
        // Everything after a NUL is ignored, unlike the REVIEW lines, where a NUL costs only its
        // own item.
        QTest::newRow("NUL ends the list") << bytes(",5,6\0,7,8") << QStringList{"", "5", "6"};

        // ",1234567" is 8 characters: 3499 of them hold 437 items and ",12".
        QByteArray longList;
        QStringList cut{QString()};
        for (int i = 1; i <= kTermCount; ++i)
            longList += ",1234567";
        for (int i = 1; i <= 437; ++i)
            cut << QStringLiteral("1234567");
        // The item cut short at the limit is kept as the text that remains.
        cut << QStringLiteral("12");
        QTest::newRow("over 3499 characters") << longList << cut;
    }
    void listLength()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, head);
        writeBytes(conf(), "[STATISTICS]\nR_NOGPT=" + stored + "\n");
        LearnerRecord r;
        readSettings(r, conf());
        const QStringList &l = r.list(R_NOGPT).texts();
        QCOMPARE(l.size(), kStatItems);
        QCOMPARE(l.mid(0, head.size()), head);
        for (int i = int(head.size()); i < kStatItems; ++i)
            QCOMPARE(l[i], QStringLiteral("0"));

        QVERIFY(writeSettings(r, conf()));
        const QByteArray line = lineOf(readBytes(conf()), "R_NOGPT");
        // However many items were read, the line is written with exactly kStatItems items.
        QCOMPARE(line.count(','), kStatItems - 1);
        QVERIFY(line.startsWith("R_NOGPT=" + head.join(u',').toLatin1()));
        LearnerRecord back;
        readSettings(back, conf());
        // The read after the write gives the same texts, so cutting and padding happen once.
        QCOMPARE(back.list(R_NOGPT).texts(), l);
    }

    void counters_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QByteArray>("written");
        // Non-negative values are written with one leading space, negatives with their sign only.
        QTest::newRow("leading space") << QByteArray(" 12") << 12 << QByteArray(" 12");
        QTest::newRow("negative") << QByteArray("-3") << -3 << QByteArray("-3");
        QTest::newRow("empty") << QByteArray("") << 0 << QByteArray(" 0");
        QTest::newRow("not a number") << QByteArray("abc") << 0 << QByteArray(" 0");
        QTest::newRow("trailing text") << QByteArray("708 x") << 708 << QByteArray(" 708");
        // Fractions round half to even: 2.5 gives 2, 3.5 gives 4, and the "67.5x" row gives 68.
        QTest::newRow("half to even, down") << QByteArray("2.5") << 2 << QByteArray(" 2");
        QTest::newRow("half to even, up") << QByteArray("3.5") << 4 << QByteArray(" 4");
        QTest::newRow("fraction rounds") << QByteArray("67.5x") << 68 << QByteArray(" 68");
        QTest::newRow("sign only") << QByteArray("-") << 0 << QByteArray(" 0");
        // The quotes are removed by the INI reader before the number is parsed.
        QTest::newRow("quoted") << QByteArray("\"12\"") << 12 << QByteArray(" 12");
        QTest::newRow("past 16 bits") << QByteArray("40000") << 40000 << QByteArray(" 40000");
        // Values beyond 32 bits clamp to the nearest bound instead of wrapping.
        QTest::newRow("huge clamps") << QByteArray("99999999999999") << kMax32 << QByteArray(" 2147483647");
        QTest::newRow("huge negative clamps")
            << QByteArray("-99999999999999") << std::numeric_limits<qint32>::min() << QByteArray("-2147483648");
    }
    void counters()
    {
        QFETCH(QByteArray, stored);
        QFETCH(qint32, value);
        QFETCH(QByteArray, written);
        writeBytes(conf(), "[STATISTICS]\nNOG=" + stored + "\n");
        LearnerRecord r;
        readSettings(r, conf());
        QCOMPARE(r.NOG, value);
        // Only NOG was in the file, so SCORE stays 0.
        QCOMPARE(r.SCORE, 0);
        QVERIFY(writeSettings(r, conf()));
        QCOMPARE(lineOf(readBytes(conf()), "NOG"), "NOG=" + written);
    }

    void name_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("name");
        // The name is kept as raw bytes with no encoding conversion, both when read and when
        // written.
        QTest::newRow("ascii") << QByteArray("Taro") << QByteArray("Taro");
        QTest::newRow("Shift-JIS") << QByteArray("\x93\x63\x92\x86\x91\xBE\x98\x59")
                                   << QByteArray("\x93\x63\x92\x86\x91\xBE\x98\x59");
        // A two-byte character whose second byte is 0x5C, the backslash byte, must come through
        // with no escape processing.
        QTest::newRow("trail byte 0x5C") << QByteArray("\x83\x5C\x83\x74\x83\x67")
                                         << QByteArray("\x83\x5C\x83\x74\x83\x67");
        QTest::newRow("254 bytes") << QByteArray(254, 'n') << QByteArray(254, 'n');
        // The name keeps at most 254 bytes: 150 two-byte pairs are cut to 127.
        QTest::newRow("300 bytes cut to 254")
            << QByteArray("\x82\xA0").repeated(150) << QByteArray("\x82\xA0").repeated(127);
    }
    void name()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, name);
        writeBytes(conf(), "[STATISTICS]\r\nNAME=" + stored + "\r\n");
        LearnerRecord r;
        readSettings(r, conf());
        QCOMPARE(r.NAME, name);
        QVERIFY(writeSettings(r, conf()));
        QCOMPARE(lineOf(readBytes(conf()), "NAME"), "NAME=" + name);
    }

    void otherContentSurvives_data()
    {
        QTest::addColumn<QByteArray>("eol");
        QTest::newRow("CRLF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
    }
    void otherContentSurvives()
    {
        QFETCH(QByteArray, eol);
        // A comment, a [Window] section with its own NAME, a lower-case [statistics] with spaced
        // keys and an extra key, and an [Other] section with its own SCORE.
        const QByteArray before = withEol("; kept\n[Window]\nLeft=10\nNAME=w\n\n"
                                          "[statistics]\nName = abc\nExtra=1\nscore = 7\n\n"
                                          "[Other]\nSCORE=8\n",
                                          eol);
        writeBytes(conf(), before);
        LearnerRecord r;
        readSettings(r, conf());
        // The lower-case section and key spellings are matched.
        QCOMPARE(r.NAME, QByteArray("abc"));
        QCOMPARE(r.SCORE, 7);
        QVERIFY(writeSettings(r, conf()));

        QByteArray keys = freshKeys(eol);
        keys.replace("NAME=", "NAME=abc").replace("SCORE= 0", "SCORE= 7");
        const QByteArray name = "NAME=abc" + eol;
        const QByteArray score = "SCORE= 7" + eol;
        // rest holds the keys that follow NAME and SCORE in freshKeys, QUESTIONS onwards, which
        // the write appends after the section's last line.
        const QByteArray rest = keys.mid(name.size() + score.size());
        // NAME and SCORE are rewritten where they stood, Extra stays between them, and the blank
        // line before [Other] is kept.
        const QByteArray after = withEol("; kept\n[Window]\nLeft=10\nNAME=w\n\n[statistics]\n", eol) + name +
                                 "Extra=1" + eol + score + rest + withEol("\n[Other]\nSCORE=8\n", eol);
        QCOMPARE(readBytes(conf()), after);
    }

    // A conf.ini saved by another system or editor: classic Mac OS line ends,
    // a UTF-8 mark, UTF-16 with its mark. It reads to the same record as its
    // CRLF twin, and the next write replaces that record in place.
    void foreignFile_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("eol");
        QTest::newRow("LF") << "UTF-8" << QByteArray("\n");
        QTest::newRow("CR only") << "UTF-8" << QByteArray("\r");
        QTest::newRow("UTF-8 mark, CRLF") << "UTF-8 BOM" << QByteArray("\r\n");
        QTest::newRow("UTF-8 mark, CR only") << "UTF-8 BOM" << QByteArray("\r");
        QTest::newRow("UTF-16LE mark, CRLF") << "UTF-16LE" << QByteArray("\r\n");
        QTest::newRow("UTF-16BE mark, CRLF") << "UTF-16BE" << QByteArray("\r\n");
        QTest::newRow("UTF-16LE mark, CR only") << "UTF-16LE" << QByteArray("\r");
        QTest::newRow("UTF-16BE mark, LF") << "UTF-16BE" << QByteArray("\n");
    }
    void foreignFile()
    {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, eol);
        // The name is given as UTF-8 bytes; lists shorter than kTermCount are padded with "0" when
        // read.
        const QByteArray text =
            "; written elsewhere\n[Window]\nLeft=10\n\n[STATISTICS]\nNAME=\xE5\xA4\xAA\xE9\x83\x8E\n"
            "SCORE= 12\nQUESTIONS= 20\nRATE= 60\nNOG= 2\nP_NOGPT=,2,1,0,3\nP_NORPT=,1,1,0,3\n"
            "R_NOGPT=,4\nR_NORPT=,2\n[Other]\nX=1\n";
        // The CRLF UTF-8 copy is read first and serves as the record every variant must match.
        writeBytes(conf(), withEol(text, "\r\n"));
        LearnerRecord twin;
        readSettings(twin, conf());
        QCOMPARE(twin.SCORE, 12);
        QCOMPARE(twin.NAME, QByteArray("\xE5\xA4\xAA\xE9\x83\x8E"));
        QCOMPARE(twin.list(P_NORPT).text(4), QStringLiteral("3"));

        QByteArray file = withEol(text, eol);
        const bool utf16 = encoding.startsWith(u"UTF-16");
        if (utf16) {
            const bool le = encoding == u"UTF-16LE";
            QStringEncoder encode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            // The mark is prepended by hand because the encoder is built without the flag that
            // writes one.
            file = (le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + QByteArray(encode(QString::fromUtf8(file)));
        } else if (encoding == u"UTF-8 BOM") {
            file.prepend("\xEF\xBB\xBF");
        }
        writeBytes(conf(), file);
        LearnerRecord r;
        readSettings(r, conf());
        QVERIFY(r == twin);

        // A grading: one [STATISTICS], every other line kept, and the same
        // bytes as the write over the UTF-8 text with those line ends.
        recordAnswer(r, Quiz::Pinyin, 1, true);
        recordGrading(r, Quiz::Pinyin, 1, 1);
        QVERIFY(writeSettings(r, conf()));
        const QByteArray after = readBytes(conf());
        QCOMPARE(after.count("[STATISTICS]"), 1);
        const QString utf8Twin = m_dir->filePath(QStringLiteral("utf8.ini"));
        // The expected result comes from the same text as UTF-8, marked unless it was plain UTF-8,
        // so a UTF-16 file must end up written as UTF-8 with the mark.
        writeBytes(utf8Twin, (encoding == u"UTF-8" ? QByteArray() : QByteArray("\xEF\xBB\xBF")) + withEol(text, eol));
        QVERIFY(writeSettings(r, utf8Twin));
        QCOMPARE(after, readBytes(utf8Twin));
        QVERIFY(after.contains("; written elsewhere" + eol + "[Window]" + eol + "Left=10" + eol));
        QVERIFY(after.endsWith(eol + "[Other]" + eol + "X=1" + eol));
        // A CR-only file must not gain LFs anywhere.
        if (eol == "\r")
            QVERIFY(!after.contains('\n'));
        LearnerRecord back;
        readSettings(back, conf());
        QVERIFY(back == r);
        QCOMPARE(back.SCORE, 13);
        QCOMPARE(back.NOG, 3);
        QCOMPARE(back.list(P_NOGPT).text(1), QStringLiteral("3"));
        // The R_NORPT item the grading did not touch keeps its value.
        QCOMPARE(back.list(R_NORPT).text(1), QStringLiteral("2"));
    }

    // Counts edited by hand to below zero or to a fraction count as 0 for
    // coverage and the correct rate, and stay in the file as they are until a
    // grading counts them.
    void oddCounts()
    {
        QByteArray minusOnes;
        for (int t = 1; t <= kTermCount; ++t)
            minusOnes += ",-1";
        QByteArray file = "[STATISTICS]\r\n";
        for (const char *key : {"P_NOGPT", "P_NORPT", "P2_NOGPT", "P2_NORPT"})
            file += QByteArray(key) + '=' + minusOnes + "\r\n";
        // Translation terms 1 to 6: graded 2.5, 3, -1, 4, 2, "2.0" and right 0.5, 2.5, 0, -2, 1,
        // 1.
        file += "R_NOGPT=,2.5,3,-1,4,2,2.0\r\nR_NORPT=,0.5,2.5,0,-2,1,1\r\n";
        writeBytes(conf(), file);
        LearnerRecord r;
        readSettings(r, conf());

        const Coverage c = computeCoverage(r);
        QCOMPARE(c.pinyin, 0); // every term at -1 was read as answered right
        QCOMPARE(c.translation, 0);
        QVERIFY(!correctRate(r, Quiz::Pinyin, 1));
        QVERIFY(!correctRate(r, Quiz::Translation, 1)); // graded 2.5 times: never graded
        // Term 2 was graded 3 times and its right count 2.5 is not whole, so it counts as 0 and
        // the rate is 0.
        QCOMPARE(correctRate(r, Quiz::Translation, 2), 0.0);
        QVERIFY(!correctRate(r, Quiz::Translation, 3));
        // Term 4: graded 4, right -2 counts as 0, so 0 percent.
        QCOMPARE(correctRate(r, Quiz::Translation, 4), 0.0);
        QCOMPARE(correctRate(r, Quiz::Translation, 5), 50.0); // whole counts as ever
        QCOMPARE(correctRate(r, Quiz::Translation, 6), 50.0); // "2.0" is whole

        QVERIFY(writeSettings(r, conf()));
        QByteArray now = readBytes(conf());
        // Untouched items are written back as their original text, not as parsed numbers.
        QCOMPARE(lineOf(now, "P_NORPT"), "P_NORPT=" + minusOnes);
        QVERIFY(lineOf(now, "R_NOGPT").startsWith("R_NOGPT=,2.5,3,-1,4,2,2.0,0,"));
        QVERIFY(lineOf(now, "R_NORPT").startsWith("R_NORPT=,0.5,2.5,0,-2,1,1,0,"));

        // A grading counts on from 0; what it does not touch stays.
        recordAnswer(r, Quiz::Translation, 1, true);
        recordAnswer(r, Quiz::Translation, 2, false);
        recordAnswer(r, Quiz::Pinyin, 3, true);
        QVERIFY(writeSettings(r, conf()));
        now = readBytes(conf());
        QVERIFY(lineOf(now, "R_NOGPT").startsWith("R_NOGPT=,1,4,-1,4,2,2.0,0,"));
        QVERIFY(lineOf(now, "R_NORPT").startsWith("R_NORPT=,1,2.5,0,-2,1,1,0,"));
        QVERIFY(lineOf(now, "P_NOGPT").startsWith("P_NOGPT=,-1,-1,1,-1,"));
        // One pinyin term right out of 517 is still below 1 percent, so coverage stays 0.
        QCOMPARE(computeCoverage(r).pinyin, 0);
        // Term 1 is now graded 1 and right 1, which gives 100 percent.
        QCOMPARE(correctRate(r, Quiz::Translation, 1), 100.0);
    }

    // Counts at the edge of 32 bits or past it read bounded, where they are
    // read: per term and per day alike; a grading counts on without wrapping.
    void extremeCounts()
    {
        const QByteArray huge(400, '9');
        // Term 1 sits at the maximum, term 2 holds 400 nines and term 3 is one past the maximum; a
        // second day repeats this for the day counts.
        writeBytes(conf(), "[STATISTICS]\r\nP_NOGPT=,2147483647," + huge + ",2147483648\r\nP_NORPT=,2147483647," +
                               huge +
                               ",1\r\n[DAYS]\r\n2026-02-26=P2:1 2147483647 2147483647 0,R:1 2147483647 2147483647 0\r\n"
                               "2026-02-27=P2:2147483648 99999999999 5 9,R:1 5 9 600\r\n");
        LearnerRecord r;
        readSettings(r, conf());
        for (int t = 1; t <= 3; ++t)
            QCOMPARE(r.list(P_NOGPT).count(t), kMax32);
        QCOMPARE(r.list(P_NORPT).count(2), kMax32);
        // Term 2 is clamped in both lists, so max over max gives 100 percent.
        QCOMPARE(correctRate(r, Quiz::Pinyin, 2), 100.0);

        const size_t tone = size_t(scheduleIndex(Quiz::Tone));
        const size_t translation = size_t(scheduleIndex(Quiz::Translation));
        const Day first = QDate(2026, 2, 26).toJulianDay();
        QCOMPARE(r.days.at(first)[tone], (QuizDay{1, kMax32, kMax32, 0}));
        QCOMPARE(r.days.at(first)[translation], (QuizDay{1, kMax32, kMax32, 0}));
        // Never more right than answered, nor more first right than right.
        QCOMPARE(r.days.at(first + 1)[tone], (QuizDay{kMax32, kMax32, 5, 5}));
        // Here 9 right of 5 answered becomes 5, and 600 becomes 5.
        QCOMPARE(r.days.at(first + 1)[translation], (QuizDay{1, 5, 5, 5}));

        // Term 2 is graded at the maximum; one more answer leaves it there instead of wrapping.
        recordAnswer(r, Quiz::Pinyin, 2, true);
        QCOMPARE(r.list(P_NOGPT).text(2), QStringLiteral("2147483647"));
        QVERIFY(writeSettings(r, conf()));
        LearnerRecord back;
        readSettings(back, conf());
        QVERIFY(back == r);
    }

    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint32>("score");
        QTest::addColumn<QString>("firstCount");

        constexpr qsizetype big = 50 * 1024 * 1024;
        QTest::newRow("binary garbage") << randomBytes(1 << 20, 1) << 0 << "0";
        // The garbage may end mid-line, so a line end comes before the header.
        QTest::newRow("garbage, then the section") << randomBytes(1 << 16, 2) + "\n[STATISTICS]\nSCORE=4\n" << 4 << "0";
        QTest::newRow("only NULs") << QByteArray(1 << 20, '\0') << 0 << "0";
        // A NUL ends the value: before the digits nothing is left, so 0; after "12" the value is
        // 12.
        QTest::newRow("NUL before the number") << bytes("[STATISTICS]\nSCORE=\0 12\n") << 0 << "0";
        QTest::newRow("NUL after the number") << bytes("[STATISTICS]\nSCORE=12\0 34\n") << 12 << "0";
        QTest::newRow("no '=' anywhere") << QByteArray("[STATISTICS]\nSCORE 5\nP_NOGPT ,1\n") << 0 << "0";
        QTest::newRow("50 MB line") << QByteArray(big, 'A') << 0 << "0";
        // A 50 MB line with no '=' inside the section is skipped, and the SCORE after it is still
        // read.
        QTest::newRow("50 MB line inside the section") << "[STATISTICS]\n" + QByteArray(big, 'x') + "\nSCORE= 3\n"
                                                       << 3 << "0";
        // The list line is cut and every kept item is "1"; SCORE after the long line is still
        // read.
        QTest::newRow("50 MB list") << "[STATISTICS]\nP_NOGPT=" + QByteArray("1,").repeated(big / 2) + "\nSCORE= 3\n"
                                    << 3 << "1";
    }
    void damagedFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint32, score);
        QFETCH(QString, firstCount);
        writeBytes(conf(), file);
        LearnerRecord r;
        readSettings(r, conf());
        QCOMPARE(r.SCORE, score);
        // No row holds a readable NAME, so it stays empty whatever else was recovered.
        QCOMPARE(r.NAME, QByteArray());
        QCOMPARE(r.list(P_NOGPT).size(), kStatItems);
        QCOMPARE(r.list(P_NOGPT).text(1), firstCount);
        QCOMPARE(r.list(P_NOGPT).text(kTermCount), firstCount);

        // The record can still be written, and reads back as it is held.
        recordAnswer(r, Quiz::Translation, 3, true);
        QVERIFY(writeSettings(r, conf()));
        LearnerRecord back;
        readSettings(back, conf());
        QVERIFY(back == r);
    }

    void unwritableFolder_data()
    {
        QTest::addColumn<bool>("underAFile");
        QTest::newRow("folder is a file") << true;
        QTest::newRow("read-only folder") << false;
    }
    void unwritableFolder()
    {
        QFETCH(bool, underAFile);
        LearnerRecord r;
        recordAnswer(r, Quiz::Pinyin, 1, true);
        if (underAFile) {
            // A regular file stands where the folder should be, so no file can be made below it;
            // the file must stay as it was.
            const QString notADir = m_dir->filePath(QStringLiteral("program"));
            writeBytes(notADir, "old");
            QVERIFY(!writeSettings(r, notADir + QStringLiteral("/conf.ini")));
            QCOMPARE(readBytes(notADir), QByteArray("old"));
            return;
        }
        if (runningAsRoot())
            QSKIP("root writes into read-only folders; the folder-is-a-file row covers this");
        const QString dir = m_dir->filePath(QStringLiteral("ro"));
        QVERIFY(QDir().mkdir(dir));
        const QString path = dir + QStringLiteral("/conf.ini");
        writeBytes(path, "[STATISTICS]\nSCORE= 5\n");
        // Without write permission on the folder the write must fail even though conf.ini itself
        // stays writable, since the new contents are first put into a separate file beside it.
        QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The guard gives the permission back so QTemporaryDir can remove the folder.
        auto restore = qScopeGuard([&] {
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        QVERIFY(!writeSettings(r, path));
        QCOMPARE(readBytes(path), QByteArray("[STATISTICS]\nSCORE= 5\n"));
        // The failed write leaves the record in memory as it was, with its one right answer.
        QCOMPARE(r.SCORE, 1);
    }

    void interruptedWrite()
    {
        const QByteArray old = "[Window]\nLeft=1\n[STATISTICS]\nSCORE= 5\n";
        writeBytes(conf(), old);
        LearnerRecord r;
        readSettings(r, conf());
        kivora::recordAnswer(r, Quiz::Translation, 7, true);

        // Stand in for a crash after the new contents are written, before
        // they replace conf.ini.
        QByteArray confThen = "<not reached>";
        // The third argument runs once the new contents are ready and before they replace
        // conf.ini; returning false stops the write there.
        QVERIFY(!writeSettings(r, conf(), [&] {
            confThen = readBytes(conf());
            return false;
        }));
        QCOMPARE(confThen, old); // the new contents were complete by then, elsewhere
        QCOMPARE(readBytes(conf()), old);
        // The abandoned temporary file is removed, so only conf.ini is left.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"conf.ini"});

        QVERIFY(writeSettings(r, conf(), [] { return true; }));
        LearnerRecord back;
        readSettings(back, conf());
        // The read gave SCORE 5 and one right answer makes it 6.
        QCOMPARE(back.SCORE, 6);
        QVERIFY(readBytes(conf()).startsWith("[Window]\nLeft=1\n[STATISTICS]\nSCORE= 6\n"));
    }

    void diskFull_data()
    {
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("file size limit") << false;
        QTest::newRow("full 64 KiB tmpfs") << true;
    }
    void diskFull()
    {
        // A write that does not fit must leave the old file whole and say so.
        // The limit on file size fails the same flush as a full disk and works
        // without privileges; the tmpfs row sweeps real fill levels.
        QFETCH(bool, tmpfs);
        QString dir = m_dir->path();
        if (tmpfs) {
            if (!runningAsRoot())
                QSKIP("mounting a small tmpfs needs root; the file-size-limit row covers the failing flush");
            dir = m_dir->filePath(QStringLiteral("fs"));
            QVERIFY(QDir().mkdir(dir));
            const QByteArray target = QFile::encodeName(dir);
            // The tmpfs holds 64 KiB; its folder is unmounted in cleanup.
            if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
                QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: ") +
                                 QString::fromLocal8Bit(strerror(errno))));
            m_mount = target;
        }
        const QString path = dir + QStringLiteral("/conf.ini");
        const QString filler = dir + QStringLiteral("/filler");
        writeBytes(path, "[Window]\nLeft=3\n");
        LearnerRecord r = seasonedRecord();
        QVERIFY(writeSettings(r, path));
        QByteArray onDisk = readBytes(path);
        const qint64 size = onDisk.size();
        // The record must lie between one page and Qt's write buffer, so the room values below
        // cover the failing flush.
        QVERIFY2(size > 4096 && size < 16384, qPrintable(QString::number(size)));

        QList<qint64> rooms;
        if (tmpfs) {
            // Finely around the size of the file, coarsely up to an empty disk.
            for (qint64 room = 0; room <= size + 8192; room += 512)
                rooms.append(room);
            rooms += {32 * 1024, 48 * 1024, 64 * 1024};
        } else {
            // Byte limits for the file: nothing, one byte, around a page, half the file, one byte
            // short, and no limit.
            rooms = {0, 1, 4095, 4096, size / 2, size - 1, -1}; // -1: no limit
        }
        int refused = 0;
        for (qint64 room : rooms) {
            const QByteArray where = "room " + QByteArray::number(room);
            // A different term is answered each time, so every write has new contents to compare.
            recordAnswer(r, Quiz::Translation, int(1 + room % kTermCount), true);
            bool ok = false;
            if (tmpfs) {
                struct statvfs fs {};
                QVERIFY(::statvfs(QFile::encodeName(dir).constData(), &fs) == 0);
                // Free bytes as an unprivileged process sees them, blocks times fragment size.
                const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
                // The filler leaves exactly room bytes free; it is removed after the write so the
                // next round measures afresh.
                if (free > room)
                    writeBytes(filler, QByteArray(free - room, 'f'));
                ok = writeSettings(r, path);
                QFile::remove(filler);
            } else {
                rlimit old{};
                QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
                rlimit limit = old;
                if (room >= 0)
                    limit.rlim_cur = rlim_t(room);
                // SIGXFSZ is ignored so that writing past the limit makes the write fail instead
                // of killing the test process; limit and handler are then restored.
                const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
                ok = writeSettings(r, path);
                ::setrlimit(RLIMIT_FSIZE, &old);
                std::signal(SIGXFSZ, oldHandler);
            }
            const QByteArray now = readBytes(path);
            // A successful write must read back in full, with the [Window] section still first;
            // its bytes become the new reference.
            if (ok) {
                LearnerRecord back;
                readSettings(back, path);
                QVERIFY2(back == r, where);
                QVERIFY2(now.startsWith("[Window]\nLeft=3\n"), where);
                onDisk = now;
            } else {
                // A refused write must leave the last good file byte for byte.
                QVERIFY2(now == onDisk, where);
                ++refused;
            }
            // With less room than the file's size the write cannot fit and must be refused.
            if (room >= 0 && room < size)
                QVERIFY2(!ok, where);
            // Without a limit, or with 8 KiB more than the file, the write must succeed.
            if (room < 0 || room >= size + 8192)
                QVERIFY2(ok, where);
            // No temporary file may be left, after a success or a refusal.
            QCOMPARE(filesIn(dir), QStringList{"conf.ini"});
        }
        // At least one refusal proves the failing path was exercised.
        QVERIFY(refused > 0);
    }

    void unusualConf_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint32>("score"); // as read
        QTest::addColumn<bool>("writes");
        // score is the SCORE after the read, and writes says whether the write must succeed; only
        // the symlink to a regular record does both.
        QTest::newRow("FIFO") << "fifo" << 0 << false;
        QTest::newRow("symlink to /dev/zero") << "zero" << 0 << false;
        QTest::newRow("a folder") << "folder" << 0 << false;
        QTest::newRow("larger than any record") << "huge" << 0 << false;
        QTest::newRow("symlink to a record") << "link" << 5 << true;
    }
    void unusualConf()
    {
        // Only a regular file of sane size is read; anything else is not
        // read at all (the record stays as it was) and is never written over.
        QFETCH(QString, kind);
        QFETCH(qint32, score);
        QFETCH(bool, writes);
        const QByteArray record = "[STATISTICS]\nSCORE= 5\n";
        const QString target = m_dir->filePath(QStringLiteral("target.ini"));
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(QFile::encodeName(conf()).constData(), 0600) == 0);
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), conf()));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(conf()));
        } else if (kind == QLatin1String("huge")) {
            writeBytes(conf(), record);
            QFile f(conf());
            // The file is made one byte over the size the reader accepts.
            QVERIFY(f.resize(IniFile::kMaxSize + 1)); // sparse: costs no disk
        } else {
            writeBytes(target, record);
            QVERIFY(QFile::link(target, conf()));
        }
        // Taken before the child runs, to compare what conf.ini is afterwards.
        const QFileInfo before(conf());

        // In a child, so that a hang or an endless read fails the test instead
        // of stalling it. The read itself is immediate; the limit is generous
        // because the write syncs to disk, which a busy machine can slow.
        const int code = runInChild(
            [&] {
                LearnerRecord r;
                // "stale" shows whether the read replaced the record: it must stay after a refused
                // read and be gone after a real one.
                r.NAME = "stale";
                // Each step returns its own code, 4, 1, 2 or 3, so a failing code names the step.
                if (readSettings(r, conf()) != (writes ? ReadResult::Read : ReadResult::Failed))
                    return 4;
                if (r.SCORE != score || r.NAME != (writes ? QByteArray() : QByteArray("stale")))
                    return 1;
                recordAnswer(r, Quiz::Pinyin, 1, true);
                if (writeSettings(r, conf()) != writes)
                    return 2;
                // At start-up the program moves to the user folder instead.
                const QString chosen = chooseConfPath(m_dir->path(), m_dir->filePath(QStringLiteral("user")));
                return (chosen == conf()) == writes ? 0 : 3;
            },
            5000);
        QCOMPARE(code, 0);

        const QFileInfo after(conf());
        // The write must not replace a symlink or a folder with a regular file.
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        if (writes) {
            LearnerRecord back;
            readSettings(back, target);
            // Through the symlink the record got one right answer, 5 to 6, written into the link's
            // target.
            QCOMPARE(back.SCORE, 6);
        } else {
            QCOMPARE(after.isFile(), before.isFile());
            QCOMPARE(after.size(), before.size());
            // A folder is not listed by filesIn, so that row expects no files at all.
            QCOMPARE(filesIn(m_dir->path()), before.isDir() ? QStringList() : QStringList{"conf.ini"});
            QVERIFY(filesIn(m_dir->filePath(QStringLiteral("user"))).isEmpty()); // nothing to seed from
        }
    }

    void leftoversRemovedByGoodWrite()
    {
        // What a kill between writing and renaming leaves behind.
        writeBytes(conf(), "[STATISTICS]\nSCORE= 5\n");
        // Names made by the write: a dot, the record's name, the kivora tag, a dash and six
        // letters or digits.
        const QStringList leftovers{".conf.ini.kivora-Ab3dE9", ".conf.ini.kivora-000000"};
        // The learner's own copies, whatever they are called, stay.
        const QStringList others{"conf.ini.bak",
                                 "conf.ini.backup",
                                 "conf.ini.Ab3dE9",
                                 ".conf.ini.kivora-Ab3dE",
                                 ".conf.ini.kivora-Ab3dE9x",
                                 ".conf.ini.kivora-Ab-dE9",
                                 ".other.ini.kivora-Ab3dE9"};
        for (const QString &name : leftovers + others)
            writeBytes(m_dir->filePath(name), "[STATISTICS]\nSCORE= 4\n");
        // A folder with a matching name is never removed.
        QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral(".conf.ini.kivora-zzzzzz"))));
        QStringList all = leftovers + others + QStringList{"conf.ini"};
        all.sort();

        LearnerRecord r;
        readSettings(r, conf());
        recordAnswer(r, Quiz::Pinyin, 1, true);
        // An abandoned write removes no leftovers.
        QVERIFY(!writeSettings(r, conf(), [] { return false; }));
        QCOMPARE(filesIn(m_dir->path()), all);

        // A successful write removes exactly the two leftovers and keeps every other file and the
        // folder.
        QVERIFY(writeSettings(r, conf()));
        QStringList kept = others + QStringList{"conf.ini"};
        kept.sort();
        QCOMPARE(filesIn(m_dir->path()), kept);
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral(".conf.ini.kivora-zzzzzz"))).isDir());
        readSettings(r, conf());
        // The record was read at 5 and one right answer made it 6.
        QCOMPARE(r.SCORE, 6);
    }

    // ---- update rules ------------------------------------------------------

    void answerCounts_data()
    {
        QTest::addColumn<int>("quiz");
        QTest::addColumn<int>("tkey");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("gradedAfter");
        QTest::addColumn<QString>("rightAfter");
        QTest::newRow("pinyin, right") << int(Quiz::Pinyin) << 5 << true << "0"
                                       << "1"
                                       << "1";
        QTest::newRow("tone, wrong") << int(Quiz::Tone) << 1 << false << "0"
                                     << "1"
                                     << "0";
        QTest::newRow("translation, last term") << int(Quiz::Translation) << 517 << true << "3"
                                                << "4"
                                                << "4";
        // The leading number of " 5x" counts, so one answer makes it 6 in both lists.
        QTest::newRow("odd text") << int(Quiz::Pinyin) << 2 << true << " 5x"
                                  << "6"
                                  << "6";
        QTest::newRow("past 16 bits") << int(Quiz::Translation) << 9 << true << "32767"
                                      << "32768"
                                      << "32768";
        // At the maximum the count stays there instead of wrapping.
        QTest::newRow("stops at 32-bit max") << int(Quiz::Pinyin) << 9 << true << "2147483647"
                                             << "2147483647"
                                             << "2147483647";
        // A count below zero or a fraction starts again from 0, so one answer makes it 1.
        QTest::newRow("below zero counts from 0") << int(Quiz::Translation) << 4 << true << "-1"
                                                  << "1"
                                                  << "1";
        QTest::newRow("fraction counts from 0") << int(Quiz::Tone) << 4 << true << "2.5"
                                                << "1"
                                                << "1";
        // A wrong answer clamps the graded count to the maximum and leaves the right count as its
        // original text.
        QTest::newRow("huge text") << int(Quiz::Pinyin) << 9 << false << "99999999999"
                                   << "2147483647"
                                   << "99999999999";
    }
    void answerCounts()
    {
        QFETCH(int, quiz);
        QFETCH(int, tkey);
        QFETCH(bool, right);
        QFETCH(QString, before);
        QFETCH(QString, gradedAfter);
        QFETCH(QString, rightAfter);
        const Quiz q = Quiz(quiz);
        LearnerRecord r;
        r.list(nogList(q)).set(tkey, before);
        r.list(norList(q)).set(tkey, before);
        LearnerRecord expected = r;
        expected.list(nogList(q)).set(tkey, gradedAfter);
        expected.list(norList(q)).set(tkey, rightAfter);
        // Each answer also adds one question, and one point when right.
        expected.QUESTIONS = 1;
        expected.SCORE = right ? 1 : 0;

        kivora::recordAnswer(r, q, tkey, right);
        // Comparing whole records shows that only the two items of this term moved.
        QVERIFY(r == expected); // no other list or element moved
    }

    void answerTotals()
    {
        LearnerRecord r;
        // Terms 0 and 518 lie outside 1 to 517: the totals count them, but no list item changes.
        kivora::recordAnswer(r, Quiz::Pinyin, 0, true); // not a term: totals only
        kivora::recordAnswer(r, Quiz::Pinyin, 518, true);
        LearnerRecord expected;
        expected.SCORE = expected.QUESTIONS = 2;
        QVERIFY(r == expected);

        // SCORE goes past 32767 freely; QUESTIONS at the maximum stays there.
        r.SCORE = 32767;
        r.QUESTIONS = kMax32;
        kivora::recordAnswer(r, Quiz::Translation, 1, true);
        QCOMPARE(r.SCORE, 32768);
        QCOMPARE(r.QUESTIONS, kMax32);
    }

    void gradingRate_data()
    {
        QTest::addColumn<int>("quiz");
        QTest::addColumn<int>("rightCount");
        QTest::addColumn<int>("graded");
        QTest::addColumn<qint32>("rate");
        QTest::addColumn<qint32>("nog");
        QTest::addColumn<qint32>("newRate");
        QTest::addColumn<qint32>("newNog");
        // Translation scales to 90, so 3 of 4 gives 67.5, floored to 67; pinyin gives 75.
        QTest::newRow("translation 3/4") << int(Quiz::Translation) << 3 << 4 << 0 << 0 << 67 << 1;
        QTest::newRow("pinyin 3/4") << int(Quiz::Pinyin) << 3 << 4 << 0 << 0 << 75 << 1;
        // 9 of 12 gives 75; (75 + 60 × 3) / 4 = 63.75, floored to 63, and NOG goes to 4.
        QTest::newRow("tone 9/12 onto 60 x3") << int(Quiz::Tone) << 9 << 12 << 60 << 3 << 63 << 4;
        QTest::newRow("translation 9/10") << int(Quiz::Translation) << 9 << 10 << 0 << 0 << 81 << 1;
        // 9 of 10 at a scale of 90 gives 81; (81 + 180) / 4 = 65.25, so 65.
        QTest::newRow("translation 9/10 onto 60 x3") << int(Quiz::Translation) << 9 << 10 << 60 << 3 << 65 << 4;
        QTest::newRow("translation all right is 90") << int(Quiz::Translation) << 5 << 5 << 0 << 0 << 90 << 1;
        QTest::newRow("pinyin 1/3 rounds down") << int(Quiz::Pinyin) << 1 << 3 << 0 << 0 << 33 << 1;
        // (50 + 100 × 32767) / 32768 is just below 100, so 99, with NOG at 32768.
        QTest::newRow("rate x nog past 16 bits") << int(Quiz::Pinyin) << 1 << 2 << 100 << 32767 << 99 << 32768;
        QTest::newRow("right x 100 past 16 bits") << int(Quiz::Pinyin) << 400 << 500 << 0 << 0 << 80 << 1;
        // With NOG at the maximum the old rate still weighs kMax32, giving 99, and NOG stays at
        // the maximum.
        QTest::newRow("nog at 32-bit max") << int(Quiz::Pinyin) << 0 << 1 << 100 << kMax32 << 99 << kMax32;
        // A negative NOG counts as 0: the old rate is ignored and 1 of 2 gives 50, NOG 1.
        QTest::newRow("negative nog from a damaged file") << int(Quiz::Pinyin) << 1 << 2 << 7 << -4 << 50 << 1;
        // Nothing graded changes neither RATE nor NOG.
        QTest::newRow("nothing graded") << int(Quiz::Pinyin) << 0 << 0 << 40 << 2 << 40 << 2;
    }
    void gradingRate()
    {
        QFETCH(int, quiz);
        QFETCH(int, rightCount);
        QFETCH(int, graded);
        QFETCH(qint32, rate);
        QFETCH(qint32, nog);
        QFETCH(qint32, newRate);
        QFETCH(qint32, newNog);
        LearnerRecord r;
        r.RATE = rate;
        r.NOG = nog;
        LearnerRecord expected = r;
        expected.RATE = newRate;
        expected.NOG = newNog;
        kivora::recordGrading(r, Quiz(quiz), rightCount, graded);
        QCOMPARE(r.RATE, newRate);
        QCOMPARE(r.NOG, newNog);
        // The grading touches RATE and NOG only.
        QVERIFY(r == expected); // SCORE, QUESTIONS and lists untouched
    }

    // The translation quiz's percentage is a real number; the integer path
    // must give what the real formula gives.
    void gradingMatchesRealFormula()
    {
        for (int quiz : {int(Quiz::Pinyin), int(Quiz::Translation)}) {
            const double scale = quiz == int(Quiz::Translation) ? 90 : 100;
            for (int graded = 1; graded <= 12; ++graded)
                for (int right = 0; right <= graded; ++right)
                    for (int rate = 0; rate <= 100; rate += 7)
                        for (int nog = 0; nog <= 30; ++nog) {
                            // The reference computes in doubles: the per-quiz percentage, floored
                            // except for translation, then the weighted mean floored.
                            double p = right * scale / graded;
                            if (quiz != int(Quiz::Translation))
                                p = std::floor(p);
                            const int want = int(std::floor((p + double(rate) * nog) / (nog + 1)));
                            LearnerRecord r;
                            r.RATE = rate;
                            r.NOG = nog;
                            kivora::recordGrading(r, Quiz(quiz), right, graded);
                            if (r.RATE != want)
                                QFAIL(qPrintable(QStringLiteral("quiz %1 %2/%3 rate %4 nog %5: %6, want %7")
                                                     .arg(quiz)
                                                     .arg(right)
                                                     .arg(graded)
                                                     .arg(rate)
                                                     .arg(nog)
                                                     .arg(r.RATE)
                                                     .arg(want)));
                        }
        }
    }

    // Pinyin coverage draws on both pinyin and tone terms, each weighing half: 11 pinyin terms
    // give 1, 259 give 25.
    void coverage_data()
    {
        QTest::addColumn<int>("cP");
        QTest::addColumn<int>("cP2");
        QTest::addColumn<int>("cR");
        QTest::addColumn<int>("pinyin");
        QTest::addColumn<int>("translation");
        QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("one term") << 1 << 0 << 1 << 0 << 0;
        // Translation is terms right of 517, floored: 6 terms give 1, one term gives 0.
        QTest::newRow("6 terms") << 6 << 0 << 6 << 0 << 1;
        QTest::newRow("11 pinyin") << 11 << 0 << 0 << 1 << 0;
        QTest::newRow("all pinyin, no tone") << 517 << 0 << 0 << 50 << 0;
        QTest::newRow("just over and under half") << 259 << 0 << 258 << 25 << 49;
        // 516 of 517 rounds down to 99; only every term makes 100.
        QTest::newRow("one short") << 516 << 517 << 516 << 99 << 99;
        QTest::newRow("everything") << 517 << 517 << 517 << 100 << 100;
    }
    void coverage()
    {
        QFETCH(int, cP);
        QFETCH(int, cP2);
        QFETCH(int, cR);
        QFETCH(int, pinyin);
        QFETCH(int, translation);
        LearnerRecord r;
        answerRight(r, Quiz::Pinyin, cP);
        answerRight(r, Quiz::Tone, cP2);
        answerRight(r, Quiz::Translation, cR);
        const Coverage c = computeCoverage(r);
        QCOMPARE(c.pinyin, pinyin);
        QCOMPARE(c.translation, translation);
    }

    // The listening quiz keeps its counts in a section of its own, written in
    // the same replacement of the file; a learner who never used it keeps a
    // file without it.
    void listeningSection()
    {
        const QString a = m_dir->filePath(QStringLiteral("a.ini"));
        const QString b = m_dir->filePath(QStringLiteral("b.ini"));
        const QByteArray other = "[Other]\r\nX=1\r\n";
        writeBytes(a, other);
        writeBytes(b, other);
        LearnerRecord listened;
        recordAnswer(listened, Quiz::Listening, 7, true);
        recordAnswer(listened, Quiz::Listening, 9, false);
        // The same totals but untouched listening lists, to compare a file without the section.
        LearnerRecord not_ = listened; // the same totals, no listening counts
        not_.lists[L_NOGPT] = LearnerRecord().lists[L_NOGPT];
        not_.lists[L_NORPT] = LearnerRecord().lists[L_NORPT];
        QVERIFY(writeSettings(not_, a));
        QVERIFY(writeSettings(listened, b));
        const QByteArray without = readBytes(a);
        QVERIFY(!without.contains("LISTENING"));
        // The LISTENING section comes last, after everything the record without it writes.
        QCOMPARE(readBytes(b), without + "[LISTENING]\r\nNOGPT=" + listened.list(L_NOGPT).stored().toLatin1() +
                                   "\r\nNORPT=" + listened.list(L_NORPT).stored().toLatin1() + "\r\n");
        LearnerRecord back;
        readSettings(back, b);
        QCOMPARE(back, listened);
        QCOMPARE(back.list(L_NOGPT).count(9), 1);
        QCOMPARE(back.list(L_NORPT).count(7), 1);
        const Coverage c = computeCoverage(back);
        // Only term 7 was answered right in listening; translation coverage is unaffected.
        QCOMPARE(c.listeningTerms, 1);
        QCOMPARE(c.translation, 0);
        // Once there, the section is kept up to date even by a record whose
        // counts went back to nothing (read from a file edited by hand).
        QVERIFY(writeSettings(not_, b));
        readSettings(back, b);
        QCOMPARE(back.list(L_NOGPT), not_.list(L_NOGPT));
    }

    // 聞いて書く keeps its counts in a section of its own and has its own
    // schedule, day and pace parts, each written once it holds something: a
    // learner who never used it keeps every line of the file as it was.
    void dictationSection()
    {
        LearnerRecord r;
        recordAnswer(r, Quiz::Tone, 4, true);
        const int tone = scheduleIndex(Quiz::Tone);
        const int dictation = scheduleIndex(Quiz::Dictation);
        r.card(tone, 4) = {13.82690327, 2.11121424, 2461049, 2461063};
        r.days[2461049][size_t(tone)] = {1, 1, 1, 0};
        r.pace[size_t(tone)] = {3, 30, 95};
        r.paceDay = 2461049;
        r.paceDaySeconds = 40;
        QVERIFY(writeSettings(r, conf()));
        const QByteArray before = readBytes(conf());
        QVERIFY(!before.contains("DICTATION"));
        // No dictation card, so no D line in REVIEW and no D line in PACE.
        QCOMPARE(lineOf(before, "D"), QByteArray("<no line>"));
        QVERIFY(before.contains("[PACE]\r\nP2=3 30 95\r\nP=0 0 0\r\nR=0 0 0\r\nL=0 0 0\r\nDAY=2026-01-08 40\r\n"));
        LearnerRecord back;
        readSettings(back, conf());
        QVERIFY(back == r);
        QVERIFY(writeSettings(back, conf()));
        QCOMPARE(readBytes(conf()), before);

        recordAnswer(r, Quiz::Dictation, 7, true);
        recordAnswer(r, Quiz::Dictation, 8, false);
        r.card(dictation, 7) = {2.5, 5.5, 2461049, 2461051};
        r.days[2461049][size_t(dictation)] = {1, 2, 1, 1};
        r.pace[size_t(dictation)] = {1, 2, 15};
        QVERIFY(writeSettings(r, conf()));
        const QByteArray after = readBytes(conf());
        QVERIFY(after.contains("[DICTATION]\r\nNOGPT=" + r.list(D_NOGPT).stored().toLatin1() +
                               "\r\nNORPT=" + r.list(D_NORPT).stored().toLatin1() + "\r\n"));
        // The card for term 7 follows seven commas (item 0 and terms 1 to 6), and terms 8 to 517
        // are left empty.
        QCOMPARE(lineOf(after, "D"), "D=,,,,,,,2.5 5.5 2026-01-08 2026-01-10" + QByteArray(kTermCount - 7, ','));
        QCOMPARE(lineOf(after, "2026-01-08"), QByteArray("2026-01-08=P2:1 1 1 0,D:1 2 1 1"));
        // The dictation pace line comes after DAY, and the other pace lines stay as before.
        QVERIFY(after.contains("L=0 0 0\r\nDAY=2026-01-08 40\r\nD=1 2 15\r\n"));
        // Adding dictation changes none of the other quizzes' lines.
        for (const char *key : {"P2", "P", "R", "L", "P2_NOGPT", "P_NORPT"})
            QCOMPARE(lineOf(after, key), lineOf(before, key));
        readSettings(back, conf());
        QVERIFY(back == r);
        QCOMPARE(back.list(D_NORPT).count(7), 1);
        QCOMPARE(back.list(D_NOGPT).count(8), 1);
        QVERIFY(writeSettings(back, conf()));
        QCOMPARE(readBytes(conf()), after);
    }

    void coverageCountsTermsAnsweredRight()
    {
        LearnerRecord r;
        for (StatList l : {R_NOGPT, R_NORPT})
            r.list(l).set(0, QStringLiteral("9"));   // element 0 is no term
        r.list(R_NOGPT).set(1, QStringLiteral("3")); // graded, never right
        r.list(R_NORPT).set(2, QStringLiteral("1")); // right but not graded: not counted either
        QCOMPARE(computeCoverage(r).translation, 0);
        // Six terms right of 517 is 1.16 percent, floored to 1.
        answerRight(r, Quiz::Translation, 6);
        QCOMPARE(computeCoverage(r).translation, 1);
        QCOMPARE(computeCoverage(r).pinyin, 0);
    }

    void termCorrectRate_data()
    {
        QTest::addColumn<int>("quiz");
        QTest::addColumn<int>("tkey");
        QTest::addColumn<QString>("graded");
        QTest::addColumn<QString>("right");
        QTest::addColumn<double>("rate"); // < 0: none
        QTest::newRow("never graded") << int(Quiz::Pinyin) << 4 << "0"
                                      << "0" << -1.0;
        QTest::newRow("3 of 4") << int(Quiz::Pinyin) << 4 << "4"
                                << "3" << 75.0;
        // The term rate is not scaled to 90 for translation: 1 of 3 gives 33.3….
        QTest::newRow("translation 1 of 3") << int(Quiz::Translation) << 517 << "3"
                                            << "1" << 100.0 / 3;
        QTest::newRow("never right") << int(Quiz::Translation) << 1 << "2"
                                     << "0" << 0.0;
        // A graded count below zero or not whole gives no rate; a bad right count gives 0.
        QTest::newRow("graded -1") << int(Quiz::Translation) << 5 << "-1"
                                   << "0" << -1.0;
        QTest::newRow("graded 2.5") << int(Quiz::Pinyin) << 5 << "2.5"
                                    << "1" << -1.0;
        QTest::newRow("right -1") << int(Quiz::Pinyin) << 5 << "3"
                                  << "-1" << 0.0;
        QTest::newRow("right 0.5") << int(Quiz::Translation) << 5 << "2"
                                   << "0.5" << 0.0;
        QTest::newRow("no such term") << int(Quiz::Pinyin) << 0 << "4"
                                      << "3" << -1.0;
    }
    void termCorrectRate()
    {
        QFETCH(int, quiz);
        QFETCH(int, tkey);
        QFETCH(QString, graded);
        QFETCH(QString, right);
        QFETCH(double, rate);
        LearnerRecord r;
        r.list(nogList(Quiz(quiz))).set(tkey, graded);
        r.list(norList(Quiz(quiz))).set(tkey, right);
        const auto got = kivora::correctRate(r, Quiz(quiz), tkey);
        QCOMPARE(got.has_value(), rate >= 0);
        if (got)
            QCOMPARE(*got, rate);
        // The other quiz's lists are not consulted.
        const Quiz other = Quiz(quiz) == Quiz::Translation ? Quiz::Pinyin : Quiz::Translation;
        // The other quiz's lists were never set and read as 0 gradings, so it has no rate.
        QVERIFY(!kivora::correctRate(r, other, tkey));
    }

    // ---- where conf.ini lives ---------------------------------------------

    void confBesideWritableProgram()
    {
        const QString program = m_dir->filePath(QStringLiteral("program"));
        const QString user = m_dir->filePath(QStringLiteral("user"));
        QVERIFY(QDir().mkdir(program));
        QCOMPARE(chooseConfPath(program, user), program + QStringLiteral("/conf.ini"));
        // Choosing the program folder must leave no probe file in it, and the user folder is not
        // created.
        QVERIFY(QDir(program).entryList(QDir::Files | QDir::Hidden).isEmpty()); // probe removed
        QVERIFY(!QFileInfo::exists(user));
    }

    void confInUserFolderWhenProgramFolderUnwritable()
    {
        // A folder below a regular file cannot be written, even by root.
        const QString file = m_dir->filePath(QStringLiteral("file"));
        writeBytes(file, "x");
        const QString user = m_dir->filePath(QStringLiteral("user/kivora"));
        // The user folder, two levels deep here, is created even though there is no copy to seed
        // it from.
        QCOMPARE(chooseConfPath(file + QStringLiteral("/program"), user), user + QStringLiteral("/conf.ini"));
        QVERIFY(QFileInfo(user).isDir());
        QVERIFY(!QFileInfo::exists(user + QStringLiteral("/conf.ini")));
    }

    void confSeededOnceFromProgramFolder()
    {
        const QString program = m_dir->filePath(QStringLiteral("program"));
        const QString user = m_dir->filePath(QStringLiteral("user"));
        QVERIFY(QDir().mkdir(program));
        const QString installed = program + QStringLiteral("/conf.ini");
        writeBytes(installed, "[STATISTICS]\nSCORE= 5\n");
        QVERIFY(QFile::setPermissions(installed, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        // The third argument replaces the writability check, so the test does not depend on
        // permissions or on running as root.
        const auto notWritable = [](const QString &) { return false; };

        const QString path = chooseConfPath(program, user, notWritable);
        QCOMPARE(path, user + QStringLiteral("/conf.ini"));
        QCOMPARE(readBytes(path), QByteArray("[STATISTICS]\nSCORE= 5\n"));
        // The copy is writable by its owner, though the installed file was read-only.
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);

        LearnerRecord r;
        readSettings(r, path);
        recordAnswer(r, Quiz::Pinyin, 1, true);
        QVERIFY(writeSettings(r, path));
        // With a copy already in the user folder the choice stays there and nothing is copied
        // again.
        QCOMPARE(chooseConfPath(program, user, notWritable), path);
        readSettings(r, path);
        QCOMPARE(r.SCORE, 6); // not seeded again
    }

    void confReadOnlyProgramFolder()
    {
        if (runningAsRoot())
            QSKIP("root writes into read-only folders; the injected check and the folder-below-a-file case cover this");
        const QString program = m_dir->filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkdir(program));
        writeBytes(program + QStringLiteral("/conf.ini"), "seed");
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        auto restore = qScopeGuard([&] {
            QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // A real folder without write permission is reported as not writable.
        QVERIFY(!folderIsWritable(program));
        const QString user = m_dir->filePath(QStringLiteral("user"));
        QCOMPARE(chooseConfPath(program, user), user + QStringLiteral("/conf.ini"));
        QCOMPARE(readBytes(user + QStringLiteral("/conf.ini")), QByteArray("seed"));
    }

    void confReadOnlyFileInWritableFolder()
    {
        // The folder takes new files but conf.ini itself refuses writes: the
        // record moves to the user folder, seeded once from the read-only copy.
        if (runningAsRoot())
            QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
        const QString program = m_dir->filePath(QStringLiteral("program"));
        const QString home = m_dir->filePath(QStringLiteral("home"));
        const QString user = home + QStringLiteral("/.config/kivora");
        const QString installed = program + QStringLiteral("/conf.ini");
        QVERIFY(QDir().mkdir(program));
        QVERIFY(QDir().mkdir(home));
        writeBytes(installed, "[STATISTICS]\nSCORE= 5\n");
        QVERIFY(
            QFile::setPermissions(installed, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const passwd *learner = nullptr;
        if (runningAsRoot()) {
            // Root writes any file; play an ordinary learner who owns the folders.
            learner = ::getpwnam("nobody");
            QVERIFY2(learner, "no user nobody to play the learner");
            // The learner owns the folders and the installed file, which stays read-only for
            // everyone.
            for (const QString &p : {program, home, installed})
                QVERIFY(::chown(QFile::encodeName(p).constData(), learner->pw_uid, learner->pw_gid) == 0);
        }
        const auto oneRun = [&] {
            const QString path = chooseConfPath(program, user);
            if (path != user + QStringLiteral("/conf.ini"))
                return 1;
            LearnerRecord r;
            readSettings(r, path);
            recordAnswer(r, Quiz::Pinyin, 1, true);
            return writeSettings(r, path) ? 0 : 2;
        };
        // Two runs: the first seeds from 5 and makes 6, the second keeps the user copy and makes
        // 7.
        for (int run = 0; run < 2; ++run)
            QCOMPARE(learner ? runInChild(oneRun, 10000, learner) : oneRun(), 0);

        LearnerRecord r;
        readSettings(r, user + QStringLiteral("/conf.ini"));
        QCOMPARE(r.SCORE, 7); // seeded once, then kept
        // The installed copy is never written.
        QCOMPARE(readBytes(installed), QByteArray("[STATISTICS]\nSCORE= 5\n"));
    }

    void confNewerCopyWins_data()
    {
        QTest::addColumn<int>("besideAge"); // seconds; -1: no such copy
        QTest::addColumn<int>("userAge");
        QTest::addColumn<bool>("beside"); // the copy beside the program is used
        QTest::newRow("user copy newer") << 3600 << 60 << false;
        QTest::newRow("copy beside newer") << 60 << 3600 << true;
        // With equal ages the copy beside the program wins.
        QTest::newRow("same age") << 60 << 60 << true;
        QTest::newRow("only a user copy") << -1 << 60 << false;
        QTest::newRow("only a copy beside") << 60 << -1 << true;
    }
    void confNewerCopyWins()
    {
        // A record that moved to the user folder while the program folder was
        // read-only must not be hidden by the old copy once it is writable.
        QFETCH(int, besideAge);
        QFETCH(int, userAge);
        QFETCH(bool, beside);
        const QString program = m_dir->filePath(QStringLiteral("program"));
        const QString user = m_dir->filePath(QStringLiteral("user"));
        QVERIFY(QDir().mkdir(program));
        QVERIFY(QDir().mkdir(user));
        const QString besidePath = program + QStringLiteral("/conf.ini");
        const QString userPath = user + QStringLiteral("/conf.ini");
        const QDateTime now = QDateTime::currentDateTime();
        if (besideAge >= 0) {
            writeBytes(besidePath, "[STATISTICS]\nSCORE= 1\n");
            setAge(besidePath, besideAge, now);
        }
        if (userAge >= 0) {
            writeBytes(userPath, "[STATISTICS]\nSCORE= 2\n");
            setAge(userPath, userAge, now);
        }
        // Only the choice is made; neither copy is touched.
        QCOMPARE(chooseConfPath(program, user), beside ? besidePath : userPath);
        // Nothing deleted or rewritten.
        QCOMPARE(readBytes(besidePath), besideAge >= 0 ? QByteArray("[STATISTICS]\nSCORE= 1\n") : "<unreadable>");
        QCOMPARE(readBytes(userPath), userAge >= 0 ? QByteArray("[STATISTICS]\nSCORE= 2\n") : "<unreadable>");
    }

    void userConfigFolder_data()
    {
        QTest::addColumn<bool>("xdg");         // XDG_CONFIG_HOME set
        QTest::addColumn<QString>("expected"); // below the test folder
        QTest::newRow("XDG_CONFIG_HOME") << true << "xdg/kivora";
        QTest::newRow("default below HOME") << false << "home/.config/kivora";
    }
    void userConfigFolder()
    {
        // One folder named after the program, whatever the application and
        // organisation names are.
        QFETCH(bool, xdg);
        QFETCH(QString, expected);
        // The guards are destroyed in reverse order, so the names come back first and then HOME
        // and XDG_CONFIG_HOME.
        auto restoreXdg = keepEnv("XDG_CONFIG_HOME");
        auto restoreHome = keepEnv("HOME");
        const QString org = QCoreApplication::organizationName();
        const QString app = QCoreApplication::applicationName();
        auto restoreNames = qScopeGuard([&] {
            QCoreApplication::setOrganizationName(org);
            QCoreApplication::setApplicationName(app);
        });
        // Organisation and application are both "kivora", so a path repeating either name would
        // not match expected.
        QCoreApplication::setOrganizationName(QStringLiteral("kivora"));
        QCoreApplication::setApplicationName(QStringLiteral("kivora"));
        qputenv("HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home"))));
        if (xdg)
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("xdg"))));
        else
            qunsetenv("XDG_CONFIG_HOME");
        // XDG_CONFIG_HOME is used when set; otherwise the folder lies under HOME/.config.
        QCOMPARE(userConfigDir(), m_dir->filePath(expected));
    }
};

// A QCoreApplication is enough here: the tests use application names and the file system, no
// widgets.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
