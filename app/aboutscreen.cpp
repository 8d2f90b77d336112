#include "frmabout.h"

#include "kit/context.h"
#include "kit/fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kivora {

const QString FrmAbout::productUrl = QStringLiteral("https://kivora.example.org/");
const QString FrmAbout::contactMail = QStringLiteral("support@kivora.example.org");

FrmAbout::FrmAbout(Context &ctx, QWidget *opener)
    : ScreenDialog(ctx, opener, captionWide, QSize(779, 599), QStringLiteral("about"))
{
    setObjectName(QStringLiteral("frmAbout"));
    setAccessibleName(QStringLiteral("このソフトについて"));
    kit_.addScreenAction(QStringLiteral("閉じる"), [this] { accept(); });
    // Nothing is focused at first, so Enter closes the screen; Tab reaches
    // the web address.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    constexpr int row = 36;
    constexpr int top = 318;
    // Left block: contact.
    addLabel(QStringLiteral("lblContact"), QStringLiteral("【連絡先】"), QRect(70, top, 300, 26));
    addLabel(QStringLiteral("lblWebCaption"), QStringLiteral("Web    ："), QRect(70, top + row, 86, 26));
    lblURL = new ClickLabel(this);
    lblURL->setObjectName(QStringLiteral("lblURL"));
    lblURL->setText(productUrl);
    QFont linkFont = uiFont(12, true);
    linkFont.setUnderline(true);
    lblURL->setFont(linkFont);
    QPalette linkPalette = lblURL->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblURL->setPalette(linkPalette);
    lblURL->setGeometry(156, top + row, 230, 26);
    lblURL->setAccessibleDescription(QStringLiteral("ホームページを開く"));
    kit_.setHandCursor(lblURL);
    connect(lblURL, &ClickLabel::clicked, this, &FrmAbout::lblURL_Click);
    addLabel(QStringLiteral("lblMailCaption"), QStringLiteral("E-mail ："), QRect(70, top + 2 * row, 86, 26));
    addLabel(QStringLiteral("lblMail"), contactMail, QRect(156, top + 2 * row, 230, 26));

    // Right block: version history.
    addLabel(QStringLiteral("lblHistory"), QStringLiteral("【更新履歴】"), QRect(430, top, 300, 26));
    const QStringList versions = {QStringLiteral("Ver1.0 ："), QStringLiteral("Ver2.0 ："), QStringLiteral("Ver3.0 ："),
                                  QStringLiteral("Ver4.0 ：")};
    const QStringList dates = {QStringLiteral("2003年10月16日"), QStringLiteral("2003年11月09日"),
                               QStringLiteral("2004年01月11日"), QStringLiteral("2004年01月25日")};
    for (int i = 0; i < 4; ++i) {
        addLabel(QStringLiteral("lblVer(%1)").arg(i), versions[i], QRect(430, top + (i + 1) * row, 90, 26));
        addLabel(QStringLiteral("lblDate(%1)").arg(i), dates[i], QRect(520, top + (i + 1) * row, 200, 26));
    }
}

void FrmAbout::lblURL_Click()
{
    ctx_.openUrl(productUrl);
}

void FrmAbout::mousePressEvent(QMouseEvent *e)
{
    // Labels pass their clicks on to the screen; only the bare screen counts.
    pressedOnBackground_ = e->button() == Qt::LeftButton && !childAt(e->position().toPoint());
    e->accept();
}

void FrmAbout::mouseReleaseEvent(QMouseEvent *e)
{
    const bool close = pressedOnBackground_ && e->button() == Qt::LeftButton && !childAt(e->position().toPoint());
    pressedOnBackground_ = false;
    e->accept();
    if (close)
        accept();
}

} // namespace kivora

namespace kivora {

void FrmAbout::keyPressEvent(QKeyEvent *e)
{
    // Esc and Enter close it like a click on the bare screen; Enter on the
    // focused web address opens the page instead (the kit sees it first).
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
            accept();
            return;
        }
        break;
    default:
        break;
    }
    e->ignore();
}

} // namespace kivora
