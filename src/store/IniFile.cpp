#include "IniFile.h"

#include "Errors.h"
#include "SafeFile.h"

#include <QDir>

#include <utility>

namespace {

// Notepad and friends put one in front of UTF-8 files; it must not hide the first header.
constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");

// Only ASCII letters fold. The bytes of a UTF-8 sequence must never compare equal to other
// bytes, which Latin-1 folding (what QByteArrayView::compare does) would allow.
char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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

bool isValidName(QByteArrayView name)
{
    return !name.isEmpty() && name.trimmed().size() == name.size() && !name.contains('\r') &&
           !name.contains('\n');
}

bool isValidSectionName(QByteArrayView name)
{
    return isValidName(name) && !name.contains(']');
}

bool isValidKeyName(QByteArrayView name)
{
    // A leading ';' or '#' would read back as a comment, a leading '[' as a header attempt.
    return isValidName(name) && !name.contains('=') && name.front() != ';' && name.front() != '#' &&
           name.front() != '[';
}

// Text in a two- or four-byte encoding: the service reads and writes single bytes, so it
// would neither find a key in such a file nor write one it could read back.
bool looksLikeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return false;
    return !bytes.contains('\0');
}

} // namespace

QByteArray IniFile::foldedName(QByteArrayView name)
{
    QByteArray folded(name.data(), name.size());
    for (char &c : folded)
        c = foldAscii(c);
    return folded;
}

qsizetype IniFile::findSection(QByteArrayView name) const
{
    return m_sectionIndex.value(foldedName(name), -1);
}

qsizetype IniFile::findEntry(const Section &section, QByteArrayView key)
{
    // A linear scan: sections hold a handful of keys, and even a hostile file within the size
    // cap keeps each lookup to one pass over its entries.
    for (qsizetype i = 0; i < section.entries.size(); ++i) {
        if (sameName(section.entries.at(i).name, key))
            return i;
    }
    return -1;
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.m_source = bytes;
    const QByteArrayView all(ini.m_source);
    bool eolSeen = false;

    // Index of the section being read; -1 before the first header and inside a repeated
    // section, whose lines are kept but never looked at. While in a repeated section,
    // `repeating` is the index of the first one of that name.
    qsizetype current = -1;
    qsizetype repeating = -1;
    qsizetype begin = 0;
    while (begin < all.size()) {
        // A line ends at LF, at CR LF, or at a CR alone, as old editors write.
        qsizetype contentEnd = begin;
        while (contentEnd < all.size() && all[contentEnd] != '\n' && all[contentEnd] != '\r')
            ++contentEnd;
        qsizetype end = contentEnd;
        if (end < all.size()) {
            const bool crlf = all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n';
            const qsizetype eolSize = crlf ? 2 : 1;
            if (!eolSeen) {
                ini.m_eol = all.sliced(end, eolSize).toByteArray();
                eolSeen = true;
            }
            end += eolSize;
        }
        QByteArrayView content = all.sliced(begin, contentEnd - begin);
        qsizetype lineBegin = begin; // a byte-order mark stays when its line is removed
        if (begin == 0 && content.startsWith(utf8Bom)) {
            content = content.sliced(utf8Bom.size());
            lineBegin += utf8Bom.size();
        }
        const QByteArrayView text = content.trimmed();

        if (text.isEmpty()) {
            // Blank lines are not part of any section: keys are appended before them.
        } else if (text.front() == '[' && text.contains(']')) {
            const QByteArrayView name = text.sliced(1, text.indexOf(']') - 1).trimmed();
            const QByteArray folded = foldedName(name);
            if (const auto first = ini.m_sectionIndex.constFind(folded);
                first != ini.m_sectionIndex.cend()) {
                current = -1;
                repeating = *first;
                ini.m_sections[repeating].repeats.append(Range{lineBegin, end});
            } else {
                current = ini.m_sections.size();
                repeating = -1;
                ini.m_sectionIndex.insert(folded, current);
                Section section{QByteArray(name.data(), name.size()), end, {}, lineBegin, {}};
                ini.m_sections.append(std::move(section));
            }
        } else if (repeating >= 0) {
            ini.m_sections[repeating].repeats.last().end = end;
        } else if (current >= 0) {
            Section &section = ini.m_sections[current];
            section.appendAt = end; // comments and unparsable lines count as the section's too
            const qsizetype eq = text.indexOf('=');
            const bool isKeyLine =
                text.front() != ';' && text.front() != '#' && text.front() != '[';
            if (isKeyLine && eq > 0) {
                const QByteArrayView key = text.first(eq).trimmed();
                QByteArray value = text.sliced(eq + 1).toByteArray();
                section.entries.append(Entry{QByteArray(key.data(), key.size()),
                                             std::move(value).trimmed(), begin, contentEnd, false});
            }
        }
        begin = end;
    }
    return ini;
}

IniFile IniFile::load(const QString &path, LoadStatus *status)
{
    const auto finish = [status](LoadStatus result, IniFile ini = {}) {
        if (status)
            *status = result;
        return ini;
    };

    const safefile::ReadResult file = safefile::read(path, maxFileSize);
    switch (file.status) {
    case safefile::ReadStatus::Missing:
        return finish(LoadStatus::Missing);
    case safefile::ReadStatus::TooLarge:
        return finish(LoadStatus::TooLarge);
    case safefile::ReadStatus::NotRegular:
    case safefile::ReadStatus::Failed:
        return finish(LoadStatus::Unreadable);
    case safefile::ReadStatus::Read:
        break;
    }
    if (!looksLikeText(file.bytes))
        return finish(LoadStatus::NotText);
    return finish(LoadStatus::Loaded, fromBytes(file.bytes));
}

QString IniFile::value(QByteArrayView section, QByteArrayView key,
                       const QString &defaultValue) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return defaultValue;
    const qsizetype e = findEntry(m_sections.at(s), key);
    return e < 0 ? defaultValue : QString::fromUtf8(m_sections.at(s).entries.at(e).value);
}

bool IniFile::contains(QByteArrayView section, QByteArrayView key) const
{
    const qsizetype s = findSection(section);
    return s >= 0 && findEntry(m_sections.at(s), key) >= 0;
}

bool IniFile::setValue(QByteArrayView section, QByteArrayView key, const QString &value)
{
    if (!isValidSectionName(section) || !isValidKeyName(key))
        return false;

    // Line breaks are removed rather than refused: the value stays usable, and the file keeps
    // one line per key whatever the caller passes.
    QByteArray bytes = value.toUtf8();
    bytes.removeIf([](char c) { return c == '\r' || c == '\n'; });
    bytes = std::move(bytes).trimmed();

    qsizetype s = findSection(section);
    if (s < 0) {
        s = m_sections.size();
        m_sectionIndex.insert(foldedName(section), s);
        m_sections.append(Section{QByteArray(section.data(), section.size()), -1, {}, -1, {}});
    }
    Section &target = m_sections[s];
    const qsizetype e = findEntry(target, key);
    if (e < 0) {
        target.entries.append(Entry{QByteArray(key.data(), key.size()), bytes, -1, -1, true});
    } else {
        Entry &entry = target.entries[e];
        entry.value = bytes;
        entry.rewritten = true;
    }
    return true;
}

QList<QByteArray> IniFile::sectionNames() const
{
    QList<QByteArray> names;
    names.reserve(m_sections.size());
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

bool IniFile::removeSection(QByteArrayView name)
{
    const qsizetype s = findSection(name);
    if (s < 0)
        return false;
    const Section &section = m_sections.at(s);
    if (section.headerBegin >= 0)
        m_removed.append(Range{section.headerBegin, section.appendAt});
    m_removed.append(section.repeats);
    m_sections.removeAt(s);
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(foldedName(m_sections.at(i).name), i);
    return true;
}

QByteArray IniFile::toBytes() const
{
    const QByteArrayView eol = m_eol;
    QByteArray out;
    out.reserve(m_source.size());
    qsizetype copied = 0; // m_source is copied up to here, removed sections left out
    const auto copyUpTo = [&](qsizetype offset) {
        while (copied < offset) {
            qsizetype stop = offset;
            bool skipped = false;
            for (const Range &range : m_removed) {
                if (range.begin <= copied && copied < range.end) {
                    copied = range.end;
                    skipped = true;
                    break;
                }
                if (range.begin > copied && range.begin < stop)
                    stop = range.begin;
            }
            if (skipped)
                continue;
            out.append(m_source.constData() + copied, stop - copied);
            copied = stop;
        }
    };
    // Before adding a line after the file's last one, when that has no line ending.
    const auto endLastLine = [&] {
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out.append(eol);
    };
    const auto appendAdded = [&](const Section &section) {
        for (const Entry &entry : section.entries) {
            if (entry.lineBegin < 0)
                out.append(entry.name).append('=').append(entry.value).append(eol);
        }
    };

    // The file's own sections come in file order and each one's lines and appendAt lie before
    // the next one's header, so one forward pass over m_source places every change.
    for (const Section &section : m_sections) {
        if (section.appendAt < 0)
            continue;
        bool hasAdded = false;
        for (const Entry &entry : section.entries) {
            if (entry.lineBegin < 0) {
                hasAdded = true;
            } else if (entry.rewritten) {
                copyUpTo(entry.lineBegin);
                out.append(entry.name).append('=').append(entry.value);
                copied = entry.contentEnd; // the line's own ending is copied with what follows
            }
        }
        if (hasAdded) {
            copyUpTo(section.appendAt);
            endLastLine();
            appendAdded(section);
            // In a file whose lines end in CR, an added line followed by a
            // line that ends in LF alone would run into it: CR and LF read as
            // one ending, and that line would be lost to the next reading.
            if (eol == "\r" && copied < m_source.size() && m_source.at(copied) == '\n')
                out.append('\n');
        }
    }
    copyUpTo(m_source.size());

    for (const Section &section : m_sections) {
        if (section.appendAt >= 0)
            continue;
        endLastLine();
        out.append('[').append(section.name).append(']').append(eol);
        appendAdded(section);
    }
    return out;
}

void IniFile::save(const QString &path) const
{
    const QByteArray bytes = toBytes();
    if (bytes.size() > maxFileSize) {
        throw Error(lcStore(), QStringLiteral("Unable to write to %1: the file would grow past %2 bytes")
                                   .arg(QDir::toNativeSeparators(path))
                                   .arg(maxFileSize));
    }
    safefile::write(path, bytes, lcStore());
}
