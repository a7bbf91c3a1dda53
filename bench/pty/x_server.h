#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/pty/child_process.h"

namespace wex::bench {

// A virtual X server (Xvfb) on a display number of its own choosing, for as long as it lives.
class XServer {
  public:
    XServer();

    const std::string& display() const { return display_; }
    pid_t pid() const { return server_->pid(); }
    // The environment of a program that shows its window on this server.
    std::vector<std::string> environment() const;

  private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

// Keys for a window on the server, sent with xdotool.
class XKeyboard {
  public:
    XKeyboard(const XServer& server, const std::string& windowTitle);

    void press(const std::string& keyName);
    void type(const std::string& text);

  private:
    std::vector<std::string> environment_;
    std::string window_;
};

}  // namespace wex::bench
