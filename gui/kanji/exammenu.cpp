#include "frmexamtoc.h"

#include "kit/context.h"
#include "kit/fonts.h"
#include "kit/images.h"
#include "browserlogic.h"
#include "frmchar.h"
#include "frmexamlistc.h"

namespace kivora {

const std::array<QRect, 3> FrmExamTOC::entryRects = {
    QRect(84, 190, 273, 42),
    QRect(84, 248, 313, 42),
    QRect(84, 306, 237, 42),
};

FrmExamTOC::FrmExamTOC(Context &ctx, QWidget *parent)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 599), QStringLiteral("examtoc"))
{
    setObjectName(QStringLiteral("frmExamTOC"));
    setAccessibleName(QStringLiteral("第51回試験必勝分析"));

    imgTitle = new QLabel(this);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setPixmap(ctx_.images().ui(QStringLiteral("examtitle")));
    imgTitle->setGeometry(96, 40, 587, 59);
    imgTitle->setAccessibleName(QStringLiteral("2003年11月16日 第51回中国語検定三級"));
    lblType = addLabel(QStringLiteral("lblType"), QStringLiteral("第51回試験必勝分析"), QRect(84, 128, 360, 36), 15.75);

    for (int i = 1; i <= 3; ++i) {
        const QPixmap lit = ctx_.images().ui(QStringLiteral("examcontents%1").arg(i));
        auto *b =
            kit_.addPictureButton(QStringLiteral("imgContents(%1)").arg(i), QPixmap(), lit, entryRects[size_t(i - 1)]);
        b->setAccessibleName(top10List(i).title);
        connect(b, &ClickLabel::clicked, this, [this, i] { imgContents_Click(i); });
        connect(b, &ClickLabel::hovered, this, [this, i] { imgContents_MouseMove(i); });
        imgContents[size_t(i)] = b;
    }

    lblPandaComment = addLabel(QStringLiteral("lblPandaComment"), QString(), QRect(254, 402, 456, 112), 12, false);
    lblPandaComment->setWordWrap(true);
    lblPandaComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPandaComment->setTextFormat(Qt::PlainText);

    imgBack = kit_.addButton(QStringLiteral("imgBack"), btnPlain, btnPlainLit, QPoint(589, 548));
    kit_.addTwin(imgBack, QStringLiteral("戻る"));
    connect(imgBack, &ClickLabel::clicked, this, &FrmExamTOC::imgBack_Click);
    imgHelp = kit_.addHelp(QPoint(700, 10));
    imgExit = kit_.addExit();
    kit_.setHelpTopic(7);
    kit_.setBareReset([this] { lblPandaComment->setText(examComment(0)); });
    ScreenKit::Keys keys;
    keys.back = imgBack;
    kit_.setKeys(keys);

    // Load steps: the help picture, the learner record read again, comment 0.
    kit_.setHelpPicture();
    ctx_.readSettings();
    lblPandaComment->setText(examComment(0));
}

void FrmExamTOC::imgContents_MouseMove(int i)
{
    lblPandaComment->setText(examComment(i));
}

void FrmExamTOC::imgContents_Click(int i)
{
    FrmExamListC list(ctx_, this);
    if (i == 1)
        list.setInitAll();
    else if (i == 2)
        list.setInitHearing();
    else
        list.setInitWriting();
    FrmChar::setFrmChar_maxcno(ctx_, ctx_.charListCount - 1);
    list.init();
    ctx_.showModal(list);
}

void FrmExamTOC::imgBack_Click()
{
    accept();
}

} // namespace kivora
