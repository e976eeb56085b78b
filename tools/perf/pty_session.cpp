// Runs a full-screen program on a pseudo-terminal of its own and types a key
// script into it one key at a time, each key sent only once the program has
// finished with the last one: its input is read, it sleeps in a wait for
// input and it has written nothing and used no CPU for a few milliseconds.
// The script is cut into phases; for each phase it prints the keys, the bytes
// the program wrote to the terminal, the CPU time the program used (from
// /proc/PID/schedstat, user and system), how many times it was put on a CPU
// (its wake-ups, from the same file), its page faults and the wall-clock
// times at which the phase began and ended. The phase "start-up" runs from the start to the
// first screen. At the end of every phase it can run a command (callgrind
// counts are dumped that way).
//
// Usage: ruk_pty_session [--rows N] [--columns N] [--quiet-ms N] [--traced NAME]
//                        [--at-phase-end COMMAND] KEY_FILE -- PROGRAM [ARG...]
//        ruk_pty_session [--rows N] [--columns N] [--quiet-ms N] [--x-display NAME] --turns PLAN
//   --x-display the X display xdotool reaches windows on (the programs get
//               no DISPLAY from it)
//   --turns     several programs, each on a pseudo-terminal of its own, each
//               key of a phase sent to every program that has the phase in
//               turn, the turn's order shuffled at every key; a PLAN line
//               is OUTPUT_FILE KEY_FILE PROGRAM [ARG...] (separated by
//               spaces), each program's lines going to its OUTPUT_FILE; a
//               KEY_FILE written x11:PATH holds X key names
//               (xdotool's, one a line) for a program that opens a window
//               on the --x-display: each is sent to its window with
//               `xdotool key`
//   --traced    PROGRAM is a tracer (strace) that starts the program: its
//               child of that NAME is the one watched
//   KEY_FILE    one key a line, in C escapes (\e, \r, \t, \xHH, \\);
//               "phase NAME" begins a phase, "sleep MS" waits without a key,
//               "end" begins the keys that make the program exit (not
//               awaited one by one), and # begins a comment line
//   COMMAND     run by sh after each phase, with %p replaced by the
//               program's process id
// Output lines, tab-separated:
//   phase NAME KEYS BYTES CPU_NS BEGIN_S END_S RUNS FAULTS
//   peak-kb KB       (the program's VmHWM just before the "end" keys)
//   rss-kb WHAT KB   (at the same moment, what is resident, by mapping)
//   stalls N         (keys after which the program did not come to rest within 5 s)
//   exit STATUS
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The X display of the windows that keys are typed into (--x-display).
std::string g_x_display;

struct Item {
    enum class Kind { key, phase, sleep, end } kind = Kind::key;
    std::string text;  // the key's bytes, or the phase's name
    int ms = 0;
};

std::string unescape(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        char c = line[++i];
        switch (c) {
            case 'e': out += '\x1b'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'x': {
                out += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            }
            default: out += c; break;
        }
    }
    return out;
}

std::vector<Item> read_items(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "ruk_pty_session: cannot read %s\n", path);
        std::exit(2);
    }
    std::vector<Item> items;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("phase ", 0) == 0)
            items.push_back({Item::Kind::phase, line.substr(6), 0});
        else if (line.rfind("sleep ", 0) == 0)
            items.push_back({Item::Kind::sleep, {}, std::stoi(line.substr(6))});
        else if (line == "end")
            items.push_back({Item::Kind::end, {}, 0});
        else
            items.push_back({Item::Kind::key, unescape(line), 0});
    }
    return items;
}

double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every thread of the process: CPU nanoseconds, times put on a CPU, and
// whether each sleeps; the process's page faults (minor and major).
struct ProcessState {
    std::uint64_t cpu_ns = 0;
    std::uint64_t runs = 0;
    std::uint64_t faults = 0;
    bool all_sleeping = true;
    bool waits_for_input = false;  // a thread is in a wait or a read
};

ProcessState process_state(pid_t pid) {
    ProcessState state;
    const std::filesystem::path task = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(task, error)) {
        std::istringstream schedstat(read_text(entry.path() / "schedstat"));
        std::uint64_t ns = 0, waited_ns = 0, runs = 0;
        schedstat >> ns >> waited_ns >> runs;
        state.cpu_ns += ns;
        state.runs += runs;
        const std::string stat = read_text(entry.path() / "stat");
        const std::size_t paren = stat.rfind(')');
        const char run_state =
            paren != std::string::npos && paren + 2 < stat.size() ? stat[paren + 2] : '?';
        if (run_state != 'S') state.all_sleeping = false;
    }
    // Fields after the name: state ppid pgrp session tty_nr tpgid flags
    // minflt cminflt majflt; the process's own file sums its threads.
    const std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t paren = stat.rfind(')');
    if (paren != std::string::npos) {
        std::istringstream fields(stat.substr(paren + 1));
        std::string skip;
        std::uint64_t minor = 0, child_minor = 0, major = 0;
        for (int f = 0; f < 7; ++f) fields >> skip;
        if (fields >> minor >> child_minor >> major) state.faults = minor + major;
    }
    // Some thread waits for input: poll, select, pselect6, ppoll,
    // epoll_wait, epoll_pwait or read (a program of several threads, as Go
    // makes them, reads its input on one of them).
    for (const auto& entry : std::filesystem::directory_iterator(task, error)) {
        std::istringstream syscall(read_text(entry.path() / "syscall"));
        std::string number;
        syscall >> number;
        for (const char* wait : {"0", "7", "23", "232", "270", "271", "281"})
            if (number == wait) state.waits_for_input = true;
    }
    return state;
}

class Session {
  public:
    Session(int master, int slave, pid_t pid, int quiet_ms)
        : master_(master), slave_(slave), pid_(pid), watched_(pid), quiet_ms_(quiet_ms) {}

    // Watches the child of the started process instead (the program that a
    // tracer starts), as soon as it runs the program.
    void watch_child(const char* program) {
        traced_ = true;
        program_ = std::filesystem::path(program).filename().string().substr(0, 15);
        find_child();
    }

    std::uint64_t bytes() const { return bytes_; }
    int stalls() const { return stalls_; }
    pid_t watched() const { return watched_; }

    // Keys go to the program's X window (found by its process id) through
    // xdotool instead of its terminal.
    bool send_to_window() {
        for (int tries = 0; tries < 200 && window_.empty(); ++tries) {
            window_ = command_output("DISPLAY='" + g_x_display + "' xdotool search --pid " +
                                     std::to_string(pid_) + " 2>/dev/null");
            if (const std::size_t end = window_.find('\n'); end != std::string::npos)
                window_.resize(end);
            if (window_.empty()) drain(50);
        }
        return !window_.empty();
    }

    void send(const std::string& key) {
        const std::uint64_t before = process_state(watched_).cpu_ns;
        if (!window_.empty()) {
            type_in_window(key);
            wait_quiet(before);
            return;
        }
        std::size_t done = 0;
        while (done < key.size()) {
            ssize_t n = ::write(master_, key.data() + done, key.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                drain(10);
                continue;
            }
            done += static_cast<std::size_t>(n);
        }
        wait_quiet(before);
    }

    // Until the program ran after `cpu_before`, took all its input and has
    // been asleep in a wait, silent, for quiet_ms.
    void wait_quiet(std::uint64_t cpu_before) {
        if (traced_) find_child();
        std::uint64_t last_cpu = 0;
        int quiet_for = 0;
        for (int round = 0; round < 5000; ++round) {
            const bool wrote = drain(1) > 0;
            int pending = 0;
            ::ioctl(slave_, FIONREAD, &pending);
            ProcessState state = process_state(watched_);
            if (exited()) return;
            const bool quiet = !wrote && pending == 0 && state.all_sleeping &&
                               state.waits_for_input && state.cpu_ns > cpu_before &&
                               state.cpu_ns == last_cpu;
            quiet_for = quiet ? quiet_for + 1 : 0;
            last_cpu = state.cpu_ns;
            if (quiet_for >= quiet_ms_) return;
        }
        ++stalls_;
        std::fprintf(stderr, "ruk_pty_session: the program did not come to rest within 5 s\n");
    }

    // Reads what the program wrote, waiting up to ms for the first byte.
    std::size_t drain(int ms) {
        std::size_t got = 0;
        pollfd fd{master_, POLLIN, 0};
        while (::poll(&fd, 1, got ? 0 : ms) > 0 && (fd.revents & POLLIN)) {
            char buffer[65536];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes_ += got;
        return got;
    }

    bool exited() {
        if (status_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
    }

    int wait_exit(int timeout_ms) {
        for (int waited = 0; !exited() && waited < timeout_ms; waited += 5) drain(5);
        if (!exited()) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
        }
        drain(0);
        return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
    }

    // Sends an X key name to the window and waits for xdotool to finish.
    void type_in_window(const std::string& key) {
        pid_t sender = ::fork();
        if (sender == 0) {
            ::setenv("DISPLAY", g_x_display.c_str(), 1);
            // The keys that end the program may find its window gone.
            if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, 2);
            ::execlp("xdotool", "xdotool", "key", "--window", window_.c_str(), key.c_str(),
                     static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        if (sender > 0) ::waitpid(sender, &status, 0);
    }
    bool sends_to_window() const { return !window_.empty(); }

  private:
    static std::string command_output(const std::string& command) {
        std::string out;
        if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }

    void find_child() {
        for (int tries = 0; tries < 5000; ++tries) {
            std::istringstream children(read_text("/proc/" + std::to_string(pid_) + "/task/" +
                                                  std::to_string(pid_) + "/children"));
            for (pid_t child = 0; children >> child;) {
                std::string name = read_text("/proc/" + std::to_string(child) + "/comm");
                if (!name.empty() && name.back() == '\n') name.pop_back();
                if (name == program_) {
                    watched_ = child;
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::fprintf(stderr, "ruk_pty_session: the tracer never started %s\n", program_.c_str());
    }

    int master_;
    int slave_;
    pid_t pid_;
    pid_t watched_;
    bool traced_ = false;
    std::string program_;  // what the traced child is called
    std::string window_;   // the X window keys go to, when not the terminal
    int quiet_ms_;
    std::uint64_t bytes_ = 0;
    int stalls_ = 0;  // waits given up after 5 s
    std::optional<int> status_;
};

long peak_kb(pid_t pid) {
    std::istringstream status(read_text("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The resident kilobytes of each mapping of the process, summed by what is
// mapped (a file's path, [heap], [stack], or "anonymous"), from
// /proc/PID/smaps: where the memory counted as VmHWM is.
std::vector<std::pair<std::string, long>> resident_by_mapping(pid_t pid) {
    std::istringstream smaps(read_text("/proc/" + std::to_string(pid) + "/smaps"));
    std::vector<std::pair<std::string, long>> sums;
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (line.rfind("Rss:", 0) == 0) {
            const long kb = std::strtol(line.c_str() + 4, nullptr, 10);
            auto at = std::find_if(sums.begin(), sums.end(),
                                   [&](const auto& sum) { return sum.first == name; });
            if (at == sums.end())
                sums.emplace_back(name, kb);
            else
                at->second += kb;
            continue;
        }
        // A mapping's first line: range perms offset device inode [path].
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode;
        if (!(fields >> range >> perms >> offset >> device >> inode) ||
            range.find('-') == std::string::npos || line.find(':') < range.size())
            continue;
        name.clear();
        std::getline(fields >> std::ws, name);
        if (name.empty()) name = "anonymous";
    }
    return sums;
}

void run_hook(const std::string& command, pid_t pid) {
    if (command.empty()) return;
    std::string line = command;
    for (std::size_t at; (at = line.find("%p")) != std::string::npos;)
        line.replace(at, 2, std::to_string(pid));
    if (std::system(line.c_str()) != 0)
        std::fprintf(stderr, "ruk_pty_session: '%s' failed\n", line.c_str());
}

// A program on a pseudo-terminal of its own, started and watched.
std::unique_ptr<Session> start_program(char** command, int rows, int columns, int quiet_ms,
                                       int& master) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("openpty");
        std::exit(2);
    }
    // Programs started later must not hold this one's terminal open.
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(master);
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
        if (slave > 2) ::close(slave);
        ::execvp(command[0], command);
        std::perror(command[0]);
        std::_Exit(127);
    }
    return std::make_unique<Session>(master, slave, pid, quiet_ms);
}

struct Phase {
    std::string name;
    int keys = 0;
    std::uint64_t bytes_at_begin = 0;
    ProcessState at_begin;
    double begin_s = 0;
};

// One program's run through its key script: its phases, printed to `out`.
struct Run {
    std::vector<Item> items;
    std::unique_ptr<Session> session;
    int master = -1;
    std::FILE* out = stdout;
    Phase phase;
    std::size_t next = 0;    // the next item
    bool to_window = false;  // keys are X key names for the program's window

    void begin_phase(const std::string& name) {
        phase = Phase{name, 0, session->bytes(), process_state(session->watched()), wall_seconds()};
    }
    void end_phase() {
        const ProcessState state = process_state(session->watched());
        const double now = wall_seconds();
        auto delta = [](std::uint64_t now_value, std::uint64_t then) {
            return static_cast<unsigned long long>(now_value - then);
        };
        std::fprintf(out, "phase\t%s\t%d\t%llu\t%llu\t%.6f\t%.6f\t%llu\t%llu\n", phase.name.c_str(),
                     phase.keys, delta(session->bytes(), phase.bytes_at_begin),
                     delta(state.cpu_ns, phase.at_begin.cpu_ns), phase.begin_s, now,
                     delta(state.runs, phase.at_begin.runs),
                     delta(state.faults, phase.at_begin.faults));
        std::fflush(out);
    }
    // Carries out one key or sleep item.
    void act(const Item& item) {
        if (item.kind == Item::Kind::sleep) {
            for (int waited = 0; waited < item.ms; waited += 5) session->drain(5);
            session->wait_quiet(0);
        } else if (item.kind == Item::Kind::key && !session->exited()) {
            session->send(item.text);
            ++phase.keys;
        }
    }
    // The items of the phase that begins at `next` (after its "phase" item).
    std::vector<Item> take_phase() {
        std::vector<Item> taken;
        while (next < items.size() && items[next].kind != Item::Kind::phase &&
               items[next].kind != Item::Kind::end)
            taken.push_back(items[next++]);
        return taken;
    }
    // The memory figures, then the keys after "end" (not awaited one by one).
    void finish() {
        const pid_t watched = session->watched();
        std::fprintf(out, "peak-kb\t%ld\n", peak_kb(watched));
        for (const auto& [name, kb] : resident_by_mapping(watched))
            if (kb > 0) std::fprintf(out, "rss-kb\t%s\t%ld\n", name.c_str(), kb);
        for (++next; next < items.size(); ++next) {
            if (items[next].kind != Item::Kind::key) continue;
            if (session->sends_to_window())
                session->type_in_window(items[next].text);
            else
                ::write(master, items[next].text.data(), items[next].text.size());
            session->drain(50);
        }
        std::fprintf(out, "stalls\t%d\n", session->stalls());
        std::fprintf(out, "exit\t%d\n", session->wait_exit(20000));
        if (out != stdout) std::fclose(out);
    }
};

// --turns: every program of the plan on its own pseudo-terminal, each key of
// a phase sent to every program that has the phase in turn, so that a
// change in the machine's load falls on all of them alike. A plan line:
// OUTPUT_FILE KEY_FILE PROGRAM [ARG...], separated by spaces. Each program's
// figures go to its output file, as a lone run prints them.
int run_turns(const char* plan_path, int rows, int columns, int quiet_ms) {
    std::ifstream plan(plan_path);
    if (!plan) {
        std::fprintf(stderr, "ruk_pty_session: cannot read %s\n", plan_path);
        return 2;
    }
    std::vector<Run> runs;
    std::vector<std::vector<std::string>> commands;
    std::string line;
    while (std::getline(plan, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.size() < 3) continue;
        Run run;
        run.out = std::fopen(fields[0].c_str(), "w");
        if (!run.out) {
            std::fprintf(stderr, "ruk_pty_session: cannot write %s\n", fields[0].c_str());
            return 2;
        }
        const bool x11 = fields[1].rfind("x11:", 0) == 0;
        run.items = read_items(fields[1].c_str() + (x11 ? 4 : 0));
        run.to_window = x11;
        runs.push_back(std::move(run));
        commands.emplace_back(fields.begin() + 2, fields.end());
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::vector<char*> command;
        for (std::string& word : commands[r]) command.push_back(word.data());
        command.push_back(nullptr);
        runs[r].phase = Phase{"start-up", 0, 0, {}, wall_seconds()};
        runs[r].session = start_program(command.data(), rows, columns, quiet_ms, runs[r].master);
        if (runs[r].to_window && !runs[r].session->send_to_window())
            std::fprintf(stderr, "ruk_pty_session: %s opened no window\n", commands[r][0].c_str());
        runs[r].session->wait_quiet(0);
        runs[r].end_phase();
    }
    // Phases in the order the scripts give them; a program takes part in
    // the phases its script has.
    std::vector<std::string> order;
    for (const Run& run : runs) {
        auto after = order.begin();
        for (const Item& item : run.items) {
            if (item.kind == Item::Kind::end) break;
            if (item.kind != Item::Kind::phase) continue;
            auto found = std::find(order.begin(), order.end(), item.text);
            after = found != order.end() ? found + 1 : order.insert(after, item.text) + 1;
        }
    }
    for (const std::string& name : order) {
        std::vector<std::pair<Run*, std::vector<Item>>> taking_part;
        for (Run& run : runs) {
            if (run.next >= run.items.size() || run.items[run.next].kind != Item::Kind::phase ||
                run.items[run.next].text != name)
                continue;
            ++run.next;
            run.begin_phase(name);
            taking_part.emplace_back(&run, run.take_phase());
        }
        // The order of a turn is shuffled at every key (the same shuffles
        // in every run): a key costs a program more right after one that
        // left the caches full of its own work, and so each program follows
        // each other as often.
        std::vector<std::size_t> turn_order(taking_part.size());
        for (std::size_t i = 0; i < turn_order.size(); ++i) turn_order[i] = i;
        std::mt19937 shuffles(1);
        for (std::size_t k = 0;; ++k) {
            bool any = false;
            std::shuffle(turn_order.begin(), turn_order.end(), shuffles);
            for (std::size_t turn : turn_order) {
                auto& [run, phase_items] = taking_part[turn];
                if (k >= phase_items.size()) continue;
                any = true;
                run->act(phase_items[k]);
            }
            if (!any) break;
        }
        for (auto& [run, phase_items] : taking_part) run->end_phase();
    }
    for (Run& run : runs) run.finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 24, columns = 80, quiet_ms = 5;
    std::string hook;
    std::string traced;
    std::string turns;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        auto value = [&] { return i + 1 < argc ? argv[++i] : ""; };
        if (std::strcmp(argv[i], "--rows") == 0)
            rows = std::atoi(value());
        else if (std::strcmp(argv[i], "--columns") == 0)
            columns = std::atoi(value());
        else if (std::strcmp(argv[i], "--quiet-ms") == 0)
            quiet_ms = std::atoi(value());
        else if (std::strcmp(argv[i], "--at-phase-end") == 0)
            hook = value();
        else if (std::strcmp(argv[i], "--traced") == 0)
            traced = value();
        else if (std::strcmp(argv[i], "--turns") == 0)
            turns = value();
        else if (std::strcmp(argv[i], "--x-display") == 0)
            g_x_display = value();
        else
            break;
    }
    if (!turns.empty()) return run_turns(turns.c_str(), rows, columns, quiet_ms);
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0) {
        std::fprintf(
            stderr,
            "usage: ruk_pty_session [--rows N] [--columns N] [--quiet-ms N] [--traced NAME] "
            "[--at-phase-end COMMAND] KEY_FILE -- PROGRAM [ARG...]\n"
            "       ruk_pty_session [--rows N] [--columns N] [--quiet-ms N] [--x-display NAME] "
            "--turns PLAN\n");
        return 2;
    }
    Run run;
    run.items = read_items(argv[i]);
    // The start-up phase counts from nothing: the program's whole start.
    run.phase = Phase{"start-up", 0, 0, {}, wall_seconds()};
    run.session = start_program(argv + i + 2, rows, columns, quiet_ms, run.master);
    if (!traced.empty()) run.session->watch_child(traced.c_str());
    run.session->wait_quiet(0);
    for (; run.next < run.items.size() && run.items[run.next].kind != Item::Kind::end;) {
        const Item& item = run.items[run.next++];
        if (run.session->exited()) break;
        if (item.kind == Item::Kind::phase) {
            run.end_phase();
            run_hook(hook, run.session->watched());
            run.begin_phase(item.text);
        } else {
            run.act(item);
        }
    }
    run.end_phase();
    run_hook(hook, run.session->watched());
    run.finish();
    return 0;
}
