// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the kit's own files share and no screen needs.

namespace kivora {
class LabelButton;
}

namespace kivora::kitdetail {

// Around a picture that takes the focus: room for the focus ring outside it.
inline constexpr int ringRoom = 3;

// What screen readers get beyond Qt's own: a label button's text as
// written, a speaking picture's "発音", a screen's actions, a row's group;
// installed once, by the first button or kit.
void installAccessibleFactory();
// A term picture that speaks: the action "発音" and its description, and
// with showCue its tooltip and speaker mark.
void markSpeaking(LabelButton *picture, bool showCue);

// The arrows and digits of a kit group (a question's choices, a grid of
// pictures) pressed on one of its buttons; false for any other key or button.
bool groupKey(LabelButton *button, int key);

} // namespace kivora::kitdetail
