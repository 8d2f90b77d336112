#include "frmsearch.h"

#include "kit/colours.h"
#include "kit/context.h"
#include "kit/fonts.h"
#include "kit/images.h"
#include "searchengine.h"
#include "study/openstudy.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kivora {

const std::array<QString, 6> FrmSearch::rowHeadings = {
    QStringLiteral("自由検索"),   QStringLiteral("ランダム検索"), QStringLiteral("ジャンル検索"),
    QStringLiteral("文字数検索"), QStringLiteral("弱点検索"),     QStringLiteral("声調検索"),
};

const std::array<QString, 6> FrmSearch::prompts = {
    QString(),
    QStringLiteral("問題数を選んでください"),
    QStringLiteral("ジャンルを選んでください"),
    QStringLiteral("文字数を選んでください"),
    QStringLiteral("正答率を選んでください"),
    QStringLiteral("声調を選んでください"),
};

const std::array<QStringList, 6> FrmSearch::rowItems = {
    QStringList(),
    QStringList{QStringLiteral("5問"), QStringLiteral("10問"), QStringLiteral("15問"), QStringLiteral("20問"),
                QStringLiteral("25問"), QStringLiteral("30問"), QStringLiteral("35問"), QStringLiteral("40問")},
    // The genre names of the term table, entries 1..7 in their order.
    QStringList{QStringLiteral("社会生活"), QStringLiteral("学校・勉強"), QStringLiteral("ビジネス・仕事"),
                QStringLiteral("娯楽"), QStringLiteral("家庭"), QStringLiteral("自然"), QStringLiteral("時間")},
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

FrmSearch::FrmSearch(Context &ctx, QWidget *opener)
    : ScreenDialog(ctx, opener, captionPlain, QSize(779, 599), QStringLiteral("search"))
{
    setObjectName(QStringLiteral("frmSearch"));
    setAccessibleName(QStringLiteral("単語総合検索"));

    txtFreeWord = new QLineEdit(this);
    txtFreeWord->setObjectName(QStringLiteral("txtFreeWord"));
    txtFreeWord->setFont(uiFont(12, true));
    txtFreeWord->setGeometry(boxX, rowTop, freeWordW, boxH);
    txtFreeWord->setAccessibleName(rowHeadings[0]);
    lblFreeWord = addLabel(QStringLiteral("lblFreeWord"), QStringLiteral("（ﾋﾟﾝｲﾝ・日本語）"),
                           QRect(boxX + freeWordW + 6, rowTop, boxW - freeWordW - 6, boxH));
    txtFreeWord->setAccessibleDescription(lblFreeWord->text());
    connect(txtFreeWord, &QLineEdit::returnPressed, this, [this] { imgSearch_Click(0); });

    cmbRandom = makeBox(this, QStringLiteral("cmbRandom"), rowHeadings[1], prompts[1], rowItems[1], 1);
    cmbGenre = makeBox(this, QStringLiteral("cmbGenre"), rowHeadings[2], prompts[2], rowItems[2], 2);
    cmbCharnum = makeBox(this, QStringLiteral("cmbCharnum"), rowHeadings[3], prompts[3], rowItems[3], 3);
    cmdWeakpoint = makeBox(this, QStringLiteral("cmdWeakpoint"), rowHeadings[4], prompts[4], rowItems[4], 4);
    cmbSpinyin = makeBox(this, QStringLiteral("cmbSpinyin"), rowHeadings[5], prompts[5], rowItems[5], 5);
    for (int row = 1; row <= 5; ++row) {
        QComboBox *c = box(row);
        // Enter in a box runs its row's search; Esc in the open list leaves
        // the screen, as it does from the box itself.
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, [this, row] { imgSearch_Click(row); });
        c->view()->installEventFilter(this);
    }

    QList<PictureButton *> group;
    for (int i = 0; i < 6; ++i) {
        const int top = rowTop + i * rowStep + (boxH - 29) / 2;
        auto *b = kit_.addButton(QStringLiteral("imgSearch(%1)").arg(i), btnPlain, btnPlainLit, QPoint(searchX, top));
        lblSearch[size_t(i)] = kit_.addTwin(b, QStringLiteral("検索"));
        // Six buttons are named 検索; the row tells a screen reader which one.
        b->setAccessibleDescription(rowHeadings[size_t(i)]);
        connect(b, &ClickLabel::clicked, this, [this, i] { imgSearch_Click(i); });
        imgSearch[size_t(i)] = b;
        group.append(b);
    }
    kit_.addExclusiveGroup(group);

    lblCount_is = addLabel(QStringLiteral("lblCount_is"), QStringLiteral("0"), countBox, 20.25);
    lblCount_is->setAlignment(Qt::AlignCenter);
    {
        QPalette pal = lblCount_is->palette();
        pal.setColor(QPalette::WindowText, QColor(colours::vermilionDark));
        lblCount_is->setPalette(pal);
    }
    lblCount_is->setAccessibleName(QStringLiteral("検索結果 0 単語"));

    imgP = kit_.addButton(QStringLiteral("imgP"), btnPlain, btnPlainLit, studyP);
    lblP = kit_.addTwin(imgP, QStringLiteral("声調を解答"));
    imgR = kit_.addButton(QStringLiteral("imgR"), btnPlain, btnPlainLit, studyR);
    lblR = kit_.addTwin(imgR, QStringLiteral("日訳を解答"), false);
    imgDui = kit_.addButton(QStringLiteral("imgDui"), btnPlain, btnPlainLit, studyDui);
    lblDui = kit_.addTwin(imgDui, QStringLiteral("解答を確認"), false);
    imgP1 = kit_.addButton(QStringLiteral("imgP1"), btnPlain, btnPlainLit, studyP1);
    lblP1 = kit_.addTwin(imgP1, QStringLiteral("ﾋﾟﾝｲﾝを解答"));
    connect(imgP, &ClickLabel::clicked, this, &FrmSearch::imgP_Click);
    connect(imgR, &ClickLabel::clicked, this, &FrmSearch::imgR_Click);
    connect(imgDui, &ClickLabel::clicked, this, &FrmSearch::imgDui_Click);
    connect(imgP1, &ClickLabel::clicked, this, &FrmSearch::imgP1_Click);

    imgSmask = new QLabel(this);
    imgSmask->setObjectName(QStringLiteral("imgSmask"));
    imgSmask->setPixmap(ctx_.images().ui(QStringLiteral("smask")));
    imgSmask->setGeometry(maskBox);

    imgBack = kit_.addButton(QStringLiteral("imgBack"), btnPlain, btnPlainLit, backPos);
    lblBack = kit_.addTwin(imgBack, QStringLiteral("戻る"));
    connect(imgBack, &ClickLabel::clicked, this, &FrmSearch::imgBack_Click);
    imgHelp = kit_.addHelp(helpPos);
    kit_.setHelpTopic(3);
    imgExit = kit_.addExit();

    ScreenKit::Keys keys;
    keys.back = imgBack;
    kit_.setKeys(keys);

    // Load step, in this order: help picture, the pinyin quiz offered or not
    // (by the record as the menu showed it), the learner record and the
    // coverage figures afresh, the results masked. The mask hides imgP1 with
    // the other study buttons; unmasking shows it when it is offered.
    kit_.setHelpPicture();
    pinyinOffered_ = pinyinQuizUnlocked(ctx_.record);
    ctx_.readSettings();
    ctx_.updateCoverage();
    maskResults();
    txtFreeWord->setFocus();
}

QComboBox *FrmSearch::box(int row) const
{
    switch (row) {
    case 1:
        return cmbRandom;
    case 2:
        return cmbGenre;
    case 3:
        return cmbCharnum;
    case 4:
        return cmdWeakpoint;
    case 5:
        return cmbSpinyin;
    default:
        return nullptr;
    }
}

void FrmSearch::imgSearch_Click(int i)
{
    if (i < 0 || i > 5)
        return;
    if (i == 0) {
        searchFreeWord(ctx_, ctx_.content, ctx_.random, txtFreeWord->text());
        // The search stays exact; a miss says what a looser reading finds.
        showSearchResult(ctx_.termSetCount == 0 ? freeWordHint(ctx_.content, txtFreeWord->text()) : QString());
        return;
    }
    const QString text = box(i)->currentText();
    // Still at its prompt: the prompt itself says what is missing.
    if (text == prompts[size_t(i)]) {
        ctx_.prompter->message(this, prompts[size_t(i)]);
        return;
    }
    switch (i) {
    case 1:
        // A typed count the table cannot give is refused like the prompt.
        if (!searchRandom(ctx_, ctx_.random, text)) {
            ctx_.prompter->message(this, prompts[1]);
            return;
        }
        break;
    case 2:
        searchGenre(ctx_, ctx_.content, ctx_.random, text);
        break;
    case 3:
        searchCharCount(ctx_, ctx_.content, ctx_.random, text);
        break;
    case 4:
        searchWeakPoint(ctx_, ctx_.record, ctx_.random, text);
        break;
    case 5:
        searchTone(ctx_, ctx_.content, ctx_.random, text);
        break;
    }
    showSearchResult();
}

void FrmSearch::showSearchResult(const QString &hint)
{
    lblCount_is->setText(QString::number(ctx_.termSetCount));
    lblCount_is->setAccessibleName(QStringLiteral("検索結果 %1 単語").arg(ctx_.termSetCount));
    if (ctx_.termSetCount >= 1) {
        unmaskResults();
        // Found: the keyboard goes on to the first way of studying them.
        const QList<QWidget *> study{imgDui, imgR, imgP, imgP1};
        for (QWidget *w : kit_.tabChain())
            if (study.contains(w)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
    } else {
        maskResults();
        QString message = QStringLiteral("検索条件に該当する問題はありませんでした");
        if (!hint.isEmpty())
            message += u'\n' + hint;
        ctx_.prompter->message(this, message);
    }
}

void FrmSearch::setResultsShown(bool shown)
{
    // Under the mask the count and the study buttons are out of reach of the
    // pointer, the keyboard and screen readers alike.
    lblCount_is->setVisible(shown);
    for (PictureButton *b : {imgP, imgR, imgDui})
        kit_.setButtonVisible(b, shown);
    kit_.setButtonVisible(imgP1, shown && pinyinOffered_);
    imgSmask->setVisible(!shown);
    if (!shown)
        imgSmask->raise();
}

void FrmSearch::maskResults()
{
    setResultsShown(false);
}

void FrmSearch::unmaskResults()
{
    setResultsShown(true);
}

void FrmSearch::imgDui_Click()
{
    openStudy(ctx_, StudyMode::AnswerList, this);
}

void FrmSearch::imgR_Click()
{
    openStudy(ctx_, StudyMode::Translation, this);
}

void FrmSearch::imgP_Click()
{
    openStudy(ctx_, StudyMode::Tone, this);
}

void FrmSearch::imgP1_Click()
{
    openStudy(ctx_, StudyMode::Pinyin, this);
}

void FrmSearch::imgBack_Click()
{
    accept();
}

bool FrmSearch::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        for (int row = 1; row <= 5; ++row)
            if (obj == box(row)->view()) {
                box(row)->hidePopup();
                imgBack->click();
                return true;
            }
    }
    return ScreenDialog::eventFilter(obj, event);
}

} // namespace kivora
