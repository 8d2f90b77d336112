// SPDX-License-Identifier: GPL-3.0-or-later
#include "inifile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kivora {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView trimmed(QByteArrayView v)
{
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Names are compared the way the profile functions compare them, but only
// ASCII letters are folded: a Shift-JIS trail byte must never match a letter.
// A name as sameName compares it.
QByteArray folded(QByteArrayView name)
{
    QByteArray out(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = foldAscii(name[i]);
    return out;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

// Nothing written may split a line: cut at the first CR, LF or NUL.
QByteArrayView oneLine(QByteArrayView v)
{
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == '\r' || v[i] == '\n' || v[i] == '\0')
            return v.first(i);
    }
    return v;
}

QByteArrayView unquoted(QByteArrayView v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.sliced(1, v.size() - 2);
    return v;
}

struct Line {
    enum Kind { Blank, Other, Section, Key };
    qsizetype begin = 0;      // first byte of the line
    qsizetype contentEnd = 0; // end of its text, before "\r\n", "\n" or "\r"
    qsizetype next = 0;       // first byte of the following line
    bool terminated = false;  // ends with a line end (the last line may not)
    Kind kind = Other;
    QByteArrayView name;  // section or key name
    QByteArrayView value; // key value, not yet unquoted
};

qsizetype bomLength(const QByteArray &data)
{
    return data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// The next position of one byte at or after pos, n when there is none; the
// last answer is kept, so a whole scan stays one pass over the bytes.
class NextByte {
public:
    NextByte(const char *base, qsizetype n, char byte) : m_base(base), m_n(n), m_byte(byte) {}
    qsizetype from(qsizetype pos)
    {
        if (m_at < pos) {
            const void *hit = std::memchr(m_base + pos, m_byte, size_t(m_n - pos));
            m_at = hit ? static_cast<const char *>(hit) - m_base : m_n;
        }
        return m_at;
    }

private:
    const char *m_base;
    qsizetype m_n;
    char m_byte;
    qsizetype m_at = -1;
};

// Calls visit(const Line&) for each line until it returns false. CRLF, LF
// and a lone CR (classic Mac OS) each end a line.
template <class Visit> void scanLines(const QByteArray &data, Visit &&visit)
{
    const char *base = data.constData();
    const qsizetype n = data.size();
    NextByte nextLf(base, n, '\n');
    NextByte nextCr(base, n, '\r');
    qsizetype pos = bomLength(data);
    while (pos < n) {
        const qsizetype end = std::min(nextLf.from(pos), nextCr.from(pos));
        Line line;
        line.begin = pos;
        line.contentEnd = end;
        line.terminated = end < n;
        if (end == n)
            line.next = n;
        else if (base[end] == '\r' && end + 1 < n && base[end + 1] == '\n')
            line.next = end + 2;
        else
            line.next = end + 1;

        const QByteArrayView text = trimmed(QByteArrayView(base + pos, end - pos));
        if (text.isEmpty()) {
            line.kind = Line::Blank;
        } else if (text.front() == ';') {
            line.kind = Line::Other;
        } else if (text.front() == '[') {
            const qsizetype at = text.lastIndexOf(']');
            if (at > 0) {
                line.kind = Line::Section;
                line.name = trimmed(text.sliced(1, at - 1));
            }
        } else if (const qsizetype at = text.indexOf('='); at >= 0) {
            const QByteArrayView key = trimmed(text.first(at));
            if (!key.isEmpty()) {
                line.kind = Line::Key;
                line.name = key;
                line.value = trimmed(text.sliced(at + 1));
            }
        }
        if (!visit(std::as_const(line)))
            return;
        pos = line.next;
    }
}

// A full disk can surface only at the flush or the sync, so both are checked
// before the new file may replace the old one.
bool flushedToDisk(QFileDevice &file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return false;
#endif
    return true;
}

// The file a write replaces: through a symbolic link, the one it points at.
QFileInfo writeTarget(const QString &path)
{
    const QFileInfo link(path);
    return link.isSymLink() ? QFileInfo(link.symLinkTarget()) : link;
}

// Temporary files carry a name of our own, so that cleaning up after an
// interrupted write can never take a learner's own copy ("conf.ini.backup").
QString tempPrefix(const QFileInfo &target)
{
    return u'.' + target.fileName() + QStringLiteral(".kivora-");
}

bool isTempSuffix(QStringView suffix)
{
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
               return c.unicode() < 128 && (c.isLetter() || c.isDigit());
           });
}

// A kill between writing the temporary file and renaming it leaves it behind.
void removeLeftovers(const QFileInfo &target)
{
    const QString prefix = tempPrefix(target);
    QDirIterator it(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(prefix) && isTempSuffix(QStringView(name).sliced(prefix.size())))
            QFile::remove(it.filePath());
    }
}

// The file's own line end, taken from its first line; CRLF when it has none.
QByteArray lineEndOf(const QByteArray &data)
{
    const char *base = data.constData();
    const qsizetype n = data.size();
    const qsizetype end = std::min(NextByte(base, n, '\n').from(0), NextByte(base, n, '\r').from(0));
    if (end == n)
        return QByteArrayLiteral("\r\n");
    if (base[end] == '\n')
        return QByteArrayLiteral("\n");
    return (end + 1 < n && base[end + 1] == '\n') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
}

} // namespace

QByteArray IniFile::fromUtf16(QByteArray bytes)
{
    QStringConverter::Encoding encoding;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    else
        return bytes;
    // In slices, so that a large file is not held three times over.
    constexpr qsizetype slice = 1 << 20;
    QStringDecoder decode(encoding);
    QByteArray utf8 = QByteArrayLiteral("\xEF\xBB\xBF");
    utf8.reserve(bytes.size() + bytes.size() / 2);
    for (qsizetype at = 2; at < bytes.size(); at += slice)
        utf8 += QString(decode(QByteArrayView(bytes).sliced(at, std::min(slice, bytes.size() - at)))).toUtf8();
    utf8.squeeze();
    return utf8;
}

bool IniFile::load(const QString &path)
{
    m_bytes.clear();
    const QFileInfo info(path); // follows symbolic links
    if (!info.exists())
        return true;
    if (!info.isFile() || info.size() > kMaxSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bounded even if the file grows after the check.
    m_bytes = file.read(kMaxSize + 1);
    if (file.error() != QFileDevice::NoError || m_bytes.size() > kMaxSize) {
        m_bytes.clear();
        return false;
    }
    m_bytes = fromUtf16(std::move(m_bytes));
    return true;
}

std::optional<QByteArray> IniFile::find(QByteArrayView section, QByteArrayView key) const
{
    auto found = find(section, QList<QByteArray>{key.toByteArray()});
    return std::move(found.front());
}

std::vector<std::optional<QByteArray>> IniFile::find(QByteArrayView section, const QList<QByteArray> &keys) const
{
    std::vector<std::optional<QByteArray>> result(size_t(keys.size()));
    qsizetype missing = keys.size();
    bool inSection = false;
    scanLines(m_bytes, [&](const Line &line) {
        if (line.kind == Line::Section) {
            inSection = sameName(line.name, section);
        } else if (line.kind == Line::Key && inSection) {
            for (qsizetype i = 0; i < keys.size(); ++i) {
                auto &slot = result[size_t(i)];
                if (!slot && sameName(line.name, keys[i])) {
                    slot = unquoted(line.value).toByteArray();
                    --missing;
                }
            }
        }
        return missing > 0;
    });
    return result;
}

void IniFile::forEachKey(QByteArrayView section,
                         const std::function<void(QByteArrayView key, QByteArrayView value)> &visit) const
{
    bool inSection = false;
    scanLines(m_bytes, [&](const Line &line) {
        if (line.kind == Line::Section)
            inSection = sameName(line.name, section);
        else if (line.kind == Line::Key && inSection)
            visit(line.name, unquoted(line.value));
        return true;
    });
}

bool IniFile::hasKeys(QByteArrayView section) const
{
    bool found = false;
    bool inSection = false;
    scanLines(m_bytes, [&](const Line &line) {
        if (line.kind == Line::Section)
            inSection = sameName(line.name, section);
        else if (line.kind == Line::Key && inSection)
            found = true;
        return !found;
    });
    return found;
}

QByteArray IniFile::clip(std::optional<QByteArray> found, QByteArrayView fallback, qsizetype bufferSize)
{
    if (bufferSize <= 0)
        return {};
    QByteArray text = found ? std::move(*found) : fallback.toByteArray();
    if (text.size() > bufferSize - 1)
        text.truncate(bufferSize - 1);
    return text;
}

QByteArray IniFile::value(QByteArrayView section, QByteArrayView key, QByteArrayView fallback,
                          qsizetype bufferSize) const
{
    return clip(find(section, key), fallback, bufferSize);
}

void IniFile::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    setValues(section, {{key.toByteArray(), value.toByteArray()}});
}

namespace {

// A key setValues writes, and where its line is once found.
struct Wanted {
    QByteArrayView key;
    QByteArrayView value;
    qsizetype begin = -1;
    qsizetype contentEnd = -1;
};

// The keys to write, each once: writing the same key twice leaves the last
// value on the first line. Looked up by folded name (byName): a section of
// thousands of keys (the day lines) must not cost thousands of comparisons
// per line.
std::vector<Wanted> wantedKeys(const QList<std::pair<QByteArray, QByteArray>> &keyValues,
                               QHash<QByteArray, size_t> &byName)
{
    std::vector<Wanted> wanted;
    for (const auto &[k, v] : keyValues) {
        const QByteArrayView key = oneLine(k);
        if (key.isEmpty())
            continue;
        const QByteArray name = folded(key);
        const auto at = byName.constFind(name);
        if (at != byName.cend()) {
            wanted[*at].value = oneLine(v);
        } else {
            byName.insert(name, wanted.size());
            wanted.push_back({key, oneLine(v)});
        }
    }
    return wanted;
}

// Where the first section of a name ends (after its last non-blank line).
struct SectionEnd {
    bool seen = false;
    qsizetype insertAt = -1;
    bool needsLineEnd = false;
};

// One scan: where each wanted key's line is in the section, and where the
// first section of that name ends.
SectionEnd findKeys(const QByteArray &bytes, QByteArrayView section, std::vector<Wanted> &wanted,
                    const QHash<QByteArray, size_t> &byName)
{
    SectionEnd end;
    bool inSection = false;
    bool inFirstSection = false;
    scanLines(bytes, [&](const Line &line) {
        if (line.kind == Line::Section) {
            inSection = sameName(line.name, section);
            inFirstSection = inSection && !end.seen;
            end.seen = end.seen || inSection;
        } else if (line.kind == Line::Key && inSection) {
            const auto at = byName.constFind(folded(line.name));
            if (at != byName.cend() && wanted[*at].begin < 0) {
                wanted[*at].begin = line.begin;
                wanted[*at].contentEnd = line.contentEnd;
            }
        }
        if (inFirstSection && line.kind != Line::Blank) {
            end.insertAt = line.next;
            end.needsLineEnd = !line.terminated;
        }
        return true;
    });
    return end;
}

struct Edit {
    qsizetype from;
    qsizetype to;
    QByteArray text;
};

// bytes with each edit's range replaced by its text.
QByteArray spliced(const QByteArray &bytes, std::vector<Edit> edits)
{
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });
    QByteArray out;
    qsizetype grow = 0;
    for (const Edit &e : edits)
        grow += e.text.size() - (e.to - e.from);
    out.reserve(bytes.size() + std::max<qsizetype>(grow, 0));
    qsizetype pos = 0;
    for (const Edit &e : edits) {
        out.append(QByteArrayView(bytes).sliced(pos, e.from - pos));
        out.append(e.text);
        pos = e.to;
    }
    out.append(QByteArrayView(bytes).sliced(pos));
    return out;
}

} // namespace

void IniFile::setValues(QByteArrayView sectionIn, const QList<std::pair<QByteArray, QByteArray>> &keyValues)
{
    const QByteArrayView section = oneLine(sectionIn);
    QHash<QByteArray, size_t> byName;
    std::vector<Wanted> wanted = wantedKeys(keyValues, byName);
    if (wanted.empty())
        return;
    const SectionEnd end = findKeys(m_bytes, section, wanted, byName);

    const QByteArray eol = lineEndOf(m_bytes);
    std::vector<Edit> edits;
    QByteArray appended;
    for (const Wanted &w : wanted) {
        QByteArray line = w.key.toByteArray() + '=' + w.value.toByteArray();
        if (w.begin >= 0)
            edits.push_back({w.begin, w.contentEnd, std::move(line)});
        else
            appended += line + eol;
    }
    if (!appended.isEmpty()) {
        if (end.seen) {
            edits.push_back({end.insertAt, end.insertAt, (end.needsLineEnd ? eol : QByteArray()) + appended});
        } else {
            const qsizetype n = m_bytes.size();
            const bool open = n > bomLength(m_bytes) && !m_bytes.endsWith('\n') && !m_bytes.endsWith('\r');
            edits.push_back({n, n, (open ? eol : QByteArray()) + '[' + section.toByteArray() + ']' + eol + appended});
        }
    }
    m_bytes = spliced(m_bytes, std::move(edits));
}

void IniFile::rewriteSection(QByteArrayView sectionIn, const std::function<bool(QByteArrayView key)> &drop,
                             const std::function<void(QByteArray &out, QByteArrayView eol)> &writeLines)
{
    const QByteArrayView section = oneLine(sectionIn);
    bool inSection = false;
    bool inFirstSection = false;
    bool sectionSeen = false;
    qsizetype insertAt = -1;
    bool insertNeedsLineEnd = false;
    std::vector<std::pair<qsizetype, qsizetype>> dropped; // [begin, next) of each line let go
    scanLines(m_bytes, [&](const Line &line) {
        if (line.kind == Line::Section) {
            inSection = sameName(line.name, section);
            inFirstSection = inSection && !sectionSeen;
            sectionSeen = sectionSeen || inSection;
        } else if (line.kind == Line::Key && inFirstSection && drop(line.name)) {
            dropped.emplace_back(line.begin, line.next);
        }
        if (inFirstSection && line.kind != Line::Blank) {
            insertAt = line.next;
            insertNeedsLineEnd = !line.terminated;
        }
        return true;
    });

    const QByteArray eol = lineEndOf(m_bytes);
    QByteArray added;
    writeLines(added, eol);
    QByteArray out;
    out.reserve(m_bytes.size() + added.size() + 64);
    qsizetype pos = 0;
    size_t next = 0; // the dropped lines come in file order
    const auto copyTo = [&](qsizetype end) {
        for (; next < dropped.size() && dropped[next].first < end; ++next) {
            out.append(QByteArrayView(m_bytes).sliced(pos, dropped[next].first - pos));
            pos = dropped[next].second;
        }
        if (end > pos) {
            out.append(QByteArrayView(m_bytes).sliced(pos, end - pos));
            pos = end;
        }
    };
    if (sectionSeen) {
        copyTo(insertAt);
        if (!added.isEmpty() && insertNeedsLineEnd)
            out += eol;
        out += added;
        copyTo(m_bytes.size());
    } else {
        out = m_bytes;
        if (!added.isEmpty()) {
            const qsizetype n = m_bytes.size();
            if (n > bomLength(m_bytes) && !m_bytes.endsWith('\n') && !m_bytes.endsWith('\r'))
                out += eol;
            out += '[' + section.toByteArray() + ']' + eol + added;
        }
    }
    m_bytes = std::move(out);
}

bool IniFile::save(const QString &path, const std::function<bool()> &beforeCommit) const
{
    // Written beside the old file, complete and synced, then renamed over it
    // in one step: a crash or a full disk leaves the old file whole.
    const QFileInfo target = writeTarget(path);
    QTemporaryFile file(target.absolutePath() + u'/' + tempPrefix(target) + QStringLiteral("XXXXXX"));
    if (!file.open())
        return false;
    file.setPermissions(target.exists() ? QFile::permissions(target.absoluteFilePath())
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (file.write(m_bytes) != m_bytes.size() || !flushedToDisk(file) || (beforeCommit && !beforeCommit()))
        return false; // the temporary file goes with `file`
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false;
    file.setAutoRemove(false); // it is conf.ini now
    removeLeftovers(target);
    return true;
}

} // namespace kivora
