// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutscreen.h"

#include "gui/kit/context.h"
#include "gui/kit/fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kivora {

const QString AboutScreen::version = QStringLiteral(KIVORA_VERSION);
const QString AboutScreen::licenceName = QStringLiteral("GPL-3.0-or-later");
const QString AboutScreen::licenceUrl = QStringLiteral("file:///usr/share/common-licenses/GPL-3");

AboutScreen::AboutScreen(Context &ctx, QWidget *opener)
    : ScreenDialog(ctx, opener, captionWide, QSize(779, 599), QStringLiteral("about"))
{
    setObjectName(QStringLiteral("aboutScreen"));
    setAccessibleName(QStringLiteral("このソフトについて"));
    kit_.addScreenAction(QStringLiteral("閉じる"), [this] { accept(); });
    // Nothing is focused at first, so Enter closes the screen; Tab reaches
    // the licence.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    constexpr int row = 36;
    constexpr int top = 318;
    // Left block: this program, and what it is built on.
    addLabel(QStringLiteral("programLabel"), QStringLiteral("【このソフトについて】"), QRect(70, top, 320, 26));
    addLabel(QStringLiteral("versionCaption"), QStringLiteral("バージョン："), QRect(70, top + row, 110, 26));
    addLabel(QStringLiteral("versionValue"), version, QRect(180, top + row, 200, 26));
    addLabel(QStringLiteral("licenceCaption"), QStringLiteral("ライセンス："), QRect(70, top + 2 * row, 110, 26));
    licenceLink = new LabelButton(this);
    licenceLink->setObjectName(QStringLiteral("licenceLink"));
    licenceLink->setText(licenceName);
    licenceLink->setFocusPolicy(Qt::TabFocus);
    QFont linkFont = uiFont(12, true);
    linkFont.setUnderline(true);
    licenceLink->setFont(linkFont);
    QPalette linkPalette = licenceLink->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    licenceLink->setPalette(linkPalette);
    licenceLink->setGeometry(180, top + 2 * row, 200, 26);
    licenceLink->setAccessibleDescription(QStringLiteral("ライセンスの全文を開く"));
    kit_.setHandCursor(licenceLink);
    licenceLink->setDoubleClickActsOnce(true); // the browser would open the page twice
    connect(licenceLink, &LabelButton::clicked, this, &AboutScreen::openLicence);
    addLabel(QStringLiteral("basisLabel"), QStringLiteral("【使用しているもの】"), QRect(70, top + 3 * row, 320, 26));
    addLabel(QStringLiteral("basisValue(0)"), QStringLiteral("Qt 6・libespeak-ng"), QRect(90, top + 4 * row, 290, 26));
    addLabel(QStringLiteral("basisValue(1)"), QStringLiteral("IPAフォント"), QRect(90, top + 5 * row, 290, 26));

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

void AboutScreen::openLicence()
{
    ctx_.openUrl(licenceUrl);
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
