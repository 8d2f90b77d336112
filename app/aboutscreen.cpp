#include "aboutscreen.h"

#include "gui/kit/context.h"
#include "gui/kit/fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kivora {

const QString AboutScreen::productUrl = QStringLiteral("https://kivora.example.org/");
const QString AboutScreen::contactMail = QStringLiteral("support@kivora.example.org");

AboutScreen::AboutScreen(Context &ctx, QWidget *opener)
    : ScreenDialog(ctx, opener, captionWide, QSize(779, 599), QStringLiteral("about"))
{
    setObjectName(QStringLiteral("aboutScreen"));
    setAccessibleName(QStringLiteral("このソフトについて"));
    kit_.addScreenAction(QStringLiteral("閉じる"), [this] { accept(); });
    // Nothing is focused at first, so Enter closes the screen; Tab reaches
    // the web address.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    constexpr int row = 36;
    constexpr int top = 318;
    // Left block: contact.
    addLabel(QStringLiteral("contactLabel"), QStringLiteral("【連絡先】"), QRect(70, top, 300, 26));
    addLabel(QStringLiteral("webCaption"), QStringLiteral("Web    ："), QRect(70, top + row, 86, 26));
    webPageLink = new ClickLabel(this);
    webPageLink->setObjectName(QStringLiteral("webPageLink"));
    webPageLink->setText(productUrl);
    QFont linkFont = uiFont(12, true);
    linkFont.setUnderline(true);
    webPageLink->setFont(linkFont);
    QPalette linkPalette = webPageLink->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    webPageLink->setPalette(linkPalette);
    webPageLink->setGeometry(156, top + row, 230, 26);
    webPageLink->setAccessibleDescription(QStringLiteral("ホームページを開く"));
    kit_.setHandCursor(webPageLink);
    connect(webPageLink, &ClickLabel::clicked, this, &AboutScreen::openWebPage);
    addLabel(QStringLiteral("mailCaption"), QStringLiteral("E-mail ："), QRect(70, top + 2 * row, 86, 26));
    addLabel(QStringLiteral("mailLabel"), contactMail, QRect(156, top + 2 * row, 230, 26));

    // Right block: version history.
    addLabel(QStringLiteral("historyLabel"), QStringLiteral("【更新履歴】"), QRect(430, top, 300, 26));
    const QStringList versions = {QStringLiteral("Ver1.0 ："), QStringLiteral("Ver2.0 ："), QStringLiteral("Ver3.0 ："),
                                  QStringLiteral("Ver4.0 ：")};
    const QStringList dates = {QStringLiteral("2003年10月16日"), QStringLiteral("2003年11月09日"),
                               QStringLiteral("2004年01月11日"), QStringLiteral("2004年01月25日")};
    for (int i = 0; i < 4; ++i) {
        addLabel(QStringLiteral("versionLabel(%1)").arg(i), versions[i], QRect(430, top + (i + 1) * row, 90, 26));
        addLabel(QStringLiteral("dateLabel(%1)").arg(i), dates[i], QRect(520, top + (i + 1) * row, 200, 26));
    }
}

void AboutScreen::openWebPage()
{
    ctx_.openUrl(productUrl);
}

void AboutScreen::mousePressEvent(QMouseEvent *e)
{
    // Labels pass their clicks on to the screen; only the bare screen counts.
    pressedOnBackground_ = e->button() == Qt::LeftButton && !childAt(e->position().toPoint());
    e->accept();
}

void AboutScreen::mouseReleaseEvent(QMouseEvent *e)
{
    const bool close = pressedOnBackground_ && e->button() == Qt::LeftButton && !childAt(e->position().toPoint());
    pressedOnBackground_ = false;
    e->accept();
    if (close)
        accept();
}

} // namespace kivora

namespace kivora {

void AboutScreen::keyPressEvent(QKeyEvent *e)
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
