// Every text of every window can be read under a light, a dark and a
// high-contrast palette: the contrast between a text's colour and what it
// stands on is at least 4.5:1, or 3:1 for large text (bold from 14 pt, else
// from 18 pt), the figures of the Web Content Accessibility Guidelines (AA).
//
// The colours come from the widgets as they are: each widget's own palette
// and roles, the background of the nearest widget behind it that fills one,
// the colours the program fixes itself (the red amounts, the computed
// fields, the grid's cells, a page's style) and those a text document
// carries. Disabled controls are left out, as the guidelines leave them.
// The test prints every text with its colours and ratio, and fails on any
// below its figure.

#include "ProgramWindows.h"
#include "ReportPreview.h"
#include "ShellFixture.h"
#include "StartMainWindow.h"
#include "TfrmMain.h"
#include "WindowSystem.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

// The contrast figure, computed here from its definition and not with the
// program's own helper, so that a fault there cannot hide here.
double channel(double c)
{
    // Linearises one sRGB channel given from 0 to 1. Values up to 0.04045 are scaled straight;
    // others follow the power curve. For example, 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4, about
    // 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, from 0 for black to 1 for white, weighting the linearised channels so that
// green counts most and blue least.
double luminance(const QColor &c)
{
    // Converts first, so that a colour held in HSV or another spec still yields its red, green and
    // blue parts.
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05, so the order of the two colours does
    // not matter. The result runs from 1:1 for equal colours to 21:1 for white on black, which is
    // (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// --- The palettes -------------------------------------------------------

QPalette lightPalette()
{
    // The standard palette of a freshly made Fusion style serves as the light theme; the
    // unique_ptr deletes that style once its palette has been copied out.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Sets each listed role for every colour group, then gives the three text roles one colour in the
// Disabled group only, a group the walk never samples.
QPalette makePalette(const QList<std::pair<QPalette::ColorRole, QColor>> &colours,
                     const QColor &disabledText)
{
    QPalette p;
    for (const auto &[role, colour] : colours)
        p.setColor(role, colour);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

// Fusion with the dark palette programs commonly give it: grey #353535
// windows, white text, a blue highlight with black text on it.
QPalette darkFusionPalette()
{
    using R = QPalette::ColorRole;
    return makePalette({{R::Window, QColor(53, 53, 53)},
                        {R::WindowText, Qt::white},
                        {R::Base, QColor(42, 42, 42)},
                        {R::AlternateBase, QColor(66, 66, 66)},
                        {R::ToolTipBase, QColor(53, 53, 53)},
                        {R::ToolTipText, Qt::white},
                        {R::PlaceholderText, QColor(160, 160, 160)},
                        {R::Text, Qt::white},
                        {R::Button, QColor(53, 53, 53)},
                        {R::ButtonText, Qt::white},
                        {R::BrightText, Qt::red},
                        {R::Light, QColor(80, 80, 80)},
                        {R::Midlight, QColor(66, 66, 66)},
                        {R::Mid, QColor(40, 40, 40)},
                        {R::Dark, QColor(30, 30, 30)},
                        {R::Shadow, QColor(10, 10, 10)},
                        {R::Link, QColor(90, 169, 255)},
                        {R::LinkVisited, QColor(190, 140, 255)},
                        {R::Highlight, QColor(42, 130, 218)},
                        {R::HighlightedText, Qt::black}},
                       QColor(127, 127, 127));
}

// What a dark desktop theme hands Qt: the colours of KDE's Breeze Dark
// scheme, as its platform theme sets them on the application.
QPalette desktopDarkPalette()
{
    using R = QPalette::ColorRole;
    return makePalette({{R::Window, QColor(32, 35, 38)},
                        {R::WindowText, QColor(252, 252, 252)},
                        {R::Base, QColor(20, 22, 24)},
                        {R::AlternateBase, QColor(29, 31, 34)},
                        {R::ToolTipBase, QColor(41, 44, 48)},
                        {R::ToolTipText, QColor(252, 252, 252)},
                        {R::PlaceholderText, QColor(161, 169, 177)},
                        {R::Text, QColor(252, 252, 252)},
                        {R::Button, QColor(41, 44, 48)},
                        {R::ButtonText, QColor(252, 252, 252)},
                        {R::BrightText, QColor(255, 255, 255)},
                        {R::Light, QColor(64, 69, 76)},
                        {R::Midlight, QColor(52, 57, 62)},
                        {R::Mid, QColor(34, 37, 40)},
                        {R::Dark, QColor(20, 22, 24)},
                        {R::Shadow, QColor(0, 0, 0)},
                        {R::Link, QColor(29, 153, 243)},
                        {R::LinkVisited, QColor(155, 89, 182)},
                        {R::Highlight, QColor(61, 174, 233)},
                        {R::HighlightedText, QColor(252, 252, 252)}},
                       QColor(110, 113, 115));
}

// High contrast: white text on black, yellow for what stands out (the
// selection with black text on it, links).
QPalette highContrastPalette()
{
    using R = QPalette::ColorRole;
    return makePalette({{R::Window, Qt::black},
                        {R::WindowText, Qt::white},
                        {R::Base, Qt::black},
                        {R::AlternateBase, Qt::black},
                        {R::ToolTipBase, Qt::black},
                        {R::ToolTipText, Qt::white},
                        {R::PlaceholderText, Qt::yellow},
                        {R::Text, Qt::white},
                        {R::Button, Qt::black},
                        {R::ButtonText, Qt::white},
                        {R::BrightText, Qt::yellow},
                        {R::Light, Qt::white},
                        {R::Midlight, Qt::white},
                        {R::Mid, Qt::white},
                        {R::Dark, Qt::white},
                        {R::Shadow, Qt::white},
                        {R::Link, Qt::yellow},
                        {R::LinkVisited, Qt::yellow},
                        {R::Highlight, Qt::yellow},
                        {R::HighlightedText, Qt::black}},
                       QColor(0, 255, 0));
}

// Pairs a row name with the function that builds its palette, so each test row gets a freshly made
// palette.
struct Theme
{
    const char *name;
    QPalette (*palette)();
};

// Test rows refer to these by index (0 light, 1 dark Fusion, 2 dark desktop theme, 3 high
// contrast), so the pairs in the theme-change rows depend on this order.
const Theme themes[] = {
    {"light", lightPalette},
    {"dark Fusion", darkFusionPalette},
    {"dark desktop theme", desktopDarkPalette},
    {"high contrast", highContrastPalette},
};

// --- Walking the texts --------------------------------------------------

struct Sample
{
    // The control as nameOf gives it; together with the text and both colours it identifies a
    // sample when add drops repeats.
    QString where;
    QString text;
    QColor foreground;
    QColor background;
    double contrast;
    double needed; // 0: not held to a figure (the theme's own selection colours)

    // With needed at 0 no ratio can fall below it, since every ratio is at least 1, so selection
    // samples are listed but never fail.
    bool below() const { return contrast < needed; }
};

bool isLarge(const QFont &font)
{
    // A font set in pixels reports a point size of -1, so its pixel size is turned into points at
    // 0.75 a pixel. At 24 px that gives 18 pt, large at any weight; 19 px bold gives 14.25 pt,
    // large only because it is bold.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    return points >= (font.bold() ? 14.0 : 18.0);
}

// The colour a widget that fills no background of its own stands on.
QColor behind(const QWidget *w, QPalette::ColorGroup group)
{
    // Starts at the widget itself and climbs through its parents, stopping at the first that fills
    // its background or is a window, and takes that one's background role in the given group.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(group, p->backgroundRole());
    }
    // Reached only if no widget on the way up qualified; it then takes the widget's own Window
    // colour.
    return w->palette().color(group, QPalette::Window);
}

QString shortText(QString text)
{
    // Flattens the text for the one-line table: line breaks become spaces, every ampersand goes,
    // runs of white space collapse, and anything over 40 characters is cut to 37 plus "...",
    // exactly 40.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    return text.size() > 40 ? text.left(37) + QStringLiteral("...") : text;
}

QString nameOf(const QWidget *w)
{
    // Gives the class name plus the object name. An unnamed widget borrows its parent's name with
    // a trailing slash, so a nameless label inside a widget named "box" reads "QLabel box/"; with
    // neither name only the class and a space remain.
    QString name = w->objectName();
    if (name.isEmpty() && w->parentWidget() && !w->parentWidget()->objectName().isEmpty())
        name = w->parentWidget()->objectName() + QStringLiteral("/");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

// Collects Samples from widgets, with walk and walkMenu as the entry points; every sample passes
// through add, which drops empty and repeated texts.
class Walker
{
public:
    // Kept in the order the texts are met, which is the order the table prints them in.
    QList<Sample> samples;

    void walk(QWidget *root)
    {
        // The root is visited on its own because findChildren leaves it out.
        visit(root);
        // findChildren searches the whole tree. A child hidden by itself or by a hidden ancestor
        // below root is skipped, as are child windows, which are walked only when opened as
        // windows of their own.
        for (QWidget *child : root->findChildren<QWidget *>()) {
            if (child->isVisibleTo(root) && !child->isWindow())
                visit(child);
        }
    }

    // A menu's entries are actions, not child widgets, so they are read here, all with the menu's
    // own foreground, background and font; separators, hidden and disabled entries are left out.
    void walkMenu(QMenu *menu)
    {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                add(menu, action->text(), menu->palette().color(menu->foregroundRole()),
                    menu->palette().color(menu->backgroundRole()), menu->font());
        }
    }

private:
    void add(const QWidget *w, const QString &text, const QColor &fg, const QColor &bg,
             const QFont &font, bool selection = false)
    {
        // The figure is 3:1 for large text, 4.5:1 otherwise, or 0 for a selection. The text is
        // shortened before the emptiness check, so a text made only of ampersands or white space
        // also counts as empty.
        const Sample sample{nameOf(w),        shortText(text),
                            fg,               bg,
                            ratio(fg, bg),    selection ? 0.0 : (isLarge(font) ? 3.0 : 4.5)};
        if (sample.text.isEmpty())
            return;
        // The window without the keyboard mostly looks the same; once is enough.
        const bool seen = std::any_of(samples.cbegin(), samples.cend(), [&](const Sample &s) {
            return s.where == sample.where && s.text == sample.text &&
                   s.foreground == sample.foreground && s.background == sample.background;
        });
        if (!seen)
            samples.append(sample);
    }

    void visit(QWidget *w)
    {
        // QWidget::isEnabled is also false under a disabled ancestor, so a disabled container
        // takes all its contents out of the walk.
        if (!w->isEnabled())
            return;
        // Both states of a window, the one with the keyboard and the others.
        for (auto group : {QPalette::Active, QPalette::Inactive})
            visit(w, group);
    }

    // Chooses the colours by widget kind. Branch order matters where classes inherit: QHeaderView
    // is a QAbstractItemView, so it must be tested before the item-view branch, or its sections
    // would be read as model cells.
    void visit(QWidget *w, QPalette::ColorGroup group)
    {
        const QPalette &p = w->palette();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty())
                return;
            // A label that fills itself stands on its own background role; otherwise it stands on
            // the nearest filling ancestor or window.
            const QColor bg = label->autoFillBackground()
                                  ? p.color(group, label->backgroundRole())
                                  : behind(label, group);
            // Auto text counts as rich when Qt's own heuristic says it might be, so the colours
            // come from the same kind of document the label would render.
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText &&
                               Qt::mightBeRichText(label->text()));
            if (rich) {
                // The document gets the label's foreground as its default text colour, the Link
                // role for anchors and the label's background as its page; colours set in the
                // markup override these run by run.
                QTextDocument doc;
                doc.setHtml(label->text());
                document(w, doc, p.color(group, label->foregroundRole()), bg,
                         p.color(group, QPalette::Link), label->font());
            } else {
                add(w, label->text(), p.color(group, label->foregroundRole()), bg, label->font());
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A line edit draws its text in Text on Base rather than in the window colours.
            add(w, edit->text(), p.color(group, QPalette::Text), p.color(group, QPalette::Base),
                edit->font());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (!combo->isEditable()) // an editable one is its line edit
                add(w, combo->currentText(), p.color(group, QPalette::ButtonText),
                    p.color(group, QPalette::Button), combo->font());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // An icon-only tool button shows no text, so it yields no sample even when it has text
            // set.
            if (auto *tool = qobject_cast<QToolButton *>(w);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            const auto *push = qobject_cast<QPushButton *>(w);
            // Only a raised push button or a tool button without auto-raise is taken to paint a
            // Button face behind its text. Flat and auto-raised buttons, check boxes and radio
            // buttons stand on what lies behind them.
            const bool panel = (push && !push->isFlat()) ||
                               (qobject_cast<QToolButton *>(w) &&
                                !static_cast<QToolButton *>(w)->autoRaise());
            // Push and tool buttons write in ButtonText; other buttons, such as check boxes, write
            // in WindowText.
            const bool onButton = qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
            add(w, button->text(),
                p.color(group, onButton ? QPalette::ButtonText : QPalette::WindowText),
                panel ? p.color(group, QPalette::Button) : behind(w, group), button->font());
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            // Each action of the bar is sampled with the bar's foreground on the colour behind the
            // bar.
            for (QAction *action : bar->actions())
                add(w, action->text(), p.color(group, bar->foregroundRole()),
                    behind(bar, group), bar->font());
        } else if (auto *browser = qobject_cast<QTextBrowser *>(w)) {
            // A text browser's document is read with Text and Base as its defaults, the same way
            // as a rich label's.
            document(w, *browser->document(), p.color(group, QPalette::Text),
                     p.color(group, QPalette::Base), p.color(group, QPalette::Link),
                     browser->font());
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            // Every section that is not hidden is sampled in ButtonText on Button.
            for (int i = 0; i < header->count(); ++i) {
                if (!header->isSectionHidden(i))
                    add(w, header->model()->headerData(i, header->orientation()).toString(),
                        p.color(group, QPalette::ButtonText), p.color(group, QPalette::Button),
                        header->font());
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // Any other item view, whether a table, a list or a tree, is read cell by cell.
            items(view, group);
        } else if (auto *chartView = qobject_cast<QChartView *>(w)) {
            // Chart colours do not depend on the colour group. The second of the two passes
            // therefore produces only repeats, which add drops.
            chart(chartView);
        }
    }

    // A chart draws its texts in colours of its own, on its own background.
    void chart(QChartView *view)
    {
        // A chart view without a chart yields nothing.
        const QChart *c = view->chart();
        if (!c)
            return;
        // A chart that paints its background is read on its brush colour; otherwise it is read on
        // the Active colour behind the view.
        const QColor bg = c->isBackgroundVisible() ? c->backgroundBrush().color()
                                                   : behind(view, QPalette::Active);
        if (!c->title().isEmpty())
            add(view, c->title(), c->titleBrush().color(), bg, c->titleFont());
        for (const QAbstractAxis *axis : c->axes()) {
            if (!axis->isVisible())
                continue;
            if (axis->isTitleVisible())
                add(view, axis->titleText(), axis->titleBrush().color(), bg, axis->titleFont());
            // Labels are sampled once per axis under the axis title plus a suffix, which keeps the
            // sample non-empty even for an untitled axis; only their brush and font are measured.
            if (axis->labelsVisible())
                add(view, axis->titleText() + QStringLiteral(" (its labels)"),
                    axis->labelsBrush().color(), bg, axis->labelsFont());
        }
        // Each visible legend marker is read with its own label brush and font, on the chart's
        // background.
        if (const QLegend *legend = c->legend(); legend && legend->isVisible()) {
            for (const QLegendMarker *marker : legend->markers()) {
                if (marker->isVisible())
                    add(view, marker->label(), marker->labelBrush().color(), bg, marker->font());
            }
        }
    }

    void items(QAbstractItemView *view, QPalette::ColorGroup group)
    {
        // Visits the model's cells breadth first, starting from the invisible root.
        const QPalette &p = view->palette();
        const QAbstractItemModel *model = view->model();
        if (!model)
            return;
        // A queue of parents still to read, seeded with the root index.
        QList<QModelIndex> pending{QModelIndex()};
        while (!pending.isEmpty()) {
            const QModelIndex parent = pending.takeFirst();
            for (int r = 0; r < model->rowCount(parent); ++r) {
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    const QModelIndex index = model->index(r, c, parent);
                    // Only column 0 is queued for children; children hung under any other column
                    // are not read.
                    if (c == 0 && model->hasChildren(index))
                        pending.append(index);
                    // Cells for which the view gives an empty rectangle, such as rows under a
                    // collapsed branch, are skipped.
                    if (view->visualRect(index).isEmpty())
                        continue;
                    // A view without a selection model counts every cell as unselected.
                    const bool selected = view->selectionModel() &&
                                          view->selectionModel()->isSelected(index);
                    // A selected cell takes the theme's HighlightedText on Highlight, and its
                    // sample is flagged so that it is shown but not held to a figure.
                    QColor fg = p.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
                    QColor bg = p.color(group, selected ? QPalette::Highlight : QPalette::Base);
                    // The model's own foreground and background brushes replace the palette only
                    // for unselected cells. An unset role converts to a brush with no style, which
                    // keeps the palette colour.
                    if (!selected) {
                        if (const auto brush = index.data(Qt::ForegroundRole).value<QBrush>();
                            brush.style() != Qt::NoBrush)
                            fg = brush.color();
                        if (const auto brush = index.data(Qt::BackgroundRole).value<QBrush>();
                            brush.style() != Qt::NoBrush)
                            bg = brush.color();
                    }
                    QFont font = view->font();
                    // A cell's FontRole, when set, decides whether its text counts as large.
                    if (const auto f = index.data(Qt::FontRole); f.isValid())
                        font = f.value<QFont>();
                    // Only display text is read; a cell without any gives an empty sample, which
                    // add drops.
                    add(view, index.data(Qt::DisplayRole).toString(), fg, bg, font, selected);
                }
            }
        }
    }

    // Each run of text of a document, with the colours its formats give it
    // or else the widget's.
    void document(const QWidget *w, const QTextDocument &doc, const QColor &text,
                  const QColor &base, const QColor &link, const QFont &font)
    {
        // The page colour starts as the widget's base and is replaced by the root frame's
        // background when the document sets one.
        QColor page = base;
        const QTextFrameFormat root = doc.rootFrame()->frameFormat();
        if (root.background().style() != Qt::NoBrush)
            page = root.background().color();
        // Each block's background comes from three sources, in rising precedence: the page, the
        // block format's own background, then the background of a non-root frame holding the
        // block.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            QColor blockBg = page;
            if (block.blockFormat().background().style() != Qt::NoBrush)
                blockBg = block.blockFormat().background().color();
            // A table cell's background, where the block stands in one.
            if (const QTextFrame *frame = block.document()->frameAt(block.position());
                frame && frame != doc.rootFrame() &&
                frame->frameFormat().background().style() != Qt::NoBrush)
                blockBg = frame->frameFormat().background().color();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                // Anchors default to the Link colour and other text to the widget's text colour; a
                // foreground set on the run replaces either.
                QColor fg = format.isAnchor() ? link : text;
                if (format.foreground().style() != Qt::NoBrush)
                    fg = format.foreground().color();
                // A run's own background, such as a highlight, takes precedence over its block's.
                QColor bg = blockBg;
                if (format.background().style() != Qt::NoBrush)
                    bg = format.background().color();
                QFont f = font;
                // A run counts as bold only from QFont::Bold upward, so semibold text is held to
                // the normal figure unless its size alone makes it large. A point size in the
                // format replaces the widget's.
                f.setBold(format.fontWeight() >= QFont::Bold);
                if (format.fontPointSize() > 0)
                    f.setPointSizeF(format.fontPointSize());
                add(w, fragment.text(), fg, bg, f);
            }
        }
    }
};

// Lays the samples out as a fixed-width text table. A negative field width left-aligns and pads,
// so the text gets 42 columns and the control is cut to 40.
QString table(const QString &title, const QList<Sample> &samples)
{
    QString out = QStringLiteral("\n%1\n").arg(title);
    out += QStringLiteral("  %1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("text"), -42)
               .arg(QStringLiteral("control"), -40)
               .arg(QStringLiteral("colour"), -8)
               .arg(QStringLiteral("on"), -8)
               .arg(QStringLiteral("ratio"));
    for (const Sample &s : samples) {
        // Each row ends in the ratio to two decimals. A sample below its figure adds "BELOW" with
        // that figure; a selection sample gets a note instead.
        out += QStringLiteral("  %1 %2 %3 %4 %5:1%6\n")
                   .arg(s.text, -42)
                   .arg(s.where.left(40), -40)
                   .arg(s.foreground.name(), -8)
                   .arg(s.background.name(), -8)
                   .arg(s.contrast, 5, 'f', 2)
                   .arg(s.below()             ? QStringLiteral("  BELOW %1:1").arg(s.needed)
                        : s.needed == 0 ? QStringLiteral("  (the theme's selection)")
                                        : QString());
    }
    return out;
}

} // namespace

// Three data-driven tests: every theme against every window, a theme changed under the open main
// window, and the report preview under every theme.
class TestContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void everyTextCanBeRead_data();
    void everyTextCanBeRead();
    void fixedColoursFollowAThemeChangedWhileOpen_data();
    void fixedColoursFollowAThemeChangedWhileOpen();
    void previewShowsThePaperBlackOnWhite_data();
    void previewShowsThePaperBlackOnWhite();

private:
    bool whileOpen(TfrmMain &main, int window, const std::function<void(QWidget *)> &inspect);
    QList<Sample> walkWindow(TfrmMain &main, int window);
    void check(const QString &title, const QList<Sample> &samples, bool changedWhileOpen);

    // Its path is handed to installWindowShell; the directory is deleted along with the test
    // object.
    QTemporaryDir m_config;
};

void TestContrast::initTestCase()
{
    QVERIFY(m_config.isValid());
    QVERIFY(installWindowShell(m_config.path()));
    // Every row runs on Fusion, the style whose standard palette is the light theme.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestContrast::cleanup()
{
    // Closes whatever the last row left open and restores the light palette, so each row starts
    // from the same state.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->close();
    }
    QApplication::setPalette(lightPalette());
}

// Opens window `window` of programWindows() from the main window, hands it
// to `inspect` once it shows, and closes it again. False when it never opened.
bool TestContrast::whileOpen(TfrmMain &main, int window,
                             const std::function<void(QWidget *)> &inspect)
{
    // Looks up how the window is opened and which kind it is, which decides where the poll looks
    // for it.
    const ProgramWindow &described = programWindows()[window];
    bool done = false;
    bool found = false;
    // The poll starts before open is called, since open may not return while the window is up, as
    // when a modal runs its own loop. The timer's slot still runs inside that loop and closes the
    // window.
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *opened = nullptr;
        // Popups and modals are taken directly from QApplication. Any other window is the last
        // visible top-level, other than the main window, that is neither a tooltip nor a popup.
        if (described.kind == ProgramWindow::Kind::Popup) {
            opened = QApplication::activePopupWidget();
        } else if (described.kind == ProgramWindow::Kind::Modal) {
            opened = QApplication::activeModalWidget();
        } else {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w != &main && w->isVisible() && w->windowType() != Qt::ToolTip &&
                    w->windowType() != Qt::Popup)
                    opened = w;
            }
        }
        // Keeps polling every 20 ms until a window appears or 10 seconds have passed.
        if (!opened && waited.elapsed() < 10000)
            return;
        // Stopped before the short wait and inspect run, so the slot is not entered again while
        // they spin the event loop.
        poll.stop();
        if (opened) {
            found = true;
            // A help page is read in, a preview's pages are drawn, once the
            // window shows.
            QTest::qWait(50);
            inspect(opened);
            // Closing the window afterwards also lets open return, if it was waiting on the
            // window.
            opened->close();
        }
        done = true;
    });
    poll.start();
    described.open(main);
    // The 15-second outer wait outlasts the 10-second search, so a window that never opens still
    // sets done, and false is returned.
    return QTest::qWaitFor([&] { return done; }, 15000) && found;
}

// The texts of the main window (window -1) or of one of programWindows().
QList<Sample> TestContrast::walkWindow(TfrmMain &main, int window)
{
    Walker walker;
    // For -1 no window is opened; the main window is walked as it stands.
    if (window < 0) {
        walker.walk(&main);
        return walker.samples;
    }
    const bool opened = whileOpen(main, window, [&](QWidget *w) {
        // A popup menu's entries are actions, so a menu goes to walkMenu and anything else to
        // walk.
        if (auto *menu = qobject_cast<QMenu *>(w))
            walker.walkMenu(menu);
        else
            walker.walk(w);
    });
    if (!opened)
        qWarning("%s never opened", programWindows()[window].name);
    return walker.samples;
}

namespace {

// Texts of the program found below their figure and not mended yet, by the
// control that shows them. The test expects them to fail, so that a mended
// one shows as an unexpected pass (remove its row then); any other text
// below its figure still fails.
struct KnownFault
{
    const char *control; // the start of Sample::where
    bool changedWhileOpen; // only when the theme changes under an open window
    const char *why;
};

// Faults of the program this test knows of, each still failing where it is
// listed (and only there); none now.
constexpr KnownFault knownFaults[] = {
    {nullptr, false, nullptr},
};

} // namespace

void TestContrast::check(const QString &title, const QList<Sample> &samples,
                         bool changedWhileOpen)
{
    // The full table is printed before any check, so a failing row still shows every text with its
    // colours.
    qInfo().noquote() << table(title, samples);
    QStringList below;
    QList<const KnownFault *> known;
    for (const Sample &s : samples) {
        if (!s.below())
            continue;
        // A sample below its figure matches a listed fault when its control name starts with the
        // fault's prefix and the fault applies to this test; a fault with a null control never
        // matches.
        const auto fault = std::find_if(std::begin(knownFaults), std::end(knownFaults),
                                        [&](const KnownFault &f) {
                                            return f.control &&
                                                   s.where.startsWith(
                                                       QLatin1StringView(f.control)) &&
                                                   (!f.changedWhileOpen || changedWhileOpen);
                                        });
        // A matching fault is recorded once, however many samples it covers, and those samples are
        // not counted as failures.
        if (fault != std::end(knownFaults)) {
            if (!known.contains(fault))
                known.append(fault);
            continue;
        }
        below << QStringLiteral("\"%1\" (%2): %3 on %4, %5:1")
                     .arg(s.text, s.where, s.foreground.name(), s.background.name())
                     .arg(s.contrast, 0, 'f', 2);
    }
    // All unlisted texts below their figure fail together in one message, one line each. On that
    // failure the function returns before any known fault is reported.
    QVERIFY2(below.isEmpty(), qPrintable(below.join(QLatin1Char('\n'))));
    for (const KnownFault *fault : known) {
        // Each recorded known fault is then reported as an expected failure, with its reason and
        // its control as the message.
        QEXPECT_FAIL("", fault->why, Continue);
        QVERIFY2(false, fault->control);
    }
}

void TestContrast::everyTextCanBeRead_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("window"); // -1: the main window
    // Makes one row per theme for the main window and one per theme and program window; four
    // themes and ten windows, for example, give 44 rows.
    for (int t = 0; t < int(std::size(themes)); ++t) {
        QTest::addRow("%s, main window", themes[t].name) << t << -1;
        const auto windows = programWindows();
        for (int w = 0; w < int(windows.size()); ++w)
            QTest::addRow("%s, %s", themes[t].name, windows[w].name) << t << w;
    }
}

void TestContrast::everyTextCanBeRead()
{
    QFETCH(int, theme);
    QFETCH(int, window);
    // As the desktop hands it over: before any window is made.
    QApplication::setPalette(themes[theme].palette());
    // The main window is built after the palette is set, so every widget is created under the
    // theme.
    auto main = startMainWindow();
    QVERIFY(main);
    // The worksheet as it is used: figures computed, the grid filled.
    programwindows::leaveAField(*main);

    const QList<Sample> samples = walkWindow(*main, window);
    // An empty list means nothing was read, as when the window never opened, and fails the row.
    QVERIFY(!samples.isEmpty());
    // Passing false means faults listed only for a theme changed under an open window do not apply
    // here.
    check(QString::fromLatin1(QTest::currentDataTag()), samples, false);
}

void TestContrast::fixedColoursFollowAThemeChangedWhileOpen_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The numbers are indices into themes: 0 light, 1 dark Fusion, 2 dark desktop theme, 3 high
    // contrast.
    QTest::newRow("light to dark") << 0 << 1;
    QTest::newRow("dark to light") << 1 << 0;
    QTest::newRow("light to high contrast") << 0 << 3;
    QTest::newRow("dark desktop theme to light") << 2 << 0;
}

void TestContrast::fixedColoursFollowAThemeChangedWhileOpen()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QApplication::setPalette(themes[from].palette());
    auto main = startMainWindow();
    QVERIFY(main);
    programwindows::leaveAField(*main);
    // The palette changes only after the window is built and its figures computed, so colours
    // fixed at startup must follow the change; processEvents lets the palette-change handling run
    // before the walk.
    QApplication::setPalette(themes[to].palette());
    QCoreApplication::processEvents();

    const QList<Sample> samples = walkWindow(*main, -1);
    QVERIFY(!samples.isEmpty());
    check(QString::fromLatin1(QTest::currentDataTag()), samples, true);
}

void TestContrast::previewShowsThePaperBlackOnWhite_data()
{
    QTest::addColumn<int>("theme");
    for (int t = 0; t < int(std::size(themes)); ++t)
        QTest::newRow(themes[t].name) << t;
}

void TestContrast::previewShowsThePaperBlackOnWhite()
{
    // The reports are paper: whatever the theme, the preview shows the sheet
    // as it prints, black on white.
    QFETCH(int, theme);
    QApplication::setPalette(themes[theme].palette());
    auto main = startMainWindow();
    QVERIFY(main);
    const auto windows = programWindows();
    // The preview is found by its name among programWindows, so the row fails if that entry is
    // renamed.
    const auto netGain = std::find_if(windows.begin(), windows.end(), [](const ProgramWindow &w) {
        return qstrcmp(w.name, "net gain preview") == 0;
    });
    QVERIFY(netGain != windows.end());

    // Counts over the sampled pixels of the first page: all of them, the near-white ones and the
    // dark ones, plus up to five coloured ones kept for the message.
    int pixels = 0, white = 0, dark = 0;
    QStringList coloured;
    const bool opened = whileOpen(*main, int(netGain - windows.begin()), [&](QWidget *w) {
        auto *preview = qobject_cast<ReportPreview *>(w);
        auto *view = w->findChild<QGraphicsView *>();
        if (!preview || !view)
            return;
        // The grab is in device pixels. The page rectangle is mapped from scene to view
        // coordinates and clipped to the viewport's logical size, which is the grab's size divided
        // by its pixel ratio.
        const QImage shot = view->viewport()->grab().toImage();
        const QRect sheet = view->mapFromScene(preview->pageArea(1)).boundingRect().intersected(
            QRect(QPoint(0, 0), shot.size() / shot.devicePixelRatio()));
        // Samples every second pixel in each direction, keeping 2 pixels off the page's edges. A
        // 400 by 560 page gives 198 by 278 samples, 55044 in all.
        for (int y = sheet.top() + 2; y < sheet.bottom() - 2; y += 2) {
            for (int x = sheet.left() + 2; x < sheet.right() - 2; x += 2) {
                // Logical coordinates are scaled back to device pixels to read the grab.
                const QColor c = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
                ++pixels;
                // Lightness runs from 0 to 255; above 250 counts as paper white and below 60 as
                // ink.
                if (c.lightness() > 250)
                    ++white;
                if (c.lightness() < 60)
                    ++dark;
                // Black, white and the greys between them, nothing else.
                if (qAbs(c.red() - c.green()) > 8 || qAbs(c.green() - c.blue()) > 8)
                    if (coloured.size() < 5)
                        coloured << QStringLiteral("%1 at %2,%3").arg(c.name()).arg(x).arg(y);
            }
        }
    });
    QVERIFY(opened);
    // More than 10000 samples shows the page was really found on screen. Beyond that, over 80%
    // must be white, over 100 dark and none coloured.
    QVERIFY2(pixels > 10000, qPrintable(QString::number(pixels)));
    QVERIFY2(white > pixels * 8 / 10, qPrintable(QStringLiteral("%1 of %2 white").arg(white).arg(pixels)));
    QVERIFY2(dark > 100, qPrintable(QStringLiteral("%1 dark").arg(dark))); // the text is there
    QVERIFY2(coloured.isEmpty(), qPrintable(coloured.join(QStringLiteral(", "))));
}

// QTEST_MAIN creates the application and runs the test object. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
