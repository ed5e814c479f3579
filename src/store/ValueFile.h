#pragma once

#include "ValueSets.h"

#include <QLocale>
#include <QString>

// The value file vdl.ini: a key for every row of the figure catalogue that
// names one, in the catalogue's order. Keys the program does not know,
// comments and the order of lines survive a save; a save replaces the file in
// one step, so an interrupted save leaves the old file as it was.
//
// Numbers are written with the locale's decimal separator and read back
// under any locale (LocaleNumbers.h); dates in the locale's short form.
class ValueFile
{
public:
    explicit ValueFile(QString path, QLocale locale = QLocale());

    QString path() const { return m_path; }

    // Every key of the catalogue: as stored, or its entry in `defaults` when
    // the file, the key or a convertible value is missing.
    StoredValues load(const StoredValues &defaults) const;

    // Writes every key of the catalogue present in `values`; the folder must
    // exist. A file there that load() could not read (binary, too large, not
    // a regular file) is first kept beside it under a new name, which is
    // returned; otherwise the result is empty. Raises Error naming the file
    // and the reason when it cannot be written.
    QString save(const StoredValues &values) const;

private:
    QString m_path;
    QLocale m_locale;
};
