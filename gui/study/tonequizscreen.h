// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "typedquizscreen.h"

namespace kivora {

// The tone quiz: the tone digits of a term's pinyin, syllables shown.
class ToneQuizScreen final : public TypedQuizScreen {
    Q_OBJECT
public:
    ToneQuizScreen(Context &ctx, QWidget *parent) : TypedQuizScreen(ctx, parent, StudyMode::Tone) {}
};

} // namespace kivora
