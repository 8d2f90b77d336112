// SPDX-License-Identifier: GPL-3.0-or-later
#include "heardrows.h"

#include "gui/kit/context.h"
#include "gui/kit/images.h"
#include "gui/kit/screenkit.h"

#include <QApplication>

namespace kivora {

HeardRows::HeardRows(Context &ctx, ScreenKit &kit, QWidget *screen, const std::vector<RowGroup *> &rows, QRect playBox,
                     std::function<int(int)> termOf, std::function<bool()> answering)
    : ctx_(ctx), kit_(kit), screen_(screen), rows_(rows), termOf_(std::move(termOf)), answering_(std::move(answering))
{
    const QPixmap speaker = ctx.images().ui(QStringLiteral("speaker1"));
    const QPixmap speakerLit = ctx.images().ui(QStringLiteral("speaker2"));
    for (size_t i = 0; i < rows_.size(); ++i) {
        // A picture button, lit under the pointer and the keyboard like the
        // others, read with the rest of its question.
        PictureButton *play =
            kit_.addPictureButton(QStringLiteral("playButtons(%1)").arg(i), speaker, speakerLit, playBox);
        play->setParent(rows_[i]);
        play->setGeometry(playBox);
        play->setAccessibleName(QStringLiteral("発音を聞く"));
        kit_.addSpeakingPicture(
            play, [this, i] { return termOf_(int(i)); }, true);
        buttons_.push_back(play);
    }
    focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, screen,
                                   [this](QWidget *, QWidget *now) { focusMoved(now); });
}

HeardRows::~HeardRows()
{
    // The rows are taken down after the screen's own part is gone, and the
    // focus moves as they go.
    QObject::disconnect(focusWatch_);
}

bool HeardRows::playRow(int i)
{
    const int t = termOf_(i);
    heardRow_ = i;
    return t > 0 && ctx_.speakTerm(t, kit_);
}

bool HeardRows::playFirst()
{
    const int t = termOf_(0);
    heardRow_ = 0;
    return t > 0 && ctx_.voice && ctx_.voice->speak(t, ctx_.content.term(t).pinyin);
}

void HeardRows::focusMoved(QWidget *now)
{
    if (!now || now->window() != screen_ || !answering_())
        return;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->isAncestorOf(now)) {
            if (int(i) != heardRow_)
                playRow(int(i));
            return;
        }
}

void HeardRows::pageChanged(QWidget *answer)
{
    heardRow_ = -1;
    if (answering_())
        playRow(0);
    if (!answer->isHidden())
        answer->setFocus(Qt::OtherFocusReason);
}

} // namespace kivora
