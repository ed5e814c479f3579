#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

// The program's value file, vdl.ini: "[Section]" headers holding "key=value" lines. It is read
// once at start and written once at exit.
//
// Writing never re-renders the file: the bytes that were read are kept, and only the lines the
// program rewrites or adds are spliced in. Comments, blank lines, keys and sections this program
// does not know, invalid UTF-8 and the file's own line endings therefore come back byte for byte.
// Lines end at LF, CR LF or a CR alone; added lines end as the file's first line does.
//
// Names match with ASCII case folding only; with repeated sections or keys the first one counts,
// for reading and for writing alike.
class IniFile
{
public:
    enum class LoadStatus {
        Missing,    // nothing at the path
        Loaded,     // read and parsed (also for an empty file)
        TooLarge,   // bigger than maxFileSize; nothing of it was used
        Unreadable, // a directory, device or pipe, or reading failed
        NotText,    // UTF-16 or UTF-32 (by its byte-order mark) or holding NUL bytes
    };

    // A value file holds a few dozen short lines; anything bigger is not ours and is not read.
    static constexpr qint64 maxFileSize = 1024 * 1024;

    IniFile() = default; // no file yet: every key reads as its default

    // Any bytes are accepted and kept; no size cap here, load() applies it.
    static IniFile fromBytes(const QByteArray &bytes);
    static IniFile load(const QString &path, LoadStatus *status = nullptr);

    QString value(QByteArrayView section, QByteArrayView key,
                  const QString &defaultValue = {}) const;
    bool contains(QByteArrayView section, QByteArrayView key) const;

    // Stored as UTF-8 with CR and LF removed, so no value can start a line of its own, and with
    // surrounding whitespace trimmed, which reading would drop anyway. Returns false, changing
    // nothing, for a name the file could not hold: empty, with surrounding whitespace, with CR
    // or LF, a section with ']', a key with '=' or starting with ';', '#' or '['.
    bool setValue(QByteArrayView section, QByteArrayView key, const QString &value);

    // The names of the sections, as spelt in the file, in file order, then the added ones.
    QList<QByteArray> sectionNames() const;

    // Takes the section out of the file: its header and every line up to the
    // next header (keys, comments and all, but not the blank lines before
    // that header), and the same for each repeated section of that name, so
    // that none of them reads as the section afterwards. False when there is
    // no such section.
    bool removeSection(QByteArrayView section);

    QByteArray toBytes() const;

    // Atomic: the old file is either replaced whole or left untouched (safefile::write). Folders
    // are not created. Refuses, writing nothing, when the result would be larger than load()
    // reads: a file this service writes is always one it reads back. Raises Error naming the
    // path and the reason when the file cannot be written.
    void save(const QString &path) const;

private:
    struct Entry
    {
        QByteArray name;           // as spelt in the file, trimmed
        QByteArray value;          // raw bytes without CR, trimmed
        qsizetype lineBegin = -1;  // offset in m_source; -1 for a key added by setValue()
        qsizetype contentEnd = -1; // where the line's ending (if any) starts
        bool rewritten = false;
    };

    // Bytes of m_source from begin up to end.
    struct Range
    {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    struct Section
    {
        QByteArray name;
        qsizetype appendAt = -1; // after the last non-blank line; -1 for an added section
        QList<Entry> entries;    // the file's keys in order, then the added ones
        qsizetype headerBegin = -1; // where its header line starts; -1 for an added section
        QList<Range> repeats;       // later sections of the same name, never read
    };

    static QByteArray foldedName(QByteArrayView name);
    qsizetype findSection(QByteArrayView name) const;
    static qsizetype findEntry(const Section &section, QByteArrayView key);

    QByteArray m_source; // the bytes as read, never changed: toBytes() splices edits into a copy
    QByteArray m_eol = "\n"; // line ending for added lines: the first one in the file
    QList<Section> m_sections; // first occurrences only, in file order, then added ones
    QHash<QByteArray, qsizetype> m_sectionIndex; // folded name -> index in m_sections
    QList<Range> m_removed; // left out of toBytes(), in no particular order
};
