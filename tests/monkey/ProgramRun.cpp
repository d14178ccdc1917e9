/*
 * Starts a child with fork and execve and polls it until it ends or its deadline passes. The
 * parent prepares the argument, environment and path strings; the child opens its two output
 * files, changes folder and replaces itself. The wait status is then sorted into the outcome,
 * whose defaults stand for what did not happen.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace monkey {

ProgramOutcome runProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& dir, double timeoutSeconds,
                          const std::string& pathPrefix) {
    ProgramOutcome outcome;
    // Everything the child needs is made before the fork: after it, only calls that are safe in a
    // child of a process with threads.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into argStore's strings, so the vector must not change from here on.
    for (std::string& arg : argStore) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // With the prefix /x/bin, PATH=/usr/bin becomes PATH=/x/bin:/usr/bin; an environment
        // without PATH gets none.
        if (!pathPrefix.empty() && entry.rfind("PATH=", 0) == 0)
            entry = "PATH=" + pathPrefix + ":" + entry.substr(5);
        envStore.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string dirText = dir.string(), out = (dir / "stdout.txt").string(),
                      err = (dir / "stderr.txt").string();

    auto begun = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return outcome;
    if (pid == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || chdir(dirText.c_str()) != 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        // A failed execve ends as exit status 127, like a failed setup above, so the parent
        // reports it as started.
        _exit(127);
    }
    outcome.started = true;
    auto deadline = begun + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return outcome;
        if (std::chrono::steady_clock::now() >= deadline) {
            outcome.hung = true;
            kill(pid, SIGKILL);
            // Collects the killed child, so that no zombie stays behind.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // A hung program's status would show our own SIGKILL; signal stays 0 for it.
    if (!outcome.hung) {
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

}  // namespace monkey
