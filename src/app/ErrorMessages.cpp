/*
 * Picks and shows the message for an error that escaped an event handler. Failed arithmetic gets
 * the calculation message, an Error with its own text gets that text, and anything else gets the
 * general message.
 */
#include "ErrorMessages.h"

#include "FloatingPoint.h"
#include "Platform.h"
#include "WebAddresses.h"

QString generalErrorMessage()
{
    return QStringLiteral("An error has occurred.\r\n\r\nPlease contact Brantel Software    "
                          "\r\n\r\nat:  ") +
           QLatin1StringView(web::supportAddress);
}

void showErrorMessage(QWidget *parent, std::exception_ptr error)
{
    QString text = generalErrorMessage();
    try {
        // The exception is thrown again so it can be sorted by type. FloatingPointError is tried
        // before Error, so it gets the calculation message even if it is also an Error.
        std::rethrow_exception(error);
    } catch (const FloatingPointError &) {
        text = calculationErrorMessage();
    } catch (const Error &e) {
        // An Error with empty text keeps the general message.
        if (!e.userText().isEmpty())
            text = e.userText();
    } catch (...) {
    }
    platform::showInformation(parent, text);
}
