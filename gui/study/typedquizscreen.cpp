// SPDX-License-Identifier: GPL-3.0-or-later
#include "typedquizscreen.h"

#include "core/content/pinyin.h"
#include "gui/kit/colours.h"
#include "gui/kit/fonts.h"
#include "studylook.h"

namespace kivora {

using namespace studylook;

namespace {
QString screenName(StudyMode mode)
{
    switch (mode) {
    case StudyMode::Tone:
        return QStringLiteral("toneQuizScreen");
    case StudyMode::Dictation:
        return QStringLiteral("dictationQuizScreen");
    default:
        return QStringLiteral("pinyinQuizScreen");
    }
}
} // namespace

TypedQuizScreen::TypedQuizScreen(Context &ctx, QWidget *parent, StudyMode mode)
    : QuizScreen(ctx, parent, mode, screenName(mode), QStringLiteral("listp"))
{
    const bool tone = mode == StudyMode::Tone;
    for (int i = 0; i < rows(); ++i) {
        translationLabels.push_back(rowLabel(QStringLiteral("translationLabels"), i, QRect(42, 31, 254, 20), false));
        if (tone) {
            QLabel *p = rowLabel(QStringLiteral("blankedPinyin"), i, QRect(146, 4, 96, 25), true);
            blankedPinyin.push_back(p);
        }
        auto *box = new QLineEdit(rowGroups[size_t(i)]);
        box->setObjectName(QStringLiteral("answerBoxes(%1)").arg(i));
        box->setGeometry(tone ? QRect(244, 3, 52, 26) : QRect(146, 3, 100, 26));
        box->setFont(uiFont(rowPoint, true));
        // Answers are ASCII: no input method, Latin keys, no predictions.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText |
                                 Qt::ImhNoAutoUppercase);
        answerBoxes.push_back(box);
        // Full-width letters and digits look like their half-width twins in
        // this font: the box shows them as what they will be graded as.
        connect(box, &QLineEdit::textEdited, this, [box](const QString &text) {
            const QString half = halfWidth(text);
            if (half == text)
                return;
            const int at = box->cursorPosition();
            box->setText(half);
            box->setCursorPosition(at);
        });
        // Enter moves on to the next question, down the column first.
        connect(box, &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 < rows() && answerBoxes[size_t(i) + 1]->isVisibleTo(this))
                answerBoxes[size_t(i) + 1]->setFocus(Qt::TabFocusReason);
        });
        QLabel *a = answerLabel(i, QRect(146, 51, 150, 20));
        setInk(a, answerInk);
        rightPinyin.push_back(a);
        // Left of the right answer, under the number and picture, where the
        // row has room; right-aligned so it leads into the answer.
        QLabel *note = rowLabel(QStringLiteral("notationNotes"), i, QRect(0, 51, 144, 20), false);
        note->setFont(uiFont(9, false));
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setInk(note, QColor(colours::vermilion));
        note->hide();
        notationNotes.push_back(note);
    }
    // Between the title and the rule under it, so it is read before the rows
    // and never meets the score.
    hintLabel = addLabel(
        QStringLiteral("hintLabel"),
        tone ? QStringLiteral("声調の数字だけを半角で（an1jing4 → 14）。軽声には数字なし（yi4si → 4）")
        : termHeard(mode)
            ? QStringLiteral(
                  "聞こえた語を半角・空白なしで音節ごとに声調の数字、üはv、固有名詞は大文字（lv3xing2、yi4si）")
            : QStringLiteral(
                  "半角・空白なしで音節ごとに声調の数字、üはv、固有名詞は大文字（Bei3jing1、lv3xing2、yi4si）"),
        QRect(236, 40, 460, 12), 8.25, false);
    hintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintLabel->setTextFormat(Qt::PlainText);
    // The rows are numbered down the left column first; Tab follows the
    // numbers. A heard quiz puts each row's play control before its box.
    if (!termHeard(mode))
        kit_.addReadingSequence(QList<QWidget *>(answerBoxes.begin(), answerBoxes.end()));
    orderForReading();
}

RowAnswers TypedQuizScreen::rowAnswers() const
{
    RowAnswers out;
    out.reserve(answerBoxes.size());
    for (const QLineEdit *box : answerBoxes)
        out.push_back({.typed = box->text(), .picked = std::nullopt});
    return out;
}

void TypedQuizScreen::showRow(int i, const RowView &r)
{
    QLineEdit *box = answerBoxes[size_t(i)];
    translationLabels[size_t(i)]->setText(r.japanese);
    if (!blankedPinyin.empty())
        blankedPinyin[size_t(i)]->setText(r.blanks);
    if (r.filled) {
        box->setText(r.answer);
        box->setAccessibleName(QStringLiteral("解答 %1").arg(r.position + 1));
        box->show();
    } else {
        box->hide();
        box->clear();
    }
    rightPinyin[size_t(i)]->setText(r.expected);
    rightPinyin[size_t(i)]->setAccessibleName(r.showExpected ? QStringLiteral("正答 ") + r.expected : QString());
    rightPinyin[size_t(i)]->setVisible(r.showExpected);
    // The whole note is said and shown on hover even where it had to be cut.
    QLabel *note = notationNotes[size_t(i)];
    note->setText(note->fontMetrics().elidedText(r.note, Qt::ElideRight, note->contentsRect().width()));
    note->setToolTip(r.note);
    note->setAccessibleName(r.note.isEmpty() ? QString() : QStringLiteral("表記：") + r.note);
    note->setVisible(!r.note.isEmpty());
    showMark(i, r);
}

QWidget *TypedQuizScreen::firstAnswer() const
{
    return answerBoxes.front();
}

void TypedQuizScreen::setAnswersEditable(bool editable)
{
    for (QLineEdit *box : answerBoxes) {
        box->setReadOnly(!editable);
        // setReadOnly turns the input method back on; answers stay ASCII.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}

} // namespace kivora
