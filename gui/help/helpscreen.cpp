// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpscreen.h"

#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"

namespace kivora {

// Runs the help dialog, a table of ten topics, a contents page of nine links and one text page per
// topic. helpTopics builds the table once, in a function-local static. installHelp puts a callback
// in the context that opens a modal HelpScreen on the topic it is given. setHelp is the only place
// the page changes: the links, the paging bar and nextPage/previousPage all go through it, and
// topic_ is the state they share. Pointing at a link turns it red and the other links blue, and
// the bare reset turns them all blue again.
const std::array<HelpTopic, 10> &helpTopics()
{
    // The static is built on the first call, and every later call gets the same array. Entry 0 is
    // the contents page: its title is the heading over the links, and its empty text is never
    // shown.
    static const std::array<HelpTopic, 10> topics{{
        {QStringLiteral("ヘルプ目次"), QString()},
        {QStringLiteral("1.はじめに"),
         QStringLiteral(
             "Kivoraをご利用いただき誠にありがとうございます。この単語集は効率的に中国語検定で必要になる重要単語を学習できるソフトウェアです。この単語集は主に3つのパートで構成されています。「漢字データベース」と「単語検索」と「問題」です。「漢字データベース」では、過去問をもとに分析した頻出度順のデータを見ることができるとともに、各漢字ごとの関連語句を解くことができます。「単語検索」では、様々な条件から単語を検索して解くことができます。「問題」は、「漢字データベース」の関連語句や「単語検索」の検索結果を実際にピンイン入力か、日本語訳選択で解くことができます。")},
        {QStringLiteral("2.出る順（漢字データベース）"),
         QStringLiteral(
             "過去の中国語検定3級の問題を漢字単位に分析・統計することで実現した、頻出順の漢字データベースです。中検を「総合」「ヒアリング」「筆記単語」「筆記文」の4パートに分け、それぞれの重要漢字と関連した単語を解くことができます。各漢字の詳細を見るには、漢字をクリックしてください。各漢字データでは、チャートで漢字の重要度が10段階でわかるようになっています。たとえば、「ヒアリング」の重要度が5で「筆記文」の重要度が9の場合、ピンインよりも日本語訳を覚えることに専念した方がいいでしょう。このように、用途にあわせて単語集を使いこなしてください。")},
        {QStringLiteral("3.単語総合検索"),
         QStringLiteral(
             "様々な条件で単語を検索することができます。実力を試すには「ランダム検索」を、連想的に意味が関連している単語を覚えたいなら「ジャンル検索」を、同じピンインを使っている単語を調べたかったら「自由検索」を、というように用途にあわせて利用してください。特に、弱点検索では、実際に問題を解いた結果をもとに正答率が自分で選んだ割合（％）以下のものを表示するので、やり込めばやり込むほど、貴方だけの正確な弱点問題集ができあがります。")},
        {QStringLiteral("4.ピンインの問題"),
         QStringLiteral(
             "漢字に対してピンインを入力して解答する問題形式です。「声調を解答」と「ピンインを解答」の二種類があり、達成率が低いうちは「声調を解答」のみ選べます。声調の問題では声調の数字のみを、ピンインの問題では声調を含めたピンインを入力してください。また、軽声の場合は数字を何も入力しないでください。たとえば、「学校」の声調は「24」、ピンインは「xue2xiao4」と入力します。また、「u」点点の文字は「v」を打ち込みます。たとえば、「女」は「nv3」となります。「ピンインを解答」は、声調の問題で全517語の51 %（264語）以上に一度でも正解すると選べるようになります。それまでは検索画面と漢字データの「ピンインを解答」の場所に、いまの割合が「声調 48 %／51 % で解放」のように表示されます。\n「聞いて書く」は、発音を聞いてそのピンインを同じ書き方で入力します。最初から選べ、スピーカーのボタンかF2で何度でも聞けます。音声の出ない環境では使えません。")},
        {QStringLiteral("5.日訳の問題"),
         QStringLiteral(
             "日訳の問題では、単語の日本語訳の選択肢が4つ並んでいるので、その中から答えの訳を選んで解きます。各選択肢の訳にマウスカーソルを合わせて選択してください。"
             "\n「聞き取り」も同じ4択の問題で、単語の発音を聞き、4つの単語の中から聞こえたものを選びます。発音は"
             "問題に進んだときに流れ、スピーカーのボタンのクリック、SpaceキーまたはF2キーで何度でも聞けます。"
             "音声の出ない環境では利用できません。")},
        {QStringLiteral("6.ショートカットキー"),
         QStringLiteral(
             "「Kivora」では便利なショートカットキーが使えます。ショートカットキーを使えばより効率的に問題を解くことができます。「次へ」は「PageDown」、「前へ」は「PageUp」、「戻る」は「Esc」、「採点」は「F5」で代用することができます。「F1」はその画面のヘルプを開き、「F2」はフォーカスのある単語の発音を聞かせます。「Tab」で次の、「Shift」＋「Tab」で前のボタンや入力欄に移り、「Enter」か「Space」で押せます。"
             "\n日訳と聞き取りの問題では、矢印キーで選択肢の間を移り、「1」～「4」で選べます。聞き取りと聞いて書くでは「Space」でも発音をもう一度聞けます。"
             "\n学習記録のグラフでは、「←」「→」で一日ずつ、「Home」「End」で最初と最後の日の数を読み上げます。試験日の欄は「Alt」＋「↓」か「F4」で暦を開きます。")},
        {QStringLiteral("7.その他"), QStringLiteral(
                                         "Version2.0より「誤答再試験」機能が加わりました。現在解いた問題の中で間違えた問題のみ、再度出題する機能です。これにより、網羅的な学習が可能になります。また、Version3より、前回本試験の分析が加わりました。漢字の出現回数TOP10を出し、必須単語を網羅的に潰すことができます。Kivoraについてのご意見・ご感想・ご要望の送り先は、Kivoraに添えられた説明書（README.md）の「Feedback（ご意見・ご感想）」の節にあります。このソフトウェアのバージョンやライセンスにつきましては、最初のページのパンダをクリックしてください。ちなみにVersion2よりパンダは網羅率の成績によって4種類に変わるようになりました。是非全部確かめてみてください。それでは、今後とも「Kivora」をご愛顧いただきますようよろしくお願いいたします。")},
        {QStringLiteral("8.発音を聞く"),
         QStringLiteral(
             "単語はどれも発音を聞くことができます。解答一覧、声調・ピンイン・日訳の問題、漢字カードの関連語句で、単語の絵にマウスカーソルを合わせると、スピーカーの印と「発音を聞く（クリック／F2）」の案内が出ます。絵をクリックすると、その単語が声調どおりに読み上げられます。キーボードでは、単語の行（漢字カードでは関連語句）にフォーカスを移して「F2」を押してください。音が出ないときは、パソコンの音量とスピーカーを確かめてください。音を出せないときは画面の左下に短いお知らせが出るだけで、学習はそのまま続けられます。")},
        {QStringLiteral("9.毎日の学習"),
         QStringLiteral(
             "人は覚えたことを日がたつにつれて忘れていきますが、忘れかけたころに思い出すと、次に忘れるまでの日数が長くなります。そこで単語は、正解するたびに次の出題までの間が長くなり、間違えるとすぐにまた出ます。その日が来た単語が「今日の復習」です。"
             "\n試験日を決めると「試験までの計画」が、まだ始めていない単語を試験に間に合うよう毎日に分け、今日始める新しい単語を出します。"
             "\n「学習記録」のグラフは、毎日の解答数、一度でも正解した単語の数、これから30日の復習の数です。グラフを選んで「←」「→」を押すと、その日の数を読み上げ、グラフのその日に印が付きます。"
             "\nメインメニューの「今日の学習」は、復習、新しい単語、聞き取りを順に Enter で開き、かかる時間の目安とその日のまとめを出します。")},
    }};
    return topics;
}

namespace {
// Link i opens topic i + 1, so these nine entries line up with helpTopics()[1..9] and with the
// nine slots of topicLinks.
const QStringList contentsEntries = {
    QStringLiteral("１．はじめに"),     QStringLiteral("２．出る順（漢字データベース）"),
    QStringLiteral("３．単語総合検索"), QStringLiteral("４．ピンインの問題"),
    QStringLiteral("５．日訳の問題"),   QStringLiteral("６．ショートカットキー"),
    QStringLiteral("７．その他"),       QStringLiteral("８．発音を聞く"),
    QStringLiteral("９．毎日の学習"),
};
constexpr int lastTopic = 9;
} // namespace

void installHelp(Context &ctx)
{
    // A new dialog is built on each call and lives only for this modal run. Any topic number is
    // accepted, because setHelp clamps it.
    ctx.helpScreen = [&ctx](QWidget *parent, int topic) {
        HelpScreen help(ctx, parent);
        help.setHelp(topic);
        ctx.showModal(help);
    };
}

HelpScreen::HelpScreen(Context &ctx, QWidget *opener)
    : ScreenDialog(ctx, opener, captionPlain, QSize(540, 418), QStringLiteral("help"))
{
    // Over the screen that asked for it, not in the middle of the display.
    setCentredOver(opener ? opener->window() : nullptr);
    setObjectName(QStringLiteral("helpScreen"));
    setAccessibleName(QStringLiteral("ヘルプ"));
    listTitle = addLabel(QStringLiteral("listTitle"), QString(), QRect(110, 16, 320, 40), 15.75);
    listTitle->setAlignment(Qt::AlignCenter);
    // Fills the area the links use; only one of the two is visible at a time.
    entryComment = addLabel(QStringLiteral("entryComment"), QString(), QRect(44, 82, 452, 276), 12, false);
    entryComment->setWordWrap(true);
    // Plain text shows the help text exactly as written, and its "\n" breaks stay as paragraph
    // breaks within the word wrap.
    entryComment->setTextFormat(Qt::PlainText);
    entryComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Links are stacked 32 pixels apart starting at y 80, so link 0 sits at y 80 and link 8 at y
    // 336.
    for (int i = 0; i < lastTopic; ++i) {
        auto *l = new LabelButton(this);
        l->setObjectName(QStringLiteral("topicLinks(%1)").arg(i));
        l->setText(contentsEntries[i]);
        l->setFont(uiFont(12, true));
        l->setGeometry(80, 80 + i * 32, 380, 28);
        kit_.setHandCursor(l);
        l->setFocusPolicy(Qt::TabFocus);
        // i is captured by value, so each link opens its own topic rather than the last value the
        // loop reached.
        connect(l, &LabelButton::clicked, this, [this, i] { openTopic(i); });
        connect(l, &LabelButton::hovered, this, [this, i] { pointAtTopic(i); });
        topicLinks[size_t(i)] = l;
    }
    // Passing -1 matches no link, so every link starts blue.
    colourEntries(-1);

    // The predicates read topic_ each time they are asked, so the bar follows every setHelp
    // without being told.
    const ScreenKit::PagingBar bar = kit_.addPagingBar({.hasPrevious = [this] { return topic_ > 0; },
                                                        .hasNext = [this] { return topic_ < lastTopic; },
                                                        .toPrevious = [this] { previousPage(); },
                                                        .toNext = [this] { nextPage(); },
                                                        .goBack = [this] { goBack(); },
                                                        .previousAt = QPoint(40, 378),
                                                        .nextAt = QPoint(201, 378),
                                                        .backAt = QPoint(362, 378),
                                                        .backCaption = QStringLiteral("閉じる")});
    previousButton = bar.previous;
    nextButton = bar.next;
    backButton = bar.back;

    // Undoes the hover colouring when the screen is reset.
    kit_.setBareReset([this] { colourEntries(-1); });
}

void HelpScreen::setHelp(int topic)
{
    // Out-of-range topics are clamped, not refused: 12 becomes 9 and -1 becomes 0.
    topic = qBound(0, topic, lastTopic);
    topic_ = topic;
    const bool contents = topic == 0;
    listTitle->setText(helpTopics()[size_t(topic)].title);
    // A screen reader names the page along with the window.
    setAccessibleDescription(listTitle->text());
    // The links appear only on the contents page, and the text label only on a topic page.
    for (LabelButton *l : topicLinks)
        l->setVisible(contents);
    entryComment->setVisible(!contents);
    // Cleared on the contents page so that no earlier topic's text remains behind the hidden
    // label.
    entryComment->setText(contents ? QString() : helpTopics()[size_t(topic)].text);
    // The end buttons are hidden at the ends: no Previous on the contents page, no Next on topic
    // 9.
    previousButton->setVisible(topic != 0);
    nextButton->setVisible(topic != lastTopic);
}

void HelpScreen::nextPage()
{
    // The guard keeps the paging keys from running past either end, since the bar may call these
    // even when a button is hidden.
    if (topic_ < lastTopic)
        setHelp(topic_ + 1);
}

void HelpScreen::previousPage()
{
    if (topic_ > 0)
        setHelp(topic_ - 1);
}

void HelpScreen::goBack()
{
    accept();
}

void HelpScreen::openTopic(int i)
{
    // The links are numbered from 0 and the topics from 1, so the first link (i 0) opens topic 1.
    setHelp(i + 1);
}

void HelpScreen::pointAtTopic(int i)
{
    colourEntries(i);
}

void HelpScreen::colourEntries(int red)
{
    for (int i = 0; i < lastTopic; ++i) {
        QPalette pal = topicLinks[size_t(i)]->palette();
        // The pointed-at link is red and every other link is blue; when red is -1, none is red.
        pal.setColor(QPalette::WindowText, i == red ? QColor(255, 0, 0) : QColor(0, 0, 255));
        topicLinks[size_t(i)]->setPalette(pal);
    }
}

} // namespace kivora
