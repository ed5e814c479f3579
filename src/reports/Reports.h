#pragma once

#include "PrintingInterface.h"
#include "ReportTemplates.h"
#include "SaleDetails.h"

#include <QObject>

#include <functional>
#include <memory>

class LazyLibrary;
class ReportTemplate;
class Worksheet;

// The program's printed reports and their print commands. The main window
// owns one; the three templates and the printer are made at the first
// command that needs them, not at start-up.
//
// Each command fills the slots of its template and shows the modal preview,
// returning when the preview is closed. A command never lets an error
// escape: whatever fails, while preparing or in the preview, takes the error
// road (errors::report), and the command or preview action ends there.
class Reports : public QObject
{
    Q_OBJECT

public:
    // Dialogs open over `window`, which also owns this object. The net gain
    // report's footer names `siteName`, the checklists' footers carry
    // `ownershipNotice`.
    Reports(QWidget *window, const QString &siteName, const QString &ownershipNotice);
    ~Reports() override;

    // Copies the worksheet into the net gain report and shows it: every
    // figure of the catalogue that names a slot, money and percent slots from
    // the fields' values, the closing month and the two totals as the window
    // shows them, and the net proceeds table from the grid's texts.
    // The header lines carry `details` (with neither an address nor a name
    // they stay empty); a day not chosen prints as today.
    void PrintNetGainAfterSale(const Worksheet &worksheet, const SaleDetails &details = {});
    void PrintHomeInspectionForm();
    void PrintToDoList();

    // What the print commands do before they show: set every slot of the
    // document and return it, ready to be laid out. Errors are raised, not
    // reported. For writing a report without the preview.
    ReportTemplate &fillNetGainAfterSale(const Worksheet &worksheet,
                                         const SaleDetails &details = {});
    // The offers side by side, its preview over `parent` (this report's
    // window when none).
    ReportTemplate &fillOfferComparison(const report::OfferTable &table);
    void PrintOfferComparison(const report::OfferTable &table, QWidget *parent = nullptr);
    ReportTemplate &fillHomeInspectionForm();
    ReportTemplate &fillToDoList();
    // The printer setup dialog, on the printer the previews print with.
    void MnuFilePrintSetupClick(QWidget *parent);

    // Prints one landscape page drawn by `paint` on the printer the reports
    // use, after the print dialog over `parent`; `paint` gets the painter and
    // the rectangle the printer can print in. Raises Error when printing fails.
    void printPicture(QWidget *parent, const PrintingInterface::PaintFn &paint);

    ReportTemplate &frxNetGainAfterSale();
    ReportTemplate &frxHomeInspectionForm();
    ReportTemplate &frxToDoList();
    bool templatesMade() const { return bool(m_templates); }

    // The printing library, opened at the first call; raises Error when it
    // cannot be opened.
    PrintingInterface &printing();

    // Lays the report out afresh with the texts its slots hold now and shows
    // the prepared pages in the modal preview. Pages of earlier runs are
    // never reused.
    void ShowReport(ReportTemplate &document, QWidget *parent = nullptr);

    // Sets the text of the slot `name` (letter case ignored); a slot the
    // report lacks is skipped. False when skipped.
    static bool setSlot(ReportTemplate &document, QStringView name, const QString &text);

private:
    struct Templates;
    Templates &templates();
    ReportTemplate &fillChecklist(ReportTemplate &document, const QString &title);
    // The slots every report frames its page with: the title, the two header
    // lines, and on each of its first `pages` pages the footer's line and the
    // product's title.
    static void fillFrame(ReportTemplate &document, const QString &title, const QStringList &header,
                          const QString &footer, int pages);
    template <typename F> void guarded(F &&command);

    QWidget *m_window;
    QString m_siteName;
    QString m_ownershipNotice;
    std::unique_ptr<Templates> m_templates;
    std::unique_ptr<LazyLibrary> m_printingLibrary;
    // Made afresh for each comparison: its pages follow the number of offers.
    std::unique_ptr<ReportTemplate> m_offerComparison;
};
