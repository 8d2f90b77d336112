// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesizes the pinyin given on the command line and prints how many bytes came
// out; exit 0 if there was sound, 1 if not.
#include "core/speech/synthesizer.h"

#include <cstdio>

using namespace kivora;

int main(int argc, char **argv)
{
    const QString pinyin = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("ni3hao3");
    const QByteArray pcm = Synthesizer::instance().pcm(pinyin);
    const QByteArray again = Synthesizer::instance().pcm(pinyin);
    std::printf("%lld %d\n", static_cast<long long>(pcm.size()), Synthesizer::instance().sampleRate());
    return pcm.isEmpty() || again.size() != pcm.size() ? 1 : 0;
}
