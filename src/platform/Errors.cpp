#include "Errors.h"

#include <QObject>

Q_LOGGING_CATEGORY(lcApp, "vendalo.app")
Q_LOGGING_CATEGORY(lcCalc, "vendalo.calc")
Q_LOGGING_CATEGORY(lcStore, "vendalo.store")
Q_LOGGING_CATEGORY(lcReports, "vendalo.reports")
Q_LOGGING_CATEGORY(lcHelp, "vendalo.help")
Q_LOGGING_CATEGORY(lcPlan, "vendalo.plan")

Error::Error(const QLoggingCategory &category, const QString &reason)
    : std::runtime_error(reason.toStdString())
    , m_category(&category)
{
}

UserError::UserError(const QLoggingCategory &category, const QString &userText,
                     const QString &reason)
    : Error(category, reason.isEmpty() ? userText : reason)
    , m_userText(userText)
{
}

QString calculationErrorMessage()
{
    // The odd "\n\r" line breaks are the program's own and kept as they are.
    return QStringLiteral("An answer cannot be calculated using\n\rthe values you have "
                          "entered.\n\r\n\rPlease try again with different values.");
}

namespace errors {
namespace {

Handler &installed()
{
    static Handler handler;
    return handler;
}

} // namespace

void setHandler(Handler handler)
{
    installed() = std::move(handler);
}

void report(QObject *sender, std::exception_ptr error)
{
    // The reason is written at once: the message may only show later, or
    // never, when the program is ending.
    log(error);
    if (installed())
        installed()(sender, error);
}

void log(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        qCWarning(e.category()).noquote() << e.reason();
    } catch (const std::exception &e) {
        qCWarning(lcApp).noquote() << e.what();
    } catch (...) {
        qCWarning(lcApp) << "an error of unknown kind";
    }
}

} // namespace errors
