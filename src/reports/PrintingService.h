#pragma once

#include "PrintingInterface.h"

#include <memory>

class QPrinter;

// The printing of the program, over one printer made at the first command
// that needs it (asking the system for its printers takes a moment).
class PrintingService : public PrintingInterface
{
public:
    PrintingService();
    ~PrintingService() override;

    // The one service of the process.
    static PrintingService &instance();

    void showPreview(ReportTemplate::Commands commands, QList<report::PreparedPage> pages,
                     QWidget *parent) override;
    void printSetup(QWidget *parent) override;
    void printPicture(QWidget *parent, const PaintFn &paint) override;

    QPrinter &printer();

private:
    std::unique_ptr<QPrinter> m_printer;
};

// The one entry of the printing library, resolved by name (see
// PrintingInterface.h).
extern "C" Q_DECL_EXPORT PrintingInterface *vdlPrinting();
