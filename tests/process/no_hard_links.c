/* Runs a program on a file system as NUMO meets it on FAT, exFAT or a network share: hard links
 * fail with EPERM ("links"), or a rename that must not replace fails with EINVAL as on NFS
 * ("rename"), or both ("both"). A seccomp filter does it, so that it holds for the statically
 * linked deliverables too, which no LD_PRELOAD library can reach.
 *
 * With "+stall" (for example "both+stall") every open that may create a file and succeeds holds
 * the program for a moment after it, as a busy machine may: the moment between creating a file
 * and writing to it, which another run could otherwise hit only by chance.
 *
 * usage: no_hard_links links|rename|both[+stall] PROGRAM [ARGS...] */
#include <errno.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define DENY(nr, error)                              \
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (nr), 0, 1), \
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (error))

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define LOW_WORD 0
#else
#define LOW_WORD 4
#endif

static int installFilter(int links, int rename, int stall) {
    struct sock_filter program[24];
    size_t n = 0;
    program[n++] =
        (struct sock_filter)BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr));
    if (links) {
        const struct sock_filter deny[] = {DENY(__NR_linkat, EPERM)};
        memcpy(program + n, deny, sizeof deny);
        n += sizeof deny / sizeof deny[0];
#ifdef __NR_link
        const struct sock_filter denyOld[] = {DENY(__NR_link, EPERM)};
        memcpy(program + n, denyOld, sizeof denyOld);
        n += sizeof denyOld / sizeof denyOld[0];
#endif
    }
    if (rename) {
        const struct sock_filter deny[] = {DENY(__NR_renameat2, EINVAL)};
        memcpy(program + n, deny, sizeof deny);
        n += sizeof deny / sizeof deny[0];
    }
    if (stall) {
        /* openat with O_CREAT in its flags goes to the tracer; the number is overwritten here,
         * so this test comes last. */
        const struct sock_filter trace[] = {
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2]) + LOW_WORD),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE),
        };
        memcpy(program + n, trace, sizeof trace);
        n += sizeof trace / sizeof trace[0];
    }
    program[n++] = (struct sock_filter)BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    struct sock_fprog filter = {(unsigned short)n, program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        perror("no_hard_links: seccomp");
        return -1;
    }
    return 0;
}

/* Follows the program: after each traced open that succeeded, waits a fifth of a second. */
static int stallCreations(pid_t child) {
    int status;
    if (waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status)) return 125;
    ptrace(PTRACE_SETOPTIONS, child, 0,
           PTRACE_O_TRACESECCOMP | PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, child, 0, 0);
    for (;;) {
        if (waitpid(child, &status, 0) < 0) return 125;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        const int signal = WSTOPSIG(status);
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            ptrace(PTRACE_SYSCALL, child, 0, 0); /* on to the end of the call */
        } else if (signal == (SIGTRAP | 0x80)) {
            struct __ptrace_syscall_info info;
            memset(&info, 0, sizeof info);
            if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_EXIT && !info.exit.is_error) {
                const struct timespec moment = {0, 200000000};
                nanosleep(&moment, NULL);
            }
            ptrace(PTRACE_CONT, child, 0, 0);
        } else if (signal == SIGTRAP) {
            ptrace(PTRACE_CONT, child, 0, 0); /* the stop after exec */
        } else {
            ptrace(PTRACE_CONT, child, 0, signal);
        }
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s links|rename|both[+stall] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    const int links = strncmp(mode, "links", 5) == 0 || strncmp(mode, "both", 4) == 0;
    const int rename = strncmp(mode, "rename", 6) == 0 || strncmp(mode, "both", 4) == 0;
    const int stall = strstr(mode, "+stall") != NULL;
    if (!stall) {
        if (installFilter(links, rename, 0) != 0) return 125;
        execvp(argv[2], argv + 2);
        perror("no_hard_links: exec");
        return 127;
    }
    const pid_t child = fork();
    if (child < 0) return 125;
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, 0, 0) != 0 || raise(SIGSTOP) != 0) _exit(125);
        if (installFilter(links, rename, 1) != 0) _exit(125);
        execvp(argv[2], argv + 2);
        perror("no_hard_links: exec");
        _exit(127);
    }
    return stallCreations(child);
}
