/* Runs a program on a file system as NUMO meets it on FAT, exFAT or a network share: hard links
 * fail with EPERM ("links"), or a rename that must not replace fails with EINVAL as on NFS
 * ("rename"), or both ("both"). A seccomp filter does it, so that it holds for the statically
 * linked deliverables too, which no LD_PRELOAD library can reach.
 *
 * usage: no_hard_links links|rename|both PROGRAM [ARGS...] */
#include <errno.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#define DENY(nr, error)                                        \
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (nr), 0, 1),           \
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (error))

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s links|rename|both PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int links = strcmp(argv[1], "links") == 0 || strcmp(argv[1], "both") == 0;
    const int rename = strcmp(argv[1], "rename") == 0 || strcmp(argv[1], "both") == 0;
    struct sock_filter program[16];
    size_t n = 0;
    program[n++] = (struct sock_filter)BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                                offsetof(struct seccomp_data, nr));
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
    program[n++] = (struct sock_filter)BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    struct sock_fprog filter = {(unsigned short)n, program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        perror("no_hard_links: seccomp");
        return 125;
    }
    execvp(argv[2], argv + 2);
    perror("no_hard_links: exec");
    return 127;
}
