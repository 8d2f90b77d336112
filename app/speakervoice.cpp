// SPDX-License-Identifier: GPL-3.0-or-later
#include "speakervoice.h"

#include "gui/speech/speaker.h"

namespace kivora {

namespace {
// The program's voice: made on the first click, or readied once the first
// window shows. The speaker does its work on threads of its own, so neither
// start-up nor a click waits for the library, the voice files or the sound
// server.
class SpeakerVoice final : public Voice {
public:
    bool speak(int, const QString &pinyin) override { return speaker()->speak(pinyin); }
    void warmUp() override { speaker()->warmUp(); }

private:
    Speaker *speaker()
    {
        if (!speaker_) {
            speaker_ = std::make_unique<Speaker>();
            QObject::connect(speaker_.get(), &Speaker::failed, [this] {
                if (failedLater)
                    failedLater();
            });
            QObject::connect(speaker_.get(), &Speaker::started, [this] {
                if (startedLater)
                    startedLater();
            });
        }
        return speaker_.get();
    }

    std::unique_ptr<Speaker> speaker_;
};
} // namespace

std::unique_ptr<Voice> makeSpeakerVoice()
{
    return std::make_unique<SpeakerVoice>();
}

} // namespace kivora
