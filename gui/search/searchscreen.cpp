// SPDX-License-Identifier: GPL-3.0-or-later
#include "searchscreen.h"

#include "core/search/searchengine.h"
#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "gui/study/openstudy.h"
#include "searchcriteria.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kivora {

const std::array<QString, 6> SearchScreen::rowHeadings = {
    QStringLiteral("自由検索"),   QStringLiteral("ランダム検索"), QStringLiteral("ジャンル検索"),
    QStringLiteral("文字数検索"), QStringLiteral("弱点検索"),     QStringLiteral("声調検索"),
};

const std::array<QString, 6> SearchScreen::prompts = {
    QString(),
    QStringLiteral("問題数を選んでください"),
    QStringLiteral("ジャンルを選んでください"),
    QStringLiteral("文字数を選んでください"),
    QStringLiteral("正答率を選んでください"),
    QStringLiteral("声調を選んでください"),
};

const std::array<QStringList, 6> SearchScreen::rowItems = {
    QStringList(),
    QStringList{QStringLiteral("5問"), QStringLiteral("10問"), QStringLiteral("15問"), QStringLiteral("20問"),
                QStringLiteral("25問"), QStringLiteral("30問"), QStringLiteral("35問"), QStringLiteral("40問")},
    genreNameList().mid(1, 7),
    QStringList{QStringLiteral("1文字"), QStringLiteral("2文字"), QStringLiteral("3文字"), QStringLiteral("4文字")},
    QStringList{QStringLiteral("ピンイン正答率50%以下"), QStringLiteral("ピンイン正答率40%以下"),
                QStringLiteral("ピンイン正答率30%以下"), QStringLiteral("ピンイン正答率20%以下"),
                QStringLiteral("ピンイン正答率10%以下"), QStringLiteral("日訳正答率50%以下"),
                QStringLiteral("日訳正答率40%以下"), QStringLiteral("日訳正答率30%以下"),
                QStringLiteral("日訳正答率20%以下"), QStringLiteral("日訳正答率10%以下")},
    QStringList{QStringLiteral("1声＋軽声"), QStringLiteral("2声＋軽声"), QStringLiteral("3声＋軽声"),
                QStringLiteral("4声＋軽声"), QStringLiteral("1声＋1声"),  QStringLiteral("1声＋2声"),
                QStringLiteral("1声＋3声"),  QStringLiteral("1声＋4声"),  QStringLiteral("2声＋1声"),
                QStringLiteral("2声＋2声"),  QStringLiteral("2声＋3声"),  QStringLiteral("2声＋4声"),
                QStringLiteral("3声＋1声"),  QStringLiteral("3声＋2声"),  QStringLiteral("3声＋3声"),
                QStringLiteral("3声＋4声"),  QStringLiteral("4声＋1声"),  QStringLiteral("4声＋2声"),
                QStringLiteral("4声＋3声"),  QStringLiteral("4声＋4声")},
};

namespace {

// Where the controls lie on the background; tools/art/make_search.py paints
// the headings, the rule and the result line around the same boxes.
constexpr int rowTop = 117; // top of row 0's boxes; rows are rowStep apart
constexpr int rowStep = 42;
constexpr int boxX = 214;
constexpr int boxW = 330;
constexpr int boxH = 26;
constexpr int freeWordW = 184;
constexpr int searchX = 572;
constexpr QPoint backPos{572, 54};
constexpr QPoint helpPos{700, 10};
constexpr QRect maskBox{70, 384, 640, 209};
constexpr QRect countBox{334, 400, 110, 44};
constexpr QPoint studyP{117, 470};
constexpr QPoint studyR{321, 470};
constexpr QPoint studyDui{525, 470};
constexpr QPoint studyP1{117, 512};
constexpr QPoint studyListening{321, 512};
constexpr QPoint studyDictation{525, 512};
constexpr QRect looseBox{70, 452, 640, 17};

QComboBox *makeBox(QWidget *parent, const QString &name, const QString &heading, const QString &prompt,
                   const QStringList &items, int row)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // Typed text is searched as it stands; it never becomes a list item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr); // no silent completion: "1" must not turn into "10問"
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(prompt);
    c->setMaxVisibleItems(12);
    c->setFont(uiFont(12, true));
    c->setGeometry(boxX, rowTop + row * rowStep, boxW, boxH);
    c->setAccessibleName(heading);
    c->lineEdit()->setAccessibleName(heading);
    return c;
}

} // namespace

SearchScreen::SearchScreen(Context &ctx, QWidget *opener)
    : ScreenDialog(ctx, opener, captionPlain, QSize(779, 599), QStringLiteral("search"))
{
    setObjectName(QStringLiteral("searchScreen"));
    setAccessibleName(QStringLiteral("単語総合検索"));

    freeWordBox = new QLineEdit(this);
    freeWordBox->setObjectName(QStringLiteral("freeWordBox"));
    freeWordBox->setFont(uiFont(12, true));
    freeWordBox->setGeometry(boxX, rowTop, freeWordW, boxH);
    freeWordBox->setAccessibleName(rowHeadings[0]);
    freeWordCaption = addLabel(QStringLiteral("freeWordCaption"), QStringLiteral("（ﾋﾟﾝｲﾝ・日本語）"),
                               QRect(boxX + freeWordW + 6, rowTop, boxW - freeWordW - 6, boxH));
    freeWordBox->setAccessibleDescription(freeWordCaption->text());
    connect(freeWordBox, &QLineEdit::returnPressed, this, [this] { search(0); });

    randomCountBox = makeBox(this, QStringLiteral("randomCountBox"), rowHeadings[1], prompts[1], rowItems[1], 1);
    genreBox = makeBox(this, QStringLiteral("genreBox"), rowHeadings[2], prompts[2], rowItems[2], 2);
    charCountBox = makeBox(this, QStringLiteral("charCountBox"), rowHeadings[3], prompts[3], rowItems[3], 3);
    weakPointBox = makeBox(this, QStringLiteral("weakPointBox"), rowHeadings[4], prompts[4], rowItems[4], 4);
    tonePatternBox = makeBox(this, QStringLiteral("tonePatternBox"), rowHeadings[5], prompts[5], rowItems[5], 5);
    for (int row = 1; row <= 5; ++row) {
        QComboBox *c = box(row);
        // Enter in a box runs its row's search; Esc in the open list closes
        // the list only.
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, [this, row] { search(row); });
        c->view()->installEventFilter(this);
    }

    QList<PictureButton *> group;
    for (int i = 0; i < 6; ++i) {
        const int top = rowTop + i * rowStep + (boxH - 29) / 2;
        auto *b =
            kit_.addButton(QStringLiteral("searchButtons(%1)").arg(i), btnPlain, btnPlainLit, QPoint(searchX, top));
        b->setCaption(QStringLiteral("検索"));
        // Six buttons are named 検索; the row tells a screen reader which one.
        b->setAccessibleDescription(rowHeadings[size_t(i)]);
        connect(b, &LabelButton::clicked, this, [this, i] { search(i); });
        searchButtons[size_t(i)] = b;
        group.append(b);
    }
    kit_.addExclusiveGroup(group);

    hitCount = addLabel(QStringLiteral("hitCount"), QStringLiteral("0"), countBox, 20.25);
    hitCount->setAlignment(Qt::AlignCenter);
    {
        QPalette pal = hitCount->palette();
        pal.setColor(QPalette::WindowText, QColor(colours::vermilionDark));
        hitCount->setPalette(pal);
    }
    hitCount->setAccessibleName(QStringLiteral("検索結果 0 単語"));

    // By mode: 解答を確認, 声調を解答, ﾋﾟﾝｲﾝを解答, 日訳を解答, 聞き取り, 聞いて書く.
    const ScreenKit::StudyButtons modes = kit_.addStudyButtons(
        {studyDui, studyP, studyP1, studyR, studyListening, studyDictation}, [this](StudyMode mode) { study(mode); });
    answerListButton = modes[size_t(StudyMode::AnswerList)];
    toneQuizButton = modes[size_t(StudyMode::Tone)];
    pinyinQuizButton = modes[size_t(StudyMode::Pinyin)];
    translationQuizButton = modes[size_t(StudyMode::Translation)];
    listeningQuizButton = modes[size_t(StudyMode::Listening)];
    dictationQuizButton = modes[size_t(StudyMode::Dictation)];
    // Where the pinyin quiz's button stands once it is open.
    pinyinProgress = addLabel(QStringLiteral("pinyinProgress"), QString(), QRect(studyP1, QSize(180, 29)), 9.75, false);
    pinyinProgress->setAlignment(Qt::AlignCenter);
    // How a free word was loosened, between the count and the study buttons.
    looseLine = addLabel(QStringLiteral("looseLine"), QString(), looseBox, 9, true);
    looseLine->setAlignment(Qt::AlignCenter);
    {
        QPalette pal = looseLine->palette();
        pal.setColor(QPalette::WindowText, QColor(colours::vermilionDark));
        looseLine->setPalette(pal);
    }

    resultMask = new QLabel(this);
    resultMask->setObjectName(QStringLiteral("resultMask"));
    resultMask->setPixmap(ctx_.images().ui(QStringLiteral("smask")));
    resultMask->setGeometry(maskBox);

    backButton = kit_.addBackButton([this] { goBack(); }, backPos);
    helpButton = kit_.addHelp(helpPos);
    kit_.setHelpTopic(help::Search);
    closeButton = kit_.addExit();

    // Load step, in this order: help picture, the pinyin quiz offered or not
    // (by the record as the menu showed it), the learner record and the
    // coverage figures afresh, the results masked. The mask hides pinyinQuizButton with
    // the other study buttons; unmasking shows it when it is offered.
    kit_.setHelpPicture();
    pinyinOffered_ = pinyinQuizUnlocked(ctx_.record);
    showPinyinQuizProgress(pinyinProgress, ctx_.record);
    if (!ctx_.readSettings())
        kit_.showNote(QStringLiteral("※成績を読み込めませんでした"));
    ctx_.updateCoverage();
    maskResults();
    freeWordBox->setFocus();
}

QComboBox *SearchScreen::box(int row) const
{
    switch (row) {
    case 1:
        return randomCountBox;
    case 2:
        return genreBox;
    case 3:
        return charCountBox;
    case 4:
        return weakPointBox;
    case 5:
        return tonePatternBox;
    default:
        return nullptr;
    }
}

void SearchScreen::search(int i)
{
    if (i < 0 || i > 5)
        return;
    looseLine->clear();
    looseLine->hide();
    if (i == 0) {
        const QString text = freeWordBox->text();
        searchFreeWord(ctx_.selections, ctx_.content, ctx_.random, text);
        // A miss read exactly is read more loosely, and the result says how.
        if (ctx_.selections.termSet.empty())
            if (const auto loose = searchFreeWordLoosely(ctx_.selections, ctx_.content, ctx_.random, text)) {
                looseLine->setText(looseReadingLine(*loose, int(ctx_.selections.termSet.size())));
                looseLine->setAccessibleName(looseLine->text());
            }
        showSearchResult();
        return;
    }
    const QString text = box(i)->currentText();
    // Still at its prompt: the prompt itself says what is missing.
    if (text == prompts[size_t(i)]) {
        ctx_.prompter->message(this, prompts[size_t(i)]);
        return;
    }
    switch (i) {
    case 1: {
        // A typed count the table cannot give is refused like the prompt.
        const std::optional<int> count = randomCount(text);
        if (!count || !searchRandom(ctx_.selections, ctx_.random, *count)) {
            ctx_.prompter->message(this, prompts[1]);
            return;
        }
        break;
    }
    case 2:
        searchGenre(ctx_.selections, ctx_.content, ctx_.random, genreOf(text, ctx_.content.genreNames));
        break;
    case 3:
        searchCharCount(ctx_.selections, ctx_.content, ctx_.random, charCountOf(text));
        break;
    case 4: {
        const WeakPoint weak = weakPointOf(text);
        searchWeakPoint(ctx_.selections, ctx_.record, ctx_.random, weak.quiz, weak.threshold);
        break;
    }
    case 5:
        searchTone(ctx_.selections, ctx_.content, ctx_.random, tonePatternOf(text));
        break;
    }
    showSearchResult();
}

void SearchScreen::showSearchResult()
{
    const int found = int(ctx_.selections.termSet.size());
    hitCount->setText(QString::number(found));
    hitCount->setAccessibleName(QStringLiteral("検索結果 %1 単語").arg(found));
    if (found >= 1) {
        unmaskResults();
        // Found: the keyboard goes on to the first way of studying them.
        const QList<QWidget *> study{answerListButton, translationQuizButton, toneQuizButton, pinyinQuizButton};
        for (QWidget *w : kit_.tabChain())
            if (study.contains(w)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
    } else {
        maskResults();
        ctx_.prompter->message(this, QStringLiteral("検索条件に該当する問題はありませんでした"));
    }
}

void SearchScreen::setResultsShown(bool shown)
{
    // Under the mask the count and the study buttons are out of reach of the
    // pointer, the keyboard and screen readers alike.
    hitCount->setVisible(shown);
    looseLine->setVisible(shown && !looseLine->text().isEmpty());
    pinyinProgress->setVisible(shown && !pinyinOffered_);
    for (PictureButton *b :
         {toneQuizButton, translationQuizButton, answerListButton, listeningQuizButton, dictationQuizButton})
        b->setVisible(shown);
    pinyinQuizButton->setVisible(shown && pinyinOffered_);
    resultMask->setVisible(!shown);
    if (!shown)
        resultMask->raise();
}

void SearchScreen::maskResults()
{
    setResultsShown(false);
}

void SearchScreen::unmaskResults()
{
    setResultsShown(true);
}

void SearchScreen::study(StudyMode mode)
{
    // A grading there may open the pinyin quiz: its button then takes the
    // place of the progress line, and the learner is told once.
    if (openStudyTellingUnlock(ctx_, mode, this)) {
        pinyinOffered_ = true;
        setResultsShown(!resultMask->isVisible());
    }
    // The line may have moved without opening it.
    showPinyinQuizProgress(pinyinProgress, ctx_.record);
}

void SearchScreen::goBack()
{
    accept();
}

bool SearchScreen::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        for (int row = 1; row <= 5; ++row)
            if (obj == box(row)->view()) {
                box(row)->hidePopup();
                return true;
            }
    }
    return ScreenDialog::eventFilter(obj, event);
}

} // namespace kivora
