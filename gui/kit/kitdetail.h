// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the kit's own files share and no screen needs.
#include <QList>
#include <QString>

class QWidget;

namespace kivora {
class LabelButton;
}

namespace kivora::kitdetail {

// A window that carries a ScreenKit.
inline const char *const screenProperty = "kivoraScreen";
// A term picture that speaks; screen readers get the action "発音".
inline const char *const speaksProperty = "kivoraSpeaks";
// Around a picture that takes the focus: room for the focus ring outside it.
inline constexpr int ringRoom = 3;
// The tooltip and the speaker mark of a speaking picture that shows its cue.
inline QString speakingTip()
{
    return QStringLiteral("発音を聞く（クリック／F2）");
}
inline constexpr int speakerMarkSize = 16;
void addSpeakingCue(LabelButton *picture);

// What screen readers get beyond Qt's own: a label button's text as
// written, a speaking picture's "発音", a screen's actions, a row's group;
// installed once, by the first button or kit.
void installAccessibleFactory();

// The focus marks are shown after a key press, until the next click.
bool keyboardCues();
void setKeyboardCues(bool on);

// The arrows and digits of a kit group (a question's choices, a grid of
// pictures) pressed on one of its buttons; false for any other key or button.
bool groupKey(LabelButton *button, int key);
// The pointer or the focus left w: its screen's lit pictures follow.
void settleHoverSoon(QWidget *w);

// Rows top to bottom, each left to right.
QList<QWidget *> readingOrder(QWidget *screen, QList<QWidget *> controls);

} // namespace kivora::kitdetail
