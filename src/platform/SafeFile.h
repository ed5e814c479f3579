#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

class QSaveFile;

// Every file the program reads or writes goes through here.
//
// Reading opens a file only if it is a regular file, checked on the opened
// descriptor (a pipe or a device is never waited on, and nothing can swap
// the file between a check and the open), and never reads more than a limit.
//
// Writing is whole or not at all: the bytes go to a temporary file in the
// same folder, which then takes the target's place, so a crash, a full disk
// or a file-size limit leaves the old file as it was. A file-size limit fails
// the write instead of ending the program.
namespace safefile {

enum class ReadStatus {
    Read,       // bytes hold the whole file
    Missing,    // nothing at the path
    NotRegular, // a folder, pipe, device or socket: not opened for reading
    TooLarge,   // more than the limit; bytes are empty
    Failed,     // the system refused; error says why
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Failed;
    QByteArray bytes;
    QString error; // the system's reason, for the log
};

ReadResult read(const QString &path, qint64 maxSize);

// Whether `path` is a regular file the program may open: checked on a
// descriptor opened without waiting, as read() does, for files that a
// library opens itself afterwards (the help's collection and topics).
bool isRegularFile(const QString &path);

// Writes `bytes` as the whole new content of `path`; the folder must exist.
// Raises Error (in `category`) naming the path and the system's reason.
void write(const QString &path, const QByteArray &bytes, const QLoggingCategory &category);

// The write itself, onto `file` (a test may hand in one that fails on
// purpose): false, with the reason in `errorString`, when the target was
// left as it was.
bool writeAtomically(QSaveFile &file, const QByteArray &bytes, QString *errorString);

// True for a name that an interrupted write of `target` may have left
// beside it: the target's file name, a dot and six letters or digits.
bool isLeftoverTemporary(const QString &fileName, const QString &target);

// Removes such leftovers older than a minute (a younger one may belong to
// another copy of the program writing at this moment).
void removeLeftoverTemporaries(const QString &target);

} // namespace safefile
