#include "exec/process_tree_posix.h"

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

namespace nuvex {

namespace {

constexpr std::chrono::milliseconds kEndPollGap(20);

struct ProcessEntry {
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t group = 0;
    char state = '\0';
};

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// /proc/<pid>/stat: "pid (name) state parent group ...", the name may hold anything.
bool ReadEntry(pid_t pid, ProcessEntry* entry) {
    std::string stat = ReadWhole("/proc/" + std::to_string(pid) + "/stat");
    size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= stat.size()) return false;
    const char* rest = stat.c_str() + name_end + 2;
    char* end = nullptr;
    entry->pid = pid;
    entry->state = rest[0];
    entry->parent = static_cast<pid_t>(std::strtol(rest + 1, &end, 10));
    entry->group = static_cast<pid_t>(std::strtol(end, nullptr, 10));
    return true;
}

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> entries;
    DIR* proc = opendir("/proc");
    if (!proc) return entries;
    while (dirent* item = readdir(proc)) {
        pid_t pid = static_cast<pid_t>(std::atol(item->d_name));
        ProcessEntry entry;
        if (pid > 0 && ReadEntry(pid, &entry)) entries.push_back(entry);
    }
    closedir(proc);
    return entries;
}

bool HasMark(pid_t pid, const std::string& mark) {
    std::string environment = ReadWhole("/proc/" + std::to_string(pid) + "/environ");
    const std::string entry = '\0' + mark + '\0';
    return ('\0' + environment).find(entry) != std::string::npos;
}

// Walks up from `pid`: whether it is below this program, and whether the leader is on the way.
void Ancestry(const std::unordered_map<pid_t, pid_t>& parents, pid_t pid, pid_t leader,
              bool* below_us, bool* below_leader) {
    const pid_t self = getpid();
    *below_us = *below_leader = false;
    for (int depth = 0; depth < 4096; ++depth) {
        auto found = parents.find(pid);
        if (found == parents.end()) return;
        pid = found->second;
        if (pid == leader) *below_leader = true;
        if (pid == self) {
            *below_us = true;
            return;
        }
    }
}

bool InTree(const CommandTree& tree, bool leader_alive, const ProcessEntry& entry,
            const std::unordered_map<pid_t, pid_t>& parents) {
    if (entry.pid == tree.leader) return leader_alive;
    bool below_us, below_leader;
    Ancestry(parents, entry.pid, tree.leader, &below_us, &below_leader);
    if (!below_us) return false;
    if (tree.own_group && entry.group == tree.leader) return true;
    if (below_leader && leader_alive) return true;
    return HasMark(entry.pid, tree.mark);
}

struct LiveTree {
    CommandTree tree;
    bool leader_alive = true;
};

struct LiveTrees {
    std::mutex mutex;
    std::vector<LiveTree> trees;
};

// Never destroyed: the program's end uses it from an exit hook and from another thread.
LiveTrees& Live() {
    static LiveTrees* live = new LiveTrees;
    return *live;
}

std::vector<LiveTree> LiveCopy() {
    std::lock_guard<std::mutex> lock(Live().mutex);
    return Live().trees;
}

// Every run's mark begins with this.

// Processes anywhere that carry one of the marks.
int SignalMarked(const std::vector<std::string>& marks, int signal) {
    int running = 0;
    for (const ProcessEntry& entry : ListProcesses()) {
        if (entry.pid == getpid()) continue;
        bool marked = std::any_of(marks.begin(), marks.end(), [&](const std::string& mark) {
            return HasMark(entry.pid, mark);
        });
        if (!marked) continue;
        if (signal != 0) kill(entry.pid, signal);
        if (entry.state != 'Z' && entry.state != 'X') ++running;
    }
    return running;
}

std::atomic<int> guard_fd{-1};

// One write of a short line, which a pipe takes whole; a guard that is gone is no matter.
void TellGuard(char sign, const std::string& mark) {
    const int fd = guard_fd.load();
    if (fd < 0) return;
    const std::string line = sign + mark + "\n";
    ssize_t written;
    do {
        written = write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
}

// SIGTERM, then SIGKILL to what is left after kEndGraceMs at most.
template <typename Signal>
void EndWith(const Signal& send) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndGraceMs);
    int running = send(SIGTERM);
    while (running > 0 && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(kEndPollGap);
        running = send(0);
    }
    if (running > 0) send(SIGKILL);
}

int SignalAll(const std::vector<LiveTree>& trees, int signal) {
    int running = 0;
    for (const LiveTree& live : trees) running += SignalTree(live.tree, live.leader_alive, signal);
    return running;
}

}  // namespace

std::string NewTreeMark() {
    static std::atomic<unsigned> count{0};
    return "NUVEX_TREE=" + std::to_string(getpid()) + "." + std::to_string(++count);
}

int SignalTree(const CommandTree& tree, bool leader_alive, int signal) {
    // The group outlives its leader while anything in it runs, and its id is not reused meanwhile.
    if (tree.own_group && signal != 0) kill(-tree.leader, signal);
    std::vector<ProcessEntry> entries = ListProcesses();
    std::unordered_map<pid_t, pid_t> parents;
    for (const ProcessEntry& entry : entries) parents[entry.pid] = entry.parent;
    int running = 0;
    for (const ProcessEntry& entry : entries) {
        if (!InTree(tree, leader_alive, entry, parents)) continue;
        if (signal != 0) kill(entry.pid, signal);
        if (entry.state != 'Z' && entry.state != 'X') ++running;
    }
    return running;
}

void AddLiveTree(const CommandTree& tree) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    Live().trees.push_back(LiveTree{tree, true});
    TellGuard('+', tree.mark);
}

void NoteLeaderReaped(pid_t leader) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    for (LiveTree& live : Live().trees) {
        if (live.tree.leader == leader) live.leader_alive = false;
    }
}

void RemoveLiveTree(pid_t leader) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    std::vector<LiveTree>& trees = Live().trees;
    auto ended = std::stable_partition(trees.begin(), trees.end(), [leader](const LiveTree& live) {
        return live.tree.leader != leader;
    });
    for (auto it = ended; it != trees.end(); ++it) TellGuard('-', it->tree.mark);
    trees.erase(ended, trees.end());
}

bool ForwardToLiveTrees(int signal) {
    std::vector<LiveTree> trees = LiveCopy();
    for (const LiveTree& live : trees) {
        if (live.tree.own_group) kill(-live.tree.leader, signal);
    }
    return !trees.empty();
}

void EndLiveTrees() {
    std::vector<LiveTree> trees = LiveCopy();
    EndWith([&trees](int signal) { return SignalAll(trees, signal); });
}

void TellGuardThrough(int fd) { guard_fd.store(fd); }

std::vector<std::string> ReadLiveMarks(int fd) {
    std::set<std::string> live;
    std::string pending;
    char buffer[4096];
    for (;;) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        pending.append(buffer, static_cast<size_t>(count));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string mark = pending.substr(1, end - 1);
            if (pending[0] == '+') live.insert(mark);
            if (pending[0] == '-') live.erase(mark);
            pending.erase(0, end + 1);
        }
    }
    return std::vector<std::string>(live.begin(), live.end());
}

void EndMarked(const std::vector<std::string>& marks) {
    if (marks.empty()) return;
    EndWith([&marks](int signal) { return SignalMarked(marks, signal); });
}

}  // namespace nuvex
