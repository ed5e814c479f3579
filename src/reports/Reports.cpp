/*
 * Fills the slots of report templates with texts from the worksheet, from offer tables and from
 * fixed frame lines, then lays the report out and hands the pages to the printing library's
 * preview. The three fixed templates live together in Templates, made at the first call of
 * templates() and kept. The offer comparison is built afresh at each call, since its page count
 * follows the number of offers. The printing library is loaded at the first printing() call. The
 * Print commands wrap filling and showing in guarded, while the fill methods also work alone and
 * let errors pass.
 */
#include "Reports.h"

#include "Errors.h"
#include "Figures.h"
#include "LazyLibrary.h"
#include "MoneyText.h"
#include "NumericField.h"
#include "Platform.h"
#include "ReportLayout.h"
#include "ReportTemplates.h"
#include "ResultsGrid.h"
#include "Version.h"
#include "Worksheet.h"

#include <QComboBox>
#include <QLabel>

// The default member initializers build all three templates at once, whenever the struct itself is
// made.
struct Reports::Templates
{
    ReportTemplate netGainAfterSale = report::makeNetGainAfterSale();
    ReportTemplate homeInspectionForm = report::makeHomeInspectionForm();
    ReportTemplate toDoList = report::makeToDoList();
};

Reports::Reports(QWidget *window, const QString &siteName, const QString &ownershipNotice)
    : QObject(window)
    , m_window(window)
    , m_siteName(siteName)
    , m_ownershipNotice(ownershipNotice)
{
    setObjectName(QStringLiteral("reports"));
}

Reports::~Reports() = default;

// The templates are reused afterwards, so a slot keeps its last text until the next fill sets it
// again.
Reports::Templates &Reports::templates()
{
    if (!m_templates)
        m_templates = std::make_unique<Templates>();
    return *m_templates;
}

ReportTemplate &Reports::frxNetGainAfterSale()
{
    return templates().netGainAfterSale;
}

ReportTemplate &Reports::frxHomeInspectionForm()
{
    return templates().homeInspectionForm;
}

ReportTemplate &Reports::frxToDoList()
{
    return templates().toDoList;
}

PrintingInterface &Reports::printing()
{
    // Qt PrintSupport and the system's printers are only loaded and asked
    // for at the first command that prints.
    if (!m_printingLibrary) {
        m_printingLibrary = std::make_unique<LazyLibrary>(
            lcReports(), QString::fromLatin1(printingLibraryName), printingFactoryName);
    }
    // The factory is looked up and called at each printing() call, and its result is dereferenced.
    return *m_printingLibrary->function<PrintingFactory>()();
}

// Only the text changes; font and place stay as they are, which is why fillOfferComparison sets
// bold itself.
bool Reports::setSlot(ReportTemplate &document, QStringView name, const QString &text)
{
    report::TextBox *box = document.FindObject(name);
    if (!box)
        return false;
    box->text = text;
    return true;
}

// Footer slots carry no number on page 1 and the page number after that: with pages = 3 it sets
// lblURL, lblURL2 and lblURL3, and lblApplicationTitle likewise. A missing header line becomes an
// empty string through value().
void Reports::fillFrame(ReportTemplate &document, const QString &title, const QStringList &header,
                        const QString &footer, int pages)
{
    setSlot(document, u"lblReportTitle", title);
    setSlot(document, u"lblHeader1", header.value(0));
    setSlot(document, u"lblHeader2", header.value(1));
    for (int n = 1; n <= pages; ++n) {
        const QString suffix = n == 1 ? QString() : QString::number(n);
        setSlot(document, QStringLiteral("lblURL") + suffix, footer);
        setSlot(document, QStringLiteral("lblApplicationTitle") + suffix,
                QString::fromLatin1(productTitle));
    }
}

template <typename F> void Reports::guarded(F &&command)
{
    // The commands run from menu and toolbar handlers; nothing may unwind
    // through the toolkit's event loop.
    errors::guard(this, std::forward<F>(command));
}

void Reports::ShowReport(ReportTemplate &document, QWidget *parent)
{
    // The layout runs at each show, after the fills, so the preview always has the slots' current
    // texts.
    QList<report::PreparedPage> pages = report::prepareReport(document);
    printing().showPreview(document.commands(), std::move(pages), parent ? parent : m_window);
}

void Reports::PrintNetGainAfterSale(const Worksheet &worksheet, const SaleDetails &details)
{
    guarded([&] { ShowReport(fillNetGainAfterSale(worksheet, details)); });
}

ReportTemplate &Reports::fillNetGainAfterSale(const Worksheet &worksheet,
                                              const SaleDetails &details)
{
    ReportTemplate &document = frxNetGainAfterSale();
    const SaleHeaderLines header = saleHeaderLines(details, platform::now().date());
    fillFrame(document, QStringLiteral("Vendalo"), {header.first, header.second}, m_siteName, 1);

    // Figures without a slot are skipped. Shown figures copy the displayed text of a combo box or
    // label, and any other control gives empty text. The rest read a NumericField and print it as
    // money or as percent.
    for (const Figure &figure : figures::all()) {
        if (!figure.slot)
            continue;
        const QString slot = QString::fromLatin1(figure.slot);
        const QWidget *control = worksheet.control(figure);
        if (figure.slotForm == SlotForm::Shown) {
            const auto *box = qobject_cast<const QComboBox *>(control);
            const auto *label = qobject_cast<const QLabel *>(control);
            setSlot(document, slot, box ? box->currentText() : label ? label->text() : QString());
            continue;
        }
        // A field that cannot be read counts as 0, as in the calculation.
        const auto *field = qobject_cast<const NumericField *>(control);
        const double value = field ? field->value() : 0.0;
        setSlot(document, slot,
                figure.slotForm == SlotForm::Money ? MoneyToText(value) : PercentToText(value));
    }

    // The grid on its side: grid column k is report line k, grid row c
    // (the c-th sales price) is report column c.
    const ResultsGrid *grid = worksheet.grid();
    for (int c = 1; c <= report::netGainTableColumns; ++c) {
        for (int k = 0; k < report::netGainTableLines; ++k)
            setSlot(document, QStringLiteral("lbl%1_%2").arg(k).arg(c), grid->cellText(c, k));
    }
    return document;
}

ReportTemplate &Reports::fillOfferComparison(const report::OfferTable &table)
{
    // This replaces the previous comparison template, so a reference returned by an earlier call
    // no longer points at a live object.
    m_offerComparison = std::make_unique<ReportTemplate>(
        report::makeOfferComparison(int(table.columns.size()), table.rowCaptions));
    ReportTemplate &document = *m_offerComparison;
    // Footers on every page the template has; no header lines.
    fillFrame(document, QStringLiteral("Vendalo"), {}, m_siteName, int(document.pages().size()));
    for (int i = 1; i <= table.columns.size(); ++i) {
        const report::OfferTable::Column &column = table.columns.at(i - 1);
        setSlot(document, QStringLiteral("lblOfferName%1").arg(i), column.name);
        for (int r = 0; r < column.cells.size(); ++r) {
            const QString slot = QStringLiteral("lblOffer%1_%2").arg(r).arg(i);
            setSlot(document, slot, column.cells.at(r));
            // Only the cell of markedRow in a best column is bold; with markedRow at -1 every cell
            // stays plain.
            if (report::TextBox *box = document.FindObject(slot))
                box->font.bold = column.best && r == table.markedRow;
        }
    }
    return document;
}

void Reports::PrintOfferComparison(const report::OfferTable &table, QWidget *parent)
{
    guarded([&] { ShowReport(fillOfferComparison(table), parent); });
}

ReportTemplate &Reports::fillChecklist(ReportTemplate &document, const QString &title)
{
    // The To Do list's footers are named "", "3" and "4": four names in all.
    fillFrame(document, title, {}, m_ownershipNotice, 4);
    return document;
}

ReportTemplate &Reports::fillHomeInspectionForm()
{
    return fillChecklist(frxHomeInspectionForm(), QStringLiteral("Home Inspection Form"));
}

ReportTemplate &Reports::fillToDoList()
{
    return fillChecklist(frxToDoList(), QStringLiteral("To Do List for Movers"));
}

void Reports::PrintHomeInspectionForm()
{
    guarded([this] { ShowReport(fillHomeInspectionForm()); });
}

void Reports::PrintToDoList()
{
    guarded([this] { ShowReport(fillToDoList()); });
}

// Not guarded: a failure here reaches the caller.
void Reports::printPicture(QWidget *parent, const PrintingInterface::PaintFn &paint)
{
    printing().printPicture(parent ? parent : m_window, paint);
}

void Reports::MnuFilePrintSetupClick(QWidget *parent)
{
    // The printer setup dialog opens over `parent`, or over the main window when there is none.
    guarded([this, parent] { printing().printSetup(parent ? parent : m_window); });
}
