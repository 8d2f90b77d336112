// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include "colours.h"
#include "fonts.h"
#include "screen.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

namespace kivora {

namespace {
// Qt sizes a message box from the screen it is on and then wraps or clips
// the text; a Japanese sentence has no spaces to wrap at, so it lost its end
// ("…ありませ"). This box shows every line whole.
class WholeTextBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        // The row holding the buttons is no stop of its own: a screen reader
        // would hear a nameless panel between the text and the buttons.
        if (auto *row = findChild<QDialogButtonBox *>()) {
            QStringList captions;
            for (QAbstractButton *b : buttons())
                captions << b->text().remove(u'&');
            row->setFocusPolicy(Qt::NoFocus);
            row->setAccessibleName(captions.join(u'・'));
        }
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout())
            return;
        int widest = 0;
        const QFontMetrics fm(label->font());
        for (const QString &line : label->text().split(u'\n'))
            widest = qMax(widest, fm.horizontalAdvance(line));
        // Wider than the screen: wrapping is all that is left.
        if (screen() && widest + 120 > screen()->availableGeometry().width())
            return;
        label->setWordWrap(false);
        label->setMinimumWidth(qMax(240, widest + 2));
        layout()->activate();
        setFixedSize(layout()->totalSizeHint().expandedTo(size()));
        centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
};

std::unique_ptr<QMessageBox> styledBox(QWidget *parent, const QString &title, const QString &text,
                                       QMessageBox::StandardButtons buttons)
{
    auto box = std::make_unique<WholeTextBox>(QMessageBox::NoIcon, title, text, buttons, parent);
    box->setFont(uiFont(12, true));
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(colours::paper));
    pal.setColor(QPalette::WindowText, QColor(colours::ink));
    pal.setColor(QPalette::Button, QColor(colours::lavender));
    pal.setColor(QPalette::ButtonText, QColor(colours::violetText));
    pal.setColor(QPalette::Light, QColor(colours::lavender).lighter(110));
    pal.setColor(QPalette::Mid, QColor(colours::lavenderEdge));
    pal.setColor(QPalette::Dark, QColor(colours::lavenderEdge).darker(120));
    pal.setColor(QPalette::Highlight, QColor(colours::vermilion));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    box->setPalette(pal);
    // Room around the text and plain buttons: the style's coloured dots on
    // はい/いいえ read as a traffic light.
    if (QLayout *l = box->layout())
        l->setContentsMargins(28, 20, 28, 16);
    for (QAbstractButton *b : box->buttons()) {
        b->setIcon(QIcon());
        b->setMinimumWidth(96);
    }
    return box;
}
} // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompter::messageBox(QWidget *parent, const QString &text)
{
    auto box = styledBox(parent, parent ? parent->window()->windowTitle() : QString(), text, QMessageBox::Ok);
    // Qt's Japanese leaves "OK" in English; the learner reads Japanese only.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("閉じる"));
    return box;
}

std::unique_ptr<QMessageBox> MessageBoxPrompter::questionBox(QWidget *parent, const QString &text, const QString &title,
                                                             Default byDefault)
{
    auto box = styledBox(parent, title, text, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(byDefault == Default::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box;
}

void MessageBoxPrompter::message(QWidget *parent, const QString &text)
{
    messageBox(parent, text)->exec();
}

bool MessageBoxPrompter::askYesNo(QWidget *parent, const QString &text, const QString &title, Default byDefault)
{
    return questionBox(parent, text, title, byDefault)->exec() == QMessageBox::Yes;
}

} // namespace kivora
