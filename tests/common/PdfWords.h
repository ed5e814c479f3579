#pragma once

#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

// What poppler's tools read from a PDF file: the words with their boxes
// (pdftotext -bbox), the text of each page as laid out (pdftotext -layout),
// and the number and size of the pages (pdfinfo).

struct PdfWord
{
    QString text;
    QRectF box; // points, from the page's top-left corner
    int page;   // from 0
};

inline QByteArray runPoppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

inline QList<PdfWord> pdfWordsInPoints(const QString &fileName)
{
    const QByteArray xmlText =
        runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    QList<PdfWord> words;
    QXmlStreamReader xml(xmlText);
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("page")) {
            ++page;
        } else if (xml.name() == QLatin1StringView("word")) {
            const auto a = xml.attributes();
            // The attributes are written with a decimal point whatever the
            // regional settings; QStringView::toDouble reads them that way.
            const QPointF topLeft(a.value(QStringLiteral("xMin")).toDouble(),
                                  a.value(QStringLiteral("yMin")).toDouble());
            const QPointF bottomRight(a.value(QStringLiteral("xMax")).toDouble(),
                                      a.value(QStringLiteral("yMax")).toDouble());
            words.append({xml.readElementText(), QRectF(topLeft, bottomRight), page});
        }
    }
    return words;
}

struct PdfPages
{
    int count = -1;
    QList<QSizeF> sizes; // points, one per page
};

inline PdfPages pdfPages(const QString &fileName)
{
    PdfPages pages;
    const QString info = QString::fromUtf8(runPoppler(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QStringLiteral("9999"), fileName}));
    static const QRegularExpression countLine(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression sizeLine(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch count = countLine.match(info);
    if (count.hasMatch())
        pages.count = count.captured(1).toInt();
    for (auto it = sizeLine.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pages.sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return pages;
}

// The text of a PDF as pdftotext lays it out, one text a page; none when
// pdftotext fails.
inline QStringList pdfLayoutPages(const QString &fileName)
{
    QStringList pages =
        QString::fromUtf8(runPoppler(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), fileName, QStringLiteral("-")}))
            .split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
