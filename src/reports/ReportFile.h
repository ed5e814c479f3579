#pragma once

#include "Errors.h"
#include "PreparedPage.h"

#include <QByteArray>

// The report file (.vdr): the prepared pages of a report exactly as laid
// out, as versioned JSON. Reading is strict and bounded: anything that is
// not such a file, down to a wrong type or an absurd number in one line, is
// refused as a whole.
namespace report {

inline constexpr char reportFileSuffix[] = "vdr";
inline constexpr qint64 maxReportFileSize = 4 * 1024 * 1024;
inline constexpr int reportFileVersion = 1;

// Raised for a file that cannot be read, written or is not a report file: a
// file the user chose, so the user is told what is wrong with it.
class ReportFileError : public UserError
{
public:
    explicit ReportFileError(const QString &text)
        : UserError(lcReports(), text)
    {
    }
};

QByteArray reportToJson(const QList<PreparedPage> &pages);
// Raises ReportFileError, naming what is wrong and where.
QList<PreparedPage> reportFromJson(const QByteArray &json);

// Writes the whole file or nothing. Raises ReportFileError.
void saveReportFile(const QString &fileName, const QList<PreparedPage> &pages);
// Raises ReportFileError; reads no more than maxReportFileSize bytes.
QList<PreparedPage> loadReportFile(const QString &fileName);

} // namespace report
