// What a terminal shows of the bytes written to it, as the terminal tests read a run: a tmux
// pane is shown them, and tmux tells what is on it.
#include "terminal_screen.h"

#include <stdlib.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/settings.h"

std::vector<std::string> Screen(const std::string& bytes) {
    std::string path = Settings().temporaryFolder + "/array-demo-screen-XXXXXX";
    const int file = mkstemp(path.data());
    if (file < 0)
        HarnessFault("make a temporary file for a screen in " + Settings().temporaryFolder);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(file, bytes.data() + at, bytes.size() - at);
        if (n <= 0) HarnessFault("write a screen's file " + path);
        at += static_cast<std::size_t>(n);
    }
    close(file);
    // A server of this screen's own, on a socket of its own (one that is ending may still hold
    // an earlier one); its pane shows the file, says so, and waits to be read.
    static int screens = 0;
    const std::string socket = path + "-tmux-" + std::to_string(++screens);
    const std::vector<std::string> server = {"tmux", "-S", socket, "-f", "/dev/null"};
    const auto Tmux = [&server](std::vector<std::string> words) {
        words.insert(words.begin(), server.begin(), server.end());
        return ToolOutput(words);
    };
    Tmux({"new-session", "-d", "-x", "200", "-y", "50", "-e", "SHOWN=" + path,
          "cat \"$SHOWN\"; tmux wait-for -S shown; exec sleep 600", ";", "set-option", "status",
          "off"});
    Tmux({"wait-for", "shown"});
    const std::string shown = Tmux({"capture-pane", "-p"});
    Tmux({"kill-server"});
    unlink(socket.c_str());
    unlink(path.c_str());

    std::vector<std::string> rows;
    std::size_t kept = 0;
    for (std::size_t at = 0, end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1) {
        rows.push_back(shown.substr(at, end - at));
        if (!rows.back().empty()) kept = rows.size();
    }
    rows.resize(kept);
    return rows;
}
