// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kivora {

// A private-profile (INI) file held as raw bytes. We do not use QSettings:
// it quotes and escapes values and would re-encode the learner's name, which
// has to stay the bytes it was written as.
//
// Reading follows the Windows private-profile rules:
//  - section and key names compare case-insensitively (ASCII letters only, so
//    Shift-JIS bytes are never folded);
//  - blanks around names and values are trimmed; CRLF, LF and a lone CR
//    (classic Mac OS) each end a line;
//  - a line whose first non-blank character is ';' is a comment; a line
//    without '=' is not a key; neither is ever looked up;
//  - a value enclosed in a matching pair of ' or " is returned without them;
//  - the first occurrence of a key wins (over all sections of that name);
//  - a UTF-8 byte-order mark before the first line is skipped;
//  - a file in UTF-16 with its byte-order mark (as Windows editors save it,
//    little- or big-endian) is held as UTF-8 with the UTF-8 mark, and so
//    written back: the same text, in the bytes the rest of this class and
//    the record work with.
// Every lookup is one forward scan of the bytes with no per-line allocation,
// so damaged input (garbage, NULs, huge lines) costs linear time and no more
// memory than the file itself.
//
// Writing changes only the lines of the keys written; every other byte of the
// file stays where it was.
class IniFile {
public:
    // Larger files are not read at all.
    static constexpr qint64 kMaxSize = 64 * 1024 * 1024;

    IniFile() = default;
    // The contents of a file, as load() would hold them.
    explicit IniFile(QByteArray bytes) : m_bytes(fromUtf16(std::move(bytes))) {}

    // Replaces the contents with the file at path. A missing file reads as
    // empty and counts as success; false means the file exists but could not
    // be read (the contents are then empty). Only a regular file of at most
    // kMaxSize bytes is read: a FIFO would block, a device may never end.
    bool load(const QString &path);

    const QByteArray &bytes() const { return m_bytes; }

    // The whole value of the first matching key, or nullopt when the section
    // or key is missing.
    std::optional<QByteArray> find(QByteArrayView section, QByteArrayView key) const;

    // Several keys of one section in one scan; results in the order of keys.
    std::vector<std::optional<QByteArray>> find(QByteArrayView section, const QList<QByteArray> &keys) const;

    // Every key of every section of that name, in file order, with its value
    // as find() would give it (a repeated key comes each time; find() gives
    // the first). The views last until the contents change.
    void forEachKey(QByteArrayView section,
                    const std::function<void(QByteArrayView key, QByteArrayView value)> &visit) const;
    // Whether a section of that name holds a key.
    bool hasKeys(QByteArrayView section) const;

    // What the private-profile read copies into a buffer of bufferSize bytes:
    // the value (or fallback when the key is missing) cut to bufferSize - 1
    // bytes, leaving room for the terminating NUL. bufferSize <= 0 gives "".
    QByteArray value(QByteArrayView section, QByteArrayView key, QByteArrayView fallback, qsizetype bufferSize) const;

    // Copies at most bufferSize - 1 bytes, as a private-profile read does.
    static QByteArray clip(std::optional<QByteArray> found, QByteArrayView fallback, qsizetype bufferSize);

    // Writes KEY=value: replaces the first line of that key in place (keeping
    // its line end) or appends it after the last non-blank line of the first
    // section of that name; a missing section is added at the end of the
    // file. New lines use the file's own line end, that of its first line
    // (CRLF for a new file, as the Windows writer does). A value or name is cut at its first CR, LF or
    // NUL so that it can never break the file into extra lines.
    void setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    // Same as setValue for each pair in order, in two scans of the file.
    void setValues(QByteArrayView section, const QList<std::pair<QByteArray, QByteArray>> &keyValues);

    // Rewrites the first section of that name in one pass, for sections of
    // thousands of keys: its key lines for which drop(name) holds go, and
    // the lines writeLines appends (each ending in eol, the file's own line
    // end) come after its last non-blank line. Every other line stays. A
    // missing section is added at the end of the file when there are lines.
    void rewriteSection(QByteArrayView section, const std::function<bool(QByteArrayView key)> &drop,
                        const std::function<void(QByteArray &out, QByteArrayView eol)> &writeLines);

    // Replaces the file at path with these bytes atomically: the bytes go to a
    // temporary file in the same folder (".conf.ini.kivora-XXXXXX" for
    // conf.ini), which is renamed
    // over the old file only once it is flushed and synced without error, so
    // a crash or a full disk leaves the old file whole and returns false.
    // After a good write, temporary files of that pattern left in the folder
    // by an earlier, interrupted write are removed; no other file is touched.
    // beforeCommit, when set, runs after the temporary file has been written
    // and before the rename; returning false abandons the write (a seam for
    // tests that stand in for a crash at that point).
    bool save(const QString &path, const std::function<bool()> &beforeCommit = {}) const;

private:
    // UTF-16 with a byte-order mark as UTF-8 with one; other bytes as they are.
    static QByteArray fromUtf16(QByteArray bytes);

    QByteArray m_bytes;
};

} // namespace kivora
