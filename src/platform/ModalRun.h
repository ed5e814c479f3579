#pragma once

#include "Platform.h"

#include <functional>
#include <utility>

// How a modal window of the program runs: exec() in the program, then the
// keyboard back to the window that opened it; or a handler a test sets to
// drive the window in place of the nested event loop.
template <typename Window> class ModalRun
{
public:
    using Handler = std::function<void(Window &window)>;

    // An empty handler restores exec().
    static void setHandler(Handler handler) { handler_() = std::move(handler); }

    static void run(Window &window)
    {
        if (const Handler &handler = handler_()) {
            handler(window);
            return;
        }
        window.exec();
        platform::returnKeyboard(window.parentWidget());
    }

private:
    static Handler &handler_()
    {
        static Handler handler;
        return handler;
    }
};
