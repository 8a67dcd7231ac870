#pragma once
// A full disk while the guard lives: the kernel takes the bytes of a write up to `bytes` into
// the file and refuses the rest, as a disk that fills up half-way through a write does. Works
// for root too, unlike permissions. Linux only, as CI.
#include <csignal>
#include <sys/resource.h>

class TFullDiskGuard
{
public:
    explicit TFullDiskGuard(long long bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(bytes < 1 ? 1 : bytes);
        m_signal = std::signal(SIGXFSZ, SIG_IGN); // a refused write, not the end of the process
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFullDiskGuard()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    TFullDiskGuard(const TFullDiskGuard&) = delete;
    TFullDiskGuard& operator=(const TFullDiskGuard&) = delete;

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};
