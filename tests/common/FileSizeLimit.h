#pragma once

#include <csignal>
#include <sys/resource.h>

// A limit on the size of the files the test writes, as a full disk would set:
// a write past it fails (with SIGXFSZ ignored, as an error, not a signal that
// ends the test). The limit the test had, and the signal's handling, come back
// when this goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_result = setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        if (m_oldSignal != SIG_ERR)
            std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // What setrlimit() returned: 0 when the limit was set.
    int result() const { return m_result; }

private:
    rlimit m_saved{};
    void (*m_oldSignal)(int) = SIG_DFL;
    int m_result = -1;
};
