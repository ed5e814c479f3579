/*
 * Shows two sunken label panels across the bottom of the window and handles the pointer for both,
 * since each panel lets mouse events through to the bar. m_texts holds each panel's whole text,
 * and showText decides what the label shows. Mouse moves change the cursor and panel 1's text.
 * Presses open the link. Tooltip events are routed to whichever panel lies under the pointer.
 * Panel 1's width, and so how much of its text fits, is recomputed on every resize.
 */
#include "StatusBar.h"

#include "GoOnline.h"
#include "Version.h"
#include "WebAddresses.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

namespace {

constexpr int panelGap = 2;
// Left of this the pointer is a hand; beyond the link panel panel 1 shows the version.
constexpr int handLimit = StatusBar::linkPanelWidth - 5;

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(barHeight);
    setMouseTracking(true);
    for (QLabel *&panel : m_panels) {
        panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The bar itself answers the pointer, over both panels.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_panels[0]->setObjectName(QStringLiteral("statusBarPanel0"));
    m_panels[1]->setObjectName(QStringLiteral("statusBarPanel1"));
    m_panels[0]->setContentsMargins(3, 0, 0, 0);
    m_panels[1]->setContentsMargins(2, 1, 0, 0);
    m_panels[0]->setTextFormat(Qt::RichText);
    m_panels[0]->setText(web::statusBarLinkHtml());
    m_panels[0]->setAccessibleDescription(QStringLiteral("Link to the Vendalo web site"));
    m_panels[1]->setTextFormat(Qt::PlainText); // hints keep their blanks
    // The stored text is taken from the label itself, so panelText(0) gives back exactly what the
    // label holds.
    m_texts[0] = m_panels[0]->text();
    m_texts[1] = QString::fromUtf8(welcomeText);
    m_panels[0]->setGeometry(0, 0, linkPanelWidth, barHeight);
    // This must follow setting panel 1's text format and m_texts[1], because its showText(1) is
    // what first puts the welcome text on screen, elided to the new width.
    statusBarResize();
}

QString StatusBar::panelText(int panel) const
{
    return m_texts[panel];
}

QString StatusBar::shownText(int panel) const
{
    return m_panels[panel]->text();
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    m_texts[panel] = text;
    showText(panel);
}

void StatusBar::showText(int panel)
{
    QLabel *label = m_panels[panel];
    // Rich text is set whole; eliding would count its markup as characters.
    if (label->textFormat() == Qt::RichText) {
        label->setText(m_texts[panel]);
        return;
    }
    // Cut at the end where it is too long, with the whole text one tooltip away.
    const QString shown = label->fontMetrics().elidedText(m_texts[panel], Qt::ElideRight,
                                                          label->contentsRect().width());
    label->setText(shown);
    // The tooltip is cleared when the text fits, and event() skips panels without a tooltip.
    label->setToolTip(shown == m_texts[panel] ? QString() : m_texts[panel]);
}

int StatusBar::panelWidth(int panel) const
{
    return m_panels[panel]->width();
}

QString StatusBar::versionText()
{
    return QLatin1Char(' ') + QLatin1StringView(productTitle) + QString(8, QLatin1Char(' ')) +
           web::ownershipNotice();
}

void StatusBar::statusBarResize()
{
    const int left = linkPanelWidth + panelGap;
    // Panel 1 starts at 142; a 600-wide bar gives it 458, and a bar narrower than 142 gives it 0
    // rather than a negative width.
    m_panels[1]->setGeometry(left, 0, std::max(width() - left, 0), barHeight);
    showText(1);
}

void StatusBar::statusBarMouseMove(int x, int)
{
    setCursor(x < handLimit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setPanelText(1, x > linkPanelWidth ? versionText() : QString::fromLatin1(linkText));
}

bool StatusBar::event(QEvent *event)
{
    // The panels leave the pointer to the bar, so the bar shows their tips.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        for (const QLabel *panel : m_panels) {
            if (panel->geometry().contains(help->pos()) && !panel->toolTip().isEmpty()) {
                // Passing the panel's rectangle lets Qt hide the tip once the pointer leaves that
                // panel; returning true stops the base handler from also handling the event.
                QToolTip::showText(help->globalPos(), panel->toolTip(), this, panel->geometry());
                return true;
            }
        }
    }
    return QWidget::event(event);
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    statusBarResize();
}

void StatusBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    statusBarMouseMove(pos.x(), pos.y());
}

bool StatusBar::isOnLink(const QPoint &pos) const
{
    const QLabel *panel = m_panels[0];
    // The hit area starts one further left margin inside the contents rectangle and spans the
    // width of the product site name, not the whole panel.
    const QRect text = panel->contentsRect().adjusted(panel->contentsMargins().left(), 0, 0, 0);
    const int advance = panel->fontMetrics().horizontalAdvance(web::productSiteName());
    // The vertical test uses the bar's height, not the label's.
    return pos.x() >= text.left() && pos.x() < text.left() + advance && pos.y() >= 0 &&
           pos.y() < barHeight;
}

void StatusBar::mousePressEvent(QMouseEvent *event)
{
    // Any button, on the press: the link reacts before the button comes up.
    if (isOnLink(event->position().toPoint()))
        web::openStatusBarLink(web::productHomePage());
    // The base handler still runs after the link is opened.
    QWidget::mousePressEvent(event);
}
