/*
 * Shows the offers kept in an offers file as a read-only table, one column per offer and one row
 * per figure. Each column's figures are worked out with CompareOffer from that offer's stored
 * values. The constructor builds the widgets and calls reload, which reads the file through
 * OffersFile, rebuilds the table in fillTable and refreshes the buttons and status in
 * updateControls. Every command that changes the file (add, remove, new list) ends in reload,
 * which keeps m_contents, m_best and the table in step, so column i always shows
 * m_contents.offers[i]. Button commands run inside errors::guard, and the worksheet's figures and
 * printing pass through the Hooks callbacks.
 */
#include "TfrmOffers.h"

#include "Errors.h"
#include "FloatingPoint.h"
#include "Hints.h"
#include "MoneyText.h"
#include "Platform.h"
#include "ScreenFit.h"
#include "TfrmOfferName.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Room a header section keeps around its text.
constexpr int headerPadding = 12;

// What a cell shows where the offer's figures cannot be worked out.
constexpr QChar notWorkedOut{0x2013}; // an en dash
// Tip and screen-reader description for the at-once cell of each offer in m_best. fillTable sets
// it after the fault text, so where both would apply this one is what remains.
constexpr char bestDescription[] = "Best net proceeds at once";
// Tip and description for each cell of a column whose arithmetic raised FloatingPointError, except
// the closing-month cell, which holds stored text and not a worked figure.
constexpr char faultDescription[] = "The figures of this offer cannot be worked out.";

// Builds SaleInputs from an offer's stored values. figures::readInputs gets two readers, one for
// numbers and one for texts, and each looks up the figure by its name in offer.figures.
SaleInputs inputsOf(const Offer &offer)
{
    return figures::readInputs(
        [&](const Figure &figure) {
            return offer.figures.value(QLatin1StringView(figure.name)).toDouble();
        },
        [&](const Figure &figure) {
            return offer.figures.value(QLatin1StringView(figure.name)).toString();
        });
}

// Returns the stored value of the first stored row whose kind is MonthName, or an empty string
// when no stored row has that kind.
QString closingMonthOf(const Offer &offer)
{
    for (const Figure *figure : OffersFile::storedRows()) {
        if (figure->kind == FigureKind::MonthName)
            return offer.figures.value(QLatin1StringView(figure->name)).toString();
    }
    return {};
}

} // namespace

// Pending painting on the main window is finished before the modal run starts. The unique_ptr
// frees the window when run returns, and also when it throws.
void TfrmOffers::openModal(QWidget *mainWindow, const QString &path, const Hooks &hooks)
{
    if (mainWindow)
        mainWindow->repaint();
    // The window is parented to mainWindow, yet this scope owns it, so it does not outlive the
    // call.
    const auto window = std::make_unique<TfrmOffers>(path, hooks, mainWindow);
    ModalRun<TfrmOffers>::run(*window);
}

TfrmOffers::TfrmOffers(const QString &path, Hooks hooks, QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint)
    , m_file(path)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmOffers"));
    setWindowTitle(QString::fromLatin1(caption));
    setWindowModality(Qt::WindowModal);
    hints::setHelpContext(this, helpContext);

    lblOffersStatus = new QLabel(this);
    lblOffersStatus->setObjectName(QStringLiteral("lblOffersStatus"));
    lblOffersStatus->setTextFormat(Qt::PlainText);
    lblOffersStatus->setWordWrap(true);
    lblOffersStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblOffersStatus->setAccessibleName(QStringLiteral("About the offers"));
    // Room for the longest status, so the window keeps its size.
    lblOffersStatus->setMinimumHeight(3 * lblOffersStatus->fontMetrics().lineSpacing());

    btnNewOfferList = addButton("btnNewOfferList", QStringLiteral("&Start a New List"),
                                QStringLiteral("Keep the file that could not be read under "
                                               "another name and start a new list of offers."));

    grdOffers = new QTableWidget(this);
    grdOffers->setObjectName(QStringLiteral("grdOffers"));
    grdOffers->setAccessibleName(QStringLiteral("Offers side by side"));
    grdOffers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-column selection with a single selection makes the current column the chosen offer,
    // which selectedOffer reads.
    grdOffers->setSelectionBehavior(QAbstractItemView::SelectColumns);
    grdOffers->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the buttons instead of stepping between cells, which fits the tab
    // order set below.
    grdOffers->setTabKeyNavigation(false);
    grdOffers->setWordWrap(false);
    // A fixed width is needed because fillTable elides header names and sets tips against
    // columnWidth, and the minimum table width below counts four columns of it.
    grdOffers->horizontalHeader()->setDefaultSectionSize(columnWidth);
    grdOffers->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdOffers->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdOffers->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The rows are fixed here, one per OfferRow. The column count changes per file in fillTable.
    grdOffers->setRowCount(offerRowCount);
    const QStringList captions = offerRowCaptions();
    for (int row = 0; row < offerRowCount; ++row)
        grdOffers->setVerticalHeaderItem(row, new QTableWidgetItem(captions.at(row)));
    hints::setHint(grdOffers, QStringLiteral("Each column is one offer. Choose one with the arrow "
                                             "keys or the mouse to load, remove or compare it."));
    grdOffers->setAccessibleDescription(hints::hint(grdOffers));

    btnAddOffer = addButton("btnAddOffer", QStringLiteral("&Add Current Figures ..."),
                            QStringLiteral("Keep the figures now on the worksheet as a new "
                                           "offer, under a name you give it."));
    btnLoadOffer = addButton("btnLoadOffer", QStringLiteral("&Load into Worksheet"),
                             QStringLiteral("Put the chosen offer's figures into the worksheet, "
                                            "work it out again and close this window."));
    btnRemoveOffer = addButton("btnRemoveOffer", QStringLiteral("&Remove"),
                               QStringLiteral("Remove the chosen offer from the list, after "
                                              "asking."));
    btnPrintOffers = addButton("btnPrintOffers", QStringLiteral("&Print ..."),
                               QStringLiteral("Print the offers side by side, four to a page."));
    btnClose = addButton("btnClose", QStringLiteral("&Close"),
                         QStringLiteral("Close this window. The offers are already kept."));

    auto *statusLine = new QHBoxLayout;
    statusLine->addWidget(lblOffersStatus, 1);
    statusLine->addWidget(btnNewOfferList, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton *button : {btnAddOffer, btnLoadOffer, btnRemoveOffer, btnPrintOffers})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(statusLine);
    layout->addWidget(grdOffers, 1);
    layout->addLayout(buttons);

    setTabOrder(grdOffers, btnAddOffer);
    setTabOrder(btnAddOffer, btnLoadOffer);
    setTabOrder(btnLoadOffer, btnRemoveOffer);
    setTabOrder(btnRemoveOffer, btnPrintOffers);
    setTabOrder(btnPrintOffers, btnClose);
    setTabOrder(btnClose, btnNewOfferList);

    // Each handler runs inside errors::guard, so an exception from a click takes the error road
    // and the dialog stays open. The same methods called directly still raise.
    const auto command = [this](QPushButton *button, void (TfrmOffers::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { errors::guard(this, [this, handler] { (this->*handler)(); }); });
    };
    command(btnAddOffer, &TfrmOffers::btnAddOfferClick);
    command(btnLoadOffer, &TfrmOffers::btnLoadOfferClick);
    command(btnRemoveOffer, &TfrmOffers::btnRemoveOfferClick);
    command(btnPrintOffers, &TfrmOffers::btnPrintOffersClick);
    command(btnNewOfferList, &TfrmOffers::btnNewOfferListClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Moving the current cell re-runs updateControls, so Load and Remove follow whether a column
    // is chosen.
    connect(grdOffers, &QTableWidget::currentCellChanged, this, [this] { updateControls(); });

    // Delete in the table removes the chosen offer, after asking.
    auto *remove = new QShortcut(QKeySequence::Delete, grdOffers);
    // The shortcut fires only while the table has focus. Delete typed in other widgets is left to
    // them.
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        // The shortcut ignores the button's state, so this check keeps Delete from acting on a
        // damaged file or when no offer is chosen.
        if (btnRemoveOffer->isEnabled())
            errors::guard(this, [this] { btnRemoveOfferClick(); });
    });
    hints::installHelpKey(this, [this](int context) {
        if (m_hooks.help)
            m_hooks.help(context);
    });

    // The table is filled before the sizing below, so resizeRowsToContents measures real texts.
    reload();

    // Four offers side by side without scrolling, every row without
    // scrolling; more offers scroll sideways.
    grdOffers->resizeRowsToContents();
    const QMargins frame = grdOffers->contentsMargins();
    // Height is header, top and bottom frame, room for a horizontal scroll bar, then every row.
    // This keeps all rows visible even when more than four offers bring the scroll bar.
    int tableHeight = grdOffers->horizontalHeader()->sizeHint().height() + frame.top() +
                      frame.bottom() + grdOffers->horizontalScrollBar()->sizeHint().height();
    for (int row = 0; row < offerRowCount; ++row)
        tableHeight += grdOffers->rowHeight(row);
    // Width is the row captions, four columns and the frame, plus 2. With columnWidth 140 the
    // columns alone take 560 pixels.
    const int tableWidth = grdOffers->verticalHeader()->sizeHint().width() + 4 * columnWidth +
                           frame.left() + frame.right() + 2;
    grdOffers->setMinimumSize(tableWidth, tableHeight);

    grdOffers->setFocus(Qt::OtherFocusReason);
    adjustSize();
    // fitToScreen runs after adjustSize so it sees the final size. Centring over the main window
    // comes last.
    platform::fitToScreen(this);
    if (m_hooks.centerForm)
        m_hooks.centerForm(this);
}

// Makes a button parented to the dialog with its hint, also given as its accessible description.
QPushButton *TfrmOffers::addButton(const char *name, const QString &text, const QString &hint)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1StringView(name));
    hints::setHint(button, hint);
    button->setAccessibleDescription(hint);
    // Some styles pack a button's text tightly; this keeps room around it.
    const QString plain = QString(text).remove(QLatin1Char('&'));
    // The '&' mnemonic marker is stripped before measuring. The minimum width is the larger of 88
    // and the text width plus 28: a 50-pixel text gives 88, a 100-pixel text gives 128.
    button->setMinimumWidth(std::max(88, button->fontMetrics().horizontalAdvance(plain) + 28));
    return button;
}

int TfrmOffers::selectedOffer() const
{
    // currentColumn is -1 with no current cell. The range check also gives -1 for a column beyond
    // the offers list.
    const int column = grdOffers->currentColumn();
    return column >= 0 && column < m_contents.offers.size() ? column : -1;
}

void TfrmOffers::selectOffer(int index)
{
    // Out-of-range indexes, including the -1 that reload passes for an empty list, leave the table
    // without a selection.
    if (index < 0 || index >= m_contents.offers.size())
        return;
    // Setting the current cell fires currentCellChanged, which runs updateControls. Selecting the
    // column then highlights the whole offer.
    grdOffers->setCurrentCell(0, index);
    grdOffers->selectColumn(index);
}

void TfrmOffers::reload(const QString &section)
{
    // The section to keep is taken before the read, because m_contents is replaced next. Without a
    // given section, the one now chosen is kept.
    QString keep = section;
    if (keep.isEmpty() && selectedOffer() >= 0)
        keep = m_contents.offers.at(selectedOffer()).section;

    m_contents = m_file.read();
    fillTable();

    // When no offer's section matches keep, the first offer is chosen, or none when the list is
    // empty.
    int select = m_contents.offers.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_contents.offers.size(); ++i) {
        if (m_contents.offers.at(i).section == keep)
            select = i;
    }
    selectOffer(select);
    updateControls();
}

void TfrmOffers::fillTable()
{
    // Holds one entry per offer in the same order, so entry i belongs to column i.
    QList<std::optional<OfferFigures>> worked; // nothing where the arithmetic failed
    for (const Offer &offer : std::as_const(m_contents.offers)) {
        try {
            // Only FloatingPointError is caught. The error is logged and the offer is shown with
            // dashes; any other exception leaves fillTable.
            worked.append(CompareOffer(inputsOf(offer)));
        } catch (const FloatingPointError &) {
            errors::log(std::current_exception());
            worked.append(std::nullopt);
        }
    }
    // m_best holds indexes into m_contents.offers. They are worked out from the same list the
    // table shows.
    m_best = bestOffers(worked);

    // The old selection is cleared before the column count changes, and reload selects again
    // afterwards.
    grdOffers->clearSelection();
    grdOffers->setColumnCount(int(m_contents.offers.size()));
    QFont bold = grdOffers->font();
    bold.setBold(true);
    for (int i = 0; i < m_contents.offers.size(); ++i) {
        const Offer &offer = m_contents.offers.at(i);
        // A name wider than its column ends in an ellipsis (the header does
        // not cut it itself); its tip and a screen reader give it whole. It
        // is measured bold, as the header shows the chosen offer's name.
        QFont headerFont = grdOffers->horizontalHeader()->font();
        headerFont.setBold(true);
        const QFontMetrics metrics(headerFont);
        auto *header = new QTableWidgetItem(
            metrics.elidedText(offer.name, Qt::ElideRight, columnWidth - headerPadding));
        header->setToolTip(offer.name);
        header->setData(Qt::AccessibleTextRole, offer.name);
        grdOffers->setHorizontalHeaderItem(i, header);

        const std::optional<OfferFigures> &figures = worked.at(i);
        QStringList texts;
        if (figures) {
            texts = offerColumnTexts(*figures, closingMonthOf(offer));
        } else {
            for (int row = 0; row < offerRowCount; ++row)
                texts << QString(notWorkedOut);
            texts[int(OfferRow::ClosingMonth)] = closingMonthOf(offer);
        }
        for (int row = 0; row < offerRowCount; ++row) {
            // Cells are selectable but not editable, matching NoEditTriggers on the table.
            auto *cell = new QTableWidgetItem(texts.at(row));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!figures && row != int(OfferRow::ClosingMonth)) {
                cell->setToolTip(QString::fromLatin1(faultDescription));
                cell->setData(Qt::AccessibleDescriptionRole, QString::fromLatin1(faultDescription));
            }
            if (row == int(OfferRow::AtOnce) && m_best.contains(i)) {
                cell->setFont(bold);
                cell->setData(Qt::AccessibleDescriptionRole, QString::fromLatin1(bestDescription));
                cell->setToolTip(QString::fromLatin1(bestDescription));
            }
            // A text too wide for its column shows whole in its tip.
            if (cell->toolTip().isEmpty() &&
                grdOffers->fontMetrics().horizontalAdvance(cell->text()) > columnWidth - 8)
                cell->setToolTip(cell->text());
            // The table takes ownership of each cell item.
            grdOffers->setItem(row, i, cell);
        }
    }
}

void TfrmOffers::updateControls()
{
    // A damaged file disables every command but Close and shows Start a New List instead.
    const bool damaged = m_contents.state == OffersFile::State::Damaged;
    const bool chosen = selectedOffer() >= 0;
    btnAddOffer->setEnabled(!damaged);
    btnLoadOffer->setEnabled(!damaged && chosen);
    btnRemoveOffer->setEnabled(!damaged && chosen);
    btnPrintOffers->setEnabled(!damaged && !m_contents.offers.isEmpty());
    btnNewOfferList->setVisible(damaged);

    // The status names only the file's name, without its folder.
    const QString fileName = QFileInfo(m_file.path()).fileName();
    QString status;
    if (damaged) {
        status = QStringLiteral("The offers could not be read: %1 %2. Start a new list to keep "
                                "offers again; the old file is then kept beside the new one.")
                     .arg(fileName, m_contents.reason);
    } else if (m_contents.offers.isEmpty()) {
        status = QStringLiteral("No offers yet. Put an offer's figures on the worksheet, then "
                                "choose Add Current Figures and give it a name.");
    } else {
        // One offer gets its own wording. Larger counts go through QLocale so they show the user's
        // digit grouping.
        status = m_contents.offers.size() == 1
                     ? QStringLiteral("1 offer, worked out at its own price.")
                     : QStringLiteral("%1 offers, each worked out at its own price.")
                           .arg(QLocale().toString(m_contents.offers.size()));
        if (!m_best.isEmpty())
            status += QStringLiteral(" The best net proceeds at once are in bold.");
    }
    // Offers skipped while reading are reported whatever the state, so a damaged or empty status
    // can also carry this line.
    if (!m_contents.skipped.isEmpty()) {
        status += m_contents.skipped.size() == 1
                      ? QStringLiteral(" 1 offer in %1 could not be read; it is left in the file "
                                       "as it is.")
                            .arg(fileName)
                      : QStringLiteral(" %1 offers in %2 could not be read; they are left in the "
                                       "file as they are.")
                            .arg(QLocale().toString(m_contents.skipped.size()), fileName);
    }
    // m_keptAs is set only by btnNewOfferListClick and is not cleared in this class, so the note
    // stays for the rest of the window's life.
    if (!m_keptAs.isEmpty()) {
        status += QStringLiteral(" The offers that could not be read are kept in %1.")
                      .arg(QDir::toNativeSeparators(m_keptAs));
    }
    lblOffersStatus->setText(status);
}

QString TfrmOffers::suggestedName() const
{
    // Numbering starts at one past the offer count and counts up until namedLike finds no offer
    // named like it. With three offers, one of them named "Offer 4", it tries "Offer 4", then
    // returns "Offer 5".
    for (int n = int(m_contents.offers.size()) + 1;; ++n) {
        const QString name = QStringLiteral("Offer %1").arg(n);
        if (!OffersFile::namedLike(name, m_contents.offers))
            return name;
    }
}

void TfrmOffers::btnAddOfferClick()
{
    // Room for another offer is checked before the figures are read or a name is asked for.
    OffersFile::checkRoom(m_contents.offers);
    // The figures are taken before the name dialog opens. Without the currentFigures hook the
    // offer keeps an empty StoredValues.
    const StoredValues figures = m_hooks.currentFigures ? m_hooks.currentFigures() : StoredValues();
    // The validator checks each proposed name against the offers as now read, through
    // OffersFile::checkName.
    const std::optional<QString> name = TfrmOfferName::ask(
        this, suggestedName(),
        [this](const QString &n) { OffersFile::checkName(n, m_contents.offers); }, m_hooks.help);
    // An empty result means the name dialog was left, and nothing is written.
    if (!name)
        return;
    const Offer added = m_file.add(*name, figures);
    // Reloading with the new offer's section selects it.
    reload(added.section);
}

void TfrmOffers::btnLoadOfferClick()
{
    const int index = selectedOffer();
    if (index < 0)
        return;
    const Offer &offer = m_contents.offers.at(index);
    // The worksheet's figures are lost on loading unless an offer keeps them.
    if (m_hooks.currentFigures) {
        const StoredValues current = m_hooks.currentFigures();
        // The worksheet counts as kept when its figures are equal to any stored offer's figures.
        // Only then does loading go ahead without asking.
        const bool kept = std::any_of(m_contents.offers.cbegin(), m_contents.offers.cend(),
                                      [&](const Offer &o) { return o.figures == current; });
        if (!kept && !platform::askYesNo(this, QStringLiteral("Loading the offer\n%1\nreplaces "
                                                              "the figures on the worksheet, "
                                                              "which no offer keeps.\n\nLoad "
                                                              "it anyway?")
                                                   .arg(offer.name)))
            return;
    }
    // accept closes the dialog even without a loadFigures hook.
    if (m_hooks.loadFigures)
        m_hooks.loadFigures(offer.figures);
    accept();
}

void TfrmOffers::btnRemoveOfferClick()
{
    const int index = selectedOffer();
    if (index < 0)
        return;
    // The chosen offer is copied, and its name and section are used for the question and the
    // removal.
    const Offer offer = m_contents.offers.at(index);
    if (!platform::askYesNo(this, QStringLiteral("Remove the offer\n%1\n\nIt cannot be brought "
                                                 "back.")
                                      .arg(offer.name)))
        return;
    // The offer is removed from the file at once. m_contents still holds the old list until
    // reload, which lets the neighbour below be looked up.
    m_file.remove(offer.section);
    // The next offer takes the removed one's place in the selection.
    const QString next = index + 1 < m_contents.offers.size()
                             ? m_contents.offers.at(index + 1).section
                         : index > 0 ? m_contents.offers.at(index - 1).section
                                     : QString();
    reload(next);
}

void TfrmOffers::btnPrintOffersClick()
{
    // Nothing is printed without offers or without the print hook.
    if (m_contents.offers.isEmpty() || !m_hooks.print)
        return;
    // table() is read from the grid as it stands, so the print shows what the screen shows.
    m_hooks.print(this, table());
    // The keyboard comes back here from the preview, also where no window
    // manager hands it back.
    activateWindow();
}

void TfrmOffers::btnNewOfferListClick()
{
    // keepDamaged moves the unreadable file aside and returns where it went, which the status then
    // names.
    m_keptAs = m_file.keepDamaged();
    reload();
    // Focus goes back to the table, because the button that had it is hidden by updateControls.
    grdOffers->setFocus(Qt::OtherFocusReason);
}

report::OfferTable TfrmOffers::table() const
{
    report::OfferTable table;
    table.rowCaptions = offerRowCaptions();
    // The at-once row is the one marked for the best offers, as in the table's bold cells.
    table.markedRow = int(OfferRow::AtOnce);
    for (int i = 0; i < m_contents.offers.size(); ++i) {
        report::OfferTable::Column column;
        // The full offer name is used, not the elided header text.
        column.name = m_contents.offers.at(i).name;
        for (int row = 0; row < offerRowCount; ++row)
            column.cells << grdOffers->item(row, i)->text();
        column.best = m_best.contains(i);
        table.columns.append(column);
    }
    return table;
}
