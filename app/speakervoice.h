// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/context.h"

#include <memory>

namespace kivora {

// The program's voice: a term's pinyin synthesized and played through the
// sound server, on threads of its own.
std::unique_ptr<Voice> makeSpeakerVoice();

} // namespace kivora
