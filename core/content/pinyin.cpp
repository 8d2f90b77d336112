// SPDX-License-Identifier: GPL-3.0-or-later
#include "pinyin.h"

namespace kivora {

bool isToneDigit(QChar c)
{
    return c == u'1' || c == u'2' || c == u'3' || c == u'4';
}

QString toneDigits(const QString &pinyin)
{
    QString out;
    for (QChar c : pinyin)
        if (isToneDigit(c))
            out.append(c);
    return out;
}

QString toneBlanks(const QString &pinyin)
{
    QString out = pinyin;
    for (QChar &c : out)
        if (isToneDigit(c))
            c = u' ';
    return out;
}

QString halfWidth(QString text)
{
    for (QChar &c : text)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
    return text;
}

QString umlautAsV(QString text)
{
    // NFC first, so a "u" followed by a combining diaeresis becomes the single ü that the
    // replacements below match.
    text = text.normalized(QString::NormalizationForm_C);
    text.replace(QStringLiteral("u:"), QStringLiteral("v"))
        .replace(QStringLiteral("U:"), QStringLiteral("V"))
        .replace(QChar(0x00FC), u'v')
        .replace(QChar(0x00DC), u'V');
    return text;
}

QString withoutSpaces(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

QString withoutDigits(QString text)
{
    text.removeIf([](QChar c) { return c.isDigit(); });
    return text;
}

QString looseReading(const QString &text, unsigned ways)
{
    QString s = text;
    // Width goes first so full-width letters, digits and spaces are already ASCII when the later
    // steps remove or lower them; umlaut comes before case so "U:" becomes "V" and then "v".
    if (ways & LooseWidth)
        s = halfWidth(s);
    if (ways & LooseUmlaut)
        s = umlautAsV(s);
    if (ways & LooseSpaces)
        s = withoutSpaces(s);
    if (ways & LooseDigits)
        s = withoutDigits(s);
    if (ways & LooseCase)
        s = s.toLower();
    return s;
}

} // namespace kivora
