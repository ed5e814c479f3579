#pragma once

#include "Errors.h"

#include <QString>

#include <exception>

// What an error tells the user (its reason, marked, when it has nothing for
// the user).
inline QString userTextOfError(const Error &e)
{
    return e.userText().isEmpty() ? QStringLiteral("(no text) ") + e.reason() : e.userText();
}

// What an error raised by `action` tells the user; empty when `action`
// raised nothing.
template <typename F> QString userTextOf(F &&action)
{
    try {
        action();
    } catch (const Error &e) {
        return userTextOfError(e);
    }
    return {};
}

// What the error handed to the error road tells the user; marked when it is
// not one of the program's errors.
inline QString userTextOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return userTextOfError(e);
    } catch (...) {
        return QStringLiteral("(unknown)");
    }
}

// The precise reason (what()) of an error handed to the error road, for a
// test's own messages; marked when it is not a std::exception.
inline QString whatOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("(not a std::exception)");
    }
}
