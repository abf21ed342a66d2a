// An X server (Xvfb) of a test's own, so that injected input cannot reach tests running beside it.
// Include it after the test framework: Xlib's macros (None, Bool, Status) clash with its templates.
#pragma once

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

struct PrivateXServer {
    pid_t pid = 0;
    std::string display;   // ":N", empty when no server could be started

    // Xvfb picks a free display number itself; two servers starting at once can still pick the same
    // one, and the loser exits, so a failed start is tried again.
    PrivateXServer()
    {
        for (int attempt = 0; attempt < 5 && display.empty(); attempt++)
            start();
    }
    void start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
        char *argv[] = {(char *)"Xvfb", (char *)"-displayfd", (char *)"3", (char *)"-screen", (char *)"0",
                        (char *)"1280x1024x24", (char *)"-nolisten", (char *)"tcp", nullptr};
        if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[16] = {0};
        ssize_t n = pid ? read(fds[0], number, sizeof number - 1) : 0;
        close(fds[0]);
        if (n > 0) {
            display = std::string(":") + std::to_string(atoi(number));
        } else if (pid) {
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
    }
    ~PrivateXServer()
    {
        if (pid) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// A private server with a connection to it. A busy machine can leave a fresh server unreachable for a
// moment, or lose it to a race: wait a little for it, and start another when it never answers.
struct PrivateXConnection {
    PrivateXServer *server = nullptr;
    Display *display = nullptr;

    bool open()
    {
        for (int attempt = 0; attempt < 3 && !display; attempt++) {
            delete server;
            server = new PrivateXServer;
            for (int wait = 0; wait < 20 && !display && !server->display.empty(); wait++) {
                display = XOpenDisplay(server->display.c_str());
                if (!display)
                    usleep(100000);
            }
        }
        return display != nullptr;
    }
    // ":N" of the server, for a program's DISPLAY.
    std::string name() const { return server ? server->display : std::string(); }
    ~PrivateXConnection()
    {
        if (display)
            XCloseDisplay(display);
        delete server;
    }
};
