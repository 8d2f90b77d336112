// SPDX-License-Identifier: GPL-3.0-or-later
// The screen kit on a screen of its own: hover, captions, the pointer, keys,
// Tab order, label buttons, speaking pictures and the picture lists.
#include "../widgettest.h"
#include "gui/help/helpscreen.h"
#include "gui/kit/context.h"
#include "gui/kit/decodeahead.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "tests/scripted.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QPixmapCache>
#include <QtTest>

#include <memory>

using namespace kivora;
using namespace kivora::test;

namespace {

// Reads a button's lit state; every caller in this file passes a PictureButton, which the
// static_cast relies on.
bool lit(QWidget *button)
{
    return static_cast<PictureButton *>(button)->isLit();
}

// A small screen that carries the kit's parts not yet on any real screen.
class KitScreen : public ScreenDialog {
public:
    // The three search buttons sit at (20, 60), (20, 100) and (20, 140), 40 px apart, with
    // answerListButton, gradeButton and backButton down the column at x 300 and the help button at
    // the top right. The tests below depend on these places: Tab order follows them and pointer
    // paths aim at them.
    explicit KitScreen(Context &ctx) : ScreenDialog(ctx, nullptr, captionPlain, QSize(779, 600), QStringLiteral("toc"))
    {
        for (int i = 0; i < 3; ++i) {
            group[i] = kit_.addButton(QStringLiteral("searchButtons(%1)").arg(i), btnPlain, btnPlainLit,
                                      QPoint(20, 60 + 40 * i));
            group[i]->setCaption(QStringLiteral("検索"));
        }
        // In an exclusive group one button is lit at a time, so lighting one puts out the others.
        kit_.addExclusiveGroup({group[0], group[1], group[2]});
        dui = kit_.addButton(QStringLiteral("answerListButton"), btnPlain, btnPlainLit, QPoint(300, 60));
        dui->setCaption(QStringLiteral("解答を確認"));
        // With caption lights off, hovering this caption leaves the button unlit, but a click on
        // the caption still clicks the button.
        dui->setCaptionLights(false);
        grade = kit_.addButton(QStringLiteral("gradeButton"), btnPlain, btnPlainLit, QPoint(300, 120));
        back = kit_.addBackButton([] {}, QPoint(300, 180));
        kit_.addHelp(QPoint(700, 10));
        kit_.setHelpPicture();
        // Topic 3 is what F1 opens from this screen; the keys test expects "helpScreen 3".
        kit_.setHelpTopic(3);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtAnswer"));
        edit->setGeometry(300, 260, 200, 24);
        // Each click appends the button's object name, so tests check both which buttons were
        // clicked and in what order.
        for (auto *b : {group[0], group[1], group[2], dui, grade, back})
            connect(b, &LabelButton::clicked, this, [this, b] { clicks << b->objectName(); });
        // F5 clicks the button registered here; once it is hidden, F5 clicks backButton instead,
        // as kitKeysBeforeFocusedControl shows.
        kit_.setGradeButton(grade);
    }
    PictureButton *group[3]{};
    PictureButton *dui, *grade, *back;
    QLineEdit *edit;
    // Object names of clicked buttons, oldest first.
    QStringList clicks;
};

} // namespace

class TstKit : public WidgetTest {
    Q_OBJECT

    std::unique_ptr<KitScreen> kitScreen;

    // The kit's screen, shown and active.
    KitScreen *openKit()
    {
        // Any screen from an earlier call is destroyed here, and cleanup resets it too, so each
        // test works on one screen.
        kitScreen = std::make_unique<KitScreen>(*ctx);
        kitScreen->show();
        QApplication::setActiveWindow(kitScreen.get());
        // Key, focus and Tab tests need the window active; if it never becomes active the whole
        // run stops instead of failing later in confusing ways.
        if (!QTest::qWaitForWindowActive(kitScreen.get()))
            qFatal("the kit's screen did not become active");
        return kitScreen.get();
    }

private slots:
    void initTestCase() { setupFonts(); }

    void init() { freshContext(); }

    void cleanup()
    {
        // The screen is destroyed before dropContext runs, while the Context it was built with is
        // still in place.
        kitScreen.reset();
        dropContext();
    }

    void kitHoverCaptionsAndGroups()
    {
        // A local screen, not activated; hover only needs the widget shown.
        KitScreen s(*ctx);
        s.show();
        // Exclusive group: only the last hovered stays lit.
        moveOver(s.group[1]);
        // Hovering 1 and then 2 puts out 1, because both are in the exclusive group.
        moveOver(s.group[2]);
        QVERIFY(!lit(s.group[1]) && lit(s.group[2]));
        // A caption lights its button where it has a mouse-over handler...
        moveOver(s.group[0], s.group[0]->captionRect().center());
        QVERIFY(lit(s.group[0]) && !lit(s.group[2]));
        // ...and only the click where it does not.
        moveOver(s.dui, s.dui->captionRect().center());
        QVERIFY(!lit(s.dui));
        QTest::mouseClick(s.dui, Qt::LeftButton, {}, s.dui->captionRect().center());
        QCOMPARE(s.clicks, QStringList{QStringLiteral("answerListButton")});
        moveOver(s.grade);
        QVERIFY(lit(s.grade));
        // Moving onto bare screen must leave no button lit at all.
        moveOver(&s, barePoint(&s));
        for (PictureButton *b : s.kit().buttons())
            QVERIFY2(!lit(b), qPrintable(b->objectName()));
        // Equal cache keys mean the back button shows the very pixmap ilBtn(btnPlain) returns, not
        // just one with the same pixels.
        QCOMPARE(s.back->pixmap().cacheKey(), ctx->images().ilBtn(btnPlain).cacheKey());
        // Everything clickable shows the hand, its fingertip at (12, 1).
        const QCursor hand = s.dui->cursor();
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        QCOMPARE(hand.hotSpot(), QPoint(12, 1));
    }

    // The lit picture follows the real pointer: whatever it leaves goes back
    // to normal, although a fast pointer (or a tablet's jump) never touches
    // the bare screen between two controls.
    void pointerLightsOnlyWhatItIsOn_data()
    {
        // An entry starting with "caption:" aims at that button's caption instead of the button.
        QTest::addColumn<QStringList>("path"); // controls the pointer visits, "caption:" for a caption
        // Expected lit buttons, in the kit's button order, since that is the order the check
        // collects them in.
        QTest::addColumn<QStringList>("lit");
        QTest::newRow("button to button") << QStringList{"gradeButton", "backButton"} << QStringList{"backButton"};
        QTest::newRow("across the group and out")
            << QStringList{"searchButtons(0)", "searchButtons(1)", "gradeButton"} << QStringList{"gradeButton"};
        QTest::newRow("onto its own caption")
            << QStringList{"searchButtons(1)", "caption:searchButtons(1)"} << QStringList{"searchButtons(1)"};
        QTest::newRow("onto a click-only caption")
            << QStringList{"answerListButton", "caption:answerListButton"} << QStringList{"answerListButton"};
        // The caption lights searchButtons(2), and moving on to the text box must put it out
        // again.
        QTest::newRow("caption to text box") << QStringList{"caption:searchButtons(2)", "txtAnswer"} << QStringList{};
    }

    void pointerLightsOnlyWhatItIsOn()
    {
        QFETCH(QStringList, path);
        QFETCH(QStringList, lit);
        QWidget *s = openKit();
        for (const QString &name : path) {
            const bool onCaption = name.startsWith(QLatin1String("caption:"));
            // "caption:" is 8 characters, so mid(8) leaves the button's object name.
            auto *w = child(s, onCaption ? name.mid(8) : name);
            QPoint at = w->rect().center();
            if (onCaption)
                at = static_cast<PictureButton *>(w)->captionRect().center();
            else if (name == QLatin1String("answerListButton"))
                at = QPoint(6, 14); // the button's own corner, clear of its caption
            QTest::mouseMove(w, at);
            // Enter and leave events are handled before the next move, so each step sees the state
            // the last one left.
            QCoreApplication::processEvents();
        }
        QStringList seen;
        for (PictureButton *b : kitScreen->kit().buttons())
            if (b->isLit())
                seen << b->objectName();
        QCOMPARE(seen, lit);
    }

    void kitKeysBeforeFocusedControl()
    {
        KitScreen s(*ctx);
        s.show();
        s.edit->setFocus();
        // Keys the screen does not take must still reach the line edit.
        QTest::keyClick(s.edit, Qt::Key_A);
        QCOMPARE(s.edit->text(), QStringLiteral("a")); // other keys reach the control
        // F5 and Esc are taken by the screen even with the edit focused: they click gradeButton
        // and backButton in that order.
        QTest::keyClick(s.edit, Qt::Key_F5);
        QTest::keyClick(s.edit, Qt::Key_Escape);
        QCOMPARE(s.clicks, (QStringList{"gradeButton", "backButton"}));
        s.grade->setVisible(false);
        QTest::keyClick(s.edit, Qt::Key_F5); // no grade button: F5 goes back
        QCOMPARE(s.clicks.last(), QStringLiteral("backButton"));
        QCOMPARE(s.clicks.size(), 3);
        // PageDown is not one of the screen's keys, so the click count stays at 3.
        QTest::keyClick(s.edit, Qt::Key_PageDown); // not a key of this screen
        QCOMPARE(s.clicks.size(), 3);
    }

    // A label button's text is shown and read as written: an ampersand is a
    // character, never a shortcut that Alt could fire. Space clicks on its
    // release, once however long it is held; Enter clicks once a press.
    void labelButtonKeysAndText()
    {
        openKit();
        auto *b = new LabelButton(kitScreen.get());
        b->setText(QStringLiteral("R&D"));
        b->setGeometry(20, 300, 120, 24);
        int clicks = 0;
        connect(b, &QAbstractButton::clicked, b, [&clicks] { ++clicks; });
        b->show();
        QCOMPARE(b->text(), QStringLiteral("R&D"));
        QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), QStringLiteral("R&D"));
        // Alt+D would fire an "&D" mnemonic; zero clicks shows the ampersand is plain text.
        QTest::keyClick(kitScreen.get(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(clicks, 0);
        // Focus is allowed here so that setFocus takes effect and the key events below go to the
        // button.
        b->setFocusPolicy(Qt::TabFocus);
        b->setFocus();
        // The press alone and the three auto-repeat presses that follow give no click; the single
        // release gives one, so clicks goes from 0 to 1.
        QTest::keyPress(b, Qt::Key_Space);
        QCOMPARE(clicks, 0);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(b, &repeat);
        }
        QTest::keyRelease(b, Qt::Key_Space);
        QCOMPARE(clicks, 1);
        QTest::keyClick(b, Qt::Key_Return);
        // Return clicks on press: keyClick adds one (2), and the held auto-repeat adds none, so
        // the count stays 2.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(b, &held);
        QCOMPARE(clicks, 2);
        // The arrows are the screen's, as on a label: the focus stays.
        QTest::keyClick(b, Qt::Key_Right);
        QVERIFY(b->hasFocus());
    }

    void captionNamesItsButton()
    {
        openKit();
        // The accessible name comes from the caption and follows setCaption at once, with the same
        // interface object.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(kitScreen->dui);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("解答を確認"));
        kitScreen->dui->setCaption(QStringLiteral("誤答再試験"));
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("誤答再試験"));
        // A click on the caption is the button's, and only once.
        QTest::mouseClick(kitScreen->dui, Qt::LeftButton, {}, kitScreen->dui->captionRect().center());
        QCOMPARE(kitScreen->clicks, QStringList{QStringLiteral("answerListButton")});
    }

    // The cue is each picture's own choice: one whose sound is the question
    // (a listening quiz's) shows neither the tooltip nor the mark.
    void speakingCueIsOptIn()
    {
        ctx->content.buildTermTable(); // a picture speaks its term's pinyin
        QDialog screen;
        screen.resize(300, 200);
        ScreenKit kit(&screen, *ctx);
        const QPixmap term = ctx->images().ilTerms(1);
        LabelButton *pics[2];
        for (int i = 0; i < 2; ++i) {
            pics[i] = new LabelButton(&screen);
            pics[i]->setPixmap(term);
            pics[i]->setGeometry(20, 20 + 60 * i, 95, 23);
        }
        // Only pics[0] asks for the cue with SpeakingCue::Shown; pics[1] uses the default, which
        // the checks below show gives no tooltip and no mark.
        kit.addSpeakingPicture(
            pics[0], [] { return 1; }, true, ScreenKit::SpeakingCue::Shown);
        kit.addSpeakingPicture(
            pics[1], [] { return 1; }, true);
        screen.show();
        QVERIFY(activate(&screen));
        // Counts visible "speakerMark" children; each bool adds 0 or 1.
        const auto shownMarks = [&] {
            qsizetype n = 0;
            for (QWidget *m : screen.findChildren<QWidget *>(QStringLiteral("speakerMark")))
                n += m->isVisible();
            return n;
        };
        QCOMPARE(pics[0]->toolTip(), QStringLiteral("発音を聞く（クリック／F2）"));
        QVERIFY(pics[1]->toolTip().isEmpty());
        // The pointer entering pics[1] and Tab moving focus onto it must both leave every mark
        // hidden; only entering pics[0] shows one.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(pics[1], &enter);
        pics[0]->setFocus();
        QTest::keyClick(pics[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pics[1]);
        QCOMPARE(shownMarks(), 0);
        QCoreApplication::sendEvent(pics[0], &enter);
        QCOMPARE(shownMarks(), 1);
        // Both still speak.
        QTest::mouseClick(pics[0], Qt::LeftButton);
        QTest::mouseClick(pics[1], Qt::LeftButton);
        // Both term lookups return 1, so each click speaks term 1 and the voice records 1 twice.
        QCOMPARE(voice.spoken, (QList<int>{1, 1}));
    }

    void pictureLists()
    {
        const ImageLists &il = ctx->images();
        // Term pictures 1 and 517 have the same 95 x 23 size.
        QCOMPARE(il.ilTerms(1).deviceIndependentSize().toSize(), QSize(95, 23));
        QCOMPARE(il.ilTerms(517).deviceIndependentSize().toSize(), QSize(95, 23));
        // Kanji pictures come from three lists split at 250 and 500.
        for (int ckey : {1, 250, 251, 500, 501, 582})
            QCOMPARE(il.loadCharPicture(ckey).deviceIndependentSize().toSize(), QSize(134, 133));
        // The resources hold 250, 250 and 82 pictures, 582 in all, which is why 582 is the last
        // key checked above.
        QVERIFY(QFile::exists(":/chars1/250.png") && !QFile::exists(":/chars1/251.png"));
        QVERIFY(QFile::exists(":/chars2/250.png") && !QFile::exists(":/chars2/251.png"));
        QVERIFY(QFile::exists(":/chars3/82.png") && !QFile::exists(":/chars3/83.png"));
        // Key 251 must not come back as the first list's first picture.
        QVERIFY(il.loadCharPicture(251).toImage() != il.loadCharPicture(1).toImage());
        // Sizes for ilBtn(1) to ilBtn(8); index i - 1 because the lists start at 1.
        const QList<QSize> btn = {{138, 29}, {138, 29}, {138, 29}, {138, 29}, {233, 79}, {29, 30}, {29, 29}, {29, 29}};
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(il.ilBtn(i).deviceIndependentSize().toSize(), btn[i - 1]);
        const QList<QSize> panda = {{167, 159}, {115, 171}, {111, 178}, {108, 168}};
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(il.ilPanda(i).deviceIndependentSize().toSize(), panda[i - 1]);
        const QList<QSize> contents = {{174, 45}, {246, 44}, {236, 43}, {202, 44}, {203, 44}, {300, 43}};
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(il.ilContents(i).deviceIndependentSize().toSize(), contents[i - 1]);
    }

    // A picture decoded ahead is the one a plain load gives.
    void decodedAheadIsTheSame()
    {
        // Clearing the pixmap cache before each load makes both the plain load and decodeAhead
        // decode from the file, not hand back a cached pixmap.
        QPixmapCache::clear();
        const QImage plain = ImageLists::load(QStringLiteral(":/ui/panda2.png")).toImage();
        QPixmapCache::clear();
        decodeAhead({QStringLiteral("panda2")});
        // Comparing as QImage checks pixels and format, not pixmap identity.
        QCOMPARE(ctx->images().ilPanda(2).toImage(), plain);
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("hide");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("tabs"); // focus after each Tab, round to the start
        QTest::addColumn<QString>("backtab");  // after one Shift+Tab from there
        // Same rows go left to right: searchButtons(0) and answerListButton both sit at y 60, x 20
        // before x 300. The walk ends back at searchButtons(0), so one Shift+Tab lands on
        // helpButton, the last in the cycle.
        QTest::newRow("rows left to right, text box included")
            << ""
            << "searchButtons(0)"
            << QStringList{"answerListButton", "searchButtons(1)", "gradeButton", "searchButtons(2)",
                           "backButton",       "txtAnswer",        "helpButton",  "searchButtons(0)"}
            << "helpButton";
        // With gradeButton hidden the cycle is one shorter, and searchButtons(1) goes straight to
        // searchButtons(2).
        QTest::newRow("hidden buttons are skipped")
            << "gradeButton"
            << "searchButtons(0)"
            << QStringList{"answerListButton", "searchButtons(1)", "searchButtons(2)", "backButton",
                           "txtAnswer",        "helpButton",       "searchButtons(0)"}
            << "helpButton";
    }

    void tabOrder()
    {
        QFETCH(QString, hide);
        QFETCH(QString, initial);
        QFETCH(QStringList, tabs);
        QFETCH(QString, backtab);
        QWidget *s = openKit();
        // The button is hidden before the first check, so the hidden row also tests the starting
        // focus.
        if (!hide.isEmpty())
            child<PictureButton>(s, hide)->setVisible(false);
        QCOMPARE(focusName(), initial);
        QCOMPARE(tabWalk(tabs.size()), tabs);
        // Backtab goes to whatever has focus after the walk, which is the start again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), backtab);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("events");
        // Turns the char pointers into QString to match the "focus" column.
        const auto row = [](const char *name, const char *focus, int key, const QStringList &events) {
            QTest::newRow(name) << focus << key << events;
        };
        row("text box: F1 opens the screen's topic", "txtAnswer", Qt::Key_F1, {"helpScreen 3"});
        // The edit keeps Return: no click, no dialog, no text and no focus change, so the expected
        // list is empty.
        row("text box: Enter stays the box's", "txtAnswer", Qt::Key_Return, {});
        row("text box: Space is text", "txtAnswer", Qt::Key_Space, {"text ' '"});
        row("text box: Esc goes back", "txtAnswer", Qt::Key_Escape, {"click backButton"});
        row("button: Space clicks it", "answerListButton", Qt::Key_Space, {"click answerListButton"});
        // F5 clicks gradeButton even with another button focused, and the focused one is not
        // clicked.
        row("button: F5 grades whatever has the focus", "answerListButton", Qt::Key_F5, {"click gradeButton"});
    }

    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, events);
        QStringList seen;
        // Every dialog the screen runs is recorded instead of shown: a HelpScreen by its topic,
        // any other dialog by its object name. Returning 0 lets the screen go on.
        host.script = [&](QDialog &d) {
            auto *help = qobject_cast<HelpScreen *>(&d);
            seen << (help ? QStringLiteral("helpScreen %1").arg(help->topic()) : d.objectName());
            return 0;
        };
        KitScreen *s = openKit();
        // The focused widget is kept so a later focus change can be reported.
        child(s, focus)->setFocus(Qt::TabFocusReason);
        QWidget *focused = s->focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCoreApplication::processEvents();

        // Entries are added in a fixed order: dialogs, then "ask", clicks, text, and closed or
        // focus. So each row must list its events in that order.
        if (!prompter.questions.isEmpty())
            seen << QStringLiteral("ask");
        for (const QString &c : std::as_const(s->clicks))
            seen << QStringLiteral("click ") + c;
        if (!s->edit->text().isEmpty())
            seen << QStringLiteral("text '%1'").arg(s->edit->text());
        // A focus change is reported only while the screen is still visible; a closed screen
        // reports "closed" alone.
        if (!s->isVisible())
            seen << QStringLiteral("closed");
        else if (s->focusWidget() != focused)
            seen << QStringLiteral("focus ") + (s->focusWidget() ? s->focusWidget()->objectName() : QString());
        QCOMPARE(seen, events);
    }
};

QTEST_MAIN(TstKit)
#include "tst_kit.moc"
