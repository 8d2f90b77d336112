// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "typedquizscreen.h"

namespace kivora {

// The pinyin quiz: a term's whole pinyin with its tone digits.
class PinyinQuizScreen final : public TypedQuizScreen {
    Q_OBJECT
public:
    PinyinQuizScreen(Context &ctx, QWidget *parent) : TypedQuizScreen(ctx, parent, StudyMode::Pinyin) {}
};

} // namespace kivora
