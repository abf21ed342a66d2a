// An X server (Xvfb) of a test's own, so that injected input cannot reach tests running beside it.
// Include it after the test framework: Xlib's macros (None, Bool, Status) clash with its templates.
#pragma once

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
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
    int tried = 0;         // starts tried so far

    // Servers that pick their own display number probe the numbers in use and can disturb the servers
    // on them, so the number is chosen here, with starts taken one at a time (the script tests take the
    // same lock): the first without a lock file from a point that differs between processes, since a
    // server that is ending gives up its lock file before its socket. A failed start tries the next.
    PrivateXServer()
    {
        for (int attempt = 0; attempt < 5 && display.empty(); attempt++)
            start();
    }
    void start()
    {
        int lock = open("/tmp/quorvex-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock >= 0)
            flock(lock, LOCK_EX);
        startUnlocked();
        if (lock >= 0)
            close(lock);
    }
    int FreeDisplayNumber()
    {
        int n = 100 + (int)(getpid() % 1000) + tried++;
        while (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
            n++;
        return n;
    }
    void startUnlocked()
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
        std::string name = ":" + std::to_string(FreeDisplayNumber());
        char *argv[] = {(char *)"Xvfb", (char *)name.c_str(), (char *)"-displayfd", (char *)"3", (char *)"-screen",
                        (char *)"0", (char *)"1280x1024x24", (char *)"-nolisten", (char *)"tcp", nullptr};
        if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its number and the newline in two writes and ends when the second finds
        // the pipe closed: read up to the newline before closing it.
        std::string number;
        char c;
        while (pid && number.find('\n') == std::string::npos) {
            ssize_t got = read(fds[0], &c, 1);
            if (got == 1)
                number += c;
            else if (got == 0 || errno != EINTR)
                break;
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos) {
            display = ":" + std::to_string(atoi(number.c_str()));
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
        // A server that goes away while the connection is being made must fail the attempt, not end
        // the test with a broken pipe.
        signal(SIGPIPE, SIG_IGN);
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
