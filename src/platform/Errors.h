#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

class QObject;

// Where the precise reason of an error is written: a terminal or the journal
// shows it with QT_LOGGING_RULES="vendalo.*=true" (warnings show by default).
Q_DECLARE_LOGGING_CATEGORY(lcApp)     // vendalo.app
Q_DECLARE_LOGGING_CATEGORY(lcCalc)    // vendalo.calc
Q_DECLARE_LOGGING_CATEGORY(lcStore)   // vendalo.store
Q_DECLARE_LOGGING_CATEGORY(lcReports) // vendalo.reports
Q_DECLARE_LOGGING_CATEGORY(lcHelp)    // vendalo.help
Q_DECLARE_LOGGING_CATEGORY(lcPlan)    // vendalo.plan

// The program's errors. Each carries its precise reason (which file, which
// line, what the operating system said) and the log category it belongs to;
// the application's one error handler writes the reason to the log and shows
// the user a short message: the calculation message for failed arithmetic,
// userText() where the error has one, the general message otherwise.
class Error : public std::runtime_error
{
public:
    Error(const QLoggingCategory &category, const QString &reason);

    const QLoggingCategory &category() const { return *m_category; }
    QString reason() const { return QString::fromUtf8(what()); }
    // What the user is told; empty for the general message.
    virtual QString userText() const { return {}; }

private:
    const QLoggingCategory *m_category;
};

// An error about something the user chose or can put right (a file that is
// not a report, a folder that cannot be written): the user is told
// `userText` itself, in an information box, and the program goes on.
class UserError : public Error
{
public:
    UserError(const QLoggingCategory &category, const QString &userText,
              const QString &reason = {});

    QString userText() const override { return m_userText; }

private:
    QString m_userText;
};

// The text shown when the arithmetic of a calculation fails.
QString calculationErrorMessage();

// The one road of errors. Whatever a handler of the user's actions raises is
// caught where the toolkit called it (guard) and handed to report(), which
// writes its reason to the log and passes it to the handler the application
// installed (which shows the message). Nothing else catches errors to show
// them.
namespace errors {

using Handler = std::function<void(QObject *sender, std::exception_ptr error)>;
void setHandler(Handler handler); // empty: log only
void report(QObject *sender, std::exception_ptr error);

// Runs `action`; an error it raises goes to report() with `sender`, and the
// caller goes on as if the action had ended.
template <typename F>
void guard(QObject *sender, F &&action)
{
    try {
        action();
    } catch (...) {
        report(sender, std::current_exception());
    }
}

// Writes the reason of `error` to its log category.
void log(std::exception_ptr error);

} // namespace errors
