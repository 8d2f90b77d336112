// SPDX-License-Identifier: GPL-3.0-or-later
#include "speakervoice.h"

#include "core/speech/synthesizer.h"
#include "gui/speech/speaker.h"

#include <thread>

namespace kivora {

namespace {
// The program's voice: made on the first click, or readied in the background
// once the first window shows, so that neither start-up nor the first click
// waits for the library, the voice files or the sound server.
class SpeakerVoice final : public Voice {
public:
    ~SpeakerVoice() override
    {
        if (warming_.joinable())
            warming_.join();
    }

    bool speak(int, const QString &pinyin) override
    {
        // The speaker is not to be warmed up and used at once (both would
        // connect); a first click early waits for what it would do anyway.
        if (warming_.joinable())
            warming_.join();
        ensureSpeaker();
        inSpeak_ = true;
        const bool ok = speaker_->speak(pinyin);
        inSpeak_ = false;
        return ok;
    }

    void warmUp() override
    {
        if (warming_.joinable())
            return;
        Speaker *speaker = ensureSpeaker();
        warming_ = std::thread([speaker] {
            if (Synthesizer::instance().available())
                speaker->warmUp();
        });
    }

private:
    Speaker *ensureSpeaker()
    {
        if (!speaker_) {
            speaker_ = std::make_unique<Speaker>();
            QObject::connect(speaker_.get(), &Speaker::failed, [this] {
                if (failedLater && !inSpeak_)
                    failedLater();
            });
        }
        return speaker_.get();
    }

    std::unique_ptr<Speaker> speaker_;
    std::thread warming_;
    bool inSpeak_ = false; // a failure inside speak() is its return value
};
} // namespace

std::unique_ptr<Voice> makeSpeakerVoice()
{
    return std::make_unique<SpeakerVoice>();
}

} // namespace kivora
