#pragma once

#include "Errors.h"

#include <QString>

// What an error raised by `action` tells the user (its reason, marked, when
// it has nothing for the user); empty when `action` raised nothing.
template <typename F> QString userTextOf(F &&action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.userText().isEmpty() ? QStringLiteral("(no text) ") + e.reason() : e.userText();
    }
    return {};
}
