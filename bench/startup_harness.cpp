// Times one start of a Qt widgets program from outside, the same way for any program:
//   molvendra_startup_harness CLOSE PROGRAM [ARGS...]
// starts PROGRAM with Qt's painting log switched on (QT_LOGGING_RULES, inherited by the child and
// read by Qt itself, not by the program), takes the first "Flushing" line on its standard error as
// the first painted frame, then ends it: CLOSE "term" sends SIGTERM (the offscreen platform has no
// way to close a window from outside), any other CLOSE is a command run (repeatedly, until the
// program is gone) to close its window, such as "wmctrl -c Title".
// Prints one line: milliseconds to the first frame, milliseconds to the end of the process, peak
// resident set in KiB at the first frame, the peak over the whole run, the exit status, and the
// resident set and its private dirty part (/proc/PID/smaps_rollup) in KiB at the first frame.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long PeakRssKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Rss and Private_Dirty of smaps_rollup, in KiB; -1 where the kernel has no such file.
void ResidentKiB(pid_t pid, long& rss, long& privateDirty)
{
    rss = privateDirty = -1;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.rfind("Rss:", 0) == 0)
            rss = std::strtol(line.c_str() + 4, nullptr, 10);
        else if (line.rfind("Private_Dirty:", 0) == 0)
            privateDirty = std::strtol(line.c_str() + 14, nullptr, 10);
    }
}

pid_t Spawn(const std::vector<std::string>& args, int stderrFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::vector<std::string> Words(const std::string& command)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : command) {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else
            word += c;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s term|CLOSE-COMMAND PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string closeHow = argv[1];
    std::vector<std::string> program(argv + 2, argv + argc);
    setenv("QT_LOGGING_RULES", "qt.widgets.painting.info=true", 1);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return 2;
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    const double start = Now();
    const pid_t pid = Spawn(program, pipeFds[1]);
    close(pipeFds[1]);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", program[0].c_str());
        return 2;
    }

    double frame = -1, lastClose = -1;
    long rssAtFrame = -1, rollupRss = -1, privateDirty = -1;
    std::string pending;
    bool open = true;
    int status = 0;
    rusage usage{};
    while (true) {
        // Read what the program says, without ever letting its pipe fill up.
        if (open) {
            pollfd p{pipeFds[0], POLLIN, 0};
            if (poll(&p, 1, 5) > 0) {
                char buffer[65536];
                const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
                if (n <= 0)
                    open = false;
                else if (frame < 0) {
                    pending.append(buffer, size_t(n));
                    if (pending.find("qt.widgets.painting: Flushing QRegion") != std::string::npos) {
                        frame = Now() - start;
                        // Held still while its memory is read: one moment's figures.
                        kill(pid, SIGSTOP);
                        rssAtFrame = PeakRssKiB(pid);
                        ResidentKiB(pid, rollupRss, privateDirty);
                        kill(pid, SIGCONT);
                        pending.clear();
                    } else if (pending.size() > 4096) {
                        pending.erase(0, pending.size() - 256);
                    }
                }
            }
        } else {
            usleep(1000);
        }
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        const double now = Now() - start;
        if (frame < 0 && now > 20000) {
            std::fprintf(stderr, "no frame after 20 s\n");
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return 1;
        }
        if (frame >= 0 && (lastClose < 0 || now - lastClose > 20)) {
            lastClose = now;
            if (closeHow == "term")
                kill(pid, SIGTERM);
            else {
                const pid_t closer = Spawn(Words(closeHow), -1);
                if (closer > 0)
                    waitpid(closer, nullptr, 0);
            }
        }
    }
    const double end = Now() - start;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%.2f %.2f %ld %ld %d %ld %ld\n", frame, end, rssAtFrame, usage.ru_maxrss, code, rollupRss,
                privateDirty);
    return 0;
}
