// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kivora {

// The tone of each syllable of a voice input (speechInput()), 0 for a neutral
// one: a digit ends a syllable, and every vowel group before it in the same
// run is a neutral syllable of its own ("lai2buji2": 2 0 2). An erhua r is no
// syllable.
QList<int> inputTones(const QString &input);

// One phoneme as the voice reported it: where it starts in the PCM, and what
// it is to a syllable.
struct Phone {
    enum Kind { Vowel, Coda, R, Pause, Other };
    qsizetype sample = 0;
    Kind kind = Other;
};

// The voice's vowels ("a", "iE", "yu", "@r"; not its glides "j" and "w"),
// the nasals that may end a syllable, an erhua r, and its pauses ("_|").
Phone::Kind phoneKind(const char *name);

// Where a syllable is heard in the PCM: from its vowel to the next
// syllable's onset or the closing pause, its coda (a nasal, an erhua r)
// included; r is where an erhua r starts, or to.
struct SyllableSpan {
    qsizetype from = 0, to = 0, r = 0;
};
QList<SyllableSpan> syllableSpans(const QList<Phone> &phones, qsizetype samples);

// The voice's falling tone stops well short of a teacher's, and it has no
// setting for that tone alone: its range widens every tone at once. So the
// PCM is lowered in pitch from early in each fourth-tone syllable to its end
// (nasal codas included), by reading it ever slower; before another fourth
// tone by less, as that one falls only half way. An erhua r is brought back
// up as it goes, so that it stays on the pitch its vowel ends on. Phones are
// in order, one vowel per syllable; if they do not match the tones the PCM is
// left as it is. Each phone is moved to where it starts in the new PCM.
// A rising tone is raised towards its end the same way, and the r of a level
// or rising erhua syllable, which the voice lets drop under its vowel.
void shapeTones(QByteArray &pcm, QList<Phone> &phones, const QList<int> &tones);

// Semitones a falling tone's end is lowered by: alone, and before another.
constexpr double FallDeepening = 2.5;
constexpr double HalfFallDeepening = 1.5;
// Semitones the end of an erhua r after a level or rising tone is raised by.
constexpr double ErhuaLift = 4.5;
// Semitones a rising tone's end is raised by: the voice's rise is short of a
// teacher's, and finishes in the next syllable's consonant ("wu2liao2").
constexpr double RiseLift = 1.5;

} // namespace kivora
